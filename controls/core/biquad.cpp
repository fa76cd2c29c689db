/*
 * Builds second-order section coefficients from w0 and, for the cookbook shapes, from A and alpha
 * or Q. Normalized divides through by a0, so the evaluator can take the denominator's leading term
 * as 1. The crossover and peaking sections share the denominator terms 1 ± alpha and -2cos(w0);
 * the shelves derive their own.
 */
#include "controls/core/biquad.h"

#include <cmath>

namespace velto {

Biquad Biquad::Normalized() const {
    // Scaling numerator and denominator alike leaves H unchanged.
    return {b0 / a0, b1 / a0, b2 / a0, 1.0, a1 / a0, a2 / a0};
}

double DisplayOmega(double f) {
    // For example 1 kHz gives 2π·1000/48000 ≈ 0.131 rad, and 24 kHz gives π.
    return f * kTwoPi / kDisplaySampleRate;
}

Biquad CrossoverBiquad(bool highPass, double w0, double alpha) {
    const double c = std::cos(w0);
    Biquad s;
    if (highPass) {
        // The numerator is (1+cos w0)/2 · (1, -2, 1), whose coefficients sum to 0, so the gain at
        // DC (z = 1) is zero.
        s.b0 = (1 + c) / 2;
        s.b1 = -(1 + c);
    } else {
        // The numerator is (1-cos w0)/2 · (1, 2, 1), so b0 - b1 + b2 = 0 and the gain at z = -1 is
        // zero.
        s.b0 = (1 - c) / 2;
        s.b1 = 1 - c;
    }
    s.b2 = s.b0;
    s.a0 = 1 + alpha;
    s.a1 = -2 * c;
    s.a2 = 1 - alpha;
    return s;
}

Biquad FirstOrderBiquad(bool highPass, double w0) {
    const double k = std::tan(w0 / 2);
    Biquad s;
    s.b0 = highPass ? 1 : k;
    s.b1 = highPass ? -1 : k;
    s.b2 = 0;
    s.a0 = 1 + k;
    s.a1 = k - 1;
    s.a2 = 0;
    return s;
}

Biquad PeakingBiquad(double w0, double a, double q) {
    // The numerator is scaled by A and the denominator by 1/A, so the gain at w0 is A², the full
    // linear gain.
    const double alpha = std::sin(w0) / (2 * q);
    const double c = std::cos(w0);
    return {1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a};
}

Biquad HighShelfBiquad(double w0, double a, double q) {
    const double k = std::sin(w0) * std::sqrt(a) / q;
    const double c = std::cos(w0);
    return {a * ((a + 1) + (a - 1) * c + k), -2 * a * ((a - 1) + (a + 1) * c),
            a * ((a + 1) + (a - 1) * c - k), (a + 1) - (a - 1) * c + k,
            2 * ((a - 1) - (a + 1) * c),     (a + 1) - (a - 1) * c - k};
}

Biquad LowShelfBiquad(double w0, double a, double q) {
    const double k = std::sin(w0) * std::sqrt(a) / q;
    const double c = std::cos(w0);
    return {a * ((a + 1) - (a - 1) * c + k), 2 * a * ((a - 1) - (a + 1) * c),
            a * ((a + 1) - (a - 1) * c - k), (a + 1) + (a - 1) * c + k,
            -2 * ((a - 1) + (a + 1) * c),    (a + 1) + (a - 1) * c - k};
}

}  // namespace velto
