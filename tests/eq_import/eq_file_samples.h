#pragma once
// EQ files written for the tests from the formats' published descriptions: REW's "Filter
// Settings file" for a generic equaliser and the EqualizerAPO / AutoEq ParametricEQ.txt.

#include <string>
#include <string_view>

namespace velto::test {

// An AutoEq ParametricEQ.txt as Windows editors keep it: CR LF line ends, ten filters.
inline std::string AutoEqTenFilters() {
    return "Preamp: -6.6 dB\r\n"
           "Filter 1: ON LSC Fc 105 Hz Gain 5.8 dB Q 0.70\r\n"
           "Filter 2: ON PK Fc 27 Hz Gain 6.4 dB Q 0.82\r\n"
           "Filter 3: ON PK Fc 150 Hz Gain -3.1 dB Q 0.52\r\n"
           "Filter 4: ON PK Fc 1120 Hz Gain -2.4 dB Q 1.41\r\n"
           "Filter 5: ON PK Fc 2350 Hz Gain 4.5 dB Q 2.17\r\n"
           "Filter 6: ON PK Fc 3560 Hz Gain -3.2 dB Q 3.52\r\n"
           "Filter 7: ON PK Fc 5410 Hz Gain -5.0 dB Q 4.06\r\n"
           "Filter 8: ON PK Fc 7190 Hz Gain 3.2 dB Q 3.19\r\n"
           "Filter 9: ON PK Fc 9160 Hz Gain -3.9 dB Q 2.69\r\n"
           "Filter 10: ON HSC Fc 10000 Hz Gain -2.1 dB Q 0.70\r\n";
}

// REW's export of a room measured with 15 filters in use, unused slots "None" and one filter
// switched off.
inline std::string RewFifteenFilters() {
    return "Filter Settings file\n"
           "\n"
           "Room EQ V5.20.13\n"
           "Dated: 12-Mar-2024 21:32:10\n"
           "\n"
           "Notes:Living room, left speaker, seat 2\n"
           "\n"
           "Equaliser: Generic\n"
           "Mar 12 21:20:41 L\n"
           "Filter  1: ON  PK       Fc   31.5 Hz  Gain  -6.50 dB  Q  5.200\n"
           "Filter  2: ON  PK       Fc   42.0 Hz  Gain  -9.80 dB  Q  7.100\n"
           "Filter  3: ON  PK       Fc   55.3 Hz  Gain  -4.20 dB  Q  4.000\n"
           "Filter  4: ON  PK       Fc   63.0 Hz  Gain  -8.90 dB  Q  4.270\n"
           "Filter  5: ON  PK       Fc   78.5 Hz  Gain   3.00 dB  Q  3.500\n"
           "Filter  6: ON  PK       Fc   91.5 Hz  Gain  -5.00 dB  Q  3.000\n"
           "Filter  7: ON  PK       Fc  118.0 Hz  Gain  -7.40 dB  Q  6.300\n"
           "Filter  8: ON  PK       Fc  145.0 Hz  Gain   2.50 dB  Q  2.100\n"
           "Filter  9: ON  PK       Fc  176.0 Hz  Gain  -3.60 dB  Q  5.000\n"
           "Filter 10: ON  PK       Fc  212.0 Hz  Gain  -4.80 dB  Q  4.600\n"
           "Filter 11: ON  PK       Fc  264.0 Hz  Gain  -2.20 dB  Q  3.100\n"
           "Filter 12: ON  PK       Fc  321.0 Hz  Gain  -1.90 dB  Q  1.554\n"
           "Filter 13: ON  PK       Fc  412.0 Hz  Gain   1.80 dB  Q  2.400\n"
           "Filter 14: ON  PK       Fc  530.0 Hz  Gain  -2.70 dB  Q  3.800\n"
           "Filter 15: ON  PK       Fc  680.0 Hz  Gain  -1.50 dB  Q  2.000\n"
           "Filter 16: ON  None\n"
           "Filter 17: OFF PK       Fc 1000.0 Hz  Gain   2.00 dB  Q  1.000\n"
           "Filter 18: ON  None\n"
           "Filter 19: ON  None\n"
           "Filter 20: ON  None\n";
}

// The text as UTF-16 with its byte-order mark (ASCII text only).
inline std::string Utf16(std::string_view ascii, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        if (bigEndian) bytes += '\0';
        bytes += c;
        if (!bigEndian) bytes += '\0';
    }
    return bytes;
}

}  // namespace velto::test
