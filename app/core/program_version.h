#pragma once
// The program's version: the project's one version number, set where the build is declared.

#include <string>

namespace velto {

struct ProgramVersion {
    int major;
    int minor;
    int patch;
};

ProgramVersion CurrentProgramVersion();
// "major.minor.patch"
std::string ProgramVersionText();

}  // namespace velto
