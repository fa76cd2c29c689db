#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace velto {
namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 16;

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now and says whether the close worked; for written files that is part of the write.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool IsOtherThanRegularFile(const fs::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

// A name beside target that nobody else uses: hidden, and ending in neither the settings' nor
// the mode files' extension, so no listing picks it up.
fs::path TemporaryName(const fs::path& target) {
    static std::atomic<unsigned> sequence{0};
    fs::path temporary = target;
    temporary.replace_filename("." + target.filename().string() + "." + std::to_string(::getpid()) +
                               "." + std::to_string(sequence++) + ".tmp");
    return temporary;
}

}  // namespace

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

WholeFileRead ReadWholeFile(const fs::path& file, std::vector<uint8_t>& bytes,
                            std::uintmax_t limit) {
    bytes.clear();
    // Non-blocking, so that opening a pipe returns at once; it is refused just below.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR || IsOtherThanRegularFile(file))
            return WholeFileRead::Missing;
        return WholeFileRead::Unreadable;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) return WholeFileRead::Unreadable;
    if (!S_ISREG(status.st_mode)) return WholeFileRead::Missing;
    if (static_cast<std::uintmax_t>(status.st_size) > limit) return WholeFileRead::TooLarge;
    bytes.resize(static_cast<size_t>(status.st_size));
    size_t got = 0;
    // The file may change size while it is read: read up to one byte past what stat said, so
    // that growth beyond the limit is noticed.
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > limit) {
                bytes.clear();
                return WholeFileRead::TooLarge;
            }
            bytes.resize(bytes.size() + 1);
        }
        const ssize_t n = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            return WholeFileRead::Unreadable;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return WholeFileRead::Read;
}

bool ReplaceWholeFile(const fs::path& target, std::span<const uint8_t> bytes) {
    std::error_code error;
    fs::path file = target;
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        file = fs::weakly_canonical(target, error);
        if (error) return false;
    }
    struct stat status {};
    const bool existed = ::stat(file.c_str(), &status) == 0;
    if (!existed && errno != ENOENT) return false;
    if (existed && !S_ISREG(status.st_mode)) return false;

    fs::path temporary;
    int created = -1;
    for (int attempt = 0; attempt < kNameAttempts && created < 0; ++attempt) {
        temporary = TemporaryName(file);
        created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created < 0 && errno != EEXIST) return false;
    }
    if (created < 0) return false;
    Descriptor fd(created);
    // A replaced file keeps its permissions; a new one gets the usual ones (umask applied).
    bool written = !existed || ::fchmod(fd.Get(), status.st_mode & 07777) == 0;
    written = written && WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0;
    written = fd.Close() && written;
    if (written && ::rename(temporary.c_str(), file.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace velto
