#pragma once
// velto-cli's command line, parsed into what to connect to and what to do.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/address_map.h"

namespace velto::cli {

enum class LinkChoice { Settings, Usb, Serial, Network, Sim };

struct LinkSpec {
    LinkChoice choice = LinkChoice::Settings;
    std::string target;  // serial: the one port to try; net: the module's HOST[:PORT]
};

enum class CommandKind {
    Help,
    Identify,
    Get,
    Set,
    Dump,
    Presets,
    Recall,
    SavePreset,
    WifiGet,
    WifiSet,
    SaveMode,
    Upload,
    Import,
    ModeInfo,
    Export,
    Apply,
    Diff,
    EqImport,
    EqExport,
};

// The WiFi module's mode values.
enum class WifiMode { HotSpot = 1, Router = 2 };

// wifi-set: the settings given on the command line; the others stay as they are.
struct WifiChanges {
    std::optional<WifiMode> mode{};
    std::optional<std::string> routeSsid{};
    std::optional<std::string> routePassword{};
    std::optional<std::string> hotSsid{};
    std::optional<std::string> hotPassword{};
};

struct SlotValue {
    int slot;
    int value;
};

struct CliOptions {
    LinkSpec link;
    double timeoutSeconds = 10.0;  // for a device to answer; with --timeout, for everything
    bool timeoutGiven = false;     // --timeout bounds the whole command
    double timeScale = 1.0;        // link time to real time, for the simulator inside velto-cli
    bool json = false;
    bool quiet = false;  // no progress
    CommandKind command = CommandKind::Help;
    std::vector<int> slots;                 // get
    std::vector<SlotValue> assignments;     // set
    int preset = 0;                         // recall, save-preset
    std::string presetName;                 // save-preset
    WifiChanges wifi;                       // wifi-set
    std::string file;                       // save-mode, upload, import, mode-info, export, apply
    std::string otherFile;                  // diff: the scene compared with file
    bool dryRun = false;                    // apply, eq-import: show the changes, write nothing
    int eqPage = -1;                        // eq-import, eq-export: the page number
    Microphone microphone = Microphone::A;  // the Mic page's: mica or micb
    std::optional<OutputBank> bank;         // an output page's bank when not the selected one
};

// The EQ pages by the names eq-import and eq-export take: music, mica, micb, echo, reverb,
// main, center, sub, rear.
struct EqPageName {
    const char* name;
    int page;
    Microphone microphone;
};
const std::vector<EqPageName>& EqPageNames();

struct ParseResult {
    CliOptions options;
    std::string error;  // one line; empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// A --link value; when it is refused, why goes to *why.
std::optional<LinkSpec> ParseLinkSpec(std::string_view text, std::string* why = nullptr);
std::optional<int> ParseSlot(std::string_view text);
std::optional<SlotValue> ParseAssignment(std::string_view text);
std::optional<int> ParsePreset(std::string_view text);
// Why a preset name cannot be stored; empty when it can.
std::string CheckPresetName(std::string_view name);
// The name as the processor keeps it (its first 20 characters).
std::string StoredPresetName(std::string_view name);
// One KEY=VALUE of wifi-set applied to changes; an error text when it does not fit.
std::string ParseWifiAssignment(std::string_view text, WifiChanges& changes);
std::string CliUsage();

}  // namespace velto::cli
