#pragma once
// Fitting many filters onto few bands: the page's PEQ bands, on the processor's steps, chosen so
// that their curve keeps as close as it can to a target curve (the file's, less whatever the
// page's crossovers already do) in the least-squares sense over the import's grid.
//
// The search is a pattern search on the steps themselves, so the result needs no rounding: each
// band in turn moves its frequency, gain and Q by a step size while that lowers the error,
// from coarse steps (a third of an octave, 2.4 dB) to single steps, then tries the other band
// types.  Then the band that matters least is tried again where the curves differ most, for as
// long as that helps.  The work is bounded (no clock decides anything), so a fit is the same on
// every machine; the benchmark keeps it well inside 200 ms.

#include <span>
#include <vector>

#include "pages/eq_import/core/eq_curves.h"
#include "pages/eq_import/core/page_eq.h"

namespace velto {

// The bands (as many as `start` holds), starting from `start`.
std::vector<StepBand> FitBands(const EqCurves& curves, std::span<const double> target,
                               std::vector<StepBand> start);

}  // namespace velto
