/*
 * Turns velto-cli's argument list into CliOptions. Global flags starting with "--" are read first;
 * the command name is then looked up in a fixed table, and the command's own arguments are checked
 * by a parser for each command. Every parser returns either a value or a one-line error text, and
 * ParseCommandLine stops at the first error. Once the command's arguments are accepted, two
 * cross-checks tie --json to dump and wifi-get and --time-scale to the simulator link. The slot,
 * preset, WiFi and link parsers are also offered on their own, and CliUsage holds the help text.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "cli/net_host.h"
#include "link/param_table.h"

namespace velto::cli {
namespace {

// The name table holds 25 characters; the processor keeps the first 20 of them.
constexpr size_t kPresetNameChars = 25;
// CheckPresetName accepts names up to the 25-character limit, and StoredPresetName cuts them to
// this length.
constexpr size_t kStoredPresetNameChars = 20;

// A whole number in decimal or 0x hexadecimal, within low..high.
std::optional<long> ParseNumber(std::string_view text, long low, long high) {
    // The hex form needs at least one digit after the prefix: "0x" alone is read as decimal and
    // refused at the 'x'. "0x1F" gives 31.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex) text.remove_prefix(2);
    long value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, hex ? 16 : 10);
    // The whole text must be consumed, so "12a" is refused. from_chars takes a leading '-' but not
    // '+', so "-5" reaches the range check and "+5" is refused. A number too large for long fails
    // with an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    // Both bounds are inclusive.
    if (value < low || value > high) return {};
    return value;
}

std::optional<double> ParseSeconds(const std::string& text) {
    size_t end = 0;
    double value = 0;
    try {
        // std::stod skips leading white space and throws on text that is not a number or is out of
        // range. Both throws are caught here and become a refusal.
        value = std::stod(text, &end);
    } catch (const std::exception&) {
        return {};
    }
    // !(value > 0.0) refuses zero and negative values, and also NaN, which stod can return. "0.5"
    // passes, "10s" fails because characters are left over, and "1e6" fails the upper bound.
    if (end != text.size() || !(value > 0.0) || value > 86400.0) return {};
    return value;
}

const std::map<std::string_view, CommandKind>& Commands() {
    // Built once, on the first call. Its keys view string literals, and a std::string argument is
    // looked up through its string_view.
    static const std::map<std::string_view, CommandKind> commands = {
        {"identify", CommandKind::Identify},
        {"get", CommandKind::Get},
        {"set", CommandKind::Set},
        {"dump", CommandKind::Dump},
        {"presets", CommandKind::Presets},
        {"recall", CommandKind::Recall},
        {"save-preset", CommandKind::SavePreset},
        {"wifi-get", CommandKind::WifiGet},
        {"wifi-set", CommandKind::WifiSet},
        {"save-mode", CommandKind::SaveMode},
        {"upload", CommandKind::Upload},
        {"import", CommandKind::Import},
        {"mode-info", CommandKind::ModeInfo},
        {"export", CommandKind::Export},
        {"apply", CommandKind::Apply},
        {"diff", CommandKind::Diff},
        {"eq-import", CommandKind::EqImport},
        {"eq-export", CommandKind::EqExport},
    };
    return commands;
}

std::string PageNameList() {
    std::string list;
    for (const EqPageName& page : EqPageNames())
        list += (list.empty() ? "" : ", ") + std::string(page.name);
    return list;
}

// eq-import PAGE FILE [--bank sing|dance] [--dry-run], eq-export PAGE [FILE] [--bank ...].
std::string ParseEqArguments(CliOptions& options, const std::string& name,
                             const std::vector<std::string>& rest) {
    // Serves both eq-import and eq-export. --dry-run is accepted only for import; for export it
    // falls to the unknown-option branch.
    const bool import = options.command == CommandKind::EqImport;
    std::vector<std::string> positional;
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& arg = rest[i];
        // A second --dry-run or --bank no longer matches its branch because the option is already
        // set, so it is refused as an unknown option.
        if (arg == "--dry-run" && import && !options.dryRun) {
            options.dryRun = true;
        } else if (arg == "--bank" && !options.bank) {
            if (i + 1 >= rest.size()) return "--bank needs sing or dance";
            // The increment consumes the bank value, so it is not taken as a positional argument.
            const std::string& bank = rest[++i];
            if (bank != "sing" && bank != "dance") return "--bank is sing or dance: " + bank;
            options.bank = bank == "dance" ? OutputBank::Dance : OutputBank::Sing;
        } else if (arg.empty() || arg.starts_with("--")) {
            return name +
                   (import ? " takes PAGE FILE, --bank and --dry-run: "
                           : " takes PAGE [FILE] and --bank: ") +
                   arg;
        } else {
            positional.push_back(arg);
        }
    }
    // eq-import needs exactly PAGE and FILE; eq-export needs PAGE and may have FILE.
    const size_t most = 2, least = import ? 2 : 1;
    if (positional.size() < least || positional.size() > most)
        return name + (import ? " needs PAGE and FILE" : " needs PAGE and at most one FILE");
    // The page name must match exactly, and the match is case-sensitive.
    const auto page = std::find_if(EqPageNames().begin(), EqPageNames().end(),
                                   [&](const EqPageName& p) { return positional[0] == p.name; });
    if (page == EqPageNames().end())
        return "not an EQ page (" + PageNameList() + "): " + positional[0];
    options.eqPage = page->page;
    options.microphone = page->microphone;
    // Checked after the whole loop, so --bank may come before or after PAGE. The bank is refused
    // for any page whose number lies outside kMainPage..kRearPage.
    if (options.bank && (page->page < kMainPage || page->page > kRearPage))
        return "--bank goes with the output pages (main, center, sub, rear)";
    // eq-export without FILE leaves file empty, which the help text describes as writing to
    // stdout.
    if (positional.size() == 2) options.file = positional[1];
    return {};
}

// The command's own arguments; an error text when they do not fit.
std::string ParseCommandArguments(CliOptions& options, const std::string& name,
                                  const std::vector<std::string>& rest) {
    // Each case returns on its first problem. Options may already be partly filled by then; the
    // caller acts on the error text.
    switch (options.command) {
        case CommandKind::Get:
            // Slots are kept in the order given, and a slot named twice is kept twice.
            if (rest.empty()) return "get needs at least one SLOT";
            for (const std::string& arg : rest) {
                const auto slot = ParseSlot(arg);
                if (!slot) return "not a slot (0..922): " + arg;
                options.slots.push_back(*slot);
            }
            return {};
        case CommandKind::Set:
            if (rest.empty()) return "set needs at least one SLOT=VALUE";
            for (const std::string& arg : rest) {
                const auto assignment = ParseAssignment(arg);
                if (!assignment) return "not SLOT=VALUE (slot 0..922, value 0..65535): " + arg;
                // One slot can hold only one of two values; which would be meant is unknown.
                for (const SlotValue& earlier : options.assignments)
                    if (earlier.slot == assignment->slot)
                        return "slot " + std::to_string(earlier.slot) + " given twice";
                options.assignments.push_back(*assignment);
            }
            return {};
        case CommandKind::Recall:
        case CommandKind::SavePreset: {
            // recall takes only N; save-preset takes N and NAME.
            const size_t wanted = options.command == CommandKind::Recall ? 1 : 2;
            if (rest.size() != wanted) return name + (wanted == 1 ? " needs N" : " needs N NAME");
            const auto preset = ParsePreset(rest[0]);
            if (!preset) return "not a preset number (1..16): " + rest[0];
            options.preset = *preset;
            if (wanted == 1) return {};
            // The name is stored before it is checked; a failed check still returns its error.
            options.presetName = rest[1];
            const std::string problem = CheckPresetName(rest[1]);
            return problem.empty() ? std::string() : problem;
        }
        case CommandKind::WifiSet:
            if (rest.empty()) return "wifi-set needs at least one KEY=VALUE";
            for (const std::string& arg : rest)
                if (std::string problem = ParseWifiAssignment(arg, options.wifi); !problem.empty())
                    return problem;
            return {};
        case CommandKind::SaveMode:
        case CommandKind::Upload:
        case CommandKind::Import:
        case CommandKind::ModeInfo:
        case CommandKind::Export:
            // An empty string does not count as a file name.
            if (rest.size() != 1 || rest[0].empty()) return name + " needs FILE";
            options.file = rest[0];
            return {};
        case CommandKind::Apply:
            // The file and --dry-run may come in either order. A second file name is refused
            // because options.file is already set.
            for (const std::string& arg : rest) {
                if (arg == "--dry-run" && !options.dryRun) {
                    options.dryRun = true;
                } else if (arg.empty() || arg.starts_with("--") || !options.file.empty()) {
                    return "apply takes FILE and --dry-run: " + arg;
                } else {
                    options.file = arg;
                }
            }
            // Taking --dry-run alone ends with this error.
            return options.file.empty() ? "apply needs FILE" : std::string();
        case CommandKind::EqImport:
        case CommandKind::EqExport:
            return ParseEqArguments(options, name, rest);
        case CommandKind::Diff:
            if (rest.size() != 2 || rest[0].empty() || rest[1].empty())
                return "diff needs two scene files";
            options.file = rest[0];
            options.otherFile = rest[1];
            return {};
        case CommandKind::Dump:
        case CommandKind::WifiGet:
            // Only a lone --json is accepted here. A --json given before the command sets the same
            // flag.
            if (rest.size() == 1 && rest[0] == "--json") {
                options.json = true;
                return {};
            }
            return rest.empty() ? std::string() : name + " takes only --json";
        default:
            // Covers identify and presets, which take nothing after the name.
            return rest.empty() ? std::string() : name + " takes no arguments";
    }
}

}  // namespace

const std::vector<EqPageName>& EqPageNames() {
    // mica and micb share kMicPage and differ only in their Microphone; every other page carries
    // A.
    static const std::vector<EqPageName> names = {
        {"music", kMusicPage, Microphone::A},   {"mica", kMicPage, Microphone::A},
        {"micb", kMicPage, Microphone::B},      {"echo", kEchoPage, Microphone::A},
        {"reverb", kReverbPage, Microphone::A}, {"main", kMainPage, Microphone::A},
        {"center", kCenterPage, Microphone::A}, {"sub", kSubPage, Microphone::A},
        {"rear", kRearPage, Microphone::A},
    };
    return names;
}

std::optional<LinkSpec> ParseLinkSpec(std::string_view text, std::string* why) {
    // The reason goes out only when the caller passed somewhere to put it; every refusal returns
    // nullopt.
    auto refuse = [why](std::string reason) -> std::optional<LinkSpec> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Splits at the first colon, so "net:host:5000" gives kind "net" and target "host:5000".
    // Without a colon, the kind is the whole text.
    const size_t colon = text.find(':');
    const std::string kind(text.substr(0, colon));
    const bool hasTarget = colon != std::string_view::npos;
    const std::string target = hasTarget ? std::string(text.substr(colon + 1)) : std::string();
    if (kind == "usb" || kind == "sim") {
        // "usb:" is refused too, because a colon counts as a target even when nothing follows it.
        if (hasTarget) return refuse(kind + " takes nothing after it");
        return LinkSpec{kind == "usb" ? LinkChoice::Usb : LinkChoice::Sim, {}};
    }
    if (kind != "serial" && kind != "net")
        return refuse("the kinds are usb, serial[:PORT], net[:HOST[:PORT]] and sim");
    // A bare "serial" or "net" leaves target empty; a colon with nothing after it is refused.
    if (hasTarget && target.empty()) return refuse("nothing follows the colon");
    // The serial port name is taken as given, without a check.
    if (kind == "serial") return LinkSpec{LinkChoice::Serial, target};
    // Checked here, so that a typing error is a usage error and not a device that is never
    // found; the host name itself is looked up when the link starts.
    if (hasTarget) {
        const std::string problem = CheckNetTarget(target);
        if (!problem.empty()) return refuse(problem);
    }
    // Without a host the target stays empty; the help text says this makes the network link find
    // the module by discovery.
    return LinkSpec{LinkChoice::Network, target};
}

std::optional<int> ParseSlot(std::string_view text) {
    // Accepts 0 up to kSlotCount - 1, in decimal or hex.
    const auto slot = ParseNumber(text, 0, kSlotCount - 1);
    return slot ? std::optional<int>(static_cast<int>(*slot)) : std::nullopt;
}

std::optional<SlotValue> ParseAssignment(std::string_view text) {
    // Splits at the first '=', so "5=1=2" leaves value "1=2", which fails to parse.
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {};
    const auto slot = ParseSlot(text.substr(0, equals));
    // Values travel as 16 bits; anything wider could never be echoed back equal.
    const auto value = ParseNumber(text.substr(equals + 1), 0, 0xFFFF);
    // Both halves are parsed before the test, and a failure of either gives the same nullopt, with
    // no reason attached.
    if (!slot || !value) return {};
    return SlotValue{*slot, static_cast<int>(*value)};
}

std::optional<int> ParsePreset(std::string_view text) {
    // 1..16 inclusive; "0x10" gives 16.
    const auto preset = ParseNumber(text, 1, 16);
    return preset ? std::optional<int>(static_cast<int>(*preset)) : std::nullopt;
}

std::string StoredPresetName(std::string_view name) {
    // substr clamps, so a name shorter than 20 characters comes back whole.
    return std::string(name.substr(0, kStoredPresetNameChars));
}

std::string CheckPresetName(std::string_view name) {
    // Checks run in order: empty, then length in bytes, then each character.
    if (name.empty()) return "the preset name is empty";
    if (name.size() > kPresetNameChars) return "the preset name is longer than 25 characters";
    for (const char c : name)
        if (c < 32 || c > 122) return "the preset name may only use the characters ' ' to 'z'";
    return {};
}

std::string ParseWifiAssignment(std::string_view text, WifiChanges& changes) {
    // Splits at the first '=', so a value may hold '=': "hot-pw=a=b" sets the password "a=b".
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return "not KEY=VALUE (mode, route-ssid, route-pw, hot-ssid, hot-pw): " + std::string(text);
    const std::string_view key = text.substr(0, equals);
    const std::string_view given = text.substr(equals + 1);
    if (key == "mode") {
        if (changes.mode) return "mode given twice";
        // The mode word must be given exactly in lower case.
        if (given != "hotspot" && given != "router")
            return "mode is hotspot or router: " + std::string(given);
        changes.mode = given == "router" ? WifiMode::Router : WifiMode::HotSpot;
        return {};
    }
    // Rebuilt on each call with pointers into this call's changes, so one path fills whichever
    // text setting the key names.
    const std::map<std::string_view, std::optional<std::string>*> texts = {
        {"route-ssid", &changes.routeSsid},
        {"route-pw", &changes.routePassword},
        {"hot-ssid", &changes.hotSsid},
        {"hot-pw", &changes.hotPassword},
    };
    const auto target = texts.find(key);
    if (target == texts.end()) return "unknown WiFi setting " + std::string(key);
    // A key given with an empty value still fills its optional, so naming that key a second time
    // is refused.
    if (*target->second) return std::string(key) + " given twice";
    // As in the WiFi dialog, control characters never reach the module.
    std::string value;
    // Only bytes 0..31 are dropped; DEL and bytes of 128 and up are kept. A value made only of
    // control characters becomes empty.
    for (const char c : given)
        if (static_cast<unsigned char>(c) >= 32) value += c;
    *target->second = value;
    return {};
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    // Starts with the default options, whose command is Help, and an empty error.
    ParseResult result;
    CliOptions& options = result.options;
    bool timeScaleGiven = false;
    size_t i = 0;
    // Global flags count only before the command; any "--" token after the command goes to that
    // command's own parser.
    for (; i < args.size() && args[i].starts_with("--"); ++i) {
        const std::string& flag = args[i];
        // Returns at once with Help and no error, whatever came before or follows.
        if (flag == "--help") return result;  // CommandKind::Help
        if (flag == "--json" || flag == "--quiet") {
            (flag == "--json" ? options.json : options.quiet) = true;
            continue;
        }
        // Values must be separate tokens: "--timeout=5" is an unknown option.
        if (flag != "--link" && flag != "--timeout" && flag != "--time-scale") {
            result.error = "unknown option " + flag;
            return result;
        }
        if (i + 1 >= args.size()) {
            result.error = flag + " needs a value";
            return result;
        }
        // The next token is taken as the value even if it starts with "--": "--timeout --json"
        // fails as a bad value.
        const std::string& value = args[++i];
        if (flag == "--link") {
            std::string why;
            const auto link = ParseLinkSpec(value, &why);
            if (!link) {
                result.error = "bad link " + value + ": " + why;
                return result;
            }
            options.link = *link;
            continue;
        }
        // --timeout and --time-scale share the same range, above 0 and at most 86400.
        const auto seconds = ParseSeconds(value);
        if (!seconds) {
            result.error = "bad value for " + flag + ": " + value;
            return result;
        }
        if (flag == "--timeout") {
            options.timeoutSeconds = *seconds;
            options.timeoutGiven = true;
        } else {
            options.timeScale = *seconds;
            timeScaleGiven = true;
        }
    }
    if (i >= args.size()) {
        result.error = "no command given (see --help)";
        return result;
    }
    // The command name must match exactly, and the match is case-sensitive.
    const auto command = Commands().find(args[i]);
    if (command == Commands().end()) {
        result.error = "unknown command " + args[i] + " (see --help)";
        return result;
    }
    options.command = command->second;
    // Passes everything after the command name; the cast makes the offset signed for the iterator
    // arithmetic.
    result.error = ParseCommandArguments(
        options, args[i],
        std::vector<std::string>(args.begin() + static_cast<long>(i) + 1, args.end()));
    // An argument error wins over the cross-checks below, so only one error line is ever reported.
    if (!result.error.empty()) return result;
    if (options.json && options.command != CommandKind::Dump &&
        options.command != CommandKind::WifiGet)
        result.error = "--json goes with dump and wifi-get only";
    // A real device answers in real time; only the simulator inside velto-cli can be hurried.
    else if (timeScaleGiven && options.link.choice != LinkChoice::Sim)
        result.error = "--time-scale goes with --link sim only";
    // An empty error means the command line was understood.
    return result;
}

std::string CliUsage() {
    // One literal built from adjacent pieces. Its list of commands and their arguments has to be
    // kept in step with Commands() and ParseCommandArguments.
    return "usage: velto-cli [--link usb|serial[:PORT]|net[:HOST[:PORT]]|sim]\n"
           "                 [--timeout SECONDS] [--quiet] COMMAND [ARGS]\n"
           "\n"
           "Talks to the processor over the same link as the application.  Without --link the\n"
           "link configured in the application's settings is used.  Only values the device\n"
           "sent in this connection are printed or saved.\n"
           "\n"
           "commands:\n"
           "  identify               check the device and print its identity code\n"
           "  get SLOT...            print 'SLOT VALUE' for each slot\n"
           "  set SLOT=VALUE...      write slots; succeeds when every echo matched\n"
           "  dump [--json]          read all 923 slots ('SLOT VALUE' lines, or one JSON\n"
           "                         object with the slots and the 16 preset names)\n"
           "  presets                print 'N NAME' for the 16 presets (NAME escaped as\n"
           "                         wifi-get escapes texts)\n"
           "  recall N               recall preset N (1..16); succeeds when the device has\n"
           "                         made N its current mode\n"
           "  save-preset N NAME     store the current settings as preset N named NAME; the\n"
           "                         processor keeps the first 20 characters of NAME\n"
           "  wifi-get [--json]      print the WiFi module's settings as 'KEY VALUE' lines\n"
           "                         (address, mode, route-ssid, route-pw, hot-ssid, hot-pw;\n"
           "                         control characters escaped as \\n, \\xNN, ...), or one\n"
           "                         JSON object\n"
           "  wifi-set KEY=VALUE...  change WiFi settings; keys: mode=hotspot|router,\n"
           "                         route-ssid, route-pw, hot-ssid, hot-pw.  A name goes\n"
           "                         with its password: the one not given is kept as the\n"
           "                         module has it.  Succeeds when every change was\n"
           "                         acknowledged\n"
           "  save-mode FILE         read the device and save all 923 values to FILE\n"
           "                         (.qvd appended when missing)\n"
           "  upload FILE            write slots 0..725 from the mode file FILE (.qvd);\n"
           "                         succeeds when the device has echoed every value\n"
           "  import FILE            write slots 726..894 from the data file FILE (.PCE\n"
           "                         appended when FILE has no extension), then have the\n"
           "                         device store them\n"
           "  mode-info FILE         describe a mode file (no device needed; .qvd appended\n"
           "                         when FILE has no extension); succeeds when the loader\n"
           "                         upload uses accepts it (sizes and CRC hold)\n"
           "                         A mode or data FILE not found where named is looked for in "
           "the\n"
           "                         application's fallback directory\n"
           "  export FILE            read the device and write a scene file: every setting\n"
           "                         by name in its unit (\"music.peq[3].gain_db\": -3.0)\n"
           "                         and all 923 raw slot values, as JSON\n"
           "  apply FILE [--dry-run]\n"
           "                         print what the scene FILE changes, one 'NAME: OLD ->\n"
           "                         NEW' line each, then write those slots; succeeds when\n"
           "                         the device has echoed every value.  --dry-run writes\n"
           "                         nothing.  A named value wins over its raw slot; a\n"
           "                         scene with an unknown name or a value its control\n"
           "                         cannot take is refused whole.  Slots 0, 913-915 and\n"
           "                         the passwords (908, 910, 911) are never written\n"
           "  diff A B               print where the scene files A and B differ, one\n"
           "                         'NAME: A -> B' line each (no device needed); exit\n"
           "                         code 0 when they are the same, 1 when they differ\n"
           "  eq-import PAGE FILE [--bank sing|dance] [--dry-run]\n"
           "                         put a room EQ file (REW filter settings, EqualizerAPO\n"
           "                         or AutoEq ParametricEQ.txt) on an EQ page; PAGE is\n"
           "                         music, mica, micb, echo, reverb, main, center, sub or\n"
           "                         rear.  Prints what each band and crossover gets and how\n"
           "                         far the page's curve lies from the file's; a file with\n"
           "                         more filters than the page has bands is fitted.  The\n"
           "                         preamp is reported, not applied.  An output page is\n"
           "                         written in the bank the processor has selected unless\n"
           "                         --bank says otherwise; --dry-run writes nothing\n"
           "  eq-export PAGE [FILE] [--bank sing|dance]\n"
           "                         write the page's bands and crossovers as an EqualizerAPO\n"
           "                         file, which REW reads too (to stdout without FILE)\n"
           "\n"
           "options:\n"
           "  --link KIND            usb, serial (serial:PORT tries only PORT),\n"
           "                         net[:HOST[:PORT]] (the module at HOST, a name or an IPv4\n"
           "                         address, no discovery), or sim (a simulated processor\n"
           "                         inside velto-cli)\n"
           "  --timeout SECONDS      the longest the whole command may take; without it a\n"
           "                         device has 10 s to answer and each step its own limit\n"
           "  --time-scale FACTOR    with --link sim only: run the link's waits at FACTOR\n"
           "                         times their length\n"
           "  --json                 dump or wifi-get as JSON\n"
           "  --quiet                no progress\n"
           "  --help                 show this help\n"
           "\n"
           "The network link without a host finds the module by discovery; when several\n"
           "answer, velto-cli lists them and ends with exit code 6: pick one with\n"
           "--link net:HOST.  Progress (a bar on a terminal, else a line as each step starts\n"
           "and ends) and the device's messages go to stderr.\n"
           "\n"
           "exit codes: 0 done, 1 refused or not confirmed by the device (diff: the\n"
           "            scenes differ), 2 bad arguments, 3 no device found (or the port or\n"
           "            host named cannot be used), 4 wrong device model, 5 link lost or\n"
           "            values not received, 6 several WiFi modules answered, 7 mode, scene\n"
           "            or EQ file missing, broken, locked or of another model, 8 WiFi\n"
           "            setting not allowed (empty SSID, hot-spot password of 1..7\n"
           "            characters, request longer than 99 bytes), 9 the output could not\n"
           "            be written\n";
}

}  // namespace velto::cli
