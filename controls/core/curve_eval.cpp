/*
 * Caches cos and sin of ω and 2ω for each sample frequency. Evaluate then computes a normalized
 * section's numerator b0 + b1e^{-jω} + b2e^{-2jω} and denominator 1 + a1e^{-jω} + a2e^{-2jω} from
 * those values. The sign of the imaginary parts drops out of the squared magnitude. The pixel
 * constructor spaces columns logarithmically; the frequency constructor switches the output to dB.
 */
#include "controls/core/curve_eval.h"

#include <cmath>

namespace velto {

CurveEvaluator::CurveEvaluator(const PlotGeometry& geometry) : plotHeight_(geometry.Height()) {
    const int w = geometry.Width() > 0 ? geometry.Width() : 0;
    for (int i = 0; i < w; ++i)
        AddFrequency(geometry.FreqMin() *
                     std::pow(10.0, static_cast<double>(i) / w * geometry.Decades()));
}

// plotHeight_ stays 0 here; only the dB branch uses these samples.
CurveEvaluator::CurveEvaluator(std::span<const double> freqs) : decibels_(true) {
    for (const double f : freqs)
        AddFrequency(f);
}

void CurveEvaluator::AddFrequency(double f) {
    const double omega = DisplayOmega(f);
    cos1_.push_back(std::cos(omega));
    sin1_.push_back(std::sin(omega));
    cos2_.push_back(std::cos(2 * omega));
    sin2_.push_back(std::sin(2 * omega));
}

void CurveEvaluator::Evaluate(const Biquad& c, int multiplier, std::span<double> out) const {
    const double m = multiplier;
    const double h = plotHeight_;
    auto squaredMagnitude = [&](size_t i) {
        const double nRe = c.b0 + c.b1 * cos1_[i] + c.b2 * cos2_[i];
        const double nIm = c.b1 * sin1_[i] + c.b2 * sin2_[i];
        // The leading 1.0 takes a0 as 1, which is why the section must be normalized.
        const double dRe = 1.0 + c.a1 * cos1_[i] + c.a2 * cos2_[i];
        const double dIm = c.a1 * sin1_[i] + c.a2 * sin2_[i];
        // The magnitude goes through single precision, as the curves always have.
        return static_cast<float>((nRe * nRe + nIm * nIm) / (dRe * dRe + dIm * dIm));
    };
    if (decibels_) {
        // log10|H| = log10(|H|^2) / 2, without the square root the pixels have always taken.
        for (size_t i = 0; i < cos1_.size(); ++i)
            out[i] = m * 0.5 * std::log10(squaredMagnitude(i));
        return;
    }
    for (size_t i = 0; i < cos1_.size(); ++i) {
        const float lg = std::log10(std::sqrt(squaredMagnitude(i)));
        // 10·M·log10|H| is in tenths of a dB, and h/kGainSpan is pixels per tenth (SetPeqGain
        // scales the same way). The minus sign puts boosts above the zero line. A zero magnitude
        // gives -infinity, which ToPixel later pins off the plot.
        out[i] = m * lg * h * (-10.0) / PlotGeometry::kGainSpan;
    }
}

}  // namespace velto
