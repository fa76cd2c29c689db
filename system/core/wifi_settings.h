#pragma once
// The WiFi settings dialog's work on the module's request table, without the widgets: asking
// for the module's readings, taking the answered ones for display, and turning the user's
// changes into requests with the dialog's refusals.  Also the link kind the dialog stores for
// the next start.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/net/wifi_request_table.h"

namespace velto {

enum class WifiMode { HotSpot, Router };

// Sets the Get texts of entries 0 and 2 … 8 again (the name and password replies replaced
// theirs; the port entries get texts but are not sent) and marks the readings the dialog shows
// pending: 0, 2, 5, 6, 7 and 8.
void AskForWifiReadings(WifiRequestTable& requests);

// The readings whose replies arrived since the last call.
struct WifiReadings {
    std::optional<uint32_t> address;
    std::optional<WifiMode> mode;
    std::optional<std::string> routeSsid, routePassword, hotSsid, hotPassword;
};
// Takes every answered reading and clears its answered mark; the marks of entries 1, 3 and 4
// are cleared without showing anything.
WifiReadings TakeWifiReadings(WifiRequestTable& requests);

enum class WifiRefusal { None, EmptySsid, ShortPassword };

// A hot-spot password of 1 … 7 characters is too short; an empty one is sent as it is.
inline constexpr size_t kShortestHotSpotPassword = 8;

// Entries 13 and 14 (name and password) pending.  Refused as a whole, before anything is sent,
// for an empty name or a password that is too short.
WifiRefusal RequestHotSpot(WifiRequestTable& requests, std::string_view name,
                           std::string_view password);
// Entries 11 and 12 pending; the password may have any length.  Refused for an empty name.
WifiRefusal RequestRouter(WifiRequestTable& requests, std::string_view name,
                          std::string_view password);
// Entry 10: "Set_WiFiMode:1" (hot spot) or "Set_WiFiMode:2" (router) pending.
void RequestWifiMode(WifiRequestTable& requests, WifiMode mode);

// How many bytes of a value fit behind the prefix of Set entry `entry` in one request text.
size_t WifiValueRoom(int entry);
// A name or password (UTF-8) as the module takes it: characters below 32 left out, and cut at
// a character boundary to `room` bytes.
std::string ModuleText(std::string_view utf8, size_t room);

// The settings key of the link kind used at the next start.
inline constexpr std::string_view kLinkSettingsGroup = "WIFI_Mode";
inline constexpr std::string_view kLinkKindKey = "m_COM_MdoeIO";
// The serial COM link: any kind other than USB, network and Bluetooth.
inline constexpr int kStoredSerialKind = 0;

}  // namespace velto
