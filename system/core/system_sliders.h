#pragma once
// The System page's eleven sliders: the start and maximum volumes of music, microphone A,
// microphone B and effect (0 … 7, in Start/Max pairs), the noise gate's threshold (8) and time
// (9), and the key shift (10).  What each shows, which slot it writes with which conversion,
// and how a Start and its Max slider hold each other in check.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/text_triple.h"

namespace velto {

inline constexpr int kSystemSliderCount = 11;
inline constexpr int kThresholdSlider = 8;
inline constexpr int kNoiseTimeSlider = 9;
inline constexpr int kKeyShiftSlider = 10;
// The noise gate's switch, beside its two sliders.
inline constexpr int kNoiseGateSlot = 906;
// The threshold slider's caption shows its value this much lower.
inline constexpr int kNoiseGateShownOffset = 100;

struct SystemSliderSpec {
    const TextTriple* caption;  // the key shift picks one of three
    double minimum;
    double maximum;
    double start;
    int slot;
};
const SystemSliderSpec& SystemSlider(int index);

// Start sliders are 0, 2, 4, 6; each one's Max slider is the next.
constexpr bool IsStartSlider(int index) {
    return index >= 0 && index < kThresholdSlider && index % 2 == 0;
}
constexpr bool IsMaxSlider(int index) {
    return index >= 0 && index < kThresholdSlider && index % 2 == 1;
}
constexpr int PairedSlider(int index) {
    return index ^ 1;
}

// The slider's caption for a value, in the current language.
std::string SystemSliderCaption(int index, double value);
// The slot value a slider writes: the value truncated, times 100 for the noise time, plus 2
// for the key shift.
int32_t SystemSliderSlotValue(int index, double value);
// The slider value a received slot gives (the page's update types 0 … 10).
double SystemSliderFromSlot(int index, int32_t slotValue);

struct SlotWrite {
    int slot;
    int32_t value;
    bool operator==(const SlotWrite&) const = default;
};

// What moving slider `index` to `value` does; `paired` is the value of the other slider of a
// Start/Max pair (unused for sliders 8 … 10).
struct SystemSliderChange {
    double value;                        // the slider's own value, clamped
    std::optional<double> loweredStart;  // a Max below its Start pulls the Start down to it
    bool maximumChanged = false;         // a Max slider moved: the master faders follow
    std::vector<SlotWrite> writes;       // in this order, each write-pending
};
SystemSliderChange ChangeSystemSlider(int index, double value, double paired);

}  // namespace velto
