#pragma once
// velto-cli from arguments to exit code.

#include <ostream>
#include <string>
#include <vector>

namespace velto::cli {

// errIsTerminal: progress is drawn as bars updated in place rather than as lines.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool errIsTerminal = false);

}  // namespace velto::cli
