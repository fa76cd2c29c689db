#pragma once
// The running program's own file, and starting another program in this process's place.

#include <filesystem>
#include <string>
#include <vector>

namespace velto {

// The executable this process was started from (resolved through /proc/self/exe); empty when
// the system does not say.
std::filesystem::path RunningProgramPath();

// Replaces this process with program, passing args as its argument vector (args[0] is its
// name); the environment is kept.  Returns only when that failed.
void ExecProgram(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace velto
