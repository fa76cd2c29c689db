#pragma once
// The module's reply texts: which entry of the request table a reply answers and what it
// carries.  Used by the frame decoder (WifiText replies) and the UDP channel (datagrams).

#include <cstdint>
#include <optional>
#include <string_view>

#include "link/net/wifi_module_state.h"

namespace velto {

class FrameCodec;

// Hexadecimal digits as the module writes them: 0-9, A-F, a-f add a digit, a space adds a zero
// digit, anything else is skipped.  Wraps past 32 bits rather than overflowing.
int32_t ParseWifiHex(std::string_view digits);
// Decimal digits 0-9; everything else is skipped.
int32_t ParseWifiDecimal(std::string_view digits);

// One reply as read: the entry it answers, its number (entries 0..4) and its text from the
// prefix on (what entries 5..8 keep).
struct WifiReply {
    int entry;
    int32_t value;
    std::string_view text;
};

// Reads one reply without applying it.  The text ends at its first NUL.  The entry prefixes
// are searched anywhere in the text, in table order; the first found decides.  Nothing when the
// text answers no entry (unknown text, or a Get reply with nothing after its prefix).
std::optional<WifiReply> ReadWifiReply(std::string_view text);
// Applies a reply to the table; false when it answers nothing (an acknowledgement that no
// request is waiting for).  The discovered-device list is the caller's.
bool ApplyWifiReply(const WifiReply& reply, WifiRequestTable& requests);

// Reads and applies one reply from the module itself (a WifiText frame); a Get_IP answer also
// lists the module.  Returns the entry the reply answered, or -1.
int ParseWifiReply(std::string_view text, WifiModuleState& wifi);

// Routes the decoder's WifiText replies into ParseWifiReply.  Call before the link starts.
void HookWifiReplies(FrameCodec& codec, WifiModuleState& wifi);

}  // namespace velto
