#pragma once
// A serial port named on the command line, checked before the link starts: a path that can
// never carry the link is reported at once instead of as a device that never answers.

#include <string>

namespace velto::cli {

// Why the path cannot be a serial port ("No such file or directory", "not a terminal", ...);
// empty when it opens as a terminal.
std::string SerialPathProblem(const std::string& path);

}  // namespace velto::cli
