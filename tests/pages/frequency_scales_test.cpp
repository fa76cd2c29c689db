/*
 * Checks the page frequency table and the codes built from it. Below 100 Hz a code is 32768 plus
 * tenths of a hertz, so 19.7 Hz gives 32965, and from 100 Hz up it is whole hertz. Index lookups
 * find the first entry not below a frequency, and the upper range is that index less 298. Knob
 * positions are checked through code, frequency and index and back.
 */
#include <gtest/gtest.h>

#include "pages/core/page_frequencies.h"

namespace velto {
namespace {

// An index with the entry and the TableFreqCode it must give.
struct TableRow {
    int index;
    double freq;
    int code;
};

// The rows that tell the table apart from the display's own steps, with their codes.
TEST(PageFreqTableTest, TellingRowsAndTheirCodes) {
    // Index 0 gives the bare 32768 rather than 32768 + 193. The last three indices all hold 20600.
    const TableRow rows[] = {
        {0, 19.3, 32768},    {1, 19.7, 32965},    {2, 20.1, 32969},    {85, 99.0, 33758},
        {86, 101, 101},      {143, 303, 303},     {205, 1000, 1000},   {298, 5990, 5990},
        {362, 20600, 20600}, {363, 20600, 20600}, {364, 20600, 20600},
    };
    for (const TableRow& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_DOUBLE_EQ(kPageFreqTable[row.index], row.freq);
        EXPECT_DOUBLE_EQ(PageFreq(row.index), row.freq);
        EXPECT_EQ(TableFreqCode(row.index), row.code);
    }
}

TEST(PageFreqTableTest, RisesFromOffToTheTopAndHoldsOutsideIndicesAtItsEnds) {
    // Equal neighbours are allowed here, for the repeated 20600 at the end.
    for (int i = 1; i < kPageFreqCount; ++i)
        EXPECT_LE(kPageFreqTable[i - 1], kPageFreqTable[i]) << i;
    // Strict rise is checked only up to kFullRangeLastIndex, before the repeats.
    for (int i = 2; i <= kFullRangeLastIndex; ++i)
        EXPECT_LT(kPageFreqTable[i - 1], kPageFreqTable[i]) << "steps are distinct at " << i;
    // Indices outside the table give its first or last entry.
    EXPECT_DOUBLE_EQ(PageFreq(-5), 19.3);
    EXPECT_DOUBLE_EQ(PageFreq(999), 20600);
}

struct CodeCase {
    double freq;
    int code;
};

TEST(FreqCodeTest, TenthsBelowOneHundredWholeHertzFromIt) {
    // 23.9 gives 32768 + 239 = 33007. Above 100 Hz the fraction is dropped: 100.9 gives 100 and
    // 1000.4 gives 1000.
    const CodeCase cases[] = {
        {99.9, 32768 + 999}, {100, 100}, {20600, 20600}, {19.7, 32965},
        {23.9, 33007},       {0, 32768}, {100.9, 100},   {1000.4, 1000},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.freq);
        EXPECT_EQ(FreqCode(c.freq), c.code);
    }
}

TEST(FreqCodeTest, CodesBackToFrequencies) {
    // Tenths above 32768 are decoded: (33767 - 32768) / 10 = 99.9. Codes below 32768 read as whole
    // hertz.
    EXPECT_DOUBLE_EQ(FreqFromCode(33767), 99.9);
    EXPECT_DOUBLE_EQ(FreqFromCode(100), 100);
    EXPECT_DOUBLE_EQ(FreqFromCode(32768), 0.0);  // a PEQ band at code 32768 is at 0 Hz
    EXPECT_DOUBLE_EQ(FreqFromCode(32767), 32767);

    // The crossover decoding differs from FreqFromCode at the bare 32768, which gives 10 Hz.
    EXPECT_DOUBLE_EQ(CrossoverFreqFromCode(32768), 10.0);  // off, below every entry
    EXPECT_DOUBLE_EQ(CrossoverFreqFromCode(32769), 0.1);
    EXPECT_DOUBLE_EQ(CrossoverFreqFromCode(32965), 19.7);
    EXPECT_DOUBLE_EQ(CrossoverFreqFromCode(303), 303);
}

// Every frequency a band editor can show survives the trip through its code.
TEST(FreqCodeTest, EveryStepRoundTripsThroughItsCode) {
    // Starts at index 1, skipping index 0, whose code is the bare 32768.
    for (int i = 1; i <= kFullRangeLastIndex; ++i) {
        const double f = kPageFreqTable[i];
        EXPECT_EQ(FreqCode(FreqFromCode(FreqCode(f))), FreqCode(f)) << f;
        EXPECT_NEAR(FreqFromCode(FreqCode(f)), f, 1e-9) << f;
        EXPECT_EQ(FreqCode(f), TableFreqCode(i)) << f;
    }
}

struct IndexCase {
    double freq;
    int full;
};

TEST(RangeIndexTest, FirstEntryNotBelowTheFrequency) {
    // 19.4 finds 19.7 at index 1, and 99.5 finds 101 at index 86. Anything at or below 19.3 gives
    // 0, and anything above the top gives 362. 5000 gives 289 - 298 = -9 in the upper range.
    const IndexCase cases[] = {
        {10, 0},       {19.3, 0},   {19.4, 1},   {19.7, 1},    {99.5, 86},   {303, 143},
        {1000.4, 206}, {5990, 298}, {5000, 289}, {20600, 362}, {30000, 362}, {-1, 0},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.freq);
        EXPECT_EQ(FullRangeIndex(c.freq), c.full);
        EXPECT_EQ(UpperRangeIndex(c.freq), c.full - 298);
    }
    EXPECT_EQ(UpperRangeIndex(5990), 0);
    EXPECT_EQ(UpperRangeIndex(20600), 64);
    EXPECT_EQ(UpperRangeIndex(25000), 64);
    EXPECT_LT(UpperRangeIndex(5000), 0);
}

TEST(KnobPositionTest, PositionsGiveTableFrequenciesAndCodes) {
    EXPECT_EQ(FullRangeCode(0), 32768);
    EXPECT_EQ(FullRangeCode(1), 32965);
    EXPECT_EQ(FullRangeCode(143), 303);
    EXPECT_EQ(FullRangeCode(205), 1000);
    EXPECT_EQ(FullRangeCode(362), 20600);
    EXPECT_DOUBLE_EQ(FullRangeFreq(0), 19.3);
    // Positions round to the nearest index (0.49 to 0, 0.5 to 1) and wrap at 363.
    EXPECT_EQ(FullRangeTableIndex(0.49), 0);
    EXPECT_EQ(FullRangeTableIndex(0.5), 1);
    EXPECT_EQ(FullRangeTableIndex(363), 0);  // mod 363
    EXPECT_EQ(FullRangeTableIndex(364), 1);

    EXPECT_EQ(UpperRangeCode(0), 5990);
    EXPECT_EQ(UpperRangeCode(64), 20600);
    EXPECT_DOUBLE_EQ(UpperRangeFreq(64), 20600);
    EXPECT_EQ(UpperRangeTableIndex(-10), 289);  // below the knob's range: still a table entry
}

// position -> code -> frequency -> position over every position each knob kind reaches.
TEST(KnobPositionTest, EveryPositionRoundTripsThroughItsCode) {
    // Every full-range position, from 0 to kFullRangeLastIndex, must come back to itself.
    for (int p = 0; p <= kFullRangeLastIndex; ++p)
        EXPECT_EQ(FullRangeIndex(CrossoverFreqFromCode(FullRangeCode(p))), p) << p;
    for (int p = 0; p <= kUpperRangeLastPosition; ++p)
        EXPECT_EQ(UpperRangeIndex(CrossoverFreqFromCode(UpperRangeCode(p))), p) << p;
}

}  // namespace
}  // namespace velto
