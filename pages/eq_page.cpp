/*
 * Holds what all EQ pages share. It creates and lays out, from an EqPageSpec, the per-band
 * editors, four row captions, knobs, labels, lists, numbered buttons, an import button and the
 * response display, and keeps editors, knobs and display in step. Control codes are read and
 * written through GetCodeValue and ApplyCodeValue; each tries the page-specific hook first and
 * falls back to shared handling of band fields, the EQ-on switch, the two crossovers and the knobs
 * listed in knobCodes. User actions arrive through OnMessage by control id, and each handler
 * mirrors the change into the display or editors and reports the affected codes with
 * ReportControlChanged. GetCodeValue, ApplyCodeValue, RefreshCodeText and OnMessage do nothing
 * until ControlsCreated.
 */
#include "pages/eq_page.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "app/core/text_triple.h"
#include "app/core/text_vocabulary.h"
#include "controls/text_alignment.h"
#include "pages/core/page_frequencies.h"
#include "pages/eq_import/core/eq_import_texts.h"

namespace velto {
namespace {

namespace t = texts::pages;

const QString kFontFamily = QStringLiteral("微软雅黑");
constexpr std::uint32_t kCaptionColour = 0xC8F0F0F0;
constexpr std::uint32_t kKnobTextColour = 0xFFF0F0F0;
constexpr std::uint32_t kLabelFill = 0x00FAFAFA;  // alpha 0: no fill
constexpr int kRowLabelAlignment = 0x50000025;
constexpr int kLabelAlignment = 0x50000024;
constexpr std::uint32_t kButtonColour = 0xFA000000;
constexpr std::uint32_t kButtonToggledColour = 0xFF0A0A0A;
constexpr int kButtonAlignment = 0x50000025;
constexpr double kFontSize = 12;
constexpr int kListFontHeight = 14;

constexpr int kEditorSkin = 141;
constexpr int kEditorStyle = 2;
constexpr int kKnobSkin = 142;
constexpr int kListSkin = 143;
constexpr int kListStyle = 4;
constexpr int kButtonSkin = 146;

constexpr double kKnobWidth = 170;
constexpr double kKnobHeight = 33;
constexpr double kListWidth = 136;
constexpr double kListFieldHeight = 19;
constexpr double kEditorTop = 459;
constexpr double kEditorWidth = 51;
constexpr double kEditorHeight = 210;
constexpr PageRect kDisplayBase{19, 1, 895, 299};

// Rest puts every band at this gain and Q, each at its own frequency from the spec.
constexpr double kRestGain = 0;
constexpr double kRestQ = 1.5;

// Captions set when the row labels are created; RefreshSharedTexts replaces each one with the
// localized text at the same index in kRowLabelTexts.
const char* const kRowLabelStartTexts[4] = {"增益", "类型", "频率", "Q值"};
const TextTriple* const kRowLabelTexts[4] = {&t::kGainDb, &t::kType, &t::kFreqHz, &t::kQ};

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Control>
Control* At(const std::vector<Control*>& group, int i) {
    // An index outside the group gives nullptr instead of reading past the vector.
    return i >= 0 && i < static_cast<int>(group.size()) ? group[i] : nullptr;
}

int CrossoverIndex(CrossoverSide side) {
    // High-pass is 0 and low-pass is 1. The same number is used as the display's crossover index
    // and as the crossover list's index.
    return side == CrossoverSide::HighPass ? 0 : 1;
}

// The band editor's value kinds (0 gain, 1 frequency, 2 Q, 3 type) as band fields.
BandField FieldOfKind(int kind) {
    // Any kind other than 0, 1 or 2 maps to Type. OnEditorChanged drops kinds outside 0 … 3 before
    // calling this.
    switch (kind) {
        case 0:
            return BandField::Gain;
        case 1:
            return BandField::Freq;
        case 2:
            return BandField::Q;
        default:
            return BandField::Type;
    }
}

PageRect Scaled(const PageScale& scale, const PageRect& base) {
    return scale.Rect(base.left, base.top, base.right, base.bottom);
}

}  // namespace

// Each control vector is sized from the spec and filled with nullptr. The Arrange calls create the
// controls, so the accessors return null until then.
EqPage::EqPage(const EqPageSpec& spec, PageOwner& owner, QWidget* parent)
    : PageWindow(owner, parent),
      spec_(spec),
      editors_(spec.bandCodes.bands, nullptr),
      knobs_(spec.knobs, nullptr),
      labels_(spec.labels, nullptr),
      lists_(spec.lists, nullptr),
      buttons_(spec.buttons, nullptr) {}

CEQ_Kel0* EqPage::Editor(int k) const {
    return At(editors_, k);
}
// There are always four row labels; any other index gives nullptr.
Ckel_CStatic* EqPage::RowLabel(int j) const {
    return j >= 0 && j < 4 ? rowLabels_[j] : nullptr;
}
CEA_Kel2* EqPage::Knob(int i) const {
    return At(knobs_, i);
}
Ckel_CStatic* EqPage::Label(int i) const {
    return At(labels_, i);
}
CKel_ComboBox* EqPage::List(int i) const {
    return At(lists_, i);
}
CGDI_Button* EqPage::Button(int i) const {
    return At(buttons_, i);
}

// ---- Arranging ----

void EqPage::ArrangeRowLabels(const PageScale& scale, std::span<const PageRect, 4> bases) {
    for (int j = 0; j < 4; ++j) {
        // The font is set outside the setup callback, on every call, so it follows the current
        // scale.
        const PageRect rect = Scaled(scale, bases[j]);
        CreateOrMove(rowLabels_[j], kRowLabelId + j, rect, true, [&](Ckel_CStatic& label) {
            label.SetSkin(Skin(), 0, 0);
            label.SetWindowText(QString::fromUtf8(kRowLabelStartTexts[j]));
        });
        // The caption follows the page's scale at every layout, as the knobs' texts do.
        rowLabels_[j]->SetFont(std::trunc(kFontSize * scale.s), kFontFamily, kCaptionColour,
                               kRowLabelAlignment);
    }
}

void EqPage::ArrangeEditors(const PageScale& scale, double pitch, double offset) {
    for (int k = 0; k < static_cast<int>(editors_.size()); ++k) {
        // x is (pitch × k + offset) × sx. For example, pitch 55, offset 20, k = 2 and sx = 1 give
        // 130. Every editor sits at the same scaled top.
        const PageRect rect = scale.At(pitch * k * scale.sx + offset * scale.sx,
                                       kEditorTop * scale.sy, kEditorWidth, kEditorHeight);
        // Editor k gets id kEditorId + k, and OnMessage recovers the band as message - kEditorId.
        CreateOrMove(editors_[k], kEditorId + k, rect, true, [&](CEQ_Kel0& editor) {
            editor.SetSkin(Skin(), kEditorSkin, kEditorStyle);
            editor.SetIndex(k);
        });
    }
}

void EqPage::ArrangeKnobs(const PageScale& scale, std::span<const KnobPlace> places,
                          AbsentKnob absent) {
    for (int i = 0; i < static_cast<int>(knobs_.size()); ++i) {
        // A knob's place is looked up by its index. A knob with no place is treated as absent
        // whatever KnobPresent says.
        const auto place = std::find_if(places.begin(), places.end(),
                                        [i](const KnobPlace& p) { return p.knob == i; });
        const bool placed = place != places.end();
        const bool present = placed && KnobPresent(i);
        const PageRect rect = placed
                                  ? scale.Corner(place->left, place->top, kKnobWidth, kKnobHeight)
                                  : scale.Corner(0, 0, kKnobWidth, kKnobHeight);
        // An absent knob is either lifted from its rect or parked at kParkedRect. An unplaced
        // knob's rect is the one at corner 0, 0.
        const PageRect absentRect = absent == AbsentKnob::Lifted ? Lifted(rect) : kParkedRect;
        // Unplaced knobs get a default KnobSetup.
        ArrangeKnob(i, present ? rect : absentRect, present, placed ? place->setup : KnobSetup{});
    }
}

void EqPage::ArrangeKnob(int i, const PageRect& rect, bool present, const KnobSetup& setup) {
    CreateOrMove(knobs_[i], kKnobId + i, rect, present, [&](CEA_Kel2& knob) {
        knob.SetSkin(Skin(), kKnobSkin, 0);
        knob.SetFullHeightLayout(true);
        knob.SetIndex(i);
        knob.SetTextColor(kKnobTextColour);
        knob.SetMax(setup.max);
        knob.SetMin(setup.min);
        knob.SetFineThreshold(setup.fineThreshold);
        knob.SetDualMode(setup.dual);
        // A start of 0 leaves the knob's value as it is.
        if (setup.start != 0) knob.SetValue(setup.start);
        // The formatter is installed only when KnobTextFor yields a text for the current value.
        // That holds for the crossover knobs and for knobs whose KnobCode has a text function. The
        // formatter rebuilds the text for each value and reads it back as a quantity.
        if (KnobTextFor(i, knob.GetValue())) {
            knob.SetShownQuantity([this, i](double v) -> std::optional<Quantity> {
                const std::optional<std::string> text = KnobTextFor(i, v);
                return text ? ShownQuantity(*text) : std::nullopt;
            });
        }
    });
}

void EqPage::ArrangeLabel(int i, const PageRect& base, bool present) {
    // Absent labels go to kParkedRect but are still created, so Label(i) stays usable.
    const PageRect rect = present ? Scaled(Scale(), base) : kParkedRect;
    CreateOrMove(labels_[i], kLabelId + i, rect, present,
                 [&](Ckel_CStatic& label) { label.SetSkin(Skin(), kLabelFill, 0); });
    labels_[i]->SetFont(std::trunc(kFontSize * Scale().s), kFontFamily, kCaptionColour,
                        kLabelAlignment);
}

void EqPage::ArrangeList(int i, double left, double top, bool present,
                         std::span<const QString> items) {
    const PageRect rect =
        present ? Scale().Corner(left, top, kListWidth, kListFieldHeight) : kParkedRect;
    CreateOrMove(lists_[i], kListId + i, rect, present, [&](CKel_ComboBox& list) {
        // The list is cleared before it is filled, so repeated setup does not duplicate items. The
        // first item is then selected.
        list.clear();
        list.SetSkin(Skin(), kListSkin, kListStyle);
        list.SetIndex(i);
        list.SetListFont(kFontFamily, kListFontHeight);
        for (const QString& item : items)
            list.addItem(item);
        list.SetCurSel(0);
    });
}

void EqPage::ArrangeButton(int i, const PageRect& base, bool present, int state) {
    const PageRect rect = present ? Scaled(Scale(), base) : kParkedRect;
    CreateOrMove(buttons_[i], kButtonId + i, rect, present, [&](CGDI_Button& button) {
        button.SetSkin(Skin(), kButtonSkin);
        button.SetIndex(i);
        button.SetState(state);
    });
    buttons_[i]->SetStyle(kFontSize * Scale().s, kFontFamily, kButtonColour, kButtonAlignment,
                          kButtonToggledColour);
}

void EqPage::ArrangeImportButton(const PageRect& base, bool twoLines) {
    CreateOrMove(importButton_, kImportEqId, Scaled(Scale(), base), true,
                 [&](CGDI_Button& button) { button.SetSkin(Skin(), kButtonSkin); });
    // Remembered so RefreshSharedTexts chooses the two-line caption.
    importTwoLines_ = twoLines;
    importButton_->SetStyle(kFontSize * Scale().s, kFontFamily, kButtonColour,
                            twoLines ? kButtonAlignment & ~kAlignNoWrap : kButtonAlignment,
                            kButtonToggledColour);
}

void EqPage::ArrangeDisplay(const PageScale& scale, bool copyPaste) {
    // The display is stretched with the page's scale, whereas knobs and lists are placed by
    // corner.
    const PageRect rect = scale.Stretched(kDisplayBase.left, kDisplayBase.top, kDisplayBase.right,
                                          kDisplayBase.bottom);
    CreateOrMove(display_, kDisplayId, rect, true, [&](CKel_Scope& display) {
        display.SetFrequencyLimits(spec_.displayLimits);
        display.InitBands(spec_.bandCodes.bands);
        display.SetCopyPasteEnabled(copyPaste ? 1 : 0);
        // Accepting drops and filtering the display's events send drag and drop on the display to
        // eventFilter.
        display.setAcceptDrops(true);
        display.installEventFilter(this);
    });
    // OnDisplayChanged reads this to decide whether copy and paste are reported.
    copyPaste_ = copyPaste;
}

std::vector<QString> EqPage::CrossoverItems(int count) {
    std::vector<QString> items;
    // The count is capped at the number of known crossover items.
    for (int i = 0; i < count && i < static_cast<int>(kCrossoverItems.size()); ++i)
        items.push_back(QString::fromLatin1(kCrossoverItems[i].text));
    return items;
}

// ---- Composing ----

void EqPage::ComposeDisplay(CMemDcClass& surface) {
    PaintChild(display_, surface);
}
void EqPage::ComposeEditors(CMemDcClass& surface) {
    PaintChildren(editors_, surface);
}
void EqPage::ComposeRowLabels(CMemDcClass& surface) {
    PaintChildren(rowLabels_, surface);
}
void EqPage::ComposeKnobs(CMemDcClass& surface) {
    PaintChildren(knobs_, surface);
}
void EqPage::ComposeLabels(CMemDcClass& surface) {
    PaintChildren(labels_, surface);
}
void EqPage::ComposeButtons(CMemDcClass& surface) {
    PaintChildren(buttons_, surface);
    // The import button is painted after the numbered buttons.
    PaintChild(importButton_, surface);
}
void EqPage::ComposeLists(CMemDcClass& surface) {
    PaintChildren(lists_, surface);
}

// ---- Codes ----

const CrossoverSpec& EqPage::Crossover(CrossoverSide side) const {
    return side == CrossoverSide::HighPass ? spec_.hpf : spec_.lpf;
}

const KnobCode* EqPage::KnobCodeOf(int code) const {
    // Returns the first entry with this code, or nullptr when none matches.
    for (const KnobCode& knob : spec_.knobCodes)
        if (knob.code == code) return &knob;
    return nullptr;
}

const KnobCode* EqPage::KnobCodeOfKnob(int i) const {
    for (const KnobCode& knob : spec_.knobCodes)
        if (knob.knob == i) return &knob;
    return nullptr;
}

std::optional<std::string> EqPage::KnobTextFor(int i, double v) const {
    for (CrossoverSide side : {CrossoverSide::HighPass, CrossoverSide::LowPass}) {
        const CrossoverSpec& spec = Crossover(side);
        if (i != spec.knob) continue;
        // A crossover knob's position is turned into hertz by its range's conversion, and then
        // into the high- or low-pass text, which is also given the spec's off setting.
        const double hz = spec.upperRange ? UpperRangeFreq(v) : FullRangeFreq(v);
        return side == CrossoverSide::HighPass ? HighPassText(hz, spec.off)
                                               : LowPassText(hz, spec.off);
    }
    const KnobCode* knob = KnobCodeOfKnob(i);
    // A knob with no KnobCode, or one without a text function, shows no formatted text.
    if (!knob || !knob->text) return std::nullopt;
    return knob->text(v);
}

double EqPage::CrossoverFreq(CrossoverSide side) const {
    const CrossoverSpec& spec = Crossover(side);
    const double p = Knob(spec.knob)->GetValue();
    return spec.upperRange ? UpperRangeFreq(p) : FullRangeFreq(p);
}

int EqPage::CrossoverPosition(CrossoverSide side, double hz) const {
    // A frequency below the knob's range is held at its first position, as the display holds
    // it at its lower limit.
    const CrossoverSpec& spec = Crossover(side);
    // Example: if the frequency maps below firstPosition, the knob is set to firstPosition.
    return std::max(spec.firstPosition, spec.upperRange ? UpperRangeIndex(hz) : FullRangeIndex(hz));
}

int EqPage::GetCodeValue(int code) {
    // Before the controls exist every code reads 0. The page's own codes come first, then the
    // shared ones, and an unknown code reads 0.
    if (!ControlsCreated()) return 0;
    if (const std::optional<int> own = GetPageCodeValue(code)) return *own;
    return GetSharedCodeValue(code).value_or(0);
}

std::optional<int> EqPage::GetSharedCodeValue(int code) const {
    // A band code decodes to a band and a field. The editor's value kinds are 0 gain, 1 frequency,
    // 2 Q and 3 type, and each is converted to its code form.
    if (const std::optional<BandCode> band = DecodeBandCode(spec_.bandCodes, code)) {
        const CEQ_Kel0& editor = *editors_[band->band];
        switch (band->field) {
            case BandField::Type:
                return static_cast<int>(editor.GetValue(3));
            case BandField::Freq:
                return FreqCode(editor.GetValue(1));
            case BandField::Q:
                return PeqQValue(editor.GetValue(2));
            case BandField::Gain:
                return PeqGainValue(editor.GetValue(0));
        }
    }
    if (code == spec_.eqOnCode) return display_->IsEqOn();
    for (CrossoverSide side : {CrossoverSide::HighPass, CrossoverSide::LowPass}) {
        const CrossoverSpec& spec = Crossover(side);
        // The frequency code is answered here only while the crossover knob is present. Otherwise
        // it falls through to the knob table and, failing that, reads 0.
        if (code == spec.freqCode && KnobPresent(spec.knob)) {
            const double p = Knob(spec.knob)->GetValue();
            return spec.upperRange ? UpperRangeCode(p) : FullRangeCode(p);
        }
        // The type comes from the list's selection whether or not the knob is present.
        if (code == spec.typeCode)
            return CrossoverCode(side, List(CrossoverIndex(side))->GetCurSel());
    }
    if (const KnobCode* knob = KnobCodeOf(code); knob && KnobPresent(knob->knob))
        return KnobValue(knob->scale, Knob(knob->knob)->GetValue());
    return std::nullopt;
}

void EqPage::ApplyCodeValue(int code, int value) {
    // The shared handling runs only when the page's hook did not take the code. The text is
    // refreshed either way; RefreshCodeText itself returns early before the controls exist.
    if (ControlsCreated() && !ApplyPageCodeValue(code, value)) ApplySharedCodeValue(code, value);
    RefreshCodeText(code);
}

bool EqPage::ApplySharedCodeValue(int code, int v) {
    if (const std::optional<BandCode> band = DecodeBandCode(spec_.bandCodes, code)) {
        const int k = band->band;
        CEQ_Kel0& editor = *editors_[k];
        const PaintingHeld held(&editor);
        switch (band->field) {
            case BandField::Type:
                // Each field is written to both the editor and the display so the two agree. Codes
                // are converted back with the matching FromCode or FromValue function.
                editor.SetValue(3, v);
                display_->SetPeqType(k, v);
                break;
            case BandField::Freq:
                editor.SetValue(1, FreqFromCode(v));
                display_->SetPeqFreq(k, FreqFromCode(v));
                break;
            case BandField::Q:
                editor.SetValue(2, PeqQFromValue(v));
                display_->SetPeqQ(k, PeqQFromValue(v));
                break;
            case BandField::Gain:
                editor.SetValue(0, PeqGainFromValue(v));
                display_->SetPeqGain(k, PeqGainFromValue(v));
                break;
        }
        return true;
    }
    if (code == spec_.eqOnCode) {
        display_->SetEqOn(static_cast<std::uint8_t>(v));
        return true;
    }
    for (CrossoverSide side : {CrossoverSide::HighPass, CrossoverSide::LowPass}) {
        const CrossoverSpec& spec = Crossover(side);
        if (code == spec.freqCode && KnobPresent(spec.knob)) {
            ApplyCrossoverFreq(side, v);
            return true;
        }
        if (code == spec.typeCode) {
            ApplyCrossoverType(side, v);
            return true;
        }
    }
    if (const KnobCode* knob = KnobCodeOf(code); knob && KnobPresent(knob->knob)) {
        // A value that has no knob position leaves the knob unchanged, but the code still counts
        // as handled.
        if (const std::optional<double> p = KnobPosition(knob->scale, v)) {
            const PaintingHeld held(Knob(knob->knob));
            Knob(knob->knob)->SetValue(*p);
        }
        return true;
    }
    return false;
}

void EqPage::ApplyCrossoverFreq(CrossoverSide side, int value) {
    const CrossoverSpec& spec = Crossover(side);
    const double hz = CrossoverFreqFromCode(value);
    // The display gets the exact frequency, while the knob gets the nearest position, held at
    // firstPosition. A frequency below the knob's range therefore leaves the knob at its first
    // position.
    display_->SetXoverFreq(CrossoverIndex(side), hz);
    const PaintingHeld held(Knob(spec.knob));
    Knob(spec.knob)->SetValue(CrossoverPosition(side, hz));
}

void EqPage::ApplyCrossoverType(CrossoverSide side, int value) {
    CKel_ComboBox& list = *List(CrossoverIndex(side));
    display_->SetXoverType(static_cast<unsigned>(value));
    // The list selection is derived from the type code, the number of items and the spec's
    // unknownType. The page's hook then runs after the list has changed.
    list.SetCurSel(CrossoverSelection(side, value, list.count(), spec_.unknownType));
    OnCrossoverTypeApplied(side);
}

void EqPage::RefreshCodeText(int code) {
    if (!ControlsCreated()) return;
    if (!RefreshPageText(code)) RefreshSharedText(code);
}

bool EqPage::RefreshSharedText(int code) {
    for (CrossoverSide side : {CrossoverSide::HighPass, CrossoverSide::LowPass}) {
        const CrossoverSpec& spec = Crossover(side);
        if (code != spec.freqCode) continue;
        // A frequency code whose knob is absent counts as handled, and no text is shown.
        if (!KnobPresent(spec.knob)) return true;
        const double hz = CrossoverFreq(side);
        SetKnobText(spec.knob, side == CrossoverSide::HighPass ? HighPassText(hz, spec.off)
                                                               : LowPassText(hz, spec.off));
        return true;
    }
    const KnobCode* knob = KnobCodeOf(code);
    if (!knob || !knob->text) return false;
    // The same holds for table knobs: while the knob is absent, the code counts as handled and
    // shows nothing.
    if (KnobPresent(knob->knob)) SetKnobText(knob->knob, knob->text(Knob(knob->knob)->GetValue()));
    return true;
}

void EqPage::SetKnobText(int i, const std::string& text) {
    // A missing knob is ignored.
    if (CEA_Kel2* knob = Knob(i)) {
        const PaintingHeld held(knob);
        knob->SetLabelText(QString::fromStdString(text));
    }
}

QString EqPage::Caption(const TextTriple& triple) {
    return Text(CurrentText(triple));
}

void EqPage::RefreshSharedTexts() {
    // Replaces the creation-time captions with the current language's texts.
    for (int j = 0; j < 4; ++j)
        rowLabels_[j]->SetWindowText(Caption(*kRowLabelTexts[j]));
    Label(spec_.hpfSlopeLabel)->SetWindowText(Caption(t::kHpfSlope));
    Label(spec_.lpfSlopeLabel)->SetWindowText(Caption(t::kLpfSlope));
    Button(kRestButton)->SetWindowText(QStringLiteral("REST"));
    Button(kEqPassButton)->SetWindowText(QStringLiteral("EQ PASS"));
    // Not every page has an import button, so it is checked before use.
    if (importButton_)
        importButton_->SetWindowText(Caption(importTwoLines_
                                                 ? texts::eq_import::kImportActionTwoLines
                                                 : texts::eq_import::kImportAction));
}

// ---- What the user does ----

LResult EqPage::OnMessage(int message, WParam wParam, LParam lParam) {
    if (!ControlsCreated()) return 0;
    // Each control kind packs its data differently. Editors send the band as message - kEditorId
    // and the kind in lParam. The display sends the kind in wParam and the band in lParam. Knobs
    // send their index in wParam, lists are indexed by message - kListId, and buttons send their
    // index in lParam.
    if (message >= kEditorId && message < kEditorId + kEditorMessages) {
        OnEditorChanged(message - kEditorId, static_cast<int>(lParam));
    } else if (message == kDisplayId) {
        OnDisplayChanged(static_cast<int>(wParam), static_cast<int>(lParam));
    } else if (message >= kKnobId && message < kKnobId + spec_.knobs) {
        OnKnobChanged(static_cast<int>(wParam));
    } else if (message >= kListId && message < kListId + spec_.lists) {
        OnListChanged(message - kListId);
    } else if (message >= kButtonId && message < kButtonId + spec_.buttons) {
        OnButtonPressed(static_cast<int>(lParam));
    } else if (message == kImportEqId) {
        // The import is requested by a posted message, not run inside this handler.
        Owner().PostPageMessage(kEqFileRequested, PageNumber(), kEqFileAsked);
    }
    return 0;
}

namespace {

// The one local .txt file a drag carries; empty for anything else.
QString DraggedEqFile(const QMimeData* mime) {
    // Exactly one URL is accepted; a drag carrying several files yields an empty path.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
    const QUrl url = mime->urls().front();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    // The extension check ignores case, so ".TXT" is accepted too.
    return path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ? path : QString();
}

}  // namespace

bool EqPage::eventFilter(QObject* watched, QEvent* event) {
    // Events for objects other than the display go to the base filter.
    if (watched != display_) return PageWindow::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Returning false for anything other than one .txt file leaves the event to the
            // display's own handling.
            if (DraggedEqFile(drag->mimeData()).isEmpty()) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = DraggedEqFile(drop->mimeData());
            if (path.isEmpty()) return false;
            drop->acceptProposedAction();
            // Posted: the import asks the user, which a drop must not wait for.
            droppedEqFile_ = path;
            Owner().PostPageMessage(kEqFileRequested, PageNumber(), kEqFileDropped);
            return true;
        }
        default:
            return false;
    }
}

void EqPage::OnShowWindow(bool shown) {
    // The display's animation mode follows visibility: 2 when shown, 0 when hidden.
    if (display_) display_->SetAnimation(shown ? 2 : 0);
}

void EqPage::OnEditorChanged(int k, int kind) {
    CEQ_Kel0* editor = Editor(k);
    // A missing editor, or a kind outside 0 … 3, is ignored.
    if (!editor || kind < 0 || kind > 3) return;
    const double value = editor->GetValue(kind);
    const BandField field = FieldOfKind(kind);
    switch (field) {
        case BandField::Gain:
            display_->SetPeqGain(k, value);
            break;
        case BandField::Freq:
            display_->SetPeqFreq(k, value);
            break;
        case BandField::Q:
            display_->SetPeqQ(k, value);
            break;
        case BandField::Type:
            display_->SetPeqType(k, value);
            break;
    }
    // One editor change reports exactly one band code.
    ReportControlChanged(BandCodeOf(spec_.bandCodes, k, field));
}

void EqPage::OnDisplayChanged(int kind, int band) {
    // The band range check applies to every kind, so crossover and copy/paste messages are acted
    // on only when their lParam is also in 0 … bands-1.
    if (band < 0 || band >= spec_.bandCodes.bands) return;
    switch (kind) {
        case 0:
            OnBandMovedInDisplay(band);
            break;
        case 1:
            OnCrossoverMovedInDisplay(CrossoverSide::HighPass);
            break;
        case 2:
            OnCrossoverMovedInDisplay(CrossoverSide::LowPass);
            break;
        case 3:
            // Copy and paste are reported only if ArrangeDisplay enabled them.
            if (copyPaste_) ReportControlChanged(spec_.copyCode);
            break;
        case 4:
            if (copyPaste_) ReportControlChanged(spec_.pasteCode);
            break;
        default:
            break;
    }
}

void EqPage::OnBandMovedInDisplay(int k) {
    CEQ_Kel0& editor = *editors_[k];
    const PaintingHeld held(&editor);
    // A drag in the display can change any of the four values, so all of them are copied into the
    // editor and all four codes are reported, in the order type, gain, frequency, Q.
    editor.SetValue(1, display_->GetPeqFreq(k));
    editor.SetValue(2, display_->GetPeqQ(k));
    editor.SetValue(0, display_->GetPeqGain(k));
    editor.SetValue(3, display_->GetPeqType(k));
    for (BandField field : {BandField::Type, BandField::Gain, BandField::Freq, BandField::Q})
        ReportControlChanged(BandCodeOf(spec_.bandCodes, k, field));
}

void EqPage::OnCrossoverMovedInDisplay(CrossoverSide side) {
    const CrossoverSpec& spec = Crossover(side);
    // The knob follows the display's crossover frequency at its nearest position, and the knob
    // text is refreshed to match.
    Knob(spec.knob)->SetValue(
        CrossoverPosition(side, display_->GetXoverFreq(CrossoverIndex(side))));
    ReportControlChanged(spec.freqCode);
    RefreshCodeText(spec.freqCode);
}

void EqPage::OnKnobChanged(int i) {
    for (CrossoverSide side : {CrossoverSide::HighPass, CrossoverSide::LowPass}) {
        const CrossoverSpec& spec = Crossover(side);
        if (i != spec.knob) continue;
        // The reverse direction: the knob's position becomes the display's crossover frequency.
        display_->SetXoverFreq(CrossoverIndex(side), CrossoverFreq(side));
        ReportControlChanged(spec.freqCode);
        RefreshCodeText(spec.freqCode);
        return;
    }
    const KnobCode* knob = KnobCodeOfKnob(i);
    if (!knob) return;
    // The page's hook runs before the change is reported.
    BeforeKnobReported(i);
    ReportControlChanged(knob->code);
    RefreshCodeText(knob->code);
}

void EqPage::OnListChanged(int i) {
    // Lists other than the two crossover lists are left to the page.
    if (i != kHpfList && i != kLpfList) {
        OnPageListChanged(i);
        return;
    }
    const CrossoverSide side = i == kHpfList ? CrossoverSide::HighPass : CrossoverSide::LowPass;
    const int code = CrossoverCode(side, lists_[i]->GetCurSel());
    display_->SetXoverType(static_cast<unsigned>(code));
    // Going through ApplyCodeValue lets the page's hook and ApplyCrossoverType act on the new type
    // before it is reported.
    ApplyCodeValue(Crossover(side).typeCode, code);
    ReportControlChanged(Crossover(side).typeCode);
}

void EqPage::OnButtonPressed(int i) {
    if (i == kRestButton) {
        Rest();
    } else if (i == kEqPassButton) {
        ToggleEqPass();
    } else {
        OnPageButtonPressed(i);
    }
}

void EqPage::Rest() {
    // Bands with no rest frequency are left alone. Type is never reset, so each band reports only
    // its frequency, gain and Q codes.
    const int bands = std::min<int>(spec_.bandCodes.bands, spec_.restFrequencies.size());
    for (int k = 0; k < bands; ++k) {
        const double hz = spec_.restFrequencies[k];
        CEQ_Kel0& editor = *editors_[k];
        const PaintingHeld held(&editor);
        editor.SetValue(1, hz);
        editor.SetValue(0, kRestGain);
        editor.SetValue(2, kRestQ);
        display_->SetPeqGain(k, kRestGain);
        display_->SetPeqFreq(k, hz);
        display_->SetPeqQ(k, kRestQ);
        for (BandField field : {BandField::Freq, BandField::Gain, BandField::Q})
            ReportControlChanged(BandCodeOf(spec_.bandCodes, k, field));
    }
}

void EqPage::ToggleEqPass() {
    // An EQ-on value of 0 or less turns the EQ on (1); any other value turns it off (0).
    display_->SetEqOn(display_->IsEqOn() <= 0 ? 1 : 0);
    ReportControlChanged(spec_.eqOnCode);
}

}  // namespace velto
