#pragma once
// The bytes of an EQ file as lines of UTF-8 text: the byte-order mark decides between UTF-8 and
// UTF-16 (little or big endian); lines end with CR LF, LF or CR.  Control characters other than
// tabs, and UTF-16 of an odd length, are refused as binary junk, with the line they are on.  Bytes
// that are not UTF-8 are kept: a note in a header may be in another code page, and a line that is
// read is refused anyway when its bytes mean nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/eq_import/core/eq_file.h"

namespace velto {

struct EqFileLines {
    std::vector<std::string> lines;
    std::optional<EqFileError> error;
};

EqFileLines SplitEqFileText(std::string_view bytes);

// Text fit to be quoted in a message: bytes that are not UTF-8 become U+FFFD, and a long text
// is cut (with "…") at a character boundary.
std::string QuotableText(std::string_view text);

}  // namespace velto
