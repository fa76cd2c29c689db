/*
 * Turns velto-sim's argument list into SimOptions through one table in which each option pairs its
 * name, an argument placeholder, a help line and a function that applies the value.
 * ParseSimOptions walks the arguments, finds each name in that table and, when the option has a
 * placeholder, takes the next argument as its value. It stops at the first unknown name, missing
 * value or refused value and reports it as an error text. SimUsage prints from the same table, so
 * the help always lists exactly the options that are parsed.
 */
#include "sim/sim_options.h"

#include <charconv>
#include <functional>
#include <string_view>

#include "link/net/net_address.h"

namespace velto::sim {
namespace {

// One entry of the option table. An empty argument marks a switch, whose apply receives an empty
// string.
struct Option {
    std::string_view name;
    std::string_view argument;  // empty for a switch
    std::string_view help;
    // Returns false to refuse the value. The switches return the result of assigning true, which
    // is always true.
    std::function<bool(SimOptions&, const std::string&)> apply;
};

// Accepts a text only when stod consumed all of it and the value lies in 0..1. For example, "0.5x"
// stops at 3 of 4 characters and is refused. Text with no number throws, and the throw is caught
// as a refusal.
bool ParseRate(const std::string& text, double& out) {
    size_t end = 0;
    try {
        out = std::stod(text, &end);
    } catch (const std::exception&) {
        return false;
    }
    return end == text.size() && out >= 0.0 && out <= 1.0;
}

template <typename Int>
bool ParseInt(const std::string& text, Int& out, Int low, Int high) {
    // A "0x" or "0X" prefix followed by at least one more character selects base 16, so "0x1F"
    // gives 31. "0x" alone is read in base 10, stops at the 'x' and fails.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    Int value{};
    // from_chars skips no whitespace and takes no '+', so " 5" and "+5" are refused. A number too
    // large for Int comes back as an error rather than a wrapped value.
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    // first == last refuses an empty text, and end != last refuses trailing characters such as
    // "12ab". out is written only after every check passes; for example, an identity of 70000
    // fails against the high bound of 65535.
    if (error != std::errc() || end != last || first == last || value < low || value > high)
        return false;
    out = value;
    return true;
}

// ADDRESS or ADDRESS:PORT; port 0 picks a free one.
bool ParseNetServe(const std::string& text, std::optional<NetModuleOptions>& out) {
    // Without a colon, find gives npos and substr takes the whole text as the address, so the port
    // keeps NetModuleOptions' default.
    const size_t colon = text.find(':');
    const std::optional<uint32_t> address = ParseIpv4(std::string_view(text).substr(0, colon));
    NetModuleOptions options;
    // out is untouched on every failure path.
    if (!address) return false;
    options.address = *address;
    if (colon != std::string::npos &&
        !ParseInt(text.substr(colon + 1), options.port, uint16_t{0}, uint16_t{65535}))
        return false;
    out = options;
    return true;
}

// FIRST-LAST or one SLOT.
bool ParseSlotRange(const std::string& text, std::set<int>& out) {
    // With no dash both ends are the one slot; "10-12" inserts 10, 11 and 12.
    const size_t dash = text.find('-');
    int first = 0;
    int last = 0;
    if (!ParseInt(text.substr(0, dash), first, 0, kSlots - 1)) return false;
    last = first;
    // The low bound for last is first, so a reversed range such as "12-10" is refused rather than
    // adding nothing. Repeated options add to the same set.
    if (dash != std::string::npos && !ParseInt(text.substr(dash + 1), last, first, kSlots - 1))
        return false;
    for (int slot = first; slot <= last; ++slot)
        out.insert(slot);
    return true;
}

bool ParseAfterHandshake(const std::string& text, AfterHandshake& out) {
    // Only the two non-default behaviours can be named. "answer" is refused, and leaving the
    // option out keeps Answer.
    if (text != "silent" && text != "garbage") return false;
    out = text == "silent" ? AfterHandshake::Silent : AfterHandshake::Garbage;
    return true;
}

// KEY=TEXT of the WiFi module's names and passwords; TEXT is taken byte for byte.
bool ParseWifiText(const std::string& text, WifiSettings& out) {
    // Only the first '=' splits, so "hot-pw=a=b" sets hotPassword to "a=b". An empty text after
    // '=' is accepted.
    const size_t equals = text.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = text.substr(0, equals);
    std::string* target = key == "route-ssid" ? &out.routeSsid
                          : key == "route-pw" ? &out.routePassword
                          : key == "hot-ssid" ? &out.hotSsid
                          : key == "hot-pw"   ? &out.hotPassword
                                              : nullptr;
    if (!target) return false;
    *target = text.substr(equals + 1);
    return true;
}

// Built once on first use and shared by parsing and usage. Its order is the order of the help
// text.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--drop", "RATE", "leave out this share of the replies (0..1)",
         [](SimOptions& o, const std::string& v) { return ParseRate(v, o.faults.dropReplies); }},
        {"--corrupt", "RATE", "flip a byte in this share of the replies (0..1)",
         [](SimOptions& o, const std::string& v) { return ParseRate(v, o.faults.corruptReplies); }},
        {"--silent", "", "answer nothing",
         [](SimOptions& o, const std::string&) { return o.faults.silent = true; }},
        {"--identity", "N", "report this identity code instead of 20005",
         [](SimOptions& o, const std::string& v) {
             int id = 0;
             // Identities are limited to 0..65535.
             if (!ParseInt(v, id, 0, 65535)) return false;
             o.faults.identity = id;
             return true;
         }},
        {"--echo-wrong", "SLOT", "echo writes of this slot with another value (repeatable)",
         [](SimOptions& o, const std::string& v) {
             int slot = 0;
             // Slots are limited to 0..kSlots-1.
             if (!ParseInt(v, slot, 0, kSlots - 1)) return false;
             o.faults.echoWrongSlots.insert(slot);
             return true;
         }},
        {"--skip-slots", "FIRST[-LAST]", "leave these slots out of every read reply (repeatable)",
         [](SimOptions& o, const std::string& v) {
             return ParseSlotRange(v, o.faults.unreadSlots);
         }},
        {"--after-handshake", "silent|garbage",
         "once the link has written its first parameter, answer nothing, or answer every "
         "frame with noise",
         [](SimOptions& o, const std::string& v) {
             return ParseAfterHandshake(v, o.faults.afterHandshake);
         }},
        {"--wifi", "KEY=TEXT",
         "the WiFi module's route-ssid, route-pw, hot-ssid or hot-pw (repeatable)",
         [](SimOptions& o, const std::string& v) { return ParseWifiText(v, o.wifi); }},
        {"--encrypted", "MASK", "mark these modes as encrypted (bit n = mode n)",
         [](SimOptions& o, const std::string& v) {
             uint32_t mask = 0;
             // Takes any 32-bit mask, in hex too: "0xFFFF" marks modes 0 to 15.
             if (!ParseInt(v, mask, 0u, 0xFFFFFFFFu)) return false;
             o.encryptedMask = mask;
             return true;
         }},
        {"--mode-limit", "N", "highest mode number the encryption mask covers (default 16)",
         [](SimOptions& o, const std::string& v) { return ParseInt(v, o.modeLimit, 0, 255); }},
        {"--latency", "MS", "answer this many milliseconds late",
         [](SimOptions& o, const std::string& v) {
             // Latency is limited to 0..60000 ms.
             return ParseInt(v, o.pty.latencyMs, 0, 60000);
         }},
        {"--line-rate", "BPS", "pace replies like a serial line at this bit rate (0 = unpaced)",
         [](SimOptions& o, const std::string& v) {
             // 0 leaves replies unpaced; the highest accepted rate is 100000000.
             return ParseInt(v, o.pty.bitsPerSecond, 0, 100000000);
         }},
        {"--link", "PATH", "also reach the line under this name (a symbolic link)",
         [](SimOptions& o, const std::string& v) {
             // The path is stored before the check, but an empty path is refused.
             o.pty.linkPath = v;
             return !v.empty();
         }},
        {"--net", "ADDRESS[:PORT]",
         "also serve as the WiFi module there, UDP and TCP (default port 1010)",
         [](SimOptions& o, const std::string& v) { return ParseNetServe(v, o.net); }},
        {"--seed", "N", "seed of the device state and of the faults",
         [](SimOptions& o, const std::string& v) { return ParseInt(v, o.seed, 0u, 0xFFFFFFFFu); }},
        {"--factory", "", "start from the factory settings instead of random values",
         [](SimOptions& o, const std::string&) { return o.factory = true; }},
        {"--help", "", "show this help",
         [](SimOptions& o, const std::string&) { return o.help = true; }},
    };
    return options;
}

}  // namespace

SimOptionsResult ParseSimOptions(const std::vector<std::string>& args) {
    SimOptionsResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        const Option* option = nullptr;
        for (const Option& candidate : Options())
            if (candidate.name == args[i]) option = &candidate;
        if (!option) {
            result.error = "unknown option " + args[i];
            return result;
        }
        std::string value;
        if (!option->argument.empty()) {
            if (i + 1 >= args.size()) {
                result.error = args[i] + " needs " + std::string(option->argument);
                return result;
            }
            // The pre-increment consumes the value, so "--drop 0.1 --silent" is read as two
            // options.
            value = args[++i];
        }
        // apply writes straight into result.options, so options accepted before a failure stay in
        // the returned result beside the error.
        if (!option->apply(result.options, value)) {
            result.error = "bad value for " + std::string(option->name) + ": " + value;
            return result;
        }
    }
    // error is still empty here, which tells the caller the whole line was understood.
    return result;
}

std::string SimUsage() {
    std::string text =
        "usage: velto-sim [OPTIONS]\n"
        "Serves a simulated processor on a pseudo-terminal and prints its path.\n\n";
    for (const Option& option : Options()) {
        std::string left = "  " + std::string(option.name);
        if (!option.argument.empty()) left += " " + std::string(option.argument);
        // Pads the name column to 22 characters but always leaves at least two spaces: "  --drop
        // RATE" (13 characters) is padded to 22, while "  --after-handshake silent|garbage" only
        // gets two spaces.
        left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
        text += left + std::string(option.help) + "\n";
    }
    return text;
}

}  // namespace velto::sim
