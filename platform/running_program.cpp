/*
 * Finds this process's executable through the /proc/self/exe link, and replaces the process image
 * with execv.
 */
#include "platform/running_program.h"

#include <unistd.h>

namespace velto {

std::filesystem::path RunningProgramPath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

void ExecProgram(const std::filesystem::path& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // execv needs the argument vector to end with a null pointer.
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
}

}  // namespace velto
