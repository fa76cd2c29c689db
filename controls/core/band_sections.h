#pragma once
// The display's filters as sections: a PEQ band (peaking or a shelf) and a crossover of a type
// code, each one second-order section raised to a power (its multiplier M: the curve is
// M x log10|H|, which is the level in dB for M = 20).  The display builds them from its markers;
// anything that wants the page's response from band values builds them the same way.

#include "controls/core/biquad.h"
#include "controls/core/scope_limits.h"

namespace velto {

struct CurveSection {
    Biquad normalized;
    int multiplier = 0;
    bool flat = true;  // drawn as a straight line on the zero line
};

// A PEQ band: type 5 high shelf, 6 low shelf, any other peaking; gain in tenths of a dB; the
// shelves take a Q above 2 as 2.
CurveSection PeqSection(int type, double freq, double gainTenths, double q);

// A crossover of type code `code` at freq; userQ is the Q the USER codes use.  Flat for the
// codes that draw flat.
CurveSection CrossoverSection(int code, double freq, double userQ);

// Whether the HPF (highPass) or LPF at freq is switched off and draws flat: below 19.7 Hz, or
// beyond the page's maximum (the LPF already at its maximum).
bool CrossoverSwitchedOff(bool highPass, double freq, const ScopeLimits& limits);

}  // namespace velto
