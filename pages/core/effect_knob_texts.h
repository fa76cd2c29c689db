#pragma once
// The texts the effect pages' knobs show (Echo, Reverb), in the current language.  Each takes
// the knob's value as the knob reports it; the field widths differ between the languages.

#include <string>

namespace velto {

// Levels: the value without the toggle box's 500.
std::string DirectLevelText(double knobValue);
std::string EchoLevelText(double knobValue);
std::string ReverbLevelText(double knobValue);

// Whole milliseconds or percent: trunc(p).
std::string EchoPreDelayText(double p);
std::string EchoDelayTimeText(double p);
std::string EchoRepeatRatioText(double p);
std::string EchoRightPreDelayText(double p);
std::string ReverbPreDelayText(double p);
// Positions 0 … 100 shown as -50 … 50 percent.
inline constexpr int kRightDelayCentre = 50;
std::string EchoRightDelayText(double p);
// The reverb time table's entry at trunc(p), in ms.
std::string ReverbTimeText(double p);

}  // namespace velto
