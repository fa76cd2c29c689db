#pragma once
// Curves compared by the room EQ import: levels in dB at 256 frequencies spaced evenly on a log
// scale from 20 Hz to 20 kHz, computed with the sections and the evaluation the response
// display uses (biquads at 48 kHz).  The file's filters are computed as their authors define
// them; the page's bands as the display draws them.

#include <span>
#include <vector>

#include "controls/core/band_sections.h"
#include "controls/core/curve_eval.h"
#include "pages/eq_import/core/eq_file.h"

namespace velto {

inline constexpr int kEqGridPoints = 256;
inline constexpr double kEqGridLowHz = 20;
inline constexpr double kEqGridHighHz = 20000;

// The grid's frequencies, ascending.
std::span<const double> EqGridFrequencies();

class EqCurves {
  public:
    EqCurves();
    // The section's level in dB at every grid frequency (all 0 for a flat section).
    void Evaluate(const CurveSection& section, std::span<double> out) const;
    void Add(const CurveSection& section, std::span<double> sum) const;
    std::vector<double> Zero() const { return std::vector<double>(kEqGridPoints, 0.0); }

  private:
    CurveEvaluator evaluator_;
    mutable std::vector<double> scratch_;
};

// Where a shelf of the file has its midpoint, the frequency the display's shelves are placed
// by: Fc itself, or for LS and HS, whose Fc is the corner where the shelf begins, the corner
// moved by a quarter of the shelf's gain in dB, in decades / 20 (10^(|gain| / 80)).
double ShelfMidpoint(const EqFileFilter& filter);

// A filter of the file as a section.
CurveSection FileFilterSection(const EqFileFilter& filter);

// The file's curve: the sum of all its filters.
std::vector<double> FileCurve(const EqFile& file, const EqCurves& curves);

// The largest and the root-mean-square difference of two curves, in dB.
struct CurveDeviation {
    double largestDb = 0;
    double rmsDb = 0;
};
CurveDeviation Deviation(std::span<const double> a, std::span<const double> b);

}  // namespace velto
