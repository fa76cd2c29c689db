/*
 * Builds the texts of the crossover frequency, dynamics and key-shift knobs in the current
 * language. A crossover text first picks a form (OFF, tenths or whole Hz), then that form's
 * template for its side. The dynamics texts show the values the scale conversions give for
 * display.
 */
#include "pages/core/knob_texts.h"

#include <cmath>

#include "app/core/text_triple.h"
#include "app/core/text_vocabulary.h"
#include "pages/core/dynamics_scales.h"
#include "pages/core/page_frequencies.h"

namespace velto {
namespace {

namespace t = texts::pages;

std::string CrossoverText(double hz, CrossoverOff off, const TextTriple& offText,
                          const TextTriple& tenths, const TextTriple& whole) {
    switch (CrossoverForm(hz, off)) {
        case CrossoverTextForm::Off:
            return std::string(CurrentText(offText));
        case CrossoverTextForm::Tenths:
            return FormatCurrent(tenths, hz);
        case CrossoverTextForm::Whole:
            break;
    }
    // The whole form truncates, so 303.7 Hz shows as 303.
    return FormatCurrent(whole, static_cast<int>(std::trunc(hz)));
}

}  // namespace

CrossoverTextForm CrossoverForm(double hz, CrossoverOff off) {
    // Each OFF rule is checked only when the caller asks for it. Otherwise 100 Hz divides the
    // forms: 99.9 shows in tenths, 100 as whole Hz.
    if (off == CrossoverOff::BelowLowest && hz < kHighPassOffBelowHz) return CrossoverTextForm::Off;
    if (off == CrossoverOff::AtTop && hz >= kLowPassTopHz) return CrossoverTextForm::Off;
    return hz < 100 ? CrossoverTextForm::Tenths : CrossoverTextForm::Whole;
}

std::string HighPassText(double hz, CrossoverOff off) {
    return CrossoverText(hz, off, t::kHpfFreqOff, t::kHpfFreqTenthHz, t::kHpfFreqHz);
}

std::string LowPassText(double hz, CrossoverOff off) {
    return CrossoverText(hz, off, t::kLpfFreqOff, t::kLpfFreqTenthHz, t::kLpfFreqHz);
}

std::string ThresholdText(double p) {
    return FormatCurrent(t::kThresholdDBu, ThresholdDbu(p));
}

std::string AttackText(double p) {
    return FormatCurrent(t::kAttackMs, AttackMs(p));
}

std::string ReleaseText(double p) {
    return FormatCurrent(t::kReleaseMs, ReleaseValue(p));
}

std::string RatioText(double p) {
    return FormatCurrent(t::kRatio, RatioShown(p));
}

std::string KeyShiftText(double p) {
    // A position below the zero shows flat by its distance, one above it shows sharp. Only an
    // exact match shows the zero text, so a fractional position just off zero shows flat or sharp
    // 0.
    if (p < kKeyShiftZero)
        return FormatCurrent(t::kShiftFlat, static_cast<int>(std::trunc(kKeyShiftZero - p)));
    if (p == kKeyShiftZero) return std::string(CurrentText(t::kShiftZero));
    return FormatCurrent(t::kShiftSharp, static_cast<int>(std::trunc(p - kKeyShiftZero)));
}

}  // namespace velto
