/*
 * Builds the Output page's spec from the tables below and passes it to EqPage, which binds the
 * bands, EQ on, the crossovers, Copy/Paste and the knobs in kKnobCodes. The code itself handles
 * only the mute codes, the two user-Q codes and the caption code. The presence functions pick
 * which knobs and buttons each instance has. Arrange reads those flags to size the crossover
 * lists. A user-Q knob accepts input only while its list shows a USER type. That rule is set on
 * the first layout, on every type change and on every user-Q value.
 */
#include "pages/cwin_out.h"

#include "app/core/address_map.h"
#include "app/core/text_vocabulary.h"
#include "pages/core/dynamics_scales.h"
#include "pages/core/eq_import_places.h"
#include "pages/core/eq_page_ranges.h"
#include "pages/core/output_knob_texts.h"
#include "pages/core/page_frequencies.h"
#include "pages/core/time_scales.h"

namespace velto {
namespace {

namespace t = texts::pages;

// One frequency for each of the page's 8 PEQ bands, handed to the spec as its rest frequencies.
constexpr std::array<double, 8> kRestFrequencies{19.7,  48.1,   117.5,  286.8,
                                                 700.4, 1710.3, 4176.4, 10198.1};

// Ties each knob to its page code, the scale its value is shown on and its caption text. The HPF
// and LPF frequency knobs are absent here because the spec's hpf and lpf entries bind them.
constexpr std::array<KnobCode, 13> kKnobCodes{{
    {CWinOut::kMusicLevelKnob, 44, KnobScale::Whole, MusicLevelText},
    {CWinOut::kMicDirectKnob, 48, KnobScale::Whole, MicDirectLevelText},
    {CWinOut::kMicEchoKnob, 49, KnobScale::Whole, MicEchoLevelText},
    {CWinOut::kMicReverbKnob, 50, KnobScale::Whole, MicReverbLevelText},
    {CWinOut::kHpfUserQKnob, CWinOut::kHpfUserQCode, KnobScale::UserQ, HpfUserQText},
    {CWinOut::kLpfUserQKnob, CWinOut::kLpfUserQCode, KnobScale::UserQ, LpfUserQText},
    {CWinOut::kLeftDelayKnob, 54, KnobScale::Tenths, LeftDelayText},
    {CWinOut::kDelayKnob, 55, KnobScale::Tenths, DelayText},
    {CWinOut::kRightDelayKnob, 60, KnobScale::Tenths, RightDelayText},
    {CWinOut::kThresholdKnob, 56, KnobScale::Threshold, ThresholdText},
    {CWinOut::kAttackKnob, 57, KnobScale::Attack, AttackText},
    {CWinOut::kReleaseKnob, 58, KnobScale::Release, ReleaseText},
    {CWinOut::kRatioKnob, 59, KnobScale::Ratio, RatioText},
}};

// Position 0 is the table's OFF entry (code 32768), which only the high-pass knob takes.
constexpr int kLpfFirstPosition = kOutputLowPassFirst;

// The high-pass can switch off below its lowest position, while the low-pass never switches off
// and starts at kLpfFirstPosition. Types with an unknown code show as the list's first item.
EqPageSpec OutputSpec() {
    return EqPageSpec{
        .bandCodes = kOutputBandCodes,
        .knobs = CWinOut::kKnobs,
        .labels = CWinOut::kLabels,
        .lists = CWinOut::kLists,
        .buttons = CWinOut::kButtons,
        .eqOnCode = CWinOut::kEqOnCode,
        .copyCode = CWinOut::kCopyCode,
        .pasteCode = CWinOut::kPasteCode,
        .hpf = {CWinOut::kHpfKnob, false, kOutputEqRanges.hpf.freqCode, CWinOut::kHpfTypeCode,
                CrossoverOff::BelowLowest},
        .lpf = {CWinOut::kLpfKnob, false, kOutputEqRanges.lpf.freqCode, CWinOut::kLpfTypeCode,
                CrossoverOff::Never, kLpfFirstPosition},
        .unknownType = UnknownTypeCode::FirstItem,
        .hpfSlopeLabel = 3,
        .lpfSlopeLabel = 4,
        .restFrequencies = kRestFrequencies,
        .displayLimits = kOutputEqRanges.display,
        .knobCodes = kKnobCodes,
    };
}

constexpr double kLevelMax = 200;
constexpr double kSubMusicLevelMax = 400;
constexpr double kDelayMax = 100;
constexpr float kDelayFineBelow = 50;
// The four level knobs share this setup; Arrange raises the music level's top to 400 on the Sub
// page only.
constexpr KnobSetup kLevel{.max = kLevelMax, .dual = true};
constexpr KnobSetup kDelay{.max = kDelayMax, .fineThreshold = kDelayFineBelow};
constexpr KnobSetup kUserQ{.max = kUserQLastPosition};
// The low-pass knob's min of kLpfFirstPosition keeps it off position 0, the OFF entry, and it
// starts at the top index.
constexpr KnobSetup kLpfSetup{
    .max = kFullRangeLastIndex, .min = kLpfFirstPosition, .start = kFullRangeLastIndex};

// The user-Q knobs lie right of the base canvas: the Sub has them, nobody sees them.
constexpr std::array<KnobPlace, 15> kKnobPlaces{{
    {CWinOut::kMusicLevelKnob, 373, 325, kLevel},
    {CWinOut::kHpfUserQKnob, 2353, 359, kUserQ},
    {CWinOut::kLpfUserQKnob, 2353, 393, kUserQ},
    {CWinOut::kLeftDelayKnob, 553, 393, kDelay},
    {CWinOut::kDelayKnob, 553, 393, kDelay},
    {CWinOut::kThresholdKnob, 373, 359, {.max = kThresholdLastPosition}},
    {CWinOut::kAttackKnob, 373, 393, {.max = kAttackLastPosition}},
    {CWinOut::kReleaseKnob, 553, 325, {.max = kReleaseLastPosition}},
    {CWinOut::kRatioKnob, 553, 359, {.max = kRatioLastPosition}},
    {CWinOut::kRightDelayKnob, 733, 393, kDelay},
    // The high-pass starts at OFF, the low-pass at its top, 20600 Hz.
    {CWinOut::kHpfKnob, 733, 325, {.max = kFullRangeLastIndex}},
    {CWinOut::kLpfKnob, 733, 359, kLpfSetup},
    {CWinOut::kMicDirectKnob, 193, 325, kLevel},
    {CWinOut::kMicEchoKnob, 193, 359, kLevel},
    {CWinOut::kMicReverbKnob, 193, 393, kLevel},
}};

constexpr PageRect kRowLabelBases[4] = {
    {27, 463, 67, 495}, {27, 552, 67, 568}, {27, 605, 67, 637}, {27, 644, 67, 660}};
constexpr double kEditorPitch = 79;
constexpr double kEditorOffset = 93;
constexpr int kHpfSlopeLabel = 3;
constexpr int kLpfSlopeLabel = 4;
// Labels 0 to 2 are parked; the slope labels 3 and 4 end one pixel above their lists (473 against
// 474, 516 against 517).
constexpr PageRect kLabelBases[CWinOut::kLabels] = {
    kParkedRect, kParkedRect, kParkedRect, {748, 457, 884, 473}, {748, 500, 884, 516}};
constexpr double kListCorners[CWinOut::kLists][2] = {{748, 474}, {748, 517}};
// Buttons 0 and 1 share one rect, which works because Main and Rear have only the left mute and
// Center and Sub only the single mute.
constexpr PageRect kButtonBases[CWinOut::kButtons] = {{748, 548, 823, 570},
                                                      {748, 548, 823, 570},
                                                      {748, 579, 823, 601},
                                                      {748, 609, 823, 631},
                                                      {748, 642, 823, 664}};

// Button states: the mutes are toggles, 2 muted and 1 not.
constexpr int kStateMuted = 2;
constexpr int kStateNotMuted = 1;
constexpr int kStatePushButton = 0;

// A user-Q knob at position p stands for Q x 10 = p + 4.
constexpr double kUserQKnobOffset = 4;
// The two USER types are adjacent list items, so UserTypeSelected tests exactly these two.
constexpr int kUser12Item = kFirstUserItem;
constexpr int kUser24Item = kFirstUserItem + 1;

// Indexed by mute button, 0 to 2, in the same order as kLeftMuteButton to kRightMuteButton.
const TextTriple* const kMuteTexts[3] = {&t::kLeftMute, &t::kMute, &t::kRightMute};

}  // namespace

CWinOut::CWinOut(PageOwner& owner, QWidget* parent) : EqPage(OutputSpec(), owner, parent) {}

PagePresence CWinOut::MainPresence() {
    return PagePresence::With(
        {kMusicLevelKnob, kThresholdKnob, kAttackKnob, kReleaseKnob, kRatioKnob, kHpfKnob, kLpfKnob,
         kMicDirectKnob, kMicEchoKnob, kMicReverbKnob, kLeftDelayKnob, kRightDelayKnob},
        {kLeftMuteButton, kRightMuteButton, kRestButton, kEqPassButton});
}

// Rear has the same stereo controls as Main.
PagePresence CWinOut::RearPresence() {
    return MainPresence();
}

PagePresence CWinOut::CenterPresence() {
    return PagePresence::With(
        {kMusicLevelKnob, kThresholdKnob, kAttackKnob, kReleaseKnob, kRatioKnob, kHpfKnob, kLpfKnob,
         kMicDirectKnob, kMicEchoKnob, kMicReverbKnob, kDelayKnob},
        {kMuteButton, kRestButton, kEqPassButton});
}

// Only Sub gets the two user-Q knobs, so only Sub's lists carry the USER types.
PagePresence CWinOut::SubPresence() {
    return PagePresence::With(
        {kMusicLevelKnob, kThresholdKnob, kAttackKnob, kReleaseKnob, kRatioKnob, kHpfKnob, kLpfKnob,
         kMicDirectKnob, kDelayKnob, kHpfUserQKnob, kLpfUserQKnob},
        {kMuteButton, kRestButton, kEqPassButton});
}

PagePresence CWinOut::PresenceFor(int pageNumber) {
    switch (pageNumber) {
        case kMainPage:
            return MainPresence();
        case kCenterPage:
            return CenterPresence();
        case kSubPage:
            return SubPresence();
        case kRearPage:
            return RearPresence();
        default:
            // Any number outside 4 to 7 gets no knobs and only REST and EQ PASS.
            return PagePresence::With({}, {kRestButton, kEqPassButton});
    }
}

void CWinOut::Arrange(const PageScale& scale) {
    // Taken before any arranging, so it tells whether controls existed on entry.
    const bool firstLayout = !ControlsCreated();
    ArrangeRowLabels(scale, kRowLabelBases);
    ArrangeEditors(scale, kEditorPitch, kEditorOffset);

    // Works on a copy so that the Sub page's limit of 400 does not change the shared table used by
    // the other instances.
    std::array<KnobPlace, kKnobPlaces.size()> places = kKnobPlaces;
    for (KnobPlace& place : places) {
        if (place.knob == kMusicLevelKnob && PageNumber() == kSubPage)
            place.setup.max = kSubMusicLevelMax;
    }
    ArrangeKnobs(scale, places, AbsentKnob::Lifted);

    for (int i = 0; i < kLabels; ++i)
        ArrangeLabel(i, kLabelBases[i], i == kHpfSlopeLabel || i == kLpfSlopeLabel);

    for (int i = 0; i < kLists; ++i) {
        // Index kHpfList is the high-pass list; every other list index is treated as the low-pass.
        const CrossoverSide side = i == kHpfList ? CrossoverSide::HighPass : CrossoverSide::LowPass;
        // Only a list whose user-Q knob the page has offers the USER types.
        const int items = KnobPresent(UserQOf(side).knob) ? static_cast<int>(kCrossoverItems.size())
                                                          : kCrossoverItemsWithoutUser;
        ArrangeList(i, kListCorners[i][0], kListCorners[i][1], true, CrossoverItems(items));
        // The lists start at item 0: a user-Q knob takes no input until a USER type is chosen.
        if (firstLayout) OnCrossoverTypeApplied(side);
    }

    for (int i = 0; i < kButtons; ++i) {
        // Buttons 0 to 2 are the mutes and start not muted (state 1); the rest start as push
        // buttons (state 0).
        const bool mute = i <= kRightMuteButton;
        ArrangeButton(i, kButtonBases[i], Presence().Button(i),
                      mute ? kStateNotMuted : kStatePushButton);
    }
    ArrangeImportButton(kOutputImportButton, true);

    ArrangeDisplay(scale, true);
}

void CWinOut::ComposeChildren(CMemDcClass& surface) {
    ComposeDisplay(surface);
    ComposeKnobs(surface);
    ComposeEditors(surface);
    ComposeLabels(surface);
    ComposeRowLabels(surface);
    ComposeButtons(surface);
    ComposeLists(surface);
}

// Returns a reference to a function-local static, so it stays valid for the program's lifetime.
const CWinOut::UserQ& CWinOut::UserQOf(CrossoverSide side) {
    // The display's user-Q codes: 0 and 2 set the HPF to USER 12db / 24db, 1 and 3 the LPF.
    static constexpr UserQ kHpf{kHpfUserQKnob, kHpfList, 0, 2};
    static constexpr UserQ kLpf{kLpfUserQKnob, kLpfList, 1, 3};
    return side == CrossoverSide::HighPass ? kHpf : kLpf;
}

bool CWinOut::UserTypeSelected(const UserQ& userQ) const {
    const int item = List(userQ.list)->GetCurSel();
    return item == kUser12Item || item == kUser24Item;
}

// Maps codes 41, 42 and 43 to buttons 0, 1 and 2; for example, 43 gives 2. Any other code gives
// -1.
int CWinOut::MuteButtonOf(int code) const {
    if (code < kLeftMuteCode || code > kRightMuteCode) return -1;
    return code - kLeftMuteCode;
}

// Returns nullopt for every code but the mutes. A mute this instance lacks reads 0; for example,
// Center always reads 0 for code 41.
std::optional<int> CWinOut::GetPageCodeValue(int code) {
    const int button = MuteButtonOf(code);
    if (button < 0) return std::nullopt;
    return Presence().Button(button) && Button(button)->GetState() == kStateMuted ? 1 : 0;
}

// A mute code is claimed even when its button is absent, so the value is dropped rather than
// passed on. Any value above 0 mutes.
bool CWinOut::ApplyPageCodeValue(int code, int value) {
    if (const int button = MuteButtonOf(code); button >= 0) {
        if (Presence().Button(button))
            Button(button)->SetState(value > 0 ? kStateMuted : kStateNotMuted);
        return true;
    }
    // Both user-Q codes are claimed on every instance; ApplyUserQ returns at once where the knob
    // is absent.
    if (code == kHpfUserQCode || code == kLpfUserQCode) {
        ApplyUserQ(code == kHpfUserQCode ? CrossoverSide::HighPass : CrossoverSide::LowPass, value);
        return true;
    }
    return false;
}

void CWinOut::ApplyUserQ(CrossoverSide side, int value) {
    const UserQ& userQ = UserQOf(side);
    if (!KnobPresent(userQ.knob)) return;
    CEA_Kel2& knob = *Knob(userQ.knob);
    const PaintingHeld held(&knob);
    knob.SetValue(UserQPosition(value));
    // The knob is enabled only while its list shows a USER type, so a value can arrive while the
    // knob stays disabled.
    knob.SetInputEnabled(UserTypeSelected(userQ));
    ShowUserQ(userQ, value / 10.0);
}

// Does nothing unless the list shows a USER type. The display code then follows the item: the
// high-pass uses 0 or 2, the low-pass 1 or 3.
void CWinOut::ShowUserQ(const UserQ& userQ, double qTimesTen) {
    const int item = List(userQ.list)->GetCurSel();
    if (item == kUser12Item) Display()->SetXoverUserQ(userQ.user12Display, qTimesTen);
    if (item == kUser24Item) Display()->SetXoverUserQ(userQ.user24Display, qTimesTen);
}

void CWinOut::OnCrossoverTypeApplied(CrossoverSide side) {
    const UserQ& userQ = UserQOf(side);
    Knob(userQ.knob)->SetInputEnabled(UserTypeSelected(userQ));
}

// A turned user-Q knob passes position + 4 as Q x 10 to the display; for example, position 3 gives
// 7, a Q of 0.7.
void CWinOut::BeforeKnobReported(int i) {
    for (CrossoverSide side : {CrossoverSide::HighPass, CrossoverSide::LowPass}) {
        const UserQ& userQ = UserQOf(side);
        if (i == userQ.knob) ShowUserQ(userQ, Knob(i)->GetValue() + kUserQKnobOffset);
    }
}

// Reports 41 + i for a mute the instance has; for example, the right mute (2) reports 43.
void CWinOut::OnPageButtonPressed(int i) {
    if (i >= kLeftMuteButton && i <= kRightMuteButton && Presence().Button(i))
        ReportControlChanged(kLeftMuteCode + i);
}

// Rebuilds the shared captions and then each mute caption from kMuteTexts, indexed by button.
bool CWinOut::RefreshPageText(int code) {
    if (code != kTextsCode) return false;
    RefreshSharedTexts();
    for (int i = kLeftMuteButton; i <= kRightMuteButton; ++i)
        Button(i)->SetWindowText(Caption(*kMuteTexts[i]));
    return true;
}

}  // namespace velto
