/*
 * Sets up the shared EQ page for the Input page, which has a music and a mic instance. The spec
 * maps the compressor and key shift knobs to their codes. The mic instance adds a feedback
 * eliminator list and the MICA and MICB buttons. Choosing a microphone swaps the two buttons'
 * states and reloads four fields per band plus that microphone's own codes from the parameter
 * table, then posts a link notice naming the microphone's slot. The page handles the feedback code
 * itself: it touches the list only when the eliminator is present and otherwise reports 0.
 */
#include "pages/cwin_in.h"

#include "app/core/address_map.h"
#include "app/core/text_vocabulary.h"
#include "link/link_ports.h"
#include "pages/core/dynamics_scales.h"
#include "pages/core/eq_import_places.h"
#include "pages/core/eq_page_ranges.h"

namespace velto {
namespace {

namespace t = texts::pages;

// Handed to the base as the spec's rest frequencies.
constexpr std::array<double, 15> kRestFrequencies{19.7,   31.7,   51.1,   82.2,   132.3,
                                                  213.0,  342.9,  552.0,  888.7,  1430.6,
                                                  2303.1, 3707.7, 5968.8, 9608.9, 15468.9};

constexpr std::array<KnobCode, 5> kKnobCodes{{
    {CWinIn::kThresholdKnob, 73, KnobScale::Threshold, ThresholdText},
    {CWinIn::kAttackKnob, 74, KnobScale::Attack, AttackText},
    {CWinIn::kReleaseKnob, 75, KnobScale::Release, ReleaseText},
    {CWinIn::kRatioKnob, 76, KnobScale::Ratio, RatioText},
    {CWinIn::kKeyShiftKnob, 83, KnobScale::KeyShift, KeyShiftText},
}};

// The LPF uses AtTop, so it reads OFF at 20600 Hz. Slope labels 3 and 4 are the labels at x 733,
// each ending one unit above list 0 or list 1 (341/342 and 383/384).
EqPageSpec InputSpec() {
    const EqPageRanges& ranges = kInputEqRanges;
    return EqPageSpec{
        .bandCodes = kInputBandCodes,
        .knobs = CWinIn::kKnobs,
        .labels = CWinIn::kLabels,
        .lists = CWinIn::kLists,
        .buttons = CWinIn::kButtons,
        .eqOnCode = CWinIn::kEqOnCode,
        .copyCode = CWinIn::kCopyCode,
        .pasteCode = CWinIn::kPasteCode,
        .hpf = {CWinIn::kHpfKnob, false, ranges.hpf.freqCode, ranges.hpf.typeCode,
                CrossoverOff::BelowLowest},
        .lpf = {CWinIn::kLpfKnob, true, ranges.lpf.freqCode, ranges.lpf.typeCode,
                CrossoverOff::AtTop},
        .unknownType = UnknownTypeCode::CodeAsIndex,
        .hpfSlopeLabel = 3,
        .lpfSlopeLabel = 4,
        .restFrequencies = kRestFrequencies,
        .displayLimits = ranges.display,
        .knobCodes = kKnobCodes,
    };
}

// Knob places and maxima; the others are never present.
constexpr KnobPlace kKnobPlaces[] = {
    {CWinIn::kThresholdKnob, 193, 333, {.max = kThresholdLastPosition}},
    {CWinIn::kAttackKnob, 193, 376, {.max = kAttackLastPosition}},
    {CWinIn::kReleaseKnob, 373, 333, {.max = kReleaseLastPosition}},
    {CWinIn::kRatioKnob, 373, 376, {.max = kRatioLastPosition}},
    {CWinIn::kHpfKnob, 553, 333, {.max = kInputHighPassLast}},
    {CWinIn::kLpfKnob, 553, 376, {.max = 64}},
    {CWinIn::kKeyShiftKnob, 373, 333, {.max = 12}},
};

// Design rectangles for the four row labels, passed to ArrangeRowLabels.
constexpr PageRect kRowLabelBases[4] = {
    {18, 463, 58, 495}, {18, 552, 58, 568}, {18, 605, 58, 637}, {18, 637, 58, 653}};
// Labels 0 to 2 are parked. Label 5 sits directly above list 2 at (13, 342).
constexpr PageRect kLabelBases[CWinIn::kLabels] = {kParkedRect,          kParkedRect,
                                                   kParkedRect,          {733, 325, 903, 341},
                                                   {733, 367, 903, 383}, {13, 325, 183, 341}};
// Lists: top-left corners.
constexpr double kListCorners[CWinIn::kLists][2] = {{733, 342}, {733, 384}, {13, 342}};
// Buttons 3 and 4 sit below the type lists; buttons 5 and 6 sit side by side below list 2.
constexpr PageRect kButtonBases[CWinIn::kButtons] = {
    kParkedRect,          kParkedRect,        kParkedRect,          {733, 413, 808, 435},
    {823, 413, 898, 435}, {13, 376, 88, 398}, {103, 376, 178, 398}, kParkedRect,
    kParkedRect,          kParkedRect};
// Passed to ArrangeEditors together with the scale.
constexpr double kEditorPitch = 56;
constexpr double kEditorOffset = 74;

// The values MicBSelected checks and SelectMicrophone sets on the two microphone buttons.
constexpr int kStateSelected = 2;
constexpr int kStateNotSelected = 1;

// The MICA/MICB reload: each microphone's band records (type, frequency, gain, Q from its PEQ
// base) and then its own codes, with the shared compressor and feedback eliminator after MICA's.
struct CodeSlot {
    // A page code together with the parameter table slot its value is reloaded from.
    int code, slot;
};
// MICA's list also carries codes 73 to 76 and 82, so those shared values reload only when MICA is
// chosen. Code 60 appears for both microphones, each with its own slot.
constexpr CodeSlot kMicAOwnSlots[] = {{60, 33}, {78, 36}, {79, 35}, {80, 40}, {81, 39},
                                      {73, 32}, {74, 30}, {75, 31}, {76, 29}, {82, 28}};
constexpr CodeSlot kMicBOwnSlots[] = {{60, 34}, {78, 44}, {79, 43}, {80, 48}, {81, 47}};
// Each microphone's band slots are found through BandFieldSlot, starting from this base.
constexpr int kMicAPeqBase = 51;
constexpr int kMicBPeqBase = 111;
// The slot posted with the link notice once a microphone's values are reloaded.
constexpr int kMicASlot = 24;
constexpr int kMicBSlot = 25;

}  // namespace

// Keeps the parameter table so that SelectMicrophone can reload values from it later.
CWinIn::CWinIn(PageOwner& owner, const ParamTable& table, QWidget* parent)
    : EqPage(InputSpec(), owner, parent), table_(table) {}

PagePresence CWinIn::MusicPresence() {
    // The music instance shows the crossovers and key shift but has no feedback eliminator and no
    // microphone buttons.
    return PagePresence::With({kHpfKnob, kLpfKnob, kKeyShiftKnob}, {kRestButton, kEqPassButton});
}

PagePresence CWinIn::MicPresence() {
    PagePresence presence = PagePresence::With(
        {kThresholdKnob, kAttackKnob, kReleaseKnob, kRatioKnob, kHpfKnob, kLpfKnob},
        {kRestButton, kEqPassButton, kMicAButton, kMicBButton});
    // Only the Mic presence sets this flag.
    presence.feedbackEliminator = 1;
    return presence;
}

bool CWinIn::MicBSelected() const {
    const CGDI_Button* micB = Button(kMicBButton);
    // Checks both for a button and for its presence before reading the state, so the music page
    // always gives false.
    return micB && Presence().Button(kMicBButton) && micB->GetState() == kStateSelected;
}

void CWinIn::Arrange(const PageScale& scale) {
    ArrangeRowLabels(scale, kRowLabelBases);
    ArrangeEditors(scale, kEditorPitch, kEditorOffset);
    // Unlike the Effect page, absent knobs are parked at kParkedRect. Release and key shift share
    // (373, 333), and no single presence set shows both.
    ArrangeKnobs(scale, kKnobPlaces, AbsentKnob::Parked);

    for (int i = 0; i < kLabels; ++i) {
        // Labels 3 and 4 are always shown; the feedback label is shown only with the eliminator.
        const bool present = (i == 3 || i == 4) || (i == kFeedbackLabel && HasFeedbackEliminator());
        ArrangeLabel(i, kLabelBases[i], present);
    }

    const std::vector<QString> crossoverItems = CrossoverItems(kCrossoverItemsWithoutUser);
    // The list index doubles as the feedback code's value, 0 to 3.
    const std::vector<QString> feedbackItems{QStringLiteral("OFF"), QStringLiteral("1"),
                                             QStringLiteral("2"), QStringLiteral("3")};
    for (int i = 0; i < kLists; ++i) {
        const bool present = i != kFeedbackList || HasFeedbackEliminator();
        ArrangeList(i, kListCorners[i][0], kListCorners[i][1], present,
                    i == kFeedbackList ? feedbackItems : crossoverItems);
    }

    for (int i = 0; i < kButtons; ++i) {
        // Each arrange gives MICA the selected state, MICB the unselected one and every other
        // button 0.
        const int state = i == kMicAButton   ? kStateSelected
                          : i == kMicBButton ? kStateNotSelected
                                             : 0;
        ArrangeButton(i, kButtonBases[i], Presence().Button(i), state);
    }
    ArrangeImportButton(kInputImportButton, false);

    // The display's flag is true only on the mic page.
    ArrangeDisplay(scale, PageNumber() == kMicPage);
}

// Unlike the Effect page, labels and lists are composed here as well.
void CWinIn::ComposeChildren(CMemDcClass& surface) {
    ComposeDisplay(surface);
    ComposeKnobs(surface);
    ComposeEditors(surface);
    ComposeLabels(surface);
    ComposeRowLabels(surface);
    ComposeButtons(surface);
    ComposeLists(surface);
}

std::optional<int> CWinIn::GetPageCodeValue(int code) {
    // Without the eliminator the code still gets a value, namely 0.
    if (code == kFeedbackCode)
        return HasFeedbackEliminator() ? List(kFeedbackList)->GetCurSel() : 0;
    return std::nullopt;
}

bool CWinIn::ApplyPageCodeValue(int code, int value) {
    if (code != kFeedbackCode) return false;
    // The code counts as handled even when the list is absent and the value is dropped.
    if (HasFeedbackEliminator()) List(kFeedbackList)->SetCurSel(value);
    return true;
}

bool CWinIn::RefreshPageText(int code) {
    if (code != kTextsCode) return false;
    RefreshSharedTexts();
    // The feedback and microphone captions are set on every instance, whether shown or not.
    Label(kFeedbackLabel)->SetWindowText(Caption(t::kMicFbe));
    Button(kMicAButton)->SetWindowText(Caption(t::kMica));
    Button(kMicBButton)->SetWindowText(Caption(t::kMicb));
    return true;
}

void CWinIn::OnPageListChanged(int i) {
    // Changes are reported only where the eliminator exists.
    if (i == kFeedbackList && HasFeedbackEliminator()) ReportControlChanged(kFeedbackCode);
}

void CWinIn::OnPageButtonPressed(int i) {
    // Presses are ignored where the microphone buttons are absent.
    if ((i == kMicAButton || i == kMicBButton) && Presence().Button(i))
        SelectMicrophone(i == kMicBButton);
}

void CWinIn::SelectMicrophone(bool micB) {
    Button(kMicAButton)->SetState(micB ? kStateNotSelected : kStateSelected);
    Button(kMicBButton)->SetState(micB ? kStateSelected : kStateNotSelected);
    const int base = micB ? kMicBPeqBase : kMicAPeqBase;
    // Every band gets type, frequency, Q and gain, each read from the slot worked out from the
    // chosen microphone's base.
    for (int k = 0; k < kInputBandCodes.bands; ++k) {
        for (BandField field : {BandField::Type, BandField::Freq, BandField::Q, BandField::Gain}) {
            ApplyCodeValue(BandCodeOf(kInputBandCodes, k, field),
                           table_.Value(BandFieldSlot(base, k, field)));
        }
    }
    // The microphone's own codes are applied after its bands.
    for (const CodeSlot& own :
         micB ? std::span<const CodeSlot>(kMicBOwnSlots) : std::span<const CodeSlot>(kMicAOwnSlots))
        ApplyCodeValue(own.code, table_.Value(own.slot));
    // The notice is posted only after every value has been applied.
    Owner().PostPageMessage(kLinkMessage, kNoticeSlotReceived, micB ? kMicBSlot : kMicASlot);
}

}  // namespace velto
