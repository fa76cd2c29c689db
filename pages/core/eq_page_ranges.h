#pragma once
// What the EQ pages can do with their curve: how many PEQ bands they have, where their
// crossover frequency knobs reach on the page frequency table, which crossover types their
// lists carry, and the control codes of all of it.  The pages are built from these, and
// whatever puts a curve on a page (a room EQ file) keeps within them.

#include "controls/core/scope_limits.h"
#include "pages/core/band_codes.h"
#include "pages/core/crossover_lists.h"
#include "pages/core/page_frequencies.h"

namespace velto {

struct CrossoverReach {
    int freqCode;
    int typeCode;
    // Page frequency table indices the knob reaches (index 0 is the high-pass knobs' OFF).
    int firstIndex;
    int lastIndex;
    bool upperRange;  // the knob counts its positions from kUpperRangeFirstIndex
    int userQCode;    // the user-Q knob's code; -1 without one
};

struct EqPageRanges {
    BandCodeLayout bandCodes;
    int eqOnCode;
    CrossoverReach hpf;
    CrossoverReach lpf;
    int crossoverItems;  // the first six crossover types, or all eight (with the USER types)
    ScopeLimits display;
};

// The Input pages: high-pass OFF, 19.7 … 303 Hz; low-pass 5990 … 20600 Hz (OFF at the top).
inline constexpr int kInputHighPassLast = 143;
// The Effect pages: high-pass OFF, 19.7 … 1000 Hz; low-pass as on the Input pages.
inline constexpr int kEffectHighPassLast = 205;
// The outputs' low-pass knob never takes the OFF entry.
inline constexpr int kOutputLowPassFirst = 1;

inline constexpr EqPageRanges kInputEqRanges{
    kInputBandCodes,
    60,
    {78, 79, 0, kInputHighPassLast, false, -1},
    {80, 81, kUpperRangeFirstIndex, kFullRangeLastIndex, true, -1},
    kCrossoverItemsWithoutUser,
    {.hpfMin = 19, .lpfMin = 5990, .peqMin = 19.7, .hpfMax = 303, .lpfMax = 20600, .peqMax = 20600},
};

inline constexpr EqPageRanges kEffectEqRanges{
    kEffectBandCodes,
    40,
    {43, 45, 0, kEffectHighPassLast, false, -1},
    {44, 46, kUpperRangeFirstIndex, kFullRangeLastIndex, true, -1},
    kCrossoverItemsWithoutUser,
    {.hpfMin = 19,
     .lpfMin = 5990,
     .peqMin = 19.7,
     .hpfMax = 1000,
     .lpfMax = 20600,
     .peqMax = 20600},
};

inline constexpr ScopeLimits kOutputEqDisplay{
    .hpfMin = 19, .lpfMin = 19, .peqMin = 19.7, .hpfMax = 20600, .lpfMax = 20600, .peqMax = 20600};

inline constexpr EqPageRanges kOutputEqRanges{
    kOutputBandCodes,
    40,
    {61, 62, 0, kFullRangeLastIndex, false, -1},
    {63, 64, kOutputLowPassFirst, kFullRangeLastIndex, false, -1},
    kCrossoverItemsWithoutUser,
    kOutputEqDisplay,
};

// The Sub's lists carry the USER types, whose Q its user-Q knobs set.
inline constexpr EqPageRanges kSubEqRanges{
    kOutputBandCodes,
    40,
    {61, 62, 0, kFullRangeLastIndex, false, 51},
    {63, 64, kOutputLowPassFirst, kFullRangeLastIndex, false, 52},
    static_cast<int>(kCrossoverItems.size()),
    kOutputEqDisplay,
};

// Pages 0 … 7 (Music, Mic, Echo, Reverb, Main, Center, Sub, Rear); null for any other.
const EqPageRanges* EqPageRangesOf(int page);

}  // namespace velto
