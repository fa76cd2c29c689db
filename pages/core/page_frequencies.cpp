/*
 * Fills the page frequency table once, at static initialisation, from the response display's
 * steps, with entry 0 replaced by the high-pass OFF frequency. The functions convert between knob
 * positions, table indices, frequencies and 16-bit codes. Codes from 32768 up carry tenths of a
 * hertz and lower codes carry whole hertz. Indices are clamped or wrapped, so any position lands
 * on an entry.
 */
#include "pages/core/page_frequencies.h"

#include <algorithm>
#include <cmath>

#include "controls/core/response_tables.h"

namespace velto {
namespace {

constexpr double kHighPassOffEntry = 19.3;
constexpr double kCrossoverOffHz = 10.0;
constexpr int kFullRangeModulus = kFullRangeLastIndex + 1;

std::array<double, kPageFreqCount> MakePageFreqTable() {
    // Sizes must match exactly, so the copy fills every entry with nothing left over.
    static_assert(kPageFreqCount == std::tuple_size_v<decltype(kFreqSteps)>);
    std::array<double, kPageFreqCount> table{};
    std::copy(kFreqSteps.begin(), kFreqSteps.end(), table.begin());
    // 19.3 lies below the 19.7 OFF threshold, so position 0 reads OFF.
    table[0] = kHighPassOffEntry;
    return table;
}

}  // namespace

const std::array<double, kPageFreqCount> kPageFreqTable = MakePageFreqTable();

double PageFreq(int index) {
    return kPageFreqTable[std::clamp(index, 0, kPageFreqCount - 1)];
}

int TableFreqCode(int index) {
    // Any index at or below 0 gives the bare base code, which is the OFF code.
    if (index <= 0) return kTenthHzCodeBase;
    const double f = PageFreq(index);
    // Rounds, so 48.1 Hz gives 32768 + 481 = 33249; FreqCode truncates instead.
    if (f < 100) return kTenthHzCodeBase + static_cast<int>(std::lround(10 * f));
    return static_cast<int>(f);
}

int FreqCode(double f) {
    if (f < 100) return static_cast<int>(std::trunc(f * 10 + kTenthHzCodeBase));
    return static_cast<int>(std::trunc(f));
}

double FreqFromCode(int v) {
    if (v >= kTenthHzCodeBase) return (v - kTenthHzCodeBase) / 10.0;
    return v;
}

double CrossoverFreqFromCode(int v) {
    // 10 Hz lies below entry 0 (19.3), so FullRangeIndex maps an off code to index 0.
    if (v == kTenthHzCodeBase) return kCrossoverOffHz;
    return FreqFromCode(v);
}

int FullRangeIndex(double f) {
    // A linear scan: the first entry not below f wins, so f at or below 19.3 gives 0.
    for (int i = 0; i <= kFullRangeLastIndex; ++i) {
        if (f <= kPageFreqTable[i]) return i;
    }
    return kFullRangeLastIndex;
}

int UpperRangeIndex(double f) {
    return FullRangeIndex(f) - kUpperRangeFirstIndex;
}

int FullRangeTableIndex(double p) {
    // Adding 0.5 rounds non-negative positions, and the modulus wraps the result: 362.6 gives
    // trunc(363.1) = 363, which wraps to 0. The next line lifts negative remainders back into
    // 0..362.
    const int index = static_cast<int>(std::trunc(p + 0.5)) % kFullRangeModulus;
    return index < 0 ? index + kFullRangeModulus : index;
}

int UpperRangeTableIndex(double p) {
    // Nothing wraps here; PageFreq's clamp keeps indices past 364 on the last entry.
    return kUpperRangeFirstIndex + static_cast<int>(std::trunc(p + 0.5));
}

}  // namespace velto
