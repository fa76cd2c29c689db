#pragma once
// Whole small files read and written in one go, for the settings files and the mode files.
// Only regular files count: a directory, a pipe or a device at the path is never opened for
// its contents (a pipe nobody writes to would block the reader for ever).

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace velto {

enum class WholeFileRead {
    Missing,     // nothing there, or something that is not a regular file
    Unreadable,  // a regular file that cannot be opened or read
    TooLarge,    // a regular file larger than the caller's limit; bytes stay empty
    Read,
};

WholeFileRead ReadWholeFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes,
                            std::uintmax_t limit);

// Writes every byte to fd, going on after interruptions; false when the write fails.
bool WriteAll(int fd, std::span<const uint8_t> bytes);

// Writes bytes to a new file beside target, flushes it to disk and renames it over target, so
// that a write failing part of the way leaves the old file as it was and a reader never sees
// half a file.  A symbolic link is followed: the file it names is replaced.  Fails when target
// exists but is not a regular file.  No temporary file stays behind.
bool ReplaceWholeFile(const std::filesystem::path& target, std::span<const uint8_t> bytes);

}  // namespace velto
