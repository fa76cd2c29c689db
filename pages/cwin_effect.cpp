/*
 * Sets up the shared EQ page base for the Effect page. It supplies a spec of codes, crossover
 * settings and knob-to-code mappings, plus placement tables in design coordinates. Arrange places
 * row labels, editors, knobs, buttons, labels, lists and the display, and it lifts absent knobs
 * out of sight instead of parking them. The presence sets choose which knobs each instance shows.
 * The effect level's caption is rebuilt on its code, chosen by page number, because Echo and
 * Reverb word it differently.
 */
#include "pages/cwin_effect.h"

#include "app/core/address_map.h"
#include "pages/core/effect_knob_texts.h"
#include "pages/core/eq_import_places.h"
#include "pages/core/eq_page_ranges.h"
#include "pages/core/page_frequencies.h"
#include "pages/core/time_scales.h"

namespace velto {
namespace {

// Five entries, as many as the page's PEQ bands, handed to the base as the spec's rest
// frequencies.
constexpr std::array<double, 5> kRestFrequencies{19.7, 48.1, 117.5, 286.8, 700.4};

// The effect level's text depends on the instance: the page builds it.
constexpr std::array<KnobCode, 9> kKnobCodes{{
    {CWinEffect::kDirectLevelKnob, 41, KnobScale::Whole, DirectLevelText},
    {CWinEffect::kEffectLevelKnob, CWinEffect::kEffectLevelCode, KnobScale::Whole},
    {CWinEffect::kEchoPreDelayKnob, 49, KnobScale::Tenths, EchoPreDelayText},
    {CWinEffect::kEchoDelayTimeKnob, 50, KnobScale::Tenths, EchoDelayTimeText},
    {CWinEffect::kEchoRightPreDelayKnob, 51, KnobScale::Whole, EchoRightPreDelayText},
    {CWinEffect::kEchoRightDelayKnob, 52, KnobScale::Whole, EchoRightDelayText},
    {CWinEffect::kEchoRepeatRatioKnob, 53, KnobScale::Whole, EchoRepeatRatioText},
    {CWinEffect::kReverbPreDelayKnob, 54, KnobScale::Tenths, ReverbPreDelayText},
    {CWinEffect::kReverbTimeKnob, 55, KnobScale::ReverbTime, ReverbTimeText},
}};

// The slope labels 0 and 1 are the two entries of kLabelBases. Each sits directly above its type
// list: label 0 ends at 473 and list 0 starts at 474, label 1 ends at 516 and list 1 starts at
// 517.
EqPageSpec EffectSpec() {
    return EqPageSpec{
        .bandCodes = kEffectBandCodes,
        .knobs = CWinEffect::kKnobs,
        .labels = CWinEffect::kLabels,
        .lists = CWinEffect::kLists,
        .buttons = CWinEffect::kButtons,
        .eqOnCode = CWinEffect::kEqOnCode,
        .copyCode = CWinEffect::kCopyCode,
        .pasteCode = CWinEffect::kPasteCode,
        .hpf = {CWinEffect::kHpfKnob, false, kEffectEqRanges.hpf.freqCode,
                kEffectEqRanges.hpf.typeCode, CrossoverOff::BelowLowest},
        // The LPF's OFF text lies below every position of its range.
        .lpf = {CWinEffect::kLpfKnob, true, kEffectEqRanges.lpf.freqCode,
                kEffectEqRanges.lpf.typeCode, CrossoverOff::BelowLowest},
        .unknownType = UnknownTypeCode::FirstItem,
        .hpfSlopeLabel = 0,
        .lpfSlopeLabel = 1,
        .restFrequencies = kRestFrequencies,
        .displayLimits = kEffectEqRanges.display,
        .knobCodes = kKnobCodes,
    };
}

// The levels keep the knob's default maximum of 100.
constexpr KnobSetup kLevel{.dual = true};

// Some Echo and Reverb knobs share a spot, (527, 325) and (527, 359). This works only because each
// presence set shows just one knob of each pair. The LPF's maximum of 64 covers the upper range
// from 5990 to 20600 Hz.
constexpr std::array<KnobPlace, 11> kKnobPlaces{{
    {CWinEffect::kEffectLevelKnob, 334, 325, kLevel},
    {CWinEffect::kDirectLevelKnob, 334, 359, kLevel},
    {CWinEffect::kHpfKnob, 720, 325, {.max = kEffectHighPassLast}},
    {CWinEffect::kLpfKnob, 720, 359, {.max = kUpperRangeLastPosition}},
    {CWinEffect::kEchoPreDelayKnob, 527, 325, {.max = 200}},
    {CWinEffect::kEchoDelayTimeKnob, 527, 359, {.max = 500}},
    {CWinEffect::kEchoRepeatRatioKnob, 334, 393, {.max = 90}},
    {CWinEffect::kEchoRightPreDelayKnob, 527, 393, {.max = 50}},
    {CWinEffect::kEchoRightDelayKnob, 720, 393, {.max = 100}},
    {CWinEffect::kReverbPreDelayKnob, 527, 325, {.max = 200}},
    {CWinEffect::kReverbTimeKnob, 527, 359, {.max = kReverbTimeCount - 1}},
}};

// Design rectangles for the four row labels beside the band editors, passed to ArrangeRowLabels.
constexpr PageRect kRowLabelBases[4] = {
    {27, 463, 67, 495}, {27, 552, 67, 568}, {27, 605, 67, 637}, {27, 644, 67, 660}};
// Passed to ArrangeEditors together with the scale.
constexpr double kEditorPitch = 79;
constexpr double kEditorOffset = 93;
constexpr PageRect kLabelBases[CWinEffect::kLabels] = {{493, 457, 629, 473}, {493, 500, 629, 516}};
constexpr double kListCorners[CWinEffect::kLists][2] = {{493, 474}, {493, 517}};
// "REST" and "EQ PASS" are push buttons; the other buttons are never present.
constexpr int kPushButton = 0;
// Only indices 3 and 4 get a place on the page; every other button is parked.
constexpr PageRect kButtonBases[CWinEffect::kButtons] = {
    kParkedRect, kParkedRect, kParkedRect, {493, 553, 568, 575}, {493, 586, 568, 608},
    kParkedRect, kParkedRect, kParkedRect, kParkedRect};

}  // namespace

// The spec is built anew for each instance and handed to the base.
CWinEffect::CWinEffect(PageOwner& owner, QWidget* parent) : EqPage(EffectSpec(), owner, parent) {}

// Echo shows every knob except the two Reverb ones, plus REST and EQ PASS.
PagePresence CWinEffect::EchoPresence() {
    return PagePresence::With(
        {kEffectLevelKnob, kDirectLevelKnob, kHpfKnob, kLpfKnob, kEchoPreDelayKnob,
         kEchoDelayTimeKnob, kEchoRepeatRatioKnob, kEchoRightPreDelayKnob, kEchoRightDelayKnob},
        {kRestButton, kEqPassButton});
}

// Reverb swaps the five Echo knobs for its own pre-delay and reverb time.
PagePresence CWinEffect::ReverbPresence() {
    return PagePresence::With({kEffectLevelKnob, kDirectLevelKnob, kHpfKnob, kLpfKnob,
                               kReverbPreDelayKnob, kReverbTimeKnob},
                              {kRestButton, kEqPassButton});
}

PagePresence CWinEffect::PresenceFor(int pageNumber) {
    switch (pageNumber) {
        case kEchoPage:
            return EchoPresence();
        case kReverbPage:
            return ReverbPresence();
        default:
            // Any other page number gets the shared buttons and no knobs at all.
            return PagePresence::With({}, {kRestButton, kEqPassButton});
    }
}

void CWinEffect::Arrange(const PageScale& scale) {
    ArrangeRowLabels(scale, kRowLabelBases);
    ArrangeEditors(scale, kEditorPitch, kEditorOffset);
    // An absent knob keeps its scaled size and is moved to top -1000.
    ArrangeKnobs(scale, kKnobPlaces, AbsentKnob::Lifted);
    for (int i = 0; i < kButtons; ++i)
        ArrangeButton(i, kButtonBases[i], Presence().Button(i), kPushButton);
    ArrangeImportButton(kEffectImportButton, false);
    for (int i = 0; i < kLabels; ++i)
        ArrangeLabel(i, kLabelBases[i], true);
    // The crossover items are built once and shared by both type lists.
    const std::vector<QString> items = CrossoverItems(kCrossoverItemsWithoutUser);
    for (int i = 0; i < kLists; ++i)
        ArrangeList(i, kListCorners[i][0], kListCorners[i][1], true, items);
    ArrangeDisplay(scale, true);
}

void CWinEffect::ComposeChildren(CMemDcClass& surface) {
    // The labels and the lists paint themselves.
    ComposeDisplay(surface);
    ComposeKnobs(surface);
    ComposeEditors(surface);
    ComposeRowLabels(surface);
    ComposeButtons(surface);
}

bool CWinEffect::RefreshPageText(int code) {
    // Code 59 rebuilds the shared captions, and returning true marks the code as handled.
    if (code == kTextsCode) {
        RefreshSharedTexts();
        return true;
    }
    // Returning false for other codes leaves them to the base page.
    if (code != kEffectLevelCode) return false;
    // The value is passed as the knob reports it, so it may still include the toggle's 500.
    const double level = Knob(kEffectLevelKnob)->GetValue();
    SetKnobText(kEffectLevelKnob,
                PageNumber() == kReverbPage ? ReverbLevelText(level) : EchoLevelText(level));
    return true;
}

}  // namespace velto
