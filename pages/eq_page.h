#pragma once
// EqPage: what the Input, Output and Effect pages share on top of PageWindow: a response
// display with HPF, LPF and n PEQ bands, n band editors with four row labels, and groups of
// knobs, labels, lists and buttons numbered from fixed control IDs.
//
// Shared behaviour, driven by the page's EqPageSpec:
// - the band codes (type, frequency, Q, gain of band k), the EQ-on code, the two crossovers
//   (frequency knob, type list 0 or 1, their codes, texts and display curves) and every knob
//   the page lists as a KnobCode: GetCodeValue, ApplyCodeValue and RefreshCodeText;
// - a band editor change, a display change (band moved, HPF or LPF moved, Copy, Paste), a
//   crossover knob or list change, "REST" (button 3) and "EQ PASS" (button 4), each reported
//   as message 22524 with the codes in the page's order;
// - the display's animation while the page is shown;
// - room EQ files: an "Import EQ file…" button, and a .txt file dropped on the response
//   display, each posted to the owner as message 22525.
// A derived page arranges the groups in its own order with the Arrange... helpers, composes
// them in its paint order with the Compose... helpers, and handles what is its own through the
// hooks (each returns false / nullopt for what it leaves to the shared code).  A control that
// is absent on the instance answers 0 and takes no values.

#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "app/core/text_triple.h"
#include "controls/cea_kel2.h"
#include "controls/ceq_kel0.h"
#include "controls/cgdi_button.h"
#include "controls/ckel_combobox.h"
#include "controls/ckel_cstatic.h"
#include "controls/ckel_scope.h"
#include "pages/core/band_codes.h"
#include "pages/core/crossover_lists.h"
#include "pages/core/knob_codes.h"
#include "pages/core/knob_texts.h"
#include "pages/page_window.h"

namespace velto {

struct CrossoverSpec {
    int knob;         // index of the frequency knob
    bool upperRange;  // positions 0 … 64 from 5990 Hz instead of the full table
    int freqCode;
    int typeCode;
    CrossoverOff off;  // when the knob's text reads OFF
    // The lowest position a frequency applied from the processor puts the knob at: an
    // upper-range knob holds a frequency below its range at 0; the output pages' low-pass knob
    // never takes position 0, the high-pass OFF entry.
    int firstPosition = 0;
};

struct EqPageSpec {
    BandCodeLayout bandCodes;
    int knobs, labels, lists, buttons;  // group sizes
    int eqOnCode;
    int copyCode, pasteCode;  // the display's "Copy" and "Paste"
    CrossoverSpec hpf, lpf;
    UnknownTypeCode unknownType;       // a type code no list item has
    int hpfSlopeLabel, lpfSlopeLabel;  // labels "HPF Slope:" and "LPF Slope:"
    std::span<const double> restFrequencies;
    ScopeLimits displayLimits;
    std::span<const KnobCode> knobCodes;
};

// Creation settings of a knob beyond the common ones (skin 142, full height, text colour).
struct KnobSetup {
    double max = 100;
    double min = 0;
    bool dual = false;
    float fineThreshold = 0;
    double start = 0;
};

// Where a knob sits when it is present: the top-left corner of its 170 x 33 design rectangle.
struct KnobPlace {
    int knob;
    double left, top;
    KnobSetup setup;
};

// Where an absent knob goes: parked at (-1000, -1000, -900, -900) (the Input page), or lifted
// to the top position -1000 with its size kept (the Output and Effect pages).
enum class AbsentKnob { Parked, Lifted };

class EqPage : public PageWindow {
    Q_OBJECT
  public:
    static constexpr int kEditorId = 2024;
    static constexpr int kEditorMessages = 16;  // the handler map covers 2024 … 2039
    static constexpr int kRowLabelId = 2124;
    static constexpr int kDisplayId = 2245;
    static constexpr int kKnobId = 3024;
    static constexpr int kLabelId = 4024;
    static constexpr int kListId = 5024;
    static constexpr int kButtonId = 6024;
    static constexpr int kHpfList = 0;
    static constexpr int kLpfList = 1;
    static constexpr int kRestButton = 3;
    static constexpr int kEqPassButton = 4;
    // Outside every group: the page's own "Import EQ file…" button.
    static constexpr int kImportEqId = 6100;

    int GetCodeValue(int code) final;
    void ApplyCodeValue(int code, int value) final;
    void RefreshCodeText(int code) final;

    // The controls (null before the first layout).
    CKel_Scope* Display() const { return display_; }
    CEQ_Kel0* Editor(int k) const;
    Ckel_CStatic* RowLabel(int j) const;
    CEA_Kel2* Knob(int i) const;
    Ckel_CStatic* Label(int i) const;
    CKel_ComboBox* List(int i) const;
    CGDI_Button* Button(int i) const;
    CGDI_Button* ImportButton() const { return importButton_; }
    const EqPageSpec& Spec() const { return spec_; }
    // The file last dropped on the response display.
    const QString& DroppedEqFile() const { return droppedEqFile_; }

  protected:
    EqPage(const EqPageSpec& spec, PageOwner& owner, QWidget* parent);

    // Arranging, group by group (create on the first layout, move afterwards).  Rectangles are
    // given in the base canvas; an absent label, list or button is parked.
    void ArrangeRowLabels(const PageScale& scale, std::span<const PageRect, 4> bases);
    // Band editor k: left trunc(pitch k sx + offset sx), top trunc(459 sy), 51 x 210 by s.
    void ArrangeEditors(const PageScale& scale, double pitch, double offset);
    // Every knob of the page; a knob without a place is never present.
    void ArrangeKnobs(const PageScale& scale, std::span<const KnobPlace> places, AbsentKnob absent);
    void ArrangeLabel(int i, const PageRect& base, bool present);
    // A list 136 wide from its top-left corner.  The window is the list's field (design height
    // 19); the 50 the page reserves below the corner is the drop-down's, which Qt sizes itself.
    void ArrangeList(int i, double left, double top, bool present, std::span<const QString> items);
    void ArrangeButton(int i, const PageRect& base, bool present, int state);
    // The "Import EQ file…" button, its caption on one line or two.
    void ArrangeImportButton(const PageRect& base, bool twoLines);
    void ArrangeDisplay(const PageScale& scale, bool copyPaste);

    // Painting into the page's surface, group by group.
    void ComposeDisplay(CMemDcClass& surface);
    void ComposeEditors(CMemDcClass& surface);
    void ComposeRowLabels(CMemDcClass& surface);
    void ComposeKnobs(CMemDcClass& surface);
    void ComposeLabels(CMemDcClass& surface);
    void ComposeButtons(CMemDcClass& surface);
    void ComposeLists(CMemDcClass& surface);

    // The texts every EQ page has: row labels, the two slope labels, "REST" and "EQ PASS".
    void RefreshSharedTexts();
    void SetKnobText(int i, const std::string& text);
    // A caption in the current language.
    static QString Caption(const TextTriple& triple);
    bool KnobPresent(int i) const { return Presence().Knob(i); }
    // The two items lists 0 and 1 carry: the first six crossover types, or all eight.
    static std::vector<QString> CrossoverItems(int count);

    // Hooks for what is the page's own.
    virtual std::optional<int> GetPageCodeValue(int) { return std::nullopt; }
    virtual bool ApplyPageCodeValue(int, int) { return false; }
    virtual bool RefreshPageText(int) { return false; }
    // Called before the shared handling of knob i: a page that updates the display first.
    virtual void BeforeKnobReported(int) {}
    virtual void OnPageListChanged(int) {}
    virtual void OnPageButtonPressed(int) {}
    // After a crossover type code was applied to its list.
    virtual void OnCrossoverTypeApplied(CrossoverSide) {}

    LResult OnMessage(int message, WParam wParam, LParam lParam) override;
    void OnShowWindow(bool shown) override;
    // Drops of .txt files on the response display.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ArrangeKnob(int i, const PageRect& rect, bool present, const KnobSetup& setup);
    const CrossoverSpec& Crossover(CrossoverSide side) const;
    const KnobCode* KnobCodeOf(int code) const;
    const KnobCode* KnobCodeOfKnob(int knob) const;
    // The text knob i shows for value v, for knobs whose text the page builds from a rule
    // alone (nullopt for the others), so that a value can be typed in the unit it shows.
    std::optional<std::string> KnobTextFor(int i, double v) const;
    std::optional<int> GetSharedCodeValue(int code) const;
    bool ApplySharedCodeValue(int code, int value);
    bool RefreshSharedText(int code);

    double CrossoverFreq(CrossoverSide side) const;
    int CrossoverPosition(CrossoverSide side, double hz) const;
    void ApplyCrossoverFreq(CrossoverSide side, int value);
    void ApplyCrossoverType(CrossoverSide side, int value);

    void OnEditorChanged(int k, int kind);
    void OnDisplayChanged(int kind, int band);
    void OnBandMovedInDisplay(int k);
    void OnCrossoverMovedInDisplay(CrossoverSide side);
    void OnKnobChanged(int i);
    void OnListChanged(int i);
    void OnButtonPressed(int i);
    void Rest();
    void ToggleEqPass();

    EqPageSpec spec_;
    std::vector<CEQ_Kel0*> editors_;
    std::array<Ckel_CStatic*, 4> rowLabels_{};
    CKel_Scope* display_ = nullptr;
    std::vector<CEA_Kel2*> knobs_;
    std::vector<Ckel_CStatic*> labels_;
    std::vector<CKel_ComboBox*> lists_;
    std::vector<CGDI_Button*> buttons_;
    CGDI_Button* importButton_ = nullptr;
    bool importTwoLines_ = false;
    QString droppedEqFile_;
    bool copyPaste_ = false;
};

}  // namespace velto
