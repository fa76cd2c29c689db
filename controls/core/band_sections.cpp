/*
 * Builds the display's filter sections from band values. PeqSection converts the gain in tenths of
 * a dB to the cookbook A and picks a shelf or peaking section. CrossoverSection decodes a type
 * code into a section and that code's multiplier. CrossoverSwitchedOff uses the page limits to
 * decide when a crossover draws flat. Every drawn section is normalized, so CurveEvaluator can
 * rely on a0 = 1.
 */
#include "controls/core/band_sections.h"

#include <cmath>

#include "controls/core/crossover_type.h"
#include "controls/core/peq_types.h"

namespace velto {

namespace {

constexpr double kMaxShelfQ = 2.0;
constexpr int kPeqMultiplier = 20;
// Below this a crossover counts as switched off.
constexpr double kCrossoverOnFreq = 19.7;

}  // namespace

CurveSection PeqSection(int type, double freq, double gainTenths, double q) {
    // A = 10^(dB/40) with dB = gainTenths/10; for example 60 tenths (6 dB) gives 10^0.15 ≈ 1.41.
    const double a = std::pow(10.0, gainTenths / 400.0);
    const double w0 = DisplayOmega(freq);
    const double shelfQ = q > kMaxShelfQ ? kMaxShelfQ : q;
    Biquad s;
    if (type == kHighShelfType) {
        s = HighShelfBiquad(w0, a, shelfQ);
    } else if (type == kLowShelfType) {
        s = LowShelfBiquad(w0, a, shelfQ);
    } else {
        // Unlike the shelves, the peaking section keeps the band's Q unlimited.
        s = PeakingBiquad(w0, a, q);
    }
    // M = 20 makes the evaluated curve the level in dB; false marks the section as drawn.
    return {s.Normalized(), kPeqMultiplier, false};
}

CurveSection CrossoverSection(int code, double freq, double userQ) {
    const CrossoverType type = DecodeCrossoverType(code);
    // A flat type gives the default section (multiplier 0, flat), which the model leaves at zero.
    if (type.flat) return {};
    const double w0 = DisplayOmega(freq);
    const double alpha = CrossoverAlpha(type.alignment, w0, userQ);
    return {CrossoverBiquad(type.highPass, w0, alpha).Normalized(), type.multiplier, false};
}

bool CrossoverSwitchedOff(bool highPass, double freq, const ScopeLimits& limits) {
    if (freq < kCrossoverOnFreq) return true;
    return highPass ? freq > limits.hpfMax : freq >= limits.lpfMax;
}

}  // namespace velto
