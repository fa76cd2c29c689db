/*
 * Reads and changes the WiFi module's settings through the link's WiFi request table. A read marks
 * the six Get entries pending and waits until all are answered. It then takes the address and mode
 * as numeric values, and the names and passwords as reply text after each entry's prefix. A set
 * first fills in the missing half of any name/password pair from a fresh read and checks the
 * result with WifiRefusal. It then queues each Set request and waits until every expected
 * confirmation text has been shown.
 */
#include "cli/wifi_commands.h"

#include <vector>

#include "app/core/text_triple.h"
#include "app/core/text_vocabulary.h"
#include "cli/exit_codes.h"
#include "cli/json_output.h"
#include "cli/terminal_text.h"
#include "link/net/net_address.h"
#include "link/net/wifi_request_table.h"

namespace velto::cli {
namespace {

namespace dialog_texts = texts::wifi_settings;

// The readings the WiFi dialog asks for, in the order wifi-get prints them.
struct Reading {
    // An index into the WiFi request table.
    int entry;
    const char* key;
};
constexpr Reading kReadings[] = {
    {kWifiGetIp, "address"},           {kWifiGetMode, "mode"},
    {kWifiGetRouteSsid, "route-ssid"}, {kWifiGetRoutePassword, "route-pw"},
    {kWifiGetHotSsid, "hot-ssid"},     {kWifiGetHotPassword, "hot-pw"},
};

// The confirmations the link shows once a setting's replies have all arrived.
constexpr const char* kModeConfirmed = "WiFiMode:OK";
constexpr const char* kRouterConfirmed = "Set RouteS:OK";
constexpr const char* kHotSpotConfirmed = "Set Hot:OK";

// Counted in characters, not bytes; an empty hot-spot password is not held to it.
constexpr size_t kShortestHotSpotPassword = 8;

struct WifiReadings {
    uint32_t address = 0;
    // Any mode value other than 2 reads as HotSpot.
    WifiMode mode = WifiMode::HotSpot;
    std::string routeSsid, routePassword, hotSsid, hotPassword;
};

// The text after the entry's prefix: a Get reply replaces the entry's request text.
std::string ReplyValue(const WifiRequestTable& requests, int entry) {
    // A text no longer than the prefix gives an empty value; with a prefix of 5 bytes and a
    // 12-byte text, the last 7 bytes are the value.
    const std::string text = requests.Text(entry);
    const size_t prefix = WifiReplyPrefix(entry).size();
    return text.size() > prefix ? text.substr(prefix) : std::string();
}

size_t CharacterCount(const std::string& utf8) {
    size_t count = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "café" in 5 bytes
    // counts as 4.
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// As the dialog asks: every Get text is set again, since the replies of the name and password
// entries replaced theirs; the port entries get texts but are not sent.
void AskForReadings(WifiRequestTable& requests) {
    // Walks the entries from kWifiGetIp to kWifiGetHotPassword by index, skipping kWifiGetLinkIp.
    for (int entry = kWifiGetIp; entry <= kWifiGetHotPassword; ++entry)
        if (entry != kWifiGetLinkIp) requests.SetRequest(entry, WifiReplyPrefix(entry));
    for (const Reading& reading : kReadings) {
        // Clearing the old answer first means the wait below sees only replies to this round.
        requests.ClearAnswered(reading.entry);
        requests.MarkPending(reading.entry);
    }
}

int ReadWifi(CliSession& session, WifiReadings& readings) {
    // The full read comes first; if it fails, its code is returned as is.
    if (const int code = session.ReadAll(); code != kExitOk) return code;
    WifiRequestTable& requests = session.Wifi().requests;
    AskForReadings(requests);
    const int code = session.Await(
        [&] {
            for (const Reading& reading : kReadings)
                if (!requests.Answered(reading.entry)) return false;
            return true;
        },
        session.UserTimeoutMs(), kExitFailed, "the WiFi module did not answer every reading");
    if (code != kExitOk) return code;
    // The address comes as a numeric value, cast to the unsigned form FormatIpv4 takes.
    readings.address = static_cast<uint32_t>(requests.Value(kWifiGetIp));
    // 2 means router and anything else hot spot, matching the "2" or "1" WifiSet sends.
    readings.mode = requests.Value(kWifiGetMode) == 2 ? WifiMode::Router : WifiMode::HotSpot;
    readings.routeSsid = ReplyValue(requests, kWifiGetRouteSsid);
    readings.routePassword = ReplyValue(requests, kWifiGetRoutePassword);
    readings.hotSsid = ReplyValue(requests, kWifiGetHotSsid);
    readings.hotPassword = ReplyValue(requests, kWifiGetHotPassword);
    return kExitOk;
}

bool PairIncomplete(const std::optional<std::string>& name,
                    const std::optional<std::string>& password) {
    // True when exactly one of the pair was given.
    return name.has_value() != password.has_value();
}

void CompletePair(std::optional<std::string>& name, std::optional<std::string>& password,
                  const std::string& currentName, const std::string& currentPassword) {
    // With neither given, the pair stays unset and nothing is sent for it.
    if (!name && !password) return;
    if (!name) name = currentName;
    if (!password) password = currentPassword;
}

// Connects; a name and its password are always set together, so the one not given is read
// from the module and kept.
int CompleteFromModule(CliSession& session, WifiChanges& changes) {
    // When every pair is whole or absent, nothing needs reading from the module, and only the
    // connecting read is done.
    if (!PairIncomplete(changes.routeSsid, changes.routePassword) &&
        !PairIncomplete(changes.hotSsid, changes.hotPassword))
        return session.ReadAll();
    WifiReadings current;
    if (const int code = ReadWifi(session, current); code != kExitOk) return code;
    CompletePair(changes.routeSsid, changes.routePassword, current.routeSsid,
                 current.routePassword);
    CompletePair(changes.hotSsid, changes.hotPassword, current.hotSsid, current.hotPassword);
    return kExitOk;
}

std::string TooLong(std::string_view prefix, const std::optional<std::string>& value,
                    const char* key) {
    // The limit covers prefix plus value in bytes: with a limit L and a prefix of p bytes, a value
    // of L−p bytes passes and one byte more is refused.
    if (!value || prefix.size() + value->size() <= kWifiTextLimit) return {};
    return std::string(key) + " is too long: the module takes at most " +
           std::to_string(kWifiTextLimit) + " bytes per request";
}

}  // namespace

std::string WifiRefusal(const WifiChanges& changes) {
    // An empty name is refused, while an empty password is not.
    if ((changes.routeSsid && changes.routeSsid->empty()) ||
        (changes.hotSsid && changes.hotSsid->empty()))
        return std::string(CurrentText(dialog_texts::kSsidEmpty));
    // A non-empty hot-spot password needs 8 characters: "1234567" is refused and "12345678"
    // passes.
    if (changes.hotPassword && !changes.hotPassword->empty() &&
        CharacterCount(*changes.hotPassword) < kShortestHotSpotPassword)
        return std::string(CurrentText(dialog_texts::kPasswordTooShort));
    // Each value is measured with its Set entry's prefix; the first one too long is the reason
    // given.
    for (const std::string& problem :
         {TooLong(WifiReplyPrefix(kWifiSetRouteSsid), changes.routeSsid, "route-ssid"),
          TooLong(WifiReplyPrefix(kWifiSetRoutePassword), changes.routePassword, "route-pw"),
          TooLong(WifiReplyPrefix(kWifiSetHotSsid), changes.hotSsid, "hot-ssid"),
          TooLong(WifiReplyPrefix(kWifiSetHotPassword), changes.hotPassword, "hot-pw")})
        if (!problem.empty()) return problem;
    return {};
}

int WifiGet(const CliOptions& options, CliSession& session, std::ostream& out) {
    WifiReadings readings;
    if (const int code = ReadWifi(session, readings); code != kExitOk) return code;
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"address", FormatIpv4(readings.address)},
        {"mode", readings.mode == WifiMode::Router ? "router" : "hotspot"},
        {"route-ssid", readings.routeSsid},
        {"route-pw", readings.routePassword},
        {"hot-ssid", readings.hotSsid},
        {"hot-pw", readings.hotPassword},
    };
    // JSON keeps the raw text for the JSON writer to encode; plain output escapes it so each value
    // stays on one line.
    if (options.json) {
        out << TextsJson(fields) << '\n';
        return kExitOk;
    }
    for (const auto& [key, text] : fields)
        out << key << ' ' << EscapeDeviceText(text) << '\n';
    return kExitOk;
}

int WifiSet(const CliOptions& options, CliSession& session) {
    // A copy, so the halves filled in from the module leave options untouched.
    WifiChanges changes = options.wifi;
    // The changes given were checked before the link started; what the module filled in is
    // checked here.  Refused before anything is sent: the dialog would send a hot-spot name
    // whose password it refuses, leaving the module half changed.
    if (const int code = CompleteFromModule(session, changes); code != kExitOk) return code;
    if (const std::string refusal = WifiRefusal(changes); !refusal.empty()) {
        session.Fail(refusal);
        return kExitSettingRefused;
    }

    WifiRequestTable& requests = session.Wifi().requests;
    std::vector<std::string> confirmations;
    // Each Set request is the entry's prefix followed by the value, marked pending so it is sent.
    auto request = [&](int entry, const std::string& value) {
        requests.SetRequest(entry, std::string(WifiReplyPrefix(entry)) + value);
        requests.MarkPending(entry);
    };
    if (changes.mode) {
        // Router is sent as "2" and hot spot as "1".
        request(kWifiSetMode, changes.mode == WifiMode::Router ? "2" : "1");
        confirmations.push_back(kModeConfirmed);
    }
    if (changes.routeSsid) {
        request(kWifiSetRouteSsid, *changes.routeSsid);
        // The password is present here, because CompleteFromModule filled in any half that was not
        // given.
        request(kWifiSetRoutePassword, *changes.routePassword);
        confirmations.push_back(kRouterConfirmed);
    }
    if (changes.hotSsid) {
        request(kWifiSetHotSsid, *changes.hotSsid);
        request(kWifiSetHotPassword, *changes.hotPassword);
        confirmations.push_back(kHotSpotConfirmed);
    }
    // Succeeds only once every queued setting's confirmation has been shown; with no changes the
    // list is empty and the condition holds at once.
    return session.Await(
        [&] {
            for (const std::string& confirmation : confirmations)
                if (!session.Shown(confirmation)) return false;
            return true;
        },
        session.UserTimeoutMs(), kExitFailed, "the WiFi module did not acknowledge every change");
}

}  // namespace velto::cli
