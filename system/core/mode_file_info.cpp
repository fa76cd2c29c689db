#include "system/core/mode_file_info.h"

#include <algorithm>
#include <cstdio>

#include "system/core/mode_file_codec.h"

namespace velto {
namespace {

// The header's numbers are 4-byte fields of whatever the file holds; a date is shown only
// when every field is one a clock could have written.
bool PlausibleDate(const ModeFileDate& d) {
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= 31 && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 && d.minute <= 59 &&
           d.second >= 0 && d.second <= 60;
}

std::string Unsigned(int32_t field) {
    return std::to_string(static_cast<uint32_t>(field));
}

// The stored size of a file whose header and values end, CRC included, at imageEnd.
uint64_t StoredSize(uint64_t imageEnd) {
    return kModePlainBytes + 2 * (std::max<uint64_t>(imageEnd, kModePlainBytes) - kModePlainBytes);
}

}  // namespace

std::string DescribeModeFile(std::span<const uint8_t> stored) {
    const DecodedModeFile file = DecodeModeFile(stored);
    if (!file.headerRead) return "not a mode file: too short for a header\n";
    const ModeFileHeader& h = file.header;
    std::string written = "not a valid date";
    if (PlausibleDate(h.date)) {
        char date[96];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", h.date.year, h.date.month,
                      h.date.day, h.date.hour, h.date.minute, h.date.second);
        written = date;
    }
    std::string text;
    text += "identity: " + Unsigned(h.identity) + "\n";
    text += "values: " + Unsigned(h.count) + "\n";
    text += "header: " + Unsigned(h.headerSize) + " bytes\n";
    text += "written: " + written + "\n";
    text += std::string("password: ") + (h.passwordMark == 1 ? "locked" : "none") + "\n";
    const char* crc = !file.complete  ? "file shorter than its header and values"
                      : file.crcHolds ? "holds"
                                      : "mismatch";
    text += std::string("crc: ") + crc + "\n";
    if (file.complete) {
        const uint64_t end = StoredSize(static_cast<uint64_t>(h.headerSize) +
                                        2 * static_cast<uint64_t>(h.count) + 4);
        if (stored.size() > end)
            text += "extra: " + std::to_string(stored.size() - end) +
                    " bytes after the CRC, not read\n";
    }
    return text;
}

}  // namespace velto
