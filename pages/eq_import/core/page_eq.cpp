/*
 * Converts one EQ page's curve between three forms: the codes and values of its slots, the
 * step-index form StepBand that the import chooses bands in, and curve sections for drawing.
 * ReadPageEq reads a PageEq through the caller's code lookup, and PageEqCodeValues produces the
 * reverse list in the order a page takes it. StepBandOf snaps a band's values to the nearest
 * frequency and Q steps, and BandValuesOf maps steps back to codes, so a band read from codes
 * comes back on step values.
 */
#include "pages/eq_import/core/page_eq.h"

#include <algorithm>
#include <cmath>

#include "controls/core/response_tables.h"
#include "pages/core/band_codes.h"
#include "pages/core/page_frequencies.h"

namespace velto {
namespace {

// The index of the step nearest to x (on a log scale) among table[first … last].
int NearestIndex(std::span<const double> table, int first, int last, double x) {
    // Comparing |log(step / x)| measures distance as a ratio, not a difference: for x = 150
    // between steps 100 and 200, log(100/150) ≈ -0.405 and log(200/150) ≈ 0.288, so 200 wins. The
    // comparison is strict, so on a tie the lower index is kept. The loop needs first ≤ last and
    // positive values.
    int best = first;
    for (int i = first; i <= last; ++i)
        if (std::fabs(std::log(table[i] / x)) < std::fabs(std::log(table[best] / x))) best = i;
    return best;
}

}  // namespace

int NearestFreqIndex(double hz) {
    // The floor of 1 Hz keeps the log's argument positive, so 0 or a negative frequency is
    // searched as 1 Hz instead of giving an infinite or NaN distance.
    return NearestIndex(kFreqSteps, kFirstPeqFreqIndex, kLastPeqFreqIndex, std::max(hz, 1.0));
}

int NearestQIndex(double q) {
    // Same guard for Q: anything below 0.01, including 0, is searched as 0.01.
    return NearestIndex(kQSteps, 0, kLastQIndex, std::max(q, 0.01));
}

double StepFreq(const StepBand& band) {
    // The clamp makes an out-of-range index, such as 0 or 400, read the nearest end of the PEQ
    // range instead of reading outside it.
    return kFreqSteps[std::clamp(band.freqIndex, kFirstPeqFreqIndex, kLastPeqFreqIndex)];
}

double StepQ(const StepBand& band) {
    return kQSteps[std::clamp(band.qIndex, 0, kLastQIndex)];
}

PageBandValues BandValuesOf(const StepBand& band) {
    // Gain is an offset from the flat code in tenths: gainTenths -35 becomes 500 - 35 = 465.
    // Frequency and Q go through their step values and then the code conversions.
    return {band.type, FreqCode(StepFreq(band)), kFlatGainCode + band.gainTenths,
            PeqQValue(StepQ(band))};
}

StepBand StepBandOf(const PageBandValues& values) {
    // The reverse of BandValuesOf. Gain is clamped to -240 … +120 tenths, so gain code 0 gives
    // -500, which becomes -240. Frequency and Q are decoded and then snapped to the nearest step,
    // so values between steps are rounded.
    return {values.type, NearestFreqIndex(FreqFromCode(values.freqCode)),
            std::clamp(values.gainCode - kFlatGainCode, kPeqGainLowest, kPeqGainHighest),
            NearestQIndex(PeqQFromValue(values.qCode))};
}

CurveSection StepBandSection(const StepBand& band) {
    return PeqSection(band.type, StepFreq(band), band.gainTenths, StepQ(band));
}

// Builds a PageEq by asking `value` for each control code in turn. A braced list is evaluated left
// to right, so each band asks for type, frequency, gain and Q in that order.
PageEq ReadPageEq(const EqPageRanges& ranges, const std::function<int(int code)>& value) {
    PageEq eq;
    const BandCodeLayout& codes = ranges.bandCodes;
    for (int k = 0; k < codes.bands; ++k) {
        eq.bands.push_back({value(BandCodeOf(codes, k, BandField::Type)),
                            value(BandCodeOf(codes, k, BandField::Freq)),
                            value(BandCodeOf(codes, k, BandField::Gain)),
                            value(BandCodeOf(codes, k, BandField::Q))});
    }
    auto crossover = [&](const CrossoverReach& reach) {
        // A negative userQCode means the page has no user-Q knob. Then `value` is not asked, and 0
        // is stored.
        return PageCrossoverValues{value(reach.typeCode), value(reach.freqCode),
                                   reach.userQCode >= 0 ? value(reach.userQCode) : 0};
    };
    eq.hpf = crossover(ranges.hpf);
    eq.lpf = crossover(ranges.lpf);
    return eq;
}

std::vector<CodeValue> PageEqCodeValues(const EqPageRanges& ranges, const PageEq& eq,
                                        bool withHighPass, bool withLowPass) {
    std::vector<CodeValue> values;
    const BandCodeLayout& codes = ranges.bandCodes;
    // Writes only the bands that both the layout and `eq` have. If `eq` is short, the page's later
    // bands are left out; if it is long, its extra bands are dropped.
    const int bands = std::min<int>(codes.bands, static_cast<int>(eq.bands.size()));
    for (int k = 0; k < bands; ++k) {
        const PageBandValues& band = eq.bands[k];
        values.push_back({BandCodeOf(codes, k, BandField::Type), band.type});
        values.push_back({BandCodeOf(codes, k, BandField::Freq), band.freqCode});
        values.push_back({BandCodeOf(codes, k, BandField::Gain), band.gainCode});
        values.push_back({BandCodeOf(codes, k, BandField::Q), band.qCode});
    }
    auto crossover = [&](const CrossoverReach& reach, const PageCrossoverValues& v) {
        values.push_back({reach.typeCode, v.typeCode});
        // The user Q goes between type and frequency, and only where the page has that knob.
        if (reach.userQCode >= 0) values.push_back({reach.userQCode, v.userQCode});
        values.push_back({reach.freqCode, v.freqCode});
    };
    if (withHighPass) crossover(ranges.hpf, eq.hpf);
    if (withLowPass) crossover(ranges.lpf, eq.lpf);
    return values;
}

CurveSection PageCrossoverSection(const EqPageRanges& ranges, CrossoverSide side,
                                  const PageCrossoverValues& values) {
    const bool highPass = side == CrossoverSide::HighPass;
    const double freq = CrossoverFreqFromCode(values.freqCode);
    // Returns a default-constructed section (flat) when the display treats the crossover as
    // switched off at this frequency.
    if (CrossoverSwitchedOff(highPass, freq, ranges.display)) return {};
    return CrossoverSection(values.typeCode, freq, PeqQFromValue(values.userQCode));
}

}  // namespace velto
