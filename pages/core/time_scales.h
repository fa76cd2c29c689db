#pragma once
// The other knob scales several pages share: the crossover user Q, times in tenths of a
// millisecond (delays, echo and reverb times), levels in percent, the reverb time table and the
// distance a delay stands for.

#include <array>
#include <optional>

namespace velto {

// Crossover user Q knob, positions 0..11 for Q = p / 10 + 0.4: value trunc((p + 4) x 10) (Q x
// 100), position v / 10 - 4 in integer division.
inline constexpr int kUserQLastPosition = 11;
int UserQValue(double p);
int UserQPosition(int v);
double UserQ(double p);

// Delays and the echo and reverb times in ms: value trunc(p x 10), position v / 10.
int TenthsValue(double p);
double TenthsPosition(int v);

// Level knobs (percent; dual-mode knobs report the level plus 500 while their toggle is on).
inline constexpr int kLevelToggle = 500;
int LevelValue(double knobValue);
// The level a text shows: the value without the toggle's 500.
int LevelShown(double knobValue);

// Reverb time in ms: entry i = trunc(62.5 x i) for i = 0..80, entry 81 repeats 5000.
inline constexpr int kReverbTimeCount = 82;
extern const std::array<int, kReverbTimeCount> kReverbTimeTable;
int ReverbTimeValue(double p);
// The smallest index 0..80 whose entry is not below v (unsigned); none above 5000, and the
// knob then keeps its position.
std::optional<int> ReverbTimePosition(int v);

// Sound travels 0.346 m per millisecond.
double DelayDistanceMetres(double ms);

}  // namespace velto
