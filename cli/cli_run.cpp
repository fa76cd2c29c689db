/*
 * Takes velto-cli from arguments to an exit code in a fixed order: parse, answer the commands that
 * need no device (help, mode info, diff), refuse bad WiFi, upload, import or export requests
 * offline, load any scene or EQ file, prepare the link, and only then build a CliSession that runs
 * the command against the device. Each stage that fails prints one "velto-cli:" line on err and
 * returns its own code, so later stages never run. After the command, RunCli flushes out and turns
 * a stream that could not be written into a failure.
 */
#include "cli/cli_run.h"

#include <cstring>

#include "app/core/language.h"

#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "cli/cli_session.h"
#include "cli/eq_commands.h"
#include "cli/exit_codes.h"
#include "cli/fd_output.h"
#include "cli/file_commands.h"
#include "cli/link_choice.h"
#include "cli/scene_commands.h"
#include "cli/wifi_commands.h"

namespace velto::cli {
namespace {

// Refusals that need no device, given before any link is tried.
int RefusedWithoutDevice(const CliOptions& options, std::ostream& err) {
    // WiFi settings are judged without a device; a refusal ends the run with kExitSettingRefused
    // before any link is looked for.
    if (options.command == CommandKind::WifiSet) {
        if (const std::string refusal = WifiRefusal(options.wifi); !refusal.empty()) {
            err << "velto-cli: " << refusal << '\n';
            return kExitSettingRefused;
        }
    }
    if (options.command == CommandKind::Upload || options.command == CommandKind::Import) {
        if (const std::string refusal = UploadRefusal(options); !refusal.empty()) {
            err << "velto-cli: " << refusal << "; nothing was written to the device\n";
            return kExitFileRefused;
        }
    }
    // EqExport counts as writing a file only when a file was named; with an empty one it prints to
    // out and no export check applies.
    const bool exportsToFile = options.command == CommandKind::Export ||
                               (options.command == CommandKind::EqExport && !options.file.empty());
    if (exportsToFile) {
        if (const std::string refusal = ExportRefusal(options); !refusal.empty()) {
            err << "velto-cli: " << refusal << '\n';
            return kExitOutputFailed;
        }
    }
    return kExitOk;
}

int RunParsed(CliOptions options, std::ostream& out, std::ostream& err, bool errIsTerminal) {
    if (options.command == CommandKind::Help) {
        out << CliUsage();
        return kExitOk;
    }
    // The link's messages and the file requests' texts, in the language of the help.
    SetLanguageIndex(kEnglish);
    // These two take no session, so they run without any link being prepared.
    if (options.command == CommandKind::ModeInfo) return ModeInfo(options, out, err);
    if (options.command == CommandKind::Diff) return DiffScenes(options, out, err);
    // Runs after the help and offline commands but before any file is loaded or link prepared.
    if (const int code = RefusedWithoutDevice(options, err); code != kExitOk) return code;
    // The scene is read once, before any device is asked, and applied as it was then.
    std::optional<Scene> scene;
    if (options.command == CommandKind::Apply) {
        scene = LoadSceneFile(options.file, err);
        if (!scene) {
            err << "velto-cli: nothing was written to the device\n";
            return kExitFileRefused;
        }
    }
    // So is an EQ file.
    std::optional<EqFile> eqFile;
    if (options.command == CommandKind::EqImport) {
        eqFile = LoadEqFile(options.file, err);
        if (!eqFile) {
            err << "velto-cli: nothing was written to the device\n";
            return kExitFileRefused;
        }
    }
    // A non-empty text means the chosen link cannot be set up; the run ends with kExitNoDevice
    // before a session exists.
    if (const std::string problem = PrepareLink(options.link); !problem.empty()) {
        err << "velto-cli: " << problem << '\n';
        return kExitNoDevice;
    }
    // The session is destroyed when RunParsed returns, which finishes progress, drains the line
    // and stops the link before RunCli flushes out.
    CliSession session(options, err, errIsTerminal);
    if (scene) return ApplyScene(options, *scene, session, out);
    if (eqFile) return ImportEq(options, *eqFile, session, out);
    return RunCommand(options, session, out);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool errIsTerminal) {
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        err << "velto-cli: " << parsed.error << '\n';
        return kExitUsage;
    }
    const int code = RunParsed(parsed.options, out, err, errIsTerminal);
    // Output that never arrived is a failure, whatever the command did.
    out.flush();
    // A stream still good after the flush keeps the command's own code.
    if (out) return code;
    // A reason is known only when out writes through an FdOutputBuffer; any other buffer gives 0
    // and the line carries no reason.
    const auto* fd = dynamic_cast<const FdOutputBuffer*>(out.rdbuf());
    const int error = fd ? fd->Error() : 0;
    err << "velto-cli: cannot write the output"
        << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
    // A command that had already failed keeps its own code; only a success becomes
    // kExitOutputFailed.
    return code == kExitOk ? kExitOutputFailed : code;
}

}  // namespace velto::cli
