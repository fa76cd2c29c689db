#pragma once
// CWinOut: the Output page, in four instances: Main (page 4), Center (5), Sub (6) and Rear (7).
// A response display with HPF, LPF and 8 PEQ bands, 8 band editors, the crossover knobs over
// the full frequency table with their type lists, the mix levels (music and the microphone's
// direct, echo and reverb signals; dual-mode knobs whose value carries the toggle box's 500),
// the limiter, the delays with the distance they stand for, the mutes, "REST" and "EQ PASS".
//
// Presence: the main window gives each instance its flags before the first layout, with
// SetPresence(CWinOut::MainPresence()) and so on (PresenceFor picks them by page number):
// Main and Rear are stereo (left and right delay, left and right mute), Center and Sub mono
// (one delay, one mute); Sub has no echo or reverb level, its music level reaches 400 and it
// has the two crossover user-Q knobs, which lie outside the visible area and are enabled only
// while their list shows a USER type (its lists carry all eight crossover types, the others
// six).
//
// Codes: bands 0 … 7, 10 … 17, 20 … 27, 30 … 37; EQ on 40; mutes 41 (left), 42, 43 (right);
// levels 44, 48, 49, 50; user Q 51, 52; delays 54 (left), 55, 60 (right); limiter 56 … 59;
// HPF 61/62, LPF 63/64; the display's Copy/Paste 65/66; 68 rebuilds every caption.

#include "pages/eq_page.h"

namespace velto {

class CWinOut : public EqPage {
    Q_OBJECT
  public:
    static constexpr int kMusicLevelKnob = 0;
    static constexpr int kHpfUserQKnob = 1;
    static constexpr int kLpfUserQKnob = 2;
    static constexpr int kLeftDelayKnob = 4;
    static constexpr int kDelayKnob = 5;
    static constexpr int kThresholdKnob = 6;
    static constexpr int kAttackKnob = 7;
    static constexpr int kReleaseKnob = 8;
    static constexpr int kRatioKnob = 9;
    static constexpr int kRightDelayKnob = 10;
    static constexpr int kHpfKnob = 11;
    static constexpr int kLpfKnob = 12;
    static constexpr int kMicDirectKnob = 16;
    static constexpr int kMicEchoKnob = 17;
    static constexpr int kMicReverbKnob = 18;

    static constexpr int kLeftMuteButton = 0;
    static constexpr int kMuteButton = 1;
    static constexpr int kRightMuteButton = 2;

    static constexpr int kEqOnCode = 40;
    static constexpr int kLeftMuteCode = 41;
    static constexpr int kMuteCode = 42;
    static constexpr int kRightMuteCode = 43;
    static constexpr int kHpfUserQCode = 51;
    static constexpr int kLpfUserQCode = 52;
    static constexpr int kHpfTypeCode = 62;
    static constexpr int kLpfTypeCode = 64;
    static constexpr int kCopyCode = 65;
    static constexpr int kPasteCode = 66;
    static constexpr int kTextsCode = 68;
    // The codes the main window refreshes after start-up and a change of language.
    static constexpr int kLastTextCode = 70;

    static constexpr int kKnobs = 19;
    static constexpr int kLabels = 5;
    static constexpr int kLists = 2;
    static constexpr int kButtons = 5;

    CWinOut(PageOwner& owner, QWidget* parent);

    // The presence flags the main window gives each instance.
    static PagePresence MainPresence();
    static PagePresence CenterPresence();
    static PagePresence SubPresence();
    static PagePresence RearPresence();
    // By page number (4 … 7); no controls beyond the shared ones for any other number.
    static PagePresence PresenceFor(int pageNumber);

  protected:
    void Arrange(const PageScale& scale) override;
    void ComposeChildren(CMemDcClass& surface) override;

    std::optional<int> GetPageCodeValue(int code) override;
    bool ApplyPageCodeValue(int code, int value) override;
    bool RefreshPageText(int code) override;
    void BeforeKnobReported(int i) override;
    void OnPageButtonPressed(int i) override;
    void OnCrossoverTypeApplied(CrossoverSide side) override;

  private:
    // The user-Q knob of a crossover and the display codes of its two USER types.
    struct UserQ {
        int knob;
        int list;
        int user12Display, user24Display;
    };
    static const UserQ& UserQOf(CrossoverSide side);
    // The list's selected item is one of the USER types.
    bool UserTypeSelected(const UserQ& userQ) const;
    void ApplyUserQ(CrossoverSide side, int value);
    // Hands the display the user Q (Q x 10) when the list shows a USER type.
    void ShowUserQ(const UserQ& userQ, double qTimesTen);
    int MuteButtonOf(int code) const;
};

}  // namespace velto
