#include "platform/program_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/whole_file.h"

namespace velto {
namespace {

namespace fs = std::filesystem;

fs::path FolderOf(const fs::path& program) {
    const fs::path folder = program.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// The new program's permission bits: the old program's, and never less than the owner's
// right to run it.
mode_t ProgramMode(const fs::path& program) {
    struct stat info {};
    if (::stat(program.c_str(), &info) != 0) return 0755;
    return (info.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID}) | S_IRUSR | S_IXUSR;
}

// A rename is only durable once the folder's entry is on disk too.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool CanReplaceProgram(const fs::path& program) {
    return ::access(FolderOf(program).c_str(), W_OK | X_OK) == 0;
}

std::optional<ProgramReplacement> ProgramReplacement::Begin(const fs::path& program) {
    // Hidden, and named after the program so that a leftover is recognisable.
    std::string pattern =
        (FolderOf(program) / ("." + program.filename().string() + ".update-XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return ProgramReplacement(program, fs::path(pattern), fd);
}

ProgramReplacement::ProgramReplacement(ProgramReplacement&& other) noexcept
    : program_(std::move(other.program_)), temporary_(std::move(other.temporary_)), fd_(other.fd_) {
    other.fd_ = -1;
    other.temporary_.clear();
}

bool ProgramReplacement::Write(std::span<const uint8_t> bytes) {
    return fd_ >= 0 && WriteAll(fd_, bytes);
}

bool ProgramReplacement::Commit() {
    if (fd_ < 0) return false;
    const bool ready =
        ::fsync(fd_) == 0 && ::fchmod(fd_, ProgramMode(program_)) == 0 && ::close(fd_) == 0;
    fd_ = -1;
    if (!ready || ::rename(temporary_.c_str(), program_.c_str()) != 0) {
        Discard();
        return false;
    }
    temporary_.clear();
    SyncFolder(FolderOf(program_));
    return true;
}

void ProgramReplacement::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace velto
