#pragma once
// A private install folder holding a stand-in "velto" program, with a scratch folder beside it
// for files the tests keep; both removed after the test.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/files/temp_places.h"

namespace velto::test {

class InstallFolder {
  public:
    // A stand-in program: a script that appends its name (old or new) to the file it is given.
    static std::string StandIn(const std::string& name) {
        return "#!/bin/sh\necho " + name + " >> \"$1\"\n";
    }

    InstallFolder() {
        places_.MakeFallback();
        TempPlaces::Write(Program(), StandIn("old"));
        ::chmod(Program().c_str(), 0755);
    }

    std::filesystem::path Folder() const { return places_.Current(); }
    std::filesystem::path Program() const { return Folder() / "velto"; }
    // Outside the install folder.
    std::filesystem::path Scratch(const std::string& name) const {
        return places_.FallbackDir() / name;
    }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    mode_t ProgramMode() const {
        struct stat info {};
        ::stat(Program().c_str(), &info);
        return info.st_mode & 07777;
    }

  private:
    TempPlaces places_;
};

}  // namespace velto::test
