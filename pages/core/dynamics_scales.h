#pragma once
// The compressor and limiter knobs (the Mic page's and the output pages'): threshold, attack,
// release and ratio, each as a knob position, a parameter value and the value its text shows.

#include <array>

namespace velto {

// Tenths of a millisecond.
inline constexpr std::array<int, 16> kAttackTable{5,  7,   10,  14,  20,  28,  40,  57,
                                                  80, 110, 160, 230, 320, 450, 640, 900};
// Multiples of the attack time.
inline constexpr std::array<int, 8> kReleaseTable{2, 4, 6, 8, 12, 16, 24, 32};
// Tenths: 10 shows as 1.0, 1000 as 100.0.
inline constexpr std::array<int, 41> kRatioTable{
    10,  12,  14,  16,  18,  20,  24,  28,  32,  36,  40,  44,  48,  52,
    56,  60,  64,  68,  72,  76,  80,  84,  90,  96,  102, 108, 114, 120,
    130, 140, 150, 160, 170, 180, 190, 200, 220, 240, 260, 300, 1000};

// Knob maxima (the minimum is 0).
inline constexpr int kThresholdLastPosition = 34;
inline constexpr int kAttackLastPosition = kAttackTable.size() - 1;
inline constexpr int kReleaseLastPosition = kReleaseTable.size() - 1;
inline constexpr int kRatioLastPosition = kRatioTable.size() - 1;

// Threshold: value p + 80, position v - 80, text p - 20 (dBu).
int ThresholdValue(double p);
double ThresholdPosition(int v);
int ThresholdDbu(double p);

// Table knobs: the value is the entry at the position (held to the table); the position of a
// value is the first entry not below it, the last position when there is none.  The ratio
// compares unsigned, so a negative value lies above the table too.
int AttackValue(double p);
int AttackPosition(int v);
int ReleaseValue(double p);
int ReleasePosition(int v);
int RatioValue(double p);
int RatioPosition(int v);

// What the texts show: attack in ms and the ratio (the release shows its value).
double AttackMs(double p);
double RatioShown(double p);

}  // namespace velto
