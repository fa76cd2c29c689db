#pragma once
// The texts the output pages' knobs show (Main, Center, Sub, Rear), in the current language:
// the mix levels, the crossover user Q and the delays with the distance they stand for.  Each
// takes the knob's value as the knob reports it (GetValue, so a level carries the toggle box's
// 500, which the text leaves out).

#include <string>

namespace velto {

std::string MusicLevelText(double knobValue);
std::string MicDirectLevelText(double knobValue);
std::string MicEchoLevelText(double knobValue);
std::string MicReverbLevelText(double knobValue);

// Q = p / 10 + 0.4.
std::string HpfUserQText(double p);
std::string LpfUserQText(double p);

// "…%3.1fms" below 50 ms, "…%3.0fms" from 50 ms, followed by "-%0.2fM" with p x 0.346.
std::string LeftDelayText(double p);
std::string DelayText(double p);
std::string RightDelayText(double p);

}  // namespace velto
