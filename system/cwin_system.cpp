/*
 * Builds, places and starts the System page's controls. Arrange runs on every layout.
 * ArrangeSkinned creates or moves the skinned sliders, buttons, labels and the two skinned lists.
 * ArrangeStandard creates the Qt edits, radio buttons, check box and local mode box once, then
 * moves and re-fonts them on each call. Only the first Arrange calls StartState, which fills the
 * lists and locks the admin-only and key-change controls and sets started_. UpdateFromSlot ignores
 * received values until then, RefreshCaption rewrites texts after a language change, and
 * ComposeChildren paints the skinned children onto the page surface.
 */
#include "system/cwin_system.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <functional>

#include "app/core/language.h"
#include "app/core/text_vocabulary.h"
#include "controls/cea_kel2.h"
#include "controls/cgdi_button.h"
#include "controls/ckel_combobox.h"
#include "controls/ckel_cstatic.h"
#include "controls/message_box_port.h"
#include "system/core/local_mode_list.h"
#include "system/core/preset_choice.h"
#include "system/core/system_passwords.h"
#include "system/core/system_sliders.h"
#include "system/keep_focus.h"
#include "system/ui_text.h"

namespace velto {
namespace {

namespace page = texts::system_page;

const QString kFontFamily = QStringLiteral("微软雅黑");
// Multiplied by the layout scale wherever a font is set. At scale.s 1.5 the skinned buttons get 18
// and the standard widgets get pixel size 18. At 0.05 the product 0.6 truncates to 0, and
// ArrangeStandard's max keeps it at 1.
constexpr double kFontSize = 12;
constexpr std::uint32_t kSliderTextColour = 0xFFF0F0F0;
constexpr std::uint32_t kLabelColour = 0xC8F0F0F0;
constexpr std::uint32_t kDisabledLabelColour = 0x60F0F0F0;
constexpr std::uint32_t kLabelFill = 0x00FAFAFA;  // alpha 0: no fill
constexpr int kLabelAlignment = 0x24;             // left, centred vertically, one line
constexpr std::uint32_t kButtonColour = 0xFA000000;
constexpr int kButtonAlignment = 0x25;  // centred both ways, one line
// These skin and list values go unchanged to SetSkin and SetListFont of the sliders, buttons and
// both lists.
constexpr int kSliderSkin = 142;
constexpr int kButtonSkin = 146;
constexpr int kListSkin = 143;
constexpr int kListStyle = 4;
constexpr int kListFontHeight = 14;

// The design layout in page units (the page is 922 x 676 at 1204 x 703).  The volumes, the
// passwords and the presets sit in the skin's upper panel, (19, 1)-(895, 299), in three
// columns; the noise gate, the key shift, the files and the WiFi settings below it.
constexpr PageRect kSliderRects[CWinSystem::kSliders] = {
    {34, 10, 304, 44},   {34, 46, 304, 80},    {34, 82, 304, 116},   {34, 118, 304, 152},
    {34, 154, 304, 188}, {34, 190, 304, 224},  {34, 226, 304, 260},  {34, 262, 304, 296},
    {34, 346, 304, 380}, {330, 346, 600, 380}, {626, 346, 880, 380},
};
// Entry k belongs to Button value k, because ArrangeSkinned creates button k with ID kButtonId + k
// and OnButton switches on that index. This table, kButtonTexts and the enum must keep the same
// order.
constexpr PageRect kButtonRects[CWinSystem::kButtons] = {
    {516, 118, 600, 144},  // administrator login
    {516, 12, 600, 38},    // key password check
    {516, 44, 600, 70},    // key password change
    {694, 76, 782, 102},   // recall
    {792, 76, 880, 102},   // save preset
    {626, 252, 748, 278},  // reset the password edits
    {758, 252, 880, 278},  // change the system password
    {330, 436, 600, 464},  // save mode local
    {626, 436, 880, 464},  // delete a local mode
    {34, 472, 304, 500},   // upload a mode
    {626, 472, 880, 500},  // WiFi settings
    {330, 472, 600, 500},  // external data import
};
// One skinned label: id is its control ID and also names it "label<id>", text is the triple
// RefreshTexts shows, and rect is in page units.
struct LabelPlace {
    int id;
    const TextTriple* text;
    PageRect rect;
};
// Entry j is Label value j, because labels_[j] is built from kLabels[j] and SetLabelEnabled takes
// Label values. The loops read kLabelCount entries, so this list must hold exactly that many in
// enum order.
constexpr LabelPlace kLabels[] = {
    {1159, &page::kKeyPw, {330, 12, 420, 38}},
    {1160, &page::kNewPw, {330, 44, 420, 70}},
    {1161, &page::kSysPassWord, {330, 118, 420, 144}},
    {1166, &page::kNum, {626, 12, 690, 38}},
    {1167, &page::kName, {626, 44, 690, 70}},
    {1162, &page::kLanguage, {626, 118, 700, 144}},
    {1163, &page::kOldPw, {330, 192, 420, 218}},
    {1164, &page::kEnterNewPw, {330, 222, 420, 248}},
    {1165, &page::kConfirmPw, {330, 252, 420, 278}},
    {1168, &page::kLocalModeName, {34, 408, 304, 432}},
    {1157, &page::kNoiseGate, {34, 314, 130, 340}},
};
// The caption of button k, in kButtonRects order. The three kOk entries serve the login, the key
// password check and the system password change.
constexpr const TextTriple* kButtonTexts[CWinSystem::kButtons] = {
    &page::kOk,
    &page::kOk,
    &page::kChange,
    &page::kUse,
    &page::kSave,
    &page::kReset,
    &page::kOk,
    &page::kSaveModeLocal,
    &page::kDelInLocal,
    &page::kUpdateToEquip,
    &texts::main_window::kWifiSet,
    &page::kExternalDataImport,
};
constexpr PageRect kPresetListRect{694, 12, 880, 38};
constexpr PageRect kLanguageListRect{704, 118, 880, 144};
constexpr PageRect kLocalModesRect{34, 436, 304, 464};
constexpr PageRect kKeyPasswordRect{424, 12, 510, 38};
constexpr PageRect kNewKeyPasswordRect{424, 44, 510, 70};
constexpr PageRect kKeyLockOnRect{424, 76, 510, 100};
constexpr PageRect kKeyLockOffRect{514, 76, 600, 100};
constexpr PageRect kSystemPasswordRect{424, 118, 510, 144};
constexpr PageRect kUserRect{424, 150, 510, 174};
constexpr PageRect kAdminRect{514, 150, 600, 174};
constexpr PageRect kOldPasswordRect{424, 192, 600, 218};
constexpr PageRect kNewPasswordRect{424, 222, 600, 248};
constexpr PageRect kConfirmPasswordRect{424, 252, 600, 278};
constexpr PageRect kPresetNameRect{694, 44, 880, 70};
constexpr PageRect kNoiseGateRect{134, 314, 304, 340};

// The language list shows each language in its own writing, whatever the current language.
const char* const kLanguageNames[] = {"简体中文", "繁体中文", "English"};

// Applied to every widget MakeStandard creates. The :disabled rules give the controls that
// StartState locks their own text and border colours.
const QString kStandardStyle = QStringLiteral(
    "QLineEdit, QComboBox { color: #F0F0F0; background: #262B30; border: 1px solid #5A6470;"
    " border-radius: 2px; padding: 0 3px; }"
    "QLineEdit:disabled, QComboBox:disabled { color: #707880; border-color: #3A4048; }"
    "QRadioButton, QCheckBox { color: #F0F0F0; }"
    "QRadioButton:disabled, QCheckBox:disabled { color: #707880; }");

// The local mode field: an editable list that reads the folders again whenever it opens, so a
// mode saved by the link thread since is offered.
class LocalModeBox final : public QComboBox {
  public:
    using QComboBox::QComboBox;
    // Run just before the list opens. ArrangeStandard sets it to FillLocalModes; when it is empty
    // the list opens unchanged.
    std::function<void()> beforePopup;

  protected:
    // The refill runs before the base class builds the popup, so the popup already shows the
    // folders as they are now.
    void showPopup() override {
        if (beforePopup) beforePopup();
        QComboBox::showPopup();
    }
};

// The widget is a Qt child of parent and is deleted with it. show() is needed because a child
// added to a parent that is already visible stays hidden until shown.
template <typename Widget>
Widget* MakeStandard(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setStyleSheet(kStandardStyle);
    widget->show();
    return widget;
}

// Password echo mode hides the typed characters; the text itself stays readable through text().
QLineEdit* MakePasswordEdit(QWidget* parent, const char* name) {
    auto* edit = MakeStandard<QLineEdit>(parent, name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

}  // namespace

// links_ is declared before messages_, so links_.messages is already moved in when it is read
// here. Without a port the page owns a UiMessageBoxPort, so messages_ is never null after
// construction and Show can always dereference it.
CWinSystem::CWinSystem(PageOwner& owner, SystemPageLinks links, QWidget* parent)
    : PageWindow(owner, parent), links_(std::move(links)), messages_(links_.messages) {
    if (!messages_) {
        ownMessages_ = std::make_unique<UiMessageBoxPort>(this);
        messages_ = ownMessages_.get();
    }
    setObjectName(QStringLiteral("SystemPage"));
}

CWinSystem::~CWinSystem() = default;

// Null for an index outside 0 … kSliders-1 and before the first ArrangeSkinned has created the
// slider.
CEA_Kel2* CWinSystem::Slider(int i) const {
    return i >= 0 && i < kSliders ? sliders_[static_cast<size_t>(i)] : nullptr;
}

CGDI_Button* CWinSystem::SkinnedButton(int k) const {
    return k >= 0 && k < kButtons ? buttons_[static_cast<size_t>(k)] : nullptr;
}

// Both arrange steps run first because StartState uses every control. The started_ check limits
// StartState to the first layout, so later resizes keep the user's selections.
void CWinSystem::Arrange(const PageScale& scale) {
    ArrangeSkinned(scale);
    ArrangeStandard(scale);
    if (!started_) {
        started_ = true;
        StartState();
    }
}

void CWinSystem::ArrangeSkinned(const PageScale& scale) {
    // Converts a page rectangle to the current scale.
    const auto rect = [&](const PageRect& r) {
        return scale.Rect(r.left, r.top, r.right, r.bottom);
    };
    for (int i = 0; i < kSliders; ++i) {
        CreateOrMove(sliders_[i], kSliderId + i, rect(kSliderRects[i]), true, [&](CEA_Kel2& s) {
            s.setObjectName(QStringLiteral("slider%1").arg(i));
            s.SetSkin(Skin(), kSliderSkin, 0);
            s.SetFullHeightLayout(true);
            s.SetIndex(i);
            s.SetTextColor(kSliderTextColour);
            // The maximum is set before the start value, so the start value falls within the
            // slider's range.
            s.SetMax(SystemSlider(i).maximum);
            s.SetValue(SystemSlider(i).start);
        });
    }
    for (int k = 0; k < kButtons; ++k) {
        CreateOrMove(buttons_[k], kButtonId + k, rect(kButtonRects[k]), true, [&](CGDI_Button& b) {
            b.setObjectName(QStringLiteral("button%1").arg(k));
            b.SetSkin(Skin(), kButtonSkin);
            b.SetIndex(k);
        });
        // Runs on every layout, outside the setup lambda, because the font size follows scale.s:
        // at 0.8 the buttons get 9.6.
        buttons_[k]->SetStyle(kFontSize * scale.s, kFontFamily, kButtonColour, kButtonAlignment,
                              kButtonColour);
    }
    for (int j = 0; j < kLabelCount; ++j) {
        CreateOrMove(labels_[j], kLabels[j].id, rect(kLabels[j].rect), true, [&](Ckel_CStatic& l) {
            l.setObjectName(QStringLiteral("label%1").arg(kLabels[j].id));
            l.SetSkin(Skin(), kLabelFill, 0);
        });
        // Re-applies the label font at the new scale and keeps each label's current enabled state
        // and colour.
        SetLabelEnabled(j, labels_[j]->isEnabled());
    }
    // Shared setup for the preset list and the language list; only the ID, place and object name
    // differ.
    const auto list = [&](CKel_ComboBox*& box, int id, const PageRect& r, const char* name) {
        CreateOrMove(box, id, rect(r), true, [&](CKel_ComboBox& b) {
            b.setObjectName(QString::fromLatin1(name));
            b.SetSkin(Skin(), kListSkin, kListStyle);
            b.SetListFont(kFontFamily, kListFontHeight);
        });
    };
    list(presets_, kPresetListId, kPresetListRect, "presets");
    list(languages_, kLanguageListId, kLanguageListRect, "languages");
}

// A null keyPassword_ marks the first call. All standard widgets are created and connected
// together, and later calls only move and re-font them.
void CWinSystem::ArrangeStandard(const PageScale& scale) {
    if (!keyPassword_) {
        keyPassword_ = MakePasswordEdit(this, "keyPassword");
        newKeyPassword_ = MakePasswordEdit(this, "newKeyPassword");
        systemPassword_ = MakePasswordEdit(this, "systemPassword");
        oldPassword_ = MakePasswordEdit(this, "oldPassword");
        newPassword_ = MakePasswordEdit(this, "newPassword");
        confirmPassword_ = MakePasswordEdit(this, "confirmPassword");
        presetName_ = MakeStandard<QLineEdit>(this, "presetName");
        // Limits what can be typed as a preset name to kStoredNameLength characters.
        presetName_->setMaxLength(kStoredNameLength);
        keyLockOn_ = MakeStandard<QRadioButton>(this, "keyLockEnable");
        keyLockOff_ = MakeStandard<QRadioButton>(this, "keyLockDisable");
        user_ = MakeStandard<QRadioButton>(this, "user");
        adminChoice_ = MakeStandard<QRadioButton>(this, "admin");
        noiseGate_ = MakeStandard<QCheckBox>(this, "noiseGate");
        auto* modes = MakeStandard<LocalModeBox>(this, "localModes");
        // Editable so a new file name can be typed for saving. NoInsert stops Enter from adding
        // that text as an item, so the items stay the files found by FillLocalModes.
        modes->setEditable(true);
        modes->setInsertPolicy(QComboBox::NoInsert);
        modes->beforePopup = [this] { FillLocalModes(); };
        localModes_ = modes;
        // Two groups of radio buttons: the key lock and who stores modes.
        for (QRadioButton* radio : {keyLockOn_, keyLockOff_, user_, adminChoice_})
            radio->setAutoExclusive(false);
        connect(keyLockOn_, &QRadioButton::clicked, this, [this] {
            keyLockOn_->setChecked(true);
            keyLockOff_->setChecked(false);
            // The key lock is written straight to the table, not through StoreUserValue: 1 on, 0
            // off. UpdateFromSlot type 12 reads the value back the same way.
            links_.link.Table().SetParam(kKeyLockSlot, 1);
        });
        connect(keyLockOff_, &QRadioButton::clicked, this, [this] {
            keyLockOff_->setChecked(true);
            keyLockOn_->setChecked(false);
            links_.link.Table().SetParam(kKeyLockSlot, 0);
        });
        // The User/Admin pair only toggles the radios. MayStoreChosenPreset reads adminChoice_
        // when a preset or local mode is stored.
        connect(user_, &QRadioButton::clicked, this, [this] {
            user_->setChecked(true);
            adminChoice_->setChecked(false);
        });
        connect(adminChoice_, &QRadioButton::clicked, this, [this] {
            adminChoice_->setChecked(true);
            user_->setChecked(false);
        });
        // clicked delivers the new checked state. It is stored as 1 or 0 through StoreUserValue,
        // and UpdateFromSlot type 11 treats any nonzero value as checked.
        connect(noiseGate_, &QCheckBox::clicked, this,
                [this](bool on) { StoreUserValue(kNoiseGateSlot, on ? 1 : 0); });
    }
    // Each standard widget with its page rectangle; both are applied on every layout.
    const std::pair<QWidget*, PageRect> places[] = {
        {keyPassword_, kKeyPasswordRect},
        {newKeyPassword_, kNewKeyPasswordRect},
        {keyLockOn_, kKeyLockOnRect},
        {keyLockOff_, kKeyLockOffRect},
        {systemPassword_, kSystemPasswordRect},
        {user_, kUserRect},
        {adminChoice_, kAdminRect},
        {oldPassword_, kOldPasswordRect},
        {newPassword_, kNewPasswordRect},
        {confirmPassword_, kConfirmPasswordRect},
        {presetName_, kPresetNameRect},
        {localModes_, kLocalModesRect},
        {noiseGate_, kNoiseGateRect},
    };
    QFont font(kFontFamily);
    // Truncated to whole pixels and at least 1: 12 × 1.3 = 15.6 gives 15.
    font.setPixelSize(std::max(1, static_cast<int>(std::trunc(kFontSize * scale.s))));
    for (const auto& [widget, r] : places) {
        widget->setGeometry(ToQRect(scale.Rect(r.left, r.top, r.right, r.bottom)));
        widget->setFont(font);
    }
}

// The page as it opens: languages, presets and local modes listed; the password change, the
// User/Admin choice and the new key password locked until a login or a key password check.
void CWinSystem::StartState() {
    // The row index is the language index: SetLanguageIndex stores it, and LanguageIndex() selects
    // the matching row here.
    for (const char* name : kLanguageNames)
        languages_->addItem(QString::fromUtf8(name));
    languages_->SetCurSel(LanguageIndex());
    FillPresetList();
    // The list opens with the first preset selected.
    presets_->SetCurSel(0);
    FillLocalModes();
    // Selects the first local mode, or none (-1) when no file was found.
    localModes_->setCurrentIndex(localModes_->count() > 0 ? 0 : -1);
    // These stay disabled until OnAdminLogin unlocks the system password controls and the
    // User/Admin choice, and OnKeyPasswordCheck unlocks the new key password.
    for (QWidget* locked :
         {static_cast<QWidget*>(oldPassword_), static_cast<QWidget*>(newPassword_),
          static_cast<QWidget*>(confirmPassword_), static_cast<QWidget*>(user_),
          static_cast<QWidget*>(adminChoice_), static_cast<QWidget*>(newKeyPassword_)})
        locked->setEnabled(false);
    for (const int label : {kOldPwLabel, kNewSysPwLabel, kConfirmPwLabel, kNewKeyPwLabel})
        SetLabelEnabled(label, false);
    for (const int button : {kResetPasswords, kChangeSystemPassword, kKeyPasswordChange})
        buttons_[button]->SetEnabled(false);
    // User is checked while the choice is still locked, so MayStoreChosenPreset sees the User
    // choice until an administrator changes it.
    user_->setChecked(true);
    // Writes each slider's caption from the start value ArrangeSkinned gave it.
    for (int i = 0; i < kSliders; ++i)
        RefreshCaption(i);
    RefreshTexts();
}

// The font size is computed from the current Scale() on every call, so the same call serves both
// layout and locking. At s 1.25 the size is trunc(15) = 15, coloured by whether the label is
// enabled.
void CWinSystem::SetLabelEnabled(int label, bool enabled) {
    Ckel_CStatic* l = labels_[static_cast<size_t>(label)];
    l->setEnabled(enabled);
    l->SetFont(std::trunc(kFontSize * Scale().s), kFontFamily,
               enabled ? kLabelColour : kDisabledLabelColour, kLabelAlignment);
}

// UiText picks the current language's entry of each triple. Labels and skinned buttons come from
// the tables; the radio and check box captions are set one by one.
void CWinSystem::RefreshTexts() {
    for (int j = 0; j < kLabelCount; ++j)
        labels_[j]->SetText(UiText(*kLabels[j].text));
    for (int k = 0; k < kButtons; ++k)
        buttons_[k]->SetWindowText(UiText(*kButtonTexts[k]));
    keyLockOn_->setText(UiText(page::kEnable));
    keyLockOff_->setText(UiText(page::kDisable));
    noiseGate_->setText(UiText(page::kEnable));
    user_->setText(UiText(page::kUser));
    adminChoice_->setText(UiText(page::kAdmin));
}

// Slider types rebuild the caption from the slider's current value. kAllTexts rewrites every text,
// but only once started_ guarantees the controls exist. Other types, such as the 11, 12, 15 and 16
// that UpdateFromSlot passes on, change nothing.
void CWinSystem::RefreshCaption(int type) {
    if (type >= 0 && type < kSliders) {
        if (CEA_Kel2* slider = Slider(type))
            slider->SetLabelText(ToQString(SystemSliderCaption(type, slider->Value())));
        return;
    }
    if (type == kAllTexts && started_) RefreshTexts();
}

// Ignored until StartState has run, because before the first layout the controls are still null.
void CWinSystem::UpdateFromSlot(int type, int value) {
    if (!started_) return;
    const KeepFocus focus;  // a received value must not take the keyboard away
    if (type >= 0 && type < kSliders) {
        // The slot value is converted by SystemSliderFromSlot before it reaches the slider; the
        // caption follows in RefreshCaption below.
        sliders_[type]->SetValue(SystemSliderFromSlot(type, value));
    } else if (type == 11) {
        noiseGate_->setChecked(value != 0);
    } else if (type == 12) {
        keyLockOn_->setChecked(value == 1);
        keyLockOff_->setChecked(value != 1);
    } else if (type == 15) {
        // Mode numbers are 1-based and rows 0-based: mode 3 selects row 2. Values for which
        // IsPreset is false leave the selection unchanged.
        if (IsPreset(value)) presets_->SetCurSel(value - 1);
    } else if (type == 16) {
        FillPresetList();
    }
    RefreshCaption(type);
}

// The device's names where they have arrived, the defaults elsewhere; the selection stays and
// its name goes into the Name field.
void CWinSystem::FillPresetList() {
    // Kept because clear() drops the selection; it is restored after the rows are rebuilt.
    const int selected = presets_->GetCurSel();
    const FrameCodec& codec = links_.link.Codec();
    presets_->clear();
    for (int preset = 1; preset <= kPresetCount; ++preset) {
        const PresetName name = codec.PresetNameOf(preset);
        // Preset numbers 1 … kPresetCount. An empty received name shows the default entry for that
        // number; otherwise the entry is built from the name.
        presets_->addItem(ToQString(PresetNameText(name).empty() ? DefaultPresetEntry(preset)
                                                                 : PresetEntry(preset, name)));
    }
    presets_->SetCurSel(selected);
    // The Name field shows the chosen preset's stored name, which may be empty.
    presetName_->setText(
        QString::fromStdU16String(PresetNameText(codec.PresetNameOf(ChosenPreset()))));
}

void CWinSystem::FillLocalModes() {
    // clear() wipes the edit text, so the typed name is saved and restored. A name typed but not
    // yet saved survives every popup refill.
    const QString typed = localModes_->currentText();
    localModes_->clear();
    for (const std::string& name : ListLocalModes(links_.places))
        localModes_->addItem(ToQString(name));
    localModes_->setEditText(typed);
}

// The edit text: either a chosen file name or whatever was typed.
QString CWinSystem::LocalModeName() const {
    return localModes_->currentText();
}

// Only the skinned children are composed here; the Qt widgets from ArrangeStandard are not in
// these calls.
void CWinSystem::ComposeChildren(CMemDcClass& surface) {
    PaintChildren(labels_, surface);
    PaintChildren(sliders_, surface);
    PaintChildren(buttons_, surface);
    PaintChild(presets_, surface);
    PaintChild(languages_, surface);
}

}  // namespace velto
