/*
 * Turns one reply text from the WiFi module into a table update. ReadWifiReply finds which entry's
 * prefix the text carries and reads its number. ApplyWifiReply stores the result as a value, a
 * text or an acknowledgement. ParseWifiReply chains the two and also lists Get_IP answers in the
 * device list. HookWifiReplies installs ParseWifiReply as the frame decoder's WifiText handler, so
 * it runs on the decoder's thread against the shared WifiModuleState.
 */
#include "link/net/wifi_reply_parser.h"

#include "link/frame_codec.h"

namespace velto {
namespace {

// Entry 9 has an empty prefix and is skipped, since an empty prefix would be found in any text.
int FirstMatchingEntry(std::string_view text, size_t& at) {
    for (int entry = 0; entry < kWifiEntryCount; ++entry) {
        const std::string_view prefix = WifiReplyPrefix(entry);
        if (prefix.empty()) continue;
        at = text.find(prefix);
        if (at != std::string_view::npos) return entry;
    }
    return -1;
}

bool IsDecimalEntry(int entry) {
    return entry == kWifiGetTcpPort || entry == kWifiGetUdpPort;
}

}  // namespace

// Unsigned arithmetic wraps modulo 2^32 instead of overflowing; for example " 2" reads the space
// as digit 0 and then 2, giving 2.
int32_t ParseWifiHex(std::string_view digits) {
    uint32_t value = 0;
    for (const char c : digits) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c == ' ') {
            digit = 0;
        } else {
            continue;
        }
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return static_cast<int32_t>(value);
}

int32_t ParseWifiDecimal(std::string_view digits) {
    uint32_t value = 0;
    for (const char c : digits)
        if (c >= '0' && c <= '9') value = value * 10 + static_cast<uint32_t>(c - '0');
    return static_cast<int32_t>(value);
}

std::optional<WifiReply> ReadWifiReply(std::string_view text) {
    // Everything from the first NUL on is dropped; with no NUL, find returns npos and substr keeps
    // the whole text.
    text = text.substr(0, text.find('\0'));
    size_t at = 0;
    const int entry = FirstMatchingEntry(text, at);
    if (entry < 0) return std::nullopt;
    // From the prefix on: a reply with noise in front still reads its own value and keeps the
    // prefix at the start of a stored text, where the settings dialog expects it.
    const std::string_view reply = text.substr(at);
    const std::string_view rest = reply.substr(WifiReplyPrefix(entry).size());
    int32_t value = 0;
    // Entries 0..4 carry a number; for example "xxGet_TCPPort:8080" finds entry 3 at offset 2,
    // rest is "8080", read as decimal 8080.
    if (entry <= kWifiGetUdpPort) {
        if (rest.empty()) return std::nullopt;
        value = IsDecimalEntry(entry) ? ParseWifiDecimal(rest) : ParseWifiHex(rest);
    }
    return WifiReply{entry, value, reply};
}

bool ApplyWifiReply(const WifiReply& reply, WifiRequestTable& requests) {
    // Readings 0..4 and texts 5..8 are taken even when nothing was pending; only Set entries from
    // 10 up go through Answer, whose false means the acknowledgement matched no request.
    if (reply.entry <= kWifiGetUdpPort) {
        requests.AnswerValue(reply.entry, reply.value);
    } else if (reply.entry <= kWifiGetHotPassword) {
        requests.AnswerText(reply.entry, reply.text);
    } else {
        return requests.Answer(reply.entry);
    }
    return true;
}

int ParseWifiReply(std::string_view text, WifiModuleState& wifi) {
    const std::optional<WifiReply> reply = ReadWifiReply(text);
    if (!reply || !ApplyWifiReply(*reply, wifi.requests)) return -1;
    // The module is listed by the answer's value taken as 32 unsigned bits.
    if (reply->entry == kWifiGetIp) wifi.devices.Add(static_cast<uint32_t>(reply->value));
    return reply->entry;
}

void HookWifiReplies(FrameCodec& codec, WifiModuleState& wifi) {
    // The lambda holds a reference to wifi, so wifi must outlive every call of the handler;
    // ParseWifiReply's result is dropped.
    codec.SetWifiReplyHandler([&wifi](std::string_view text) { ParseWifiReply(text, wifi); });
}

}  // namespace velto
