#pragma once
// The scene commands: the device's parameters exported as a readable scene file, a scene
// applied to the device (or only shown, with --dry-run), and two scene files compared.  Changes
// are printed one per line by name and unit: "music.peq[3].gain_db: 0.0 dB -> -3.0 dB".

#include <optional>
#include <ostream>
#include <string>

#include "app/core/scene_file.h"
#include "cli/cli_options.h"
#include "cli/cli_session.h"

namespace velto::cli {

// The scene in the file, checked in full; nothing when it cannot be read or has faults, each
// of which is then one line on err naming the file.
std::optional<Scene> LoadSceneFile(const std::string& path, std::ostream& err);
// Why export could not write FILE, found without a device; empty when it may try.
std::string ExportRefusal(const CliOptions& options);

int ExportScene(const CliOptions& options, CliSession& session);
// Prints the changes; without --dry-run writes them and succeeds when the device has echoed
// every value written.
int ApplyScene(const CliOptions& options, const Scene& scene, CliSession& session,
               std::ostream& out);
// Needs no device: prints the differences; 0 when there are none, 1 when there are.
int DiffScenes(const CliOptions& options, std::ostream& out, std::ostream& err);

}  // namespace velto::cli
