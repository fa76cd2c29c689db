#pragma once
// The texts the pages' knobs show, in the current language: the crossover frequencies, the
// compressor / limiter and the key shift.  Each takes the knob's position.

#include <string>

namespace velto {

// When a crossover knob's text reads OFF: high-pass knobs below 19.7 Hz; the Input page's
// low-pass knob at 20600 Hz and above; the output pages' low-pass knobs never.
enum class CrossoverOff { BelowLowest, AtTop, Never };
enum class CrossoverTextForm { Off, Tenths, Whole };
CrossoverTextForm CrossoverForm(double hz, CrossoverOff off);

// "HPF Freq:   OFF" / "...%4.1fHz" with f / "...%4dHz" with trunc(f), and the LPF's
// "%3.1f" / "%3d" counterparts.
std::string HighPassText(double hz, CrossoverOff off);
std::string LowPassText(double hz, CrossoverOff off);

std::string ThresholdText(double p);
std::string AttackText(double p);
std::string ReleaseText(double p);
std::string RatioText(double p);

// Key shift p 0 … 12: flats below 6, "0 " at 6, sharps above.
inline constexpr double kKeyShiftZero = 6;
std::string KeyShiftText(double p);

}  // namespace velto
