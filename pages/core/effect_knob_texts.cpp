/*
 * Builds the effect knobs' texts by putting one number into the current language's template.
 * Levels go through LevelShown, times and percentages through Whole, and the reverb time through
 * its table.
 */
#include "pages/core/effect_knob_texts.h"

#include <cmath>

#include "app/core/text_triple.h"
#include "app/core/text_vocabulary.h"
#include "pages/core/time_scales.h"

namespace velto {
namespace {

namespace t = texts::pages;

// Truncates toward zero: 12.9 gives 12 and -0.5 gives 0.
int Whole(double p) {
    return static_cast<int>(std::trunc(p));
}

}  // namespace

std::string DirectLevelText(double knobValue) {
    return FormatCurrent(t::kDirVol, LevelShown(knobValue));
}

std::string EchoLevelText(double knobValue) {
    return FormatCurrent(t::kEchoVol, LevelShown(knobValue));
}

std::string ReverbLevelText(double knobValue) {
    return FormatCurrent(t::kReverbVol, LevelShown(knobValue));
}

std::string EchoPreDelayText(double p) {
    return FormatCurrent(t::kEchoPreDelayMs, Whole(p));
}

std::string EchoDelayTimeText(double p) {
    return FormatCurrent(t::kEchoDelayTimeMs, Whole(p));
}

std::string EchoRepeatRatioText(double p) {
    return FormatCurrent(t::kEchoRepeatRatio, Whole(p));
}

std::string EchoRightPreDelayText(double p) {
    return FormatCurrent(t::kEchoRPreDelay, Whole(p));
}

std::string ReverbPreDelayText(double p) {
    return FormatCurrent(t::kReverbPreDelayMs, Whole(p));
}

std::string EchoRightDelayText(double p) {
    // Subtracts the centre before truncating: p 30 shows -20, and p 49.5 gives -0.5, which shows
    // as 0.
    return FormatCurrent(t::kEchoRDelay, Whole(p - kRightDelayCentre));
}

std::string ReverbTimeText(double p) {
    return FormatCurrent(t::kReverbTimeMs, ReverbTimeValue(p));
}

}  // namespace velto
