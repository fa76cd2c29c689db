#pragma once
// CWinEffect: the Effect page, in two instances: Echo (page 2) and Reverb (page 3).  A response
// display with HPF, LPF and 5 PEQ bands for the effect's return signal, 5 band editors, the
// effect and direct levels (dual-mode knobs whose value carries the toggle box's 500), the
// crossover knobs (HPF over the table up to 1000 Hz, LPF over its upper range from 5990 Hz)
// with their type lists, "REST" and "EQ PASS"; Echo adds its pre-delay, delay time, repeat
// ratio and the right channel's pre-delay and delay, Reverb its pre-delay and reverb time.
//
// Presence: the main window gives each instance its flags before the first layout, with
// SetPresence(CWinEffect::EchoPresence()) or ReverbPresence() (PresenceFor picks them by page
// number).  The effect level's caption follows the page number.
//
// Codes: bands 0 … 4, 10 … 14, 20 … 24, 30 … 34; EQ on 40; direct level 41, effect level 42;
// HPF 43/45, LPF 44/46; echo pre-delay 49, delay time 50, right pre-delay 51, right delay 52,
// repeat ratio 53; reverb pre-delay 54, reverb time 55; the display's Copy/Paste 56/57; 59
// rebuilds every caption.

#include "pages/eq_page.h"

namespace velto {

class CWinEffect : public EqPage {
    Q_OBJECT
  public:
    static constexpr int kEffectLevelKnob = 0;
    static constexpr int kDirectLevelKnob = 1;
    static constexpr int kHpfKnob = 2;
    static constexpr int kLpfKnob = 3;
    static constexpr int kEchoPreDelayKnob = 4;
    static constexpr int kEchoDelayTimeKnob = 5;
    static constexpr int kEchoRepeatRatioKnob = 6;
    static constexpr int kEchoRightPreDelayKnob = 7;
    static constexpr int kEchoRightDelayKnob = 8;
    static constexpr int kReverbPreDelayKnob = 9;
    static constexpr int kReverbTimeKnob = 10;

    static constexpr int kEqOnCode = 40;
    static constexpr int kEffectLevelCode = 42;
    static constexpr int kCopyCode = 56;
    static constexpr int kPasteCode = 57;
    static constexpr int kTextsCode = 59;
    // The codes the main window refreshes after start-up and a change of language.
    static constexpr int kLastTextCode = 61;

    static constexpr int kKnobs = 11;
    static constexpr int kLabels = 2;
    static constexpr int kLists = 2;
    static constexpr int kButtons = 9;

    CWinEffect(PageOwner& owner, QWidget* parent);

    // The presence flags the main window gives each instance.
    static PagePresence EchoPresence();
    static PagePresence ReverbPresence();
    // By page number (2 or 3); no controls beyond the shared ones for any other number.
    static PagePresence PresenceFor(int pageNumber);

  protected:
    void Arrange(const PageScale& scale) override;
    void ComposeChildren(CMemDcClass& surface) override;

    bool RefreshPageText(int code) override;
};

}  // namespace velto
