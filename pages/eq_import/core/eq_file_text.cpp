#include "pages/eq_import/core/eq_file_text.h"

#include <algorithm>
#include <cstdint>

#include "platform/utf16_text.h"

namespace velto {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::size_t kQuotedBytes = 60;

// The code units of UTF-16 bytes; an odd last byte is left out and reported.
std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<std::uint8_t>(bytes[i]);
        const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    return units;
}

// Tabs are white space; every other control character (NUL above all) means binary data.
bool HoldsControlCharacters(std::string_view line) {
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t') || c == 0x7F) return true;
    }
    return false;
}

}  // namespace

EqFileLines SplitEqFileText(std::string_view bytes) {
    EqFileLines result;
    if (bytes.size() > kEqFileMaxBytes) {
        result.error = EqFileError{EqFileFault::TooLarge, 0, {}};
        return result;
    }
    std::string decoded;
    std::string_view text = bytes;
    const bool littleEndian = bytes.starts_with(kUtf16LeMark);
    if (littleEndian || bytes.starts_with(kUtf16BeMark)) {
        // Lone surrogates become U+FFFD, which a line that is read then cannot use.
        decoded = Utf16ToUtf8(Utf16Units(bytes.substr(2), !littleEndian));
        if (bytes.size() % 2 != 0) {
            const auto lines = std::count(decoded.begin(), decoded.end(), '\n');
            result.error = EqFileError{EqFileFault::NotText, static_cast<int>(lines) + 1, {}};
            return result;
        }
        text = decoded;
    } else if (bytes.starts_with(kUtf8Mark)) {
        text.remove_prefix(kUtf8Mark.size());
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (HoldsControlCharacters(line)) {
            const int number = static_cast<int>(result.lines.size()) + 1;
            result.lines.clear();
            result.error = EqFileError{EqFileFault::NotText, number, {}};
            return result;
        }
        result.lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return result;
}

std::string QuotableText(std::string_view text) {
    // Bytes that are not UTF-8 become U+FFFD on the way to UTF-16 and back.
    std::string out = Utf16ToUtf8(Utf8ToUtf16(text));
    if (out.size() <= kQuotedBytes) return out;
    std::size_t cut = kQuotedBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
        --cut;
    out.resize(cut);
    return out + "…";
}

}  // namespace velto
