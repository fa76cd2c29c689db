#pragma once
// The room EQ commands: a REW or EqualizerAPO / AutoEq file put on one EQ page (or only
// shown, with --dry-run), and a page's curve written as an EqualizerAPO file.  Both work on
// the page as the window shows it: the microphone named, an output in the bank the processor
// has selected unless --bank names the other.

#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "cli/cli_session.h"
#include "pages/eq_import/core/eq_file.h"

namespace velto::cli {

// The file, read in full before any device is asked; nothing when it is refused, which is then
// one line on err naming the file and the line at fault.
std::optional<EqFile> LoadEqFile(const std::string& path, std::ostream& err);

// Prints the report; without --dry-run writes the page's changed slots and succeeds when the
// device has echoed every value written.
int ImportEq(const CliOptions& options, const EqFile& file, CliSession& session, std::ostream& out);
// Writes the page as an EqualizerAPO file to options.file, or to out without one.
int ExportEq(const CliOptions& options, CliSession& session, std::ostream& out);

}  // namespace velto::cli
