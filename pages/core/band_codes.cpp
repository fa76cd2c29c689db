#include "pages/core/band_codes.h"

#include <cmath>

namespace velto {
namespace {

constexpr int kGainOffset = 500;

}  // namespace

std::optional<BandCode> DecodeBandCode(const BandCodeLayout& layout, int code) {
    const int bases[] = {0, layout.freqBase, layout.qBase, layout.gainBase};
    for (int field = 0; field < 4; ++field) {
        const int band = code - bases[field];
        if (band >= 0 && band < layout.bands) return BandCode{band, static_cast<BandField>(field)};
    }
    return std::nullopt;
}

int BandCodeOf(const BandCodeLayout& layout, int band, BandField field) {
    switch (field) {
        case BandField::Type:
            return band;
        case BandField::Freq:
            return layout.freqBase + band;
        case BandField::Q:
            return layout.qBase + band;
        case BandField::Gain:
            return layout.gainBase + band;
    }
    return band;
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
