#pragma once
// The frequency scales the pages share: the page frequency table behind the crossover knobs,
// the 16-bit frequency code of the parameter slots, and the conversions between knob positions,
// frequencies and codes.  Every double-to-integer step truncates toward zero, offsets added
// first.

#include <array>

namespace velto {

// 365 frequencies in Hz: entry 0 (19.3) is the OFF position of the high-pass knobs, entries
// 1..362 are the response display's frequency steps (19.7 .. 20600), 363 and 364 repeat 20600.
inline constexpr int kPageFreqCount = 365;
extern const std::array<double, kPageFreqCount> kPageFreqTable;

// The last index a full-range knob reaches, and the index of an upper-range knob's position 0
// (5990 Hz).
inline constexpr int kFullRangeLastIndex = 362;
inline constexpr int kUpperRangeFirstIndex = 298;
// Positions of the two knob kinds: full-range 0..362, upper-range 0..64.
inline constexpr int kUpperRangeLastPosition = kFullRangeLastIndex - kUpperRangeFirstIndex;

// Frequency codes from 32768 on count tenths of a hertz (below 100 Hz); below it whole hertz.
inline constexpr int kTenthHzCodeBase = 32768;
// Below this a high-pass knob shows OFF; a low-pass knob of the Input page shows OFF at its top.
inline constexpr double kHighPassOffBelowHz = 19.7;
inline constexpr double kLowPassTopHz = 20600.0;

// The table entry at `index`, held to the table's ends.
double PageFreq(int index);
// The code of table entry `index`: 32768 for the OFF entry, 32768 + round(10 x f) below
// 100 Hz, the whole frequency from 100 Hz.
int TableFreqCode(int index);

// A frequency edited on a band editor as its code: trunc(f x 10 + 32768) below 100 Hz, else
// trunc(f).
int FreqCode(double f);
// A PEQ band's code as a frequency: tenths from 32768 on, else whole hertz.
double FreqFromCode(int v);
// A crossover code as a frequency: 32768 alone means off and gives 10 Hz, below every entry.
double CrossoverFreqFromCode(int v);

// The smallest index 0..362 whose entry is not below f; 362 when there is none.
int FullRangeIndex(double f);
// FullRangeIndex(f) - 298: 0 at 5990 Hz, 64 at 20600 Hz and above, negative below 5990 Hz.
int UpperRangeIndex(double f);

// The table index a knob position stands for: trunc(p + 0.5) mod 363 for full-range knobs,
// 298 + trunc(p + 0.5) for upper-range knobs.
int FullRangeTableIndex(double p);
int UpperRangeTableIndex(double p);
inline double FullRangeFreq(double p) {
    return PageFreq(FullRangeTableIndex(p));
}
inline double UpperRangeFreq(double p) {
    return PageFreq(UpperRangeTableIndex(p));
}
inline int FullRangeCode(double p) {
    return TableFreqCode(FullRangeTableIndex(p));
}
inline int UpperRangeCode(double p) {
    return TableFreqCode(UpperRangeTableIndex(p));
}

}  // namespace velto
