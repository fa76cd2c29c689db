#pragma once
// Replacing a program file while it runs, the way Linux allows it: the new file is written
// beside the old one under a temporary name, synced, made executable and renamed over it in
// one step.  The running process keeps its old image; the next start runs the new file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace velto {

// Whether this user may create and rename files in the program's folder (a user-local
// install) rather than only the package manager (system folders).
bool CanReplaceProgram(const std::filesystem::path& program);

class ProgramReplacement {
  public:
    // Opens a new, private temporary file in the program's folder; nothing when that fails.
    static std::optional<ProgramReplacement> Begin(const std::filesystem::path& program);

    ProgramReplacement(ProgramReplacement&& other) noexcept;
    ProgramReplacement& operator=(ProgramReplacement&&) = delete;
    ProgramReplacement(const ProgramReplacement&) = delete;
    ProgramReplacement& operator=(const ProgramReplacement&) = delete;
    // Whatever was not committed is deleted.
    ~ProgramReplacement() { Discard(); }

    bool Write(std::span<const uint8_t> bytes);
    // Syncs the file, gives it the old program's permissions (at least executable by its
    // owner) and renames it over the program.  On failure the temporary file is deleted and
    // the program stays as it was.
    bool Commit();
    // Deletes the temporary file; the program stays as it was.
    void Discard();
    const std::filesystem::path& TemporaryPath() const { return temporary_; }

  private:
    ProgramReplacement(std::filesystem::path program, std::filesystem::path temporary, int fd)
        : program_(std::move(program)), temporary_(std::move(temporary)), fd_(fd) {}

    std::filesystem::path program_;
    std::filesystem::path temporary_;
    int fd_ = -1;
};

}  // namespace velto
