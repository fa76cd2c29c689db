#pragma once
// The curve of one EQ page as the values of its controls, which are the values its slots hold:
// per PEQ band the type, frequency, gain and Q codes, and the two crossovers' type and
// frequency codes with the user Q where the page has one.  Bands on the processor's steps are
// also kept as step indices (StepBand), which is how the import chooses them.

#include <functional>
#include <span>
#include <vector>

#include "controls/core/peq_types.h"
#include "pages/core/crossover_lists.h"
#include "pages/core/eq_page_ranges.h"
#include "pages/eq_import/core/eq_curves.h"

namespace velto {

inline constexpr int kFlatGainCode = 500;  // 0 dB

struct PageBandValues {
    int type = kPeakingType;
    int freqCode = 1000;
    int gainCode = kFlatGainCode;
    int qCode = 150;
    bool operator==(const PageBandValues&) const = default;
};

struct PageCrossoverValues {
    int typeCode = 0;
    int freqCode = 0;
    int userQCode = 0;  // the user Q x 100, on pages with a user-Q knob
    bool operator==(const PageCrossoverValues&) const = default;
};

struct PageEq {
    std::vector<PageBandValues> bands;
    PageCrossoverValues hpf;
    PageCrossoverValues lpf;
    bool operator==(const PageEq&) const = default;
};

// A PEQ band on the processor's steps: the display's frequency steps from 19.7 Hz (indices
// 1 … 362), gain in tenths of a dB within -24 … +12 dB, the Q steps (indices 0 … 100).
struct StepBand {
    int type = kPeakingType;
    int freqIndex = 205;  // 1000 Hz
    int gainTenths = 0;
    int qIndex = 23;  // 1.5
    bool operator==(const StepBand&) const = default;
};

inline constexpr int kFirstPeqFreqIndex = 1;
inline constexpr int kLastPeqFreqIndex = 362;
inline constexpr int kPeqGainLowest = -240;
inline constexpr int kPeqGainHighest = 120;
inline constexpr int kLastQIndex = 100;

// The steps nearest to a frequency and a Q (on a log scale).
int NearestFreqIndex(double hz);
int NearestQIndex(double q);

double StepFreq(const StepBand& band);
double StepQ(const StepBand& band);
PageBandValues BandValuesOf(const StepBand& band);
// Where a band's values lie on the steps (the nearest step for values between them).
StepBand StepBandOf(const PageBandValues& values);
// The band as the display draws it.
CurveSection StepBandSection(const StepBand& band);

// One control of a page and its value, in the order a page takes them.
struct CodeValue {
    int code;
    int value;
    bool operator==(const CodeValue&) const = default;
};

// The page's curve from its controls' values (`value` answers a control code).
PageEq ReadPageEq(const EqPageRanges& ranges, const std::function<int(int code)>& value);
// The codes and values that put `eq` on the page: band by band type, frequency, gain and Q;
// then each crossover asked for: its type, its user Q (after the type, which decides whether the
// knob counts) and its frequency.
std::vector<CodeValue> PageEqCodeValues(const EqPageRanges& ranges, const PageEq& eq,
                                        bool withHighPass, bool withLowPass);

// A crossover as the display draws it on the page: flat when it is switched off.
CurveSection PageCrossoverSection(const EqPageRanges& ranges, CrossoverSide side,
                                  const PageCrossoverValues& values);

}  // namespace velto
