#include "platform/ini_profile.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/ini_document.h"
#include "platform/whole_file.h"

namespace velto {
namespace {

// Far beyond any settings file; a larger file is not read into memory.
constexpr std::uintmax_t kLargestProfile = 1 << 20;

}  // namespace

std::optional<int> ParseProfileInt(std::string_view value) {
    size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    if (i == value.size()) return std::nullopt;
    bool negative = false;
    if (value[i] == '+' || value[i] == '-') negative = value[i++] == '-';
    int64_t number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        number = number * 10 + (value[i] - '0');
        if (number > int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
    }
    if (negative) number = -number;
    if (number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
}

std::optional<std::string> ReadProfileString(const std::filesystem::path& file,
                                             std::string_view section, std::string_view key) {
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(file, bytes, kLargestProfile) != WholeFileRead::Read) return std::nullopt;
    return IniDocument::Parse(bytes).Get(section, key);
}

int ReadProfileInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int defaultValue) {
    const auto value = ReadProfileString(file, section, key);
    if (!value) return defaultValue;
    return ParseProfileInt(*value).value_or(defaultValue);
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value) {
    std::vector<uint8_t> bytes;
    // A file that exists but cannot be read is left alone rather than replaced by one key;
    // a directory or other non-file at the path makes the replacement below fail.
    const WholeFileRead read = ReadWholeFile(file, bytes, kLargestProfile);
    if (read == WholeFileRead::Unreadable || read == WholeFileRead::TooLarge) return false;
    IniDocument doc = IniDocument::Parse(bytes);
    doc.Set(section, key, value);
    return ReplaceWholeFile(file, doc.Serialize());
}

}  // namespace velto
