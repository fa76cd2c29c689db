#pragma once
// A private install folder under the system's temporary path holding a stand-in "velto"
// program, removed after the test.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velto::test {

class InstallFolder {
  public:
    // A stand-in program: a script that appends its name (old or new) to the file it is given.
    static std::string StandIn(const std::string& name) {
        return "#!/bin/sh\necho " + name + " >> \"$1\"\n";
    }

    InstallFolder() {
        root_ = std::filesystem::temp_directory_path() /
                ("velto-update-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(Folder());
        Write(Program(), StandIn("old"));
        ::chmod(Program().c_str(), 0755);
    }
    ~InstallFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    InstallFolder(const InstallFolder&) = delete;
    InstallFolder& operator=(const InstallFolder&) = delete;

    std::filesystem::path Folder() const { return root_ / "bin"; }
    std::filesystem::path Program() const { return Folder() / "velto"; }
    // Outside the install folder, for files the tests keep.
    std::filesystem::path Scratch(const std::string& name) const { return root_ / name; }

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

    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

}  // namespace velto::test
