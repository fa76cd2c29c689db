#pragma once
// How a page knob's position becomes the parameter value of its control code and back.  The
// pages list their knobs as KnobCode rows; the crossover frequency knobs have their own rules
// (page_frequencies.h).

#include <optional>
#include <string>

namespace velto {

enum class KnobScale {
    Whole,       // trunc(p), p := v: levels (carrying the toggle box's 500) and percentages
    Tenths,      // trunc(p x 10), p := v / 10: delays, echo and reverb times in ms
    Threshold,   // p + 80
    Attack,      // attack table
    Release,     // release table
    Ratio,       // ratio table, unsigned search
    KeyShift,    // p + 2
    UserQ,       // trunc((p + 4) x 10), p := v / 10 - 4 in integer division
    ReverbTime,  // reverb time table; a value past it leaves the knob where it is
};

int KnobValue(KnobScale scale, double p);
// The position for a parameter value; nullopt where the knob keeps its position.
std::optional<double> KnobPosition(KnobScale scale, int v);

// One knob of a page: its index, its control code, its scale and the text it shows for a
// position (nullptr: the page builds that text itself).
struct KnobCode {
    int knob;
    int code;
    KnobScale scale;
    std::string (*text)(double p) = nullptr;
};

}  // namespace velto
