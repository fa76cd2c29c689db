/*
 * Works on the module's WiFi request table for the settings dialog. AskForWifiReadings resets the
 * Get texts and marks the shown readings pending. TakeWifiReadings collects what was answered and
 * clears the marks. The Request functions check names and passwords, trim them with ModuleText to
 * what fits behind each prefix, and mark the Set entries pending. Texts are UTF-8 and trimmed by
 * bytes, while the hot-spot password rule counts characters.
 */
#include "system/core/wifi_settings.h"

namespace velto {
namespace {

// The readings the dialog shows, in the table's order.
constexpr int kShownReadings[] = {kWifiGetIp,        kWifiGetMode,
                                  kWifiGetRouteSsid, kWifiGetRoutePassword,
                                  kWifiGetHotSsid,   kWifiGetHotPassword};
// Answered marks the display update clears without showing anything.
constexpr int kUnshownReadings[] = {kWifiGetLinkIp, kWifiGetTcpPort, kWifiGetUdpPort};

// This is the module's router mode. TakeWifiReadings reads any other value as hot spot, and
// RequestWifiMode sends "2" for router.
constexpr int kModuleRouterMode = 2;

// A text reply replaced the entry's request text with the whole reply: the value is what
// follows the prefix.
std::string ReplyValue(const WifiRequestTable& requests, int entry) {
    const std::string text = requests.Text(entry);
    const std::string_view prefix = WifiReplyPrefix(entry);
    // The prefix may sit anywhere in the reply; when it is missing, the value is empty.
    const size_t at = text.find(prefix);
    return at == std::string::npos ? std::string() : text.substr(at + prefix.size());
}

std::optional<std::string> TakeText(WifiRequestTable& requests, int entry) {
    if (!requests.Answered(entry)) return std::nullopt;
    std::string value = ReplyValue(requests, entry);
    // Clearing the mark keeps the same reply from being taken twice.
    requests.ClearAnswered(entry);
    return value;
}

bool IsContinuationByte(char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CharacterCount(std::string_view utf8) {
    size_t count = 0;
    // Only lead bytes are counted, so "密码" (6 bytes) is 2 characters.
    for (const char c : utf8)
        count += IsContinuationByte(c) ? 0 : 1;
    return count;
}

void Request(WifiRequestTable& requests, int entry, std::string_view value) {
    requests.SetRequest(
        entry, std::string(WifiReplyPrefix(entry)) + ModuleText(value, WifiValueRoom(entry)));
    requests.MarkPending(entry);
}

}  // namespace

void AskForWifiReadings(WifiRequestTable& requests) {
    for (int entry = kWifiGetIp; entry <= kWifiGetHotPassword; ++entry)
        if (entry != kWifiGetLinkIp) requests.SetRequest(entry, WifiReplyPrefix(entry));
    for (const int entry : kShownReadings)
        requests.MarkPending(entry);
}

WifiReadings TakeWifiReadings(WifiRequestTable& requests) {
    WifiReadings readings;
    if (requests.Answered(kWifiGetIp)) {
        readings.address = static_cast<uint32_t>(requests.Value(kWifiGetIp));
        requests.ClearAnswered(kWifiGetIp);
    }
    if (requests.Answered(kWifiGetMode)) {
        readings.mode = requests.Value(kWifiGetMode) == kModuleRouterMode ? WifiMode::Router
                                                                          : WifiMode::HotSpot;
        requests.ClearAnswered(kWifiGetMode);
    }
    readings.routeSsid = TakeText(requests, kWifiGetRouteSsid);
    readings.routePassword = TakeText(requests, kWifiGetRoutePassword);
    readings.hotSsid = TakeText(requests, kWifiGetHotSsid);
    readings.hotPassword = TakeText(requests, kWifiGetHotPassword);
    // These marks would otherwise stay set; nothing from these entries is shown.
    for (const int entry : kUnshownReadings)
        requests.ClearAnswered(entry);
    return readings;
}

WifiRefusal RequestHotSpot(WifiRequestTable& requests, std::string_view name,
                           std::string_view password) {
    // Checked after trimming, so a name made only of control characters counts as empty.
    if (ModuleText(name, WifiValueRoom(kWifiSetHotSsid)).empty()) return WifiRefusal::EmptySsid;
    // Counted in characters after trimming: eight Chinese characters (24 bytes) pass, while three
    // ASCII letters are refused.
    const size_t length = CharacterCount(ModuleText(password, WifiValueRoom(kWifiSetHotPassword)));
    if (length > 0 && length < kShortestHotSpotPassword) return WifiRefusal::ShortPassword;
    // Both checks come before any request, so a refusal leaves nothing pending.
    Request(requests, kWifiSetHotSsid, name);
    Request(requests, kWifiSetHotPassword, password);
    return WifiRefusal::None;
}

WifiRefusal RequestRouter(WifiRequestTable& requests, std::string_view name,
                          std::string_view password) {
    if (ModuleText(name, WifiValueRoom(kWifiSetRouteSsid)).empty()) return WifiRefusal::EmptySsid;
    Request(requests, kWifiSetRouteSsid, name);
    Request(requests, kWifiSetRoutePassword, password);
    return WifiRefusal::None;
}

void RequestWifiMode(WifiRequestTable& requests, WifiMode mode) {
    Request(requests, kWifiSetMode, mode == WifiMode::Router ? "2" : "1");
}

size_t WifiValueRoom(int entry) {
    const size_t prefix = WifiReplyPrefix(entry).size();
    // Zero when the prefix alone fills the limit; a limit of 32 and a 14-byte prefix would leave
    // 18.
    return prefix < kWifiTextLimit ? kWifiTextLimit - prefix : 0;
}

std::string ModuleText(std::string_view utf8, size_t room) {
    std::string text;
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 32) text += c;
    if (text.size() <= room) return text;
    size_t cut = room;
    // Backs up over continuation bytes: with room 4, "ab密" (5 bytes) has continuations at text[4]
    // and text[3], so it is cut to "ab".
    while (cut > 0 && IsContinuationByte(text[cut]))
        --cut;
    text.resize(cut);
    return text;
}

}  // namespace velto
