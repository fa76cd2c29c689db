/*
 * Builds a 256-point log-spaced frequency grid once and evaluates curve sections on it. EqCurves
 * reuses one mutable scratch buffer, so Add can be called on a const object but shares that buffer
 * between calls on the same object. FileFilterSection turns each file filter into a normalized
 * biquad; FileCurve sums those sections, and Deviation compares two curves point by point.
 */
#include "pages/eq_import/core/eq_curves.h"

#include <algorithm>
#include <cmath>

namespace velto {
namespace {

constexpr int kSectionMultiplier = 20;  // one section: M log10|H| is its level in dB

std::vector<double> MakeGrid() {
    std::vector<double> grid(kEqGridPoints);
    const double decades = std::log10(kEqGridHighHz / kEqGridLowHz);
    for (int i = 0; i < kEqGridPoints; ++i)
        grid[i] = kEqGridLowHz * std::pow(10.0, decades * i / (kEqGridPoints - 1));
    return grid;
}

}  // namespace

std::span<const double> EqGridFrequencies() {
    // Built on the first call; the returned span refers to this static vector for the program's
    // lifetime.
    static const std::vector<double> grid = MakeGrid();
    return grid;
}

EqCurves::EqCurves() : evaluator_(EqGridFrequencies()), scratch_(kEqGridPoints) {}

void EqCurves::Evaluate(const CurveSection& section, std::span<double> out) const {
    if (section.flat) {
        std::fill(out.begin(), out.end(), 0.0);
        return;
    }
    evaluator_.Evaluate(section.normalized, section.multiplier, out);
}

void EqCurves::Add(const CurveSection& section, std::span<double> sum) const {
    if (section.flat) return;
    // The sum must hold kEqGridPoints values, since the loop indexes that many.
    Evaluate(section, scratch_);
    for (int i = 0; i < kEqGridPoints; ++i)
        sum[i] += scratch_[i];
}

double ShelfMidpoint(const EqFileFilter& filter) {
    if (!filter.cornerFreq) return filter.freq;
    // For example, a gain of 8 dB gives a shift of 10^0.1, about 1.259. A low shelf with Fc 1000
    // Hz then has its midpoint near 1259 Hz, and a high shelf near 794 Hz.
    const double shift = std::pow(10.0, std::fabs(filter.gainDb) / 80);
    return filter.kind == EqFilterKind::LowShelf ? filter.freq * shift : filter.freq / shift;
}

CurveSection FileFilterSection(const EqFileFilter& filter) {
    // The amplitude uses gain / 40, the square root of the linear gain, as the peaking and shelf
    // biquads expect.
    const double a = std::pow(10.0, filter.gainDb / 40);
    Biquad s;
    switch (filter.kind) {
        case EqFilterKind::Peak:
            s = PeakingBiquad(DisplayOmega(filter.freq), a, filter.q);
            break;
        case EqFilterKind::LowShelf:
            s = LowShelfBiquad(DisplayOmega(ShelfMidpoint(filter)), a, filter.q);
            break;
        case EqFilterKind::HighShelf:
            s = HighShelfBiquad(DisplayOmega(ShelfMidpoint(filter)), a, filter.q);
            break;
        case EqFilterKind::LowPass:
        case EqFilterKind::HighPass: {
            const bool highPass = filter.kind == EqFilterKind::HighPass;
            const double w0 = DisplayOmega(filter.freq);
            s = filter.order == 1 ? FirstOrderBiquad(highPass, w0)
                                  : CrossoverBiquad(highPass, w0, std::sin(w0) / (2 * filter.q));
            break;
        }
    }
    return {s.Normalized(), kSectionMultiplier, false};
}

std::vector<double> FileCurve(const EqFile& file, const EqCurves& curves) {
    std::vector<double> sum = curves.Zero();
    for (const EqFileFilter& filter : file.filters)
        curves.Add(FileFilterSection(filter), sum);
    return sum;
}

CurveDeviation Deviation(std::span<const double> a, std::span<const double> b) {
    CurveDeviation d;
    // Compares only the shorter length; with an empty curve both results stay 0.
    const std::size_t n = std::min(a.size(), b.size());
    if (n == 0) return d;
    double squares = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double diff = std::fabs(a[i] - b[i]);
        d.largestDb = std::max(d.largestDb, diff);
        squares += diff * diff;
    }
    d.rmsDb = std::sqrt(squares / static_cast<double>(n));
    return d;
}

}  // namespace velto
