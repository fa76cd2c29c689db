#include "cli/cli_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/eq_commands.h"
#include "cli/exit_codes.h"
#include "cli/file_commands.h"
#include "cli/json_output.h"
#include "cli/scene_commands.h"
#include "cli/terminal_text.h"
#include "cli/wifi_commands.h"

namespace velto::cli {
namespace {

constexpr int kIdentifyMs = 10000;
constexpr int kWriteConfirmMs = 5000;
constexpr int kRequestMs = 30000;

int Identify(CliSession& session, std::ostream& out) {
    if (const int code = session.Connect(); code != kExitOk) return code;
    FrameCodec& codec = session.Link().Codec();
    const int code = session.Await([&] { return codec.IdentityCode() == kIdentityCode; },
                                   kIdentifyMs, kExitFailed, "the device did not identify itself");
    if (code == kExitOk) out << "identity " << codec.IdentityCode() << '\n';
    return code;
}

constexpr const char* kNothingPrinted = "nothing is printed";

int Get(const CliOptions& options, CliSession& session, std::ostream& out) {
    if (const int code = session.ReadReadable(); code != kExitOk) return code;
    std::vector<int> wanted = options.slots;
    std::sort(wanted.begin(), wanted.end());
    if (const int code = session.RequireReceived(wanted, kNothingPrinted); code != kExitOk)
        return code;
    for (const int slot : options.slots)
        out << slot << ' ' << session.Link().Table().Value(slot) << '\n';
    return kExitOk;
}

int Set(const CliOptions& options, CliSession& session) {
    if (const int code = session.ReadAll(); code != kExitOk) return code;
    ParamTable& table = session.Link().Table();
    table.SetLinkStarted(true);
    session.Echoes().Forget();
    std::vector<std::pair<int, int32_t>> written;
    for (const SlotValue& item : options.assignments) {
        table.SetParam(item.slot, item.value);
        written.emplace_back(item.slot, item.value);
    }
    return session.AwaitConfirmed(written, kWriteConfirmMs);
}

int Dump(const CliOptions& options, CliSession& session, std::ostream& out) {
    if (const int code = session.ReadReadable(); code != kExitOk) return code;
    if (const int code = session.RequireReceived(AllSlots(), kNothingPrinted); code != kExitOk)
        return code;
    const ParamTable& table = session.Link().Table();
    if (!options.json) {
        for (int slot = 0; slot < kSlotCount; ++slot)
            out << slot << ' ' << table.Value(slot) << '\n';
        return kExitOk;
    }
    if (const int code = session.AwaitPresetNames(); code != kExitOk) return code;
    std::vector<int32_t> slots;
    for (int slot = 0; slot < kSlotCount; ++slot)
        slots.push_back(table.Value(slot));
    std::vector<std::string> names;
    for (int n = 1; n <= kPresetCount; ++n)
        names.push_back(session.Link().Codec().PresetNameUtf8(n));
    out << DumpJson(slots, names) << '\n';
    return kExitOk;
}

int Presets(CliSession& session, std::ostream& out) {
    if (const int code = session.ReadAll(); code != kExitOk) return code;
    if (const int code = session.AwaitPresetNames(); code != kExitOk) return code;
    for (int n = 1; n <= kPresetCount; ++n)
        out << n << ' ' << EscapeDeviceText(session.Link().Codec().PresetNameUtf8(n)) << '\n';
    return kExitOk;
}

int Recall(const CliOptions& options, CliSession& session) {
    if (const int code = session.ReadAll(); code != kExitOk) return code;
    LinkEngine& link = session.Link();
    const int before = session.Refreshes();
    link.State().RaiseRecall(options.preset);
    // A recall ends with two refresh notices: the reload's own and the request's.
    const int code = session.Await(
        [&] { return session.Refreshes() >= before + 2 || session.Shown(LinkText::RecallFailed); },
        kRequestMs, kExitFailed, "the recall was not confirmed");
    if (code != kExitOk) return code;
    if (session.Shown(LinkText::RecallFailed)) return kExitFailed;
    // The reload after the recall reads the device's current mode back.
    if (const int missing =
            session.RequireReceived({kCurrentModeSlot}, "the recall is unconfirmed");
        missing != kExitOk)
        return missing;
    const int32_t current = link.Table().Value(kCurrentModeSlot);
    if (current == options.preset) return kExitOk;
    session.Fail("the device's current mode is " + std::to_string(current) + ", not " +
                 std::to_string(options.preset));
    return kExitFailed;
}

// The name as the preset name table will hold it once the device has stored it: its first 20
// characters, without the trailing spaces the processor pads it with.
std::string NameAsListed(const std::string& name) {
    std::string listed = StoredPresetName(name);
    while (listed.size() > 1 && listed.back() == ' ')
        listed.pop_back();
    return listed;
}

int SavePreset(const CliOptions& options, CliSession& session) {
    if (const std::string stored = StoredPresetName(options.presetName);
        stored != options.presetName)
        session.Warn("the processor keeps 20 characters of a preset name; it is stored as \"" +
                     stored + "\"");
    if (const int code = session.ReadAll(); code != kExitOk) return code;
    LinkEngine& link = session.Link();
    PresetName name{};
    for (size_t i = 0; i < name.size(); ++i)
        name[i] = i < options.presetName.size()
                      ? static_cast<char16_t>(static_cast<unsigned char>(options.presetName[i]))
                      : u' ';
    link.State().RaiseSavePreset(options.preset, name);
    int code = session.Await(
        [&] {
            return session.Shown(LinkText::SaveSuccessfully) || session.Shown(LinkText::SaveFailed);
        },
        kRequestMs, kExitFailed, "the save was not confirmed");
    if (code != kExitOk) return code;
    if (!session.Shown(LinkText::SaveSuccessfully)) return kExitFailed;
    // After a save the link reads every name again: the preset must now carry the new one.
    FrameCodec& codec = link.Codec();
    code = session.Await([&] { return codec.NameReceived(options.preset); }, kRequestMs,
                         kExitFailed, "the device did not report the preset's new name");
    if (code != kExitOk) return code;
    const std::string listed = codec.PresetNameUtf8(options.preset);
    if (listed == NameAsListed(options.presetName)) return kExitOk;
    session.Fail("the device lists preset " + std::to_string(options.preset) + " as \"" +
                 EscapeDeviceText(listed) + "\"");
    return kExitFailed;
}

}  // namespace

int RunCommand(const CliOptions& options, CliSession& session, std::ostream& out) {
    switch (options.command) {
        case CommandKind::Identify:
            return Identify(session, out);
        case CommandKind::Get:
            return Get(options, session, out);
        case CommandKind::Set:
            return Set(options, session);
        case CommandKind::Dump:
            return Dump(options, session, out);
        case CommandKind::Presets:
            return Presets(session, out);
        case CommandKind::Recall:
            return Recall(options, session);
        case CommandKind::SavePreset:
            return SavePreset(options, session);
        case CommandKind::WifiGet:
            return WifiGet(options, session, out);
        case CommandKind::WifiSet:
            return WifiSet(options, session);
        case CommandKind::SaveMode:
            return SaveMode(options, session, out);
        case CommandKind::Upload:
        case CommandKind::Import:
            return UploadFile(options, session);
        case CommandKind::Export:
            return ExportScene(options, session);
        case CommandKind::EqExport:
            return ExportEq(options, session, out);
        case CommandKind::EqImport:  // RunCli reads the EQ file first and runs it
        case CommandKind::Apply:     // RunCli reads the scene first and runs it
        case CommandKind::Diff:      // needs no session: RunCli runs it
        case CommandKind::ModeInfo:  // needs no session: RunCli runs it
        case CommandKind::Help:
            break;
    }
    return kExitUsage;
}

}  // namespace velto::cli
