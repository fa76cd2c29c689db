/*
 * Implements the scene commands. Export and apply first read the device's readable slots and
 * require every slot to have arrived. Export then writes the table's values to a scene file. Apply
 * computes the changes against the table, prints them and, unless this is a dry run, writes them
 * through WriteSlotsConfirmed. LoadSceneFile, DiffScenes and ExportRefusal work without a device.
 */
#include "cli/scene_commands.h"

#include <filesystem>
#include <vector>

#include "app/core/scene_changes.h"
#include "cli/exit_codes.h"
#include "cli/slot_writes.h"

namespace velto::cli {
namespace {

// A scene with every slot changed over a slow line takes a while to be echoed.
constexpr int kApplyConfirmMs = 60000;
// The caption of velto-cli's own progress step while a scene's writes are echoed.
constexpr const char* kApplyStep = "apply";

void PrintChanges(const std::vector<SlotChange>& changes, std::ostream& out) {
    for (const SlotChange& change : changes)
        out << ChangeText(change) << '\n';
}

}  // namespace

std::optional<Scene> LoadSceneFile(const std::string& path, std::ostream& err) {
    const SceneRead read = ReadSceneFile(path);
    // Any error rejects the whole scene, and every error is printed, not only the first.
    if (read.errors.empty()) return read.scene;
    for (const std::string& error : read.errors)
        err << "velto-cli: " << path << ": " << error << '\n';
    return std::nullopt;
}

std::string ExportRefusal(const CliOptions& options) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path path(options.file);
    // The error_code overloads do not throw; a check that fails to run reads as false.
    if (fs::is_directory(path, error)) return "cannot write " + options.file + ": a directory";
    // A bare name such as "scene.txt" has no parent path, so the current directory is checked
    // instead.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error))
        return "cannot write " + options.file + ": no directory " + folder.string();
    return {};
}

int ExportScene(const CliOptions& options, CliSession& session) {
    if (const int code = session.ReadReadable(); code != kExitOk) return code;
    if (const int code = session.RequireReceived(AllSlots(), "nothing was written");
        code != kExitOk)
        return code;
    // An empty result means the file was written; any other text is the reason, reported as an
    // output failure.
    const std::string failure = WriteSceneFile(options.file, TableValues(session.Link().Table()));
    if (failure.empty()) return kExitOk;
    session.Fail(failure);
    return kExitOutputFailed;
}

int ApplyScene(const CliOptions& options, const Scene& scene, CliSession& session,
               std::ostream& out) {
    if (const int code = session.ReadReadable(); code != kExitOk) return code;
    // What a slot would change from is known only for slots the device sent.
    if (const int code = session.RequireReceived(AllSlots(), "nothing was written");
        code != kExitOk)
        return code;
    ParamTable& table = session.Link().Table();
    const std::vector<SlotChange> changes = SceneChanges(scene, TableValues(table));
    PrintChanges(changes, out);
    // Flushed so the changes are visible before the writes, whose echoes may take up to a minute.
    out.flush();
    if (options.dryRun) return kExitOk;
    std::vector<std::pair<int, int32_t>> written;
    // Only slots that differ are written; with no changes WriteSlotsConfirmed returns success at
    // once.
    for (const SlotChange& change : changes)
        written.emplace_back(change.slot, *change.to);
    return WriteSlotsConfirmed(session, written, kApplyStep, kApplyConfirmMs);
}

int DiffScenes(const CliOptions& options, std::ostream& out, std::ostream& err) {
    const std::optional<Scene> a = LoadSceneFile(options.file, err);
    const std::optional<Scene> b = LoadSceneFile(options.otherFile, err);
    // Both files are loaded before refusing, so the faults of each are reported.
    if (!a || !b) return kExitFileRefused;
    const std::vector<SlotChange> differences = SceneDifferences(*a, *b);
    PrintChanges(differences, out);
    // A difference yields kExitFailed, so a script can tell equal files from different ones by the
    // exit code alone.
    return differences.empty() ? kExitOk : kExitFailed;
}

}  // namespace velto::cli
