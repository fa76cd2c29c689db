#pragma once
// CWinIn: the Input page, in two instances: Music (page 0) and Mic (page 1, the microphones
// MICA and MICB edited one at a time).  A response display with HPF, LPF and 15 PEQ bands, 15
// band editors, the crossover knobs and type lists, the Mic page's compressor knobs and feedback
// eliminator list, the Music page's key shift, "REST", "EQ PASS" and, on the Mic page, "MICA" and
// "MICB".
//
// Besides the shared EQ page codes (bands 0 … 59, EQ on 60, HPF 78/79, LPF 80/81) the page binds
// the compressor (73 … 76), the feedback eliminator (82) and the key shift (83); 91/92 report
// the display's Copy/Paste on the Mic page; 94 rebuilds every caption.  Choosing MICA or MICB
// loads that microphone's values from the parameter table (the page's one direct read; it
// never writes the table) and posts a slot notice (1025: 0, 24 or 25) to the owner.

#include <array>

#include "link/param_table.h"
#include "pages/eq_page.h"

namespace velto {

class CWinIn : public EqPage {
    Q_OBJECT
  public:
    static constexpr int kThresholdKnob = 9;
    static constexpr int kAttackKnob = 10;
    static constexpr int kReleaseKnob = 11;
    static constexpr int kRatioKnob = 12;
    static constexpr int kHpfKnob = 14;
    static constexpr int kLpfKnob = 15;
    static constexpr int kKeyShiftKnob = 16;
    static constexpr int kFeedbackList = 2;
    static constexpr int kFeedbackLabel = 5;
    static constexpr int kMicAButton = 5;
    static constexpr int kMicBButton = 6;

    static constexpr int kEqOnCode = 60;
    static constexpr int kFeedbackCode = 82;
    static constexpr int kCopyCode = 91;
    static constexpr int kPasteCode = 92;
    static constexpr int kTextsCode = 94;
    // The codes the main window refreshes after start-up and a change of language.
    static constexpr int kLastTextCode = 98;

    static constexpr int kKnobs = 22;
    static constexpr int kLabels = 6;
    static constexpr int kLists = 3;
    static constexpr int kButtons = 10;

    CWinIn(PageOwner& owner, const ParamTable& table, QWidget* parent);

    // The presence flags the main window gives each instance.
    static PagePresence MusicPresence();
    static PagePresence MicPresence();

    // The microphone the Mic page edits: MICB while its button is selected (state 2).
    bool MicBSelected() const;

  protected:
    void Arrange(const PageScale& scale) override;
    void ComposeChildren(CMemDcClass& surface) override;

    std::optional<int> GetPageCodeValue(int code) override;
    bool ApplyPageCodeValue(int code, int value) override;
    bool RefreshPageText(int code) override;
    void OnPageListChanged(int i) override;
    void OnPageButtonPressed(int i) override;

  private:
    bool HasFeedbackEliminator() const { return Presence().feedbackEliminator != 0; }
    void SelectMicrophone(bool micB);

    const ParamTable& table_;
};

}  // namespace velto
