#pragma once
// Magnitude curves of one section at a fixed set of frequencies: one sample per plot column as
// pixel offsets from the zero line (the display), or the level in dB at any frequencies.  The
// unit-circle points of the frequencies are cached, so recomputing a band costs a few
// multiplications and one logarithm per sample.

#include <span>
#include <vector>

#include "controls/core/biquad.h"
#include "controls/core/plot_geometry.h"

namespace velto {

class CurveEvaluator {
  public:
    // One sample per plot column, in pixels.
    explicit CurveEvaluator(const PlotGeometry& geometry = PlotGeometry{});
    // One sample per frequency (Hz), in dB.
    explicit CurveEvaluator(std::span<const double> freqs);

    int SampleCount() const { return static_cast<int>(cos1_.size()); }

    // Writes M * log10|H| (dB for M = 20), scaled to pixels (negative above the zero line) for
    // the plot, for every sample; `normalized` must have a0 = 1 and `out` must hold
    // SampleCount() values.
    void Evaluate(const Biquad& normalized, int multiplier, std::span<double> out) const;

  private:
    void AddFrequency(double f);

    std::vector<double> cos1_, sin1_, cos2_, sin2_;
    int plotHeight_ = 0;
    bool decibels_ = false;
};

}  // namespace velto
