/*
 * Describes the eleven System sliders in one table and converts between slider values, captions
 * and slot values. ChangeSystemSlider combines these to turn one slider move into its clamped
 * value and the ordered slot writes, keeping each Start at or below its Max.
 */
#include "system/core/system_sliders.h"

#include <algorithm>
#include <cmath>

#include "app/core/text_vocabulary.h"

namespace velto {
namespace {

namespace page = texts::system_page;

constexpr int kKeyShiftNeutral = 6;
constexpr int kKeyShiftOffset = 2;
constexpr int kNoiseTimeUnit = 100;  // the slot holds milliseconds, the slider hundreds of them

// clang-format off
constexpr SystemSliderSpec kSliders[kSystemSliderCount] = {
    {&page::kMusicStart,   0, 100, 0,   901},
    {&page::kMusicMax,     0, 100, 100, 900},
    {&page::kMicAStart,    0, 100, 0,   897},
    {&page::kMicAMax,      0, 100, 100, 896},
    {&page::kMicBStart,    0, 100, 0,   899},
    {&page::kMicBMax,      0, 100, 100, 898},
    {&page::kEffectStart,  0, 100, 0,   903},
    {&page::kEffectMax,    0, 100, 100, 902},
    {&page::kThreshold,    0, 100, 0,   921},
    {&page::kNoiseTimeMs,  1, 50,  1,   916},
    {nullptr,              0, 12,  0,   240},
};
// clang-format on

std::string KeyShiftCaption(int position) {
    // Position 6 means no shift; position 4 shows two flats and position 9 three sharps.
    if (position < kKeyShiftNeutral)
        return FormatCurrent(texts::pages::kShiftFlat, kKeyShiftNeutral - position);
    if (position == kKeyShiftNeutral) return std::string(CurrentText(texts::pages::kShiftZero));
    return FormatCurrent(texts::pages::kShiftSharp, position - kKeyShiftNeutral);
}

}  // namespace

const SystemSliderSpec& SystemSlider(int index) {
    // An out-of-range index is clamped, so -1 reads slider 0 and 20 reads the key shift.
    return kSliders[std::clamp(index, 0, kSystemSliderCount - 1)];
}

std::string SystemSliderCaption(int index, double value) {
    switch (index) {
        case kThresholdSlider:
            // A threshold of 30 is shown as -70.
            return FormatCurrent(page::kThreshold, value - kNoiseGateShownOffset);
        case kNoiseTimeSlider:
            return FormatCurrent(page::kNoiseTimeMs, value * kNoiseTimeUnit);
        case kKeyShiftSlider:
            // The key shift's caption in the table is null, so it must be handled here before the
            // default case dereferences it.
            return KeyShiftCaption(static_cast<int>(value));
        default:
            return FormatCurrent(*SystemSlider(index).caption, value);
    }
}

int32_t SystemSliderSlotValue(int index, double value) {
    // Truncation toward zero: a noise time of 2.7 writes 200, and a key shift of 6 writes 8.
    const auto whole = static_cast<int32_t>(std::trunc(value));
    switch (index) {
        case kNoiseTimeSlider:
            return whole * kNoiseTimeUnit;
        case kKeyShiftSlider:
            return whole + kKeyShiftOffset;
        default:
            return whole;
    }
}

double SystemSliderFromSlot(int index, int32_t slotValue) {
    switch (index) {
        case kNoiseTimeSlider:
            // Both operands are integers, so a slot value of 250 gives 2, not 2.5.
            return slotValue / kNoiseTimeUnit;
        case kKeyShiftSlider:
            return slotValue - kKeyShiftOffset;
        default:
            return slotValue;
    }
}

SystemSliderChange ChangeSystemSlider(int index, double value, double paired) {
    const SystemSliderSpec& spec = SystemSlider(index);
    SystemSliderChange change;
    change.value = std::clamp(value, spec.minimum, spec.maximum);
    // A Start cannot exceed its Max: moving Start to 80 while Max is 60 gives 60.
    if (IsStartSlider(index)) change.value = std::min(change.value, paired);
    if (IsMaxSlider(index)) {
        change.maximumChanged = true;
        // Moving Max to 40 while Start is 60 lowers Start to 40, and the Start's slot write comes
        // before the Max's own write below.
        if (paired > change.value) {
            change.loweredStart = change.value;
            const int start = PairedSlider(index);
            change.writes.push_back(
                {SystemSlider(start).slot, SystemSliderSlotValue(start, change.value)});
        }
    }
    change.writes.push_back({spec.slot, SystemSliderSlotValue(index, change.value)});
    return change;
}

}  // namespace velto
