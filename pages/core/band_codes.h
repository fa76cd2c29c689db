#pragma once
// The PEQ bands of a page: how a band's values are encoded in parameter values, and how the
// page numbers them as control codes.  Band k has the codes k (type), k + stride (frequency),
// k + 2 stride (Q) and k + 3 stride (gain); the slots of a band record keep the gain before the
// Q (BandField of the address map).

#include <optional>

#include "app/core/address_map.h"

namespace velto {

struct BandCodeLayout {
    int bands;
    int stride;
};

inline constexpr BandCodeLayout kInputBandCodes{15, 15};  // Music and Mic: codes 0 … 59
inline constexpr BandCodeLayout kOutputBandCodes{8, 10};  // Main … Rear: 0 … 7, 10 … 37
inline constexpr BandCodeLayout kEffectBandCodes{5, 10};  // Echo, Reverb: 0 … 4, 10 … 34

struct BandCode {
    int band;
    BandField field;
    bool operator==(const BandCode&) const = default;
};

// The band and field of a code; nullopt for a code outside the four groups.
std::optional<BandCode> DecodeBandCode(const BandCodeLayout& layout, int code);
int BandCodeOf(const BandCodeLayout& layout, int band, BandField field);

// Parameter values of a band's values and back.  The type travels unchanged; frequencies use
// FreqCode / FreqFromCode of page_frequencies.h.
int PeqQValue(double q);         // trunc(q x 100)
double PeqQFromValue(int v);     // v / 100
int PeqGainValue(double db);     // trunc(dB x 10 + 500)
double PeqGainFromValue(int v);  // (v - 500) / 10

}  // namespace velto
