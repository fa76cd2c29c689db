/*
 * Builds the output pages' knob captions by formatting a text triple for the current language with
 * the number each knob's scale gives. Levels drop the toggle box's 500, user Q becomes a decimal,
 * and delays show milliseconds followed by metres. The three delay texts share one helper that
 * switches format at 50 ms.
 */
#include "pages/core/output_knob_texts.h"

#include "app/core/text_triple.h"
#include "app/core/text_vocabulary.h"
#include "pages/core/time_scales.h"

namespace velto {
namespace {

namespace t = texts::pages;

// The same in every language.
constexpr TextTriple kDistanceSuffix{"-%0.2fM", "-%0.2fM", "-%0.2fM"};
// From here the delay knobs step in whole milliseconds and show no decimal.
constexpr double kWholeMsFrom = 50;

// The format is picked by p itself, so 49.9 uses the tenths form and 50 the whole form. The suffix
// then adds the distance: 50 ms gives 50 x 0.346 = 17.3, shown as "-17.30M".
std::string DelayWithDistance(const TextTriple& tenths, const TextTriple& whole, double p) {
    return FormatCurrent(p < kWholeMsFrom ? tenths : whole, p) +
           FormatCurrent(kDistanceSuffix, DelayDistanceMetres(p));
}

}  // namespace

std::string MusicLevelText(double knobValue) {
    // A dual-mode knob reports 575 while its toggle is on, and LevelShown turns that into 75.
    return FormatCurrent(t::kMusicVol, LevelShown(knobValue));
}

std::string MicDirectLevelText(double knobValue) {
    return FormatCurrent(t::kMicDirVol, LevelShown(knobValue));
}

std::string MicEchoLevelText(double knobValue) {
    return FormatCurrent(t::kMicEchoVol, LevelShown(knobValue));
}

std::string MicReverbLevelText(double knobValue) {
    return FormatCurrent(t::kMicReverbVol, LevelShown(knobValue));
}

std::string HpfUserQText(double p) {
    // Position 6 gives 6 / 10 + 0.4 = 1.0.
    return FormatCurrent(t::kHpfQ, UserQ(p));
}

std::string LpfUserQText(double p) {
    return FormatCurrent(t::kLpfQ, UserQ(p));
}

std::string LeftDelayText(double p) {
    return DelayWithDistance(t::kLeftDelayTenthMs, t::kLeftDelayMs, p);
}

std::string DelayText(double p) {
    return DelayWithDistance(t::kDelayTenthMs, t::kDelayMs, p);
}

std::string RightDelayText(double p) {
    return DelayWithDistance(t::kRightDelayTenthMs, t::kRightDelayMs, p);
}

}  // namespace velto
