/*
 * Splits a PEQ control code into a group, code / stride, and a band, code % stride. It also turns
 * Q and gain into parameter values by truncating.
 */
#include "pages/core/band_codes.h"

#include <cmath>

namespace velto {
namespace {

constexpr int kGainOffset = 500;
// The code groups in code order: the Q group comes before the gain group.
constexpr BandField kCodeGroups[4] = {BandField::Type, BandField::Freq, BandField::Q,
                                      BandField::Gain};

}  // namespace

std::optional<BandCode> DecodeBandCode(const BandCodeLayout& layout, int code) {
    // With the input layout {15, 15}, code 47 gives group 3 and band 2, the gain of band 2. With
    // the output layout {8, 10}, code 18 gives band 8 and is rejected.
    if (code < 0 || code >= 4 * layout.stride) return std::nullopt;
    const int band = code % layout.stride;
    if (band >= layout.bands) return std::nullopt;
    return BandCode{band, kCodeGroups[code / layout.stride]};
}

// Returns -1 only for a field in no group; the band itself is not checked against the layout.
int BandCodeOf(const BandCodeLayout& layout, int band, BandField field) {
    for (int group = 0; group < 4; ++group)
        if (kCodeGroups[group] == field) return group * layout.stride + band;
    return -1;
}

int PeqQValue(double q) {
    return static_cast<int>(std::trunc(q * 100));
}

double PeqQFromValue(int v) {
    return v / 100.0;
}

int PeqGainValue(double db) {
    return static_cast<int>(std::trunc(db * 10 + kGainOffset));
}

double PeqGainFromValue(int v) {
    return (v - kGainOffset) / 10.0;
}

}  // namespace velto
