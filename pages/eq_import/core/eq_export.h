#pragma once
// A page's curve written as an EqualizerAPO file, which REW reads too: the crossovers as the
// sections the display draws them with (HPQ / LPQ lines at one frequency), then every PEQ band,
// flat ones included, as PK, LSC or HSC lines on the band's own steps.  Reading the file back
// onto the same page gives the same bands; a crossover comes back with the same curve, the
// Butterworth types as the Linkwitz-Riley ones of the same slope (their sections are the same).

#include <string>
#include <string_view>

#include "pages/eq_import/core/page_eq.h"

namespace velto {

// `title` names the page in the file's first comment line.
std::string EqualizerApoText(const EqPageRanges& ranges, const PageEq& eq, std::string_view title);

}  // namespace velto
