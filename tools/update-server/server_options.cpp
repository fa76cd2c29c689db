/*
 * Turns the arguments after the program name into a ServerParse. The first argument picks the
 * command, and a parser for that command fills ServerOptions and returns an error text, empty when
 * the line is understood. Numbers go through ParseUnsigned, which takes only whole decimal text
 * within a bound. Versions are MAJOR.MINOR, and any later part is dropped. ServerUsage holds the
 * help text that main prints.
 */
#include "tools/update-server/server_options.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "link/net/net_address.h"

namespace velto::update {
namespace {

// Accepts only plain decimal digits. from_chars rejects a sign or leading space, and the end check
// rejects trailing text. For example, "12x" stops at 'x' and fails, and "70000" with highest 65535
// fails the bound.
std::optional<unsigned> ParseUnsigned(std::string_view text, unsigned highest) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > highest)
        return std::nullopt;
    return value;
}

// Example "1.2.3": dot is 1, major is "1", rest "2.3" is cut to "2", giving {1, 2}. "1." leaves an
// empty minor and fails. Text after a second dot is not examined at all.
std::optional<VersionBytes> ParseVersion(std::string_view text) {
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const auto major = ParseUnsigned(text.substr(0, dot), 65535);
    // A third part (the patch number) is allowed and not sent: the query carries two.
    std::string_view rest = text.substr(dot + 1);
    // With no second dot, find returns npos and substr keeps the whole rest.
    rest = rest.substr(0, rest.find('.'));
    const auto minor = ParseUnsigned(rest, 65535);
    if (!major || !minor) return std::nullopt;
    return VersionBytes{static_cast<uint16_t>(*major), static_cast<uint16_t>(*minor)};
}

// The command's options (--NAME VALUE) and its one operand.
std::string ParseServe(const std::vector<std::string>& args, ServerOptions& o) {
    bool versionGiven = false;
    // Starts at 1 because args[0] is the command word.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Anything not starting with "--" is taken as PROGRAM, so a single-dash word such as "-x"
        // becomes the program name.
        if (arg.rfind("--", 0) != 0) {
            if (!o.program.empty()) return "one PROGRAM only: " + arg;
            o.program = arg;
            continue;
        }
        // The following argument is always taken as the value, even if it starts with "--". For
        // example, "--signature --port" sets the signature to "--port".
        if (i + 1 >= args.size()) return arg + " needs a value";
        const std::string& value = args[++i];
        if (arg == "--version") {
            const auto version = ParseVersion(value);
            if (!version) return "not a version MAJOR.MINOR: " + value;
            o.version = *version;
            // Tracked separately because o.version always holds some value, so its contents cannot
            // show whether --version was given. A repeated option keeps its last value.
            versionGiven = true;
        } else if (arg == "--address") {
            const auto address = ParseIpv4(value);
            if (!address) return "not an IPv4 address: " + value;
            o.address = *address;
        } else if (arg == "--port") {
            const auto port = ParseUnsigned(value, 65535);
            if (!port) return "not a port (0..65535): " + value;
            o.port = static_cast<uint16_t>(*port);
        } else if (arg == "--signature") {
            o.signature = value;
        } else {
            return "unknown option for serve: " + arg;
        }
    }
    if (o.program.empty()) return "serve needs PROGRAM";
    if (!versionGiven) return "serve needs --version MAJOR.MINOR";
    // Runs after the loop, so the default is built from the final PROGRAM whatever its position on
    // the line.
    if (o.signature.empty()) o.signature = o.program + ".sig";
    return {};
}

std::string ParseSign(const std::vector<std::string>& args, ServerOptions& o) {
    for (size_t i = 1; i < args.size(); ++i) {
        // A trailing "--key" with no value fails this test and is reported by the next branch as
        // an unknown option.
        if (args[i] == "--key" && i + 1 < args.size()) {
            o.secretKey = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            return "unknown option for sign: " + args[i];
        } else if (o.program.empty()) {
            o.program = args[i];
        } else {
            return "one PROGRAM only: " + args[i];
        }
    }
    if (o.secretKey.empty() || o.program.empty()) return "sign needs --key SECRET PROGRAM";
    return {};
}

}  // namespace

ServerParse ParseServerCommandLine(const std::vector<std::string>& args) {
    ServerParse result;
    ServerOptions& o = result.options;
    // Leaves the command as Help with no error, so main prints the usage and exits with 0.
    if (args.empty() || args[0] == "--help" || args[0] == "help") return result;
    if (args[0] == "keygen") {
        o.command = ServerCommand::Keygen;
        // Exactly one argument after keygen. "keygen a b", an empty name or a name starting with
        // "--" are all errors.
        if (args.size() != 2 || args[1].empty() || args[1].rfind("--", 0) == 0)
            result.error = "keygen needs NAME";
        else
            o.keyName = args[1];
    } else if (args[0] == "sign") {
        o.command = ServerCommand::Sign;
        // The command is set even when parsing fails, though main only looks at it when the error
        // is empty.
        result.error = ParseSign(args, o);
    } else if (args[0] == "serve") {
        o.command = ServerCommand::Serve;
        result.error = ParseServe(args, o);
    } else {
        result.error = "unknown command " + args[0] + " (see --help)";
    }
    return result;
}

std::string ServerUsage() {
    return "usage: velto-update-server keygen NAME\n"
           "       velto-update-server sign --key NAME.secret PROGRAM\n"
           "       velto-update-server serve --version MAJOR.MINOR [--address ADDRESS]\n"
           "                                 [--port PORT] [--signature FILE] PROGRAM\n"
           "\n"
           "Publishes a new Velto program to the copies of Velto that ask for updates.\n"
           "\n"
           "commands:\n"
           "  keygen NAME     make a signing key pair: NAME.secret (keep it private, off the\n"
           "                  repository) and NAME.pub (build Velto with\n"
           "                  -DVELTO_UPDATE_KEY=NAME.pub so that it trusts this key)\n"
           "  sign            sign PROGRAM with the secret key; writes PROGRAM.sig\n"
           "  serve           answer update queries on UDP and hand out PROGRAM on TCP, both\n"
           "                  on PORT; copies older than --version are offered PROGRAM, the\n"
           "                  others are told they are current and stop asking\n"
           "\n"
           "options:\n"
           "  --key FILE        the secret key file (sign)\n"
           "  --version M.N     the version of PROGRAM, as in its build (serve)\n"
           "  --address ADDRESS the IPv4 address to serve on (default: all)\n"
           "  --port PORT       the UDP and TCP port (default 24502; 0: any free port)\n"
           "  --signature FILE  the signature of PROGRAM (default PROGRAM.sig)\n"
           "  --help            show this help\n"
           "\n"
           "serve prints one line per query, download and report, and runs until it is\n"
           "interrupted.\n";
}

}  // namespace velto::update
