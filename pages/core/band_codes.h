#pragma once
// The PEQ bands of a page: how a band's four values are encoded in parameter values, and how
// the page numbers them as control codes (type k, then frequency, Q and gain groups).

#include <optional>

namespace velto {

// The four values of a band, in the order of the control code groups.
enum class BandField { Type = 0, Freq = 1, Q = 2, Gain = 3 };

// Control code groups of a page with `bands` PEQ bands: type k, frequency freqBase + k, Q
// qBase + k, gain gainBase + k.
struct BandCodeLayout {
    int bands;
    int freqBase;
    int qBase;
    int gainBase;
};

// Music and Mic pages: 15 bands, codes 0..59.
inline constexpr BandCodeLayout kInputBandCodes{15, 15, 30, 45};
// Output pages (8 bands) and effect pages (5 bands): codes from 0 in groups of ten.
inline constexpr BandCodeLayout kOutputBandCodes{8, 10, 20, 30};
inline constexpr BandCodeLayout kEffectBandCodes{5, 10, 20, 30};

struct BandCode {
    int band;
    BandField field;
    bool operator==(const BandCode&) const = default;
};

// The band and field of a code; nullopt for a code outside the four groups.
std::optional<BandCode> DecodeBandCode(const BandCodeLayout& layout, int code);
int BandCodeOf(const BandCodeLayout& layout, int band, BandField field);

// Parameter values of a band's values and back.  The type travels unchanged.
int PeqQValue(double q);         // trunc(q x 100)
double PeqQFromValue(int v);     // v / 100
int PeqGainValue(double db);     // trunc(dB x 10 + 500)
double PeqGainFromValue(int v);  // (v - 500) / 10
// Frequencies use FreqCode / FreqFromCode of page_frequencies.h.

}  // namespace velto
