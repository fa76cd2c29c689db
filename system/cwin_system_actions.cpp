// What the user does on the System page: the sliders, the passwords, the presets, the
// language, the local mode files, the import and the WiFi settings.

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>

#include "app/core/language.h"
#include "app/core/text_vocabulary.h"
#include "controls/cea_kel2.h"
#include "controls/cgdi_button.h"
#include "controls/ckel_combobox.h"
#include "controls/ckel_cstatic.h"
#include "link/link_ports.h"
#include "system/core/local_mode_actions.h"
#include "system/core/local_mode_list.h"
#include "system/core/preset_choice.h"
#include "system/core/system_page_texts.h"
#include "system/core/system_passwords.h"
#include "system/core/system_sliders.h"
#include "system/cwin_system.h"
#include "system/cwin_wifi.h"
#include "system/keep_focus.h"
#include "system/ui_text.h"

namespace velto {
namespace {

namespace page = texts::system_page;

// The settings group and key under which OnLanguageChosen stores the language index.
constexpr std::string_view kLanguageSettingsGroup = "Language";
constexpr std::string_view kLanguageKey = "Language";

// The edit's text as UTF-16, the form the password and preset name checks take.
std::u16string Typed(const QLineEdit* edit) {
    return edit->text().toStdU16String();
}

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// "New_T(" before a message: the text tables hold the prefix on its own.
std::string WithNewPrefix(const TextTriple& text) {
    // The prefix and the message are joined with nothing in between.
    return std::string(CurrentText(page::kNewNamePrefix)) + std::string(CurrentText(text));
}

}  // namespace

// Slider messages carry the slider index in wParam, and button messages carry the button index in
// lParam. For example, message kButtonId + 4 with lParam 4 stores a preset. Each handled message
// returns 1; every other message goes to PageWindow.
LResult CWinSystem::OnMessage(int message, WParam wParam, LParam lParam) {
    if (message >= kSliderId && message < kSliderId + kSliders) {
        OnSliderChanged(static_cast<int>(wParam));
        return 1;
    }
    if (message >= kButtonId && message < kButtonId + kButtons) {
        OnButton(static_cast<int>(lParam));
        return 1;
    }
    if (message == kPresetListId) {
        OnPresetChosen();
        return 1;
    }
    if (message == kLanguageListId) {
        OnLanguageChosen();
        return 1;
    }
    return PageWindow::OnMessage(message, wParam, lParam);
}

// Fader f uses the odd slider 2f + 1, so fader 2 reads slider 5. Faders whose slider would reach
// kThresholdSlider get nullopt. Before the first layout, the slider's configured start value is
// returned.
std::optional<double> CWinSystem::MaxLevel(int fader) const {
    if (fader < 0 || fader * 2 + 1 >= kThresholdSlider) return std::nullopt;
    const CEA_Kel2* slider = Slider(fader * 2 + 1);
    if (!slider) return SystemSlider(fader * 2 + 1).start;
    return slider->Value();
}

// With a UserStore the value goes through it; otherwise it is written straight into the link's
// table.
void CWinSystem::StoreUserValue(int slot, int32_t value) {
    if (links_.store)
        links_.store->Store(slot, value);
    else
        links_.link.Table().SetParam(slot, value);
}

void CWinSystem::OnSliderChanged(int i) {
    CEA_Kel2* slider = Slider(i);
    if (!slider) return;
    // Only sliders below kThresholdSlider have a partner, whose value ChangeSystemSlider uses; the
    // others pass 0.
    const double paired = i < kThresholdSlider ? sliders_[PairedSlider(i)]->Value() : 0;
    const SystemSliderChange change = ChangeSystemSlider(i, slider->Value(), paired);
    // The owner is told a maximum moved before the slot writes below are made.
    if (change.maximumChanged) Owner().PostPageMessage(kMaxVolumeChanged, ControlId(), 0);
    {
        // KeepFocus covers only the programmatic SetValue calls in this block.
        const KeepFocus focus;
        // Set only when ChangeSystemSlider corrected the value the user chose.
        if (change.value != slider->Value()) slider->SetValue(change.value);
        if (change.loweredStart) {
            const int start = PairedSlider(i);
            // A lowered start value goes to the paired slider, and that slider's caption is
            // rewritten too.
            sliders_[start]->SetValue(*change.loweredStart);
            RefreshCaption(start);
        }
    }
    for (const SlotWrite& write : change.writes) {
        StoreUserValue(write.slot, write.value);
        // The start and maximum volumes are also the master faders' markers and the key shift
        // is also the Music page's: the main window shows the new value there, as it shows a
        // received one, so that those controls do not write their old value back.
        Owner().PostPageMessage(kLinkMessage, kNoticeSlotReceived, write.slot);
    }
    RefreshCaption(i);
}

// k is the button index from OnMessage; indexes outside Button are ignored.
void CWinSystem::OnButton(int k) {
    switch (k) {
        case kAdminLogin:
            return OnAdminLogin();
        case kKeyPasswordCheck:
            return OnKeyPasswordCheck();
        case kKeyPasswordChange:
            return OnKeyPasswordChange();
        case kRecall:
            return OnRecall();
        case kSavePreset:
            return OnStorePreset();
        case kResetPasswords:
            return OnResetPasswords();
        case kChangeSystemPassword:
            return OnSystemPasswordChange();
        case kSaveModeLocal:
            return OnSaveModeLocal();
        case kDeleteLocalMode:
            return OnDeleteLocalMode();
        case kUploadMode:
            return OnUploadMode();
        case kWifiSettings:
            return OnWifiSettings();
        case kImportData:
            return OnImportData();
        default:
            return;
    }
}

// ---- Passwords ----

void CWinSystem::OnKeyPasswordCheck() {
    const ParamTable& table = links_.link.Table();
    // The typed password is checked against the key password slot only when the link is up; the
    // verdict decides the message.
    switch (CheckKeyPassword(Typed(keyPassword_), LinkUp(), table.Value(kKeyPasswordSlot))) {
        case PasswordVerdict::NoDevice:
            Show(page::kNoDevice);
            return;
        case PasswordVerdict::WrongLength:
            Show(page::kPasswordFourDigits);
            return;
        case PasswordVerdict::Wrong:
            Show(page::kWrongPassword);
            return;
        case PasswordVerdict::Accepted:
            // Only an accepted check unlocks the new key password edit, its label and the change
            // button.
            newKeyPassword_->setEnabled(true);
            SetLabelEnabled(kNewKeyPwLabel, true);
            buttons_[kKeyPasswordChange]->SetEnabled(true);
            return;
    }
}

void CWinSystem::OnKeyPasswordChange() {
    const std::u16string typed = Typed(newKeyPassword_);
    // A new key password must be exactly kKeyPasswordLength characters, or nothing is written.
    if (typed.size() != kKeyPasswordLength) {
        Show(WithNewPrefix(page::kPasswordFourDigits), {}, kButtonsOk);
        return;
    }
    // The digits are packed by PasswordNibbles and written straight to the table, bypassing
    // StoreUserValue.
    links_.link.Table().SetParam(kKeyPasswordSlot, static_cast<int32_t>(PasswordNibbles(typed)));
    Show(page::kPasswordIsChanged);
}

void CWinSystem::OnAdminLogin() {
    const ParamTable& table = links_.link.Table();
    // The stored password is rebuilt from its high and low slots on every attempt, so a password
    // that arrived since is used.
    lastStoredPassword_ = StoredSystemPassword(table.Value(kSystemPasswordHighSlot),
                                               table.Value(kSystemPasswordLowSlot));
    const PasswordVerdict verdict =
        CheckAdminLogin(Typed(systemPassword_), LinkUp(), lastStoredPassword_);
    if (verdict == PasswordVerdict::NoDevice) {
        Show(page::kNoDevice);
        return;
    }
    // Cleared after every verdict except NoDevice, so a rejected or accepted password does not
    // stay in the edit.
    systemPassword_->clear();
    if (verdict == PasswordVerdict::WrongLength) {
        Show(page::kPasswordSixDigits);
        return;
    }
    if (verdict == PasswordVerdict::Wrong) {
        Show(page::kWrongPassword);
        return;
    }
    // admin_ becomes true, which IsAdmin reports. Then the system password change controls and the
    // User/Admin choice are unlocked.
    admin_ = true;
    for (QWidget* unlocked :
         {static_cast<QWidget*>(oldPassword_), static_cast<QWidget*>(newPassword_),
          static_cast<QWidget*>(confirmPassword_), static_cast<QWidget*>(user_),
          static_cast<QWidget*>(adminChoice_)})
        unlocked->setEnabled(true);
    for (const int button : {kResetPasswords, kChangeSystemPassword})
        buttons_[button]->SetEnabled(true);
    for (const int label : {kOldPwLabel, kNewSysPwLabel, kConfirmPwLabel})
        SetLabelEnabled(label, true);
    RefreshTexts();
}

// The same stored value as the login is read again, so a change is checked against the current
// device password.
void CWinSystem::OnSystemPasswordChange() {
    ParamTable& table = links_.link.Table();
    lastStoredPassword_ = StoredSystemPassword(table.Value(kSystemPasswordHighSlot),
                                               table.Value(kSystemPasswordLowSlot));
    const std::u16string fresh = Typed(newPassword_);
    switch (CheckSystemPasswordChange(Typed(oldPassword_), fresh, Typed(confirmPassword_),
                                      lastStoredPassword_)) {
        case PasswordChange::OldWrongLength:
            Show(page::kPasswordSixDigits);
            return;
        case PasswordChange::OldWrong:
            Show(page::kWrongPassword);
            return;
        case PasswordChange::NewWrongLength:
            Show(WithNewPrefix(page::kPasswordSixDigits), {}, kButtonsOk);
            return;
        case PasswordChange::Mismatch:
            Show(page::kNewPasswordsDiffer);
            return;
        case PasswordChange::Changed: {
            // The new password is split into two values and written straight to both slots.
            const SystemPasswordSlots stored = SystemPasswordSlotValues(fresh);
            table.SetParam(kSystemPasswordHighSlot, stored.high);
            table.SetParam(kSystemPasswordLowSlot, stored.low);
            Show(page::kPasswordIsChanged);
            return;
        }
    }
}

// Only empties the three edits; nothing is written to the table.
void CWinSystem::OnResetPasswords() {
    for (QLineEdit* edit : {oldPassword_, newPassword_, confirmPassword_})
        edit->clear();
}

// ---- Presets ----

int CWinSystem::ChosenPreset() const {
    // The preset number is 1-based: row 0 is preset 1. Before the list exists, preset 1 is
    // returned.
    return presets_ ? presets_->GetCurSel() + 1 : 1;
}

bool CWinSystem::MayStoreChosenPreset() const {
    // Decided by MayStorePreset from the current mode slot, the chosen preset and whether Admin is
    // checked.
    return MayStorePreset(links_.link.Table().Value(kCurrentModeSlot), ChosenPreset(),
                          adminChoice_->isChecked());
}

void CWinSystem::OnPresetChosen() {
    // Only asks the link for the chosen preset's name. The list itself is refilled when
    // UpdateFromSlot receives type 16.
    links_.link.State().RaisePresetNameRequest(ChosenPreset());
}

void CWinSystem::OnRecall() {
    links_.link.State().RaiseRecall(ChosenPreset());
}

void CWinSystem::OnStorePreset() {
    // Permission is checked before the name, and a name that PresetNameToStore rejects (nullopt)
    // is not sent.
    if (!MayStoreChosenPreset()) {
        Show(page::kNoPermission);
        return;
    }
    const std::optional<PresetName> name = PresetNameToStore(Typed(presetName_));
    if (!name) {
        Show(page::kNameNotSupported);
        return;
    }
    links_.link.State().RaiseSavePreset(ChosenPreset(), *name);
}

// ---- Language ----

void CWinSystem::OnLanguageChosen() {
    // The row is the language index. It is set for the program first, then sent to the owner, then
    // written to the settings file.
    const int language = languages_->GetCurSel();
    SetLanguageIndex(language);
    Owner().SendPageMessage(kLanguageChanged, ControlId(), language);
    CZB_FileData(links_.places).WriteSettingInt(kLanguageSettingsGroup, kLanguageKey, language);
}

// ---- Local modes, upload and import ----

void CWinSystem::OnSaveModeLocal() {
    // PlanLocalSave checks permission, then the link, then the name, and gives the file name to
    // use.
    const LocalSavePlan plan =
        PlanLocalSave(MayStoreChosenPreset(), LinkUp(), Utf8(LocalModeName()), links_.places);
    switch (plan.step) {
        case LocalSaveStep::NoPermission:
            Show(page::kNoPermission);
            return;
        case LocalSaveStep::NoDevice:
            Show(page::kNoDevice);
            return;
        case LocalSaveStep::NoName:
            Show(page::kNoFiles);
            return;
        case LocalSaveStep::AskOverwrite:
        case LocalSaveStep::Save:
            break;
    }
    // The list is refilled and shows the planned name, even if the user then cancels the
    // overwrite.
    FillLocalModes();
    localModes_->setEditText(ToQString(plan.name));
    if (plan.step == LocalSaveStep::AskOverwrite &&
        Show(plan.name + std::string(CurrentText(page::kFileExistsOverwrite)),
             std::string(CurrentText(page::kWarning)), kButtonsOkCancel) != kResultOk)
        return;
    // Saving is requested from the link; the request is sent only on Save or on an accepted
    // overwrite.
    links_.modeFiles.RequestSaveToFile(links_.link.State(), plan.name);
}

void CWinSystem::OnDeleteLocalMode() {
    // On failure the list is left unchanged; after a deletion it is refilled so the file
    // disappears.
    if (!DeleteLocalMode(Utf8(LocalModeName()), links_.places)) {
        Show(page::kDeleteFailedNoFiles);
        return;
    }
    FillLocalModes();
}

void CWinSystem::OnUploadMode() {
    // A false return from RequestUpload is reported as no files.
    if (!links_.modeFiles.RequestUpload(links_.link.State(), Utf8(LocalModeName())))
        Show(page::kNoFiles);
}

void CWinSystem::OnImportData() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("importFile"));
    // A Qt dialog with only existing files selectable, starting in places.current when that is
    // set.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("PCE"));
    dialog.setNameFilter(UiText(texts::system_files::kImportFilter));
    if (links_.places.current.empty() == false)
        dialog.setDirectory(QString::fromStdString(links_.places.current.string()));
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    // An empty selection gives an empty path, which RequestImport answers with false, shown as no
    // files.
    const std::string path = chosen.isEmpty() ? std::string() : Utf8(chosen.front());
    if (!links_.modeFiles.RequestImport(links_.link.State(), path)) Show(page::kNoFiles);
}

void CWinSystem::OnWifiSettings() {
    // Modal; it receives links_.messages as passed in, not the page's own port.
    CWin_Wifi dialog(links_.wifi, this, links_.places, links_.messages);
    dialog.exec();
}

// ---- Message boxes ----

bool CWinSystem::LinkUp() const {
    // Acquire load of the link thread's linkUp flag.
    return links_.link.State().linkUp.load(std::memory_order_acquire);
}

// The message is in the current language, with no caption.
int CWinSystem::Show(const TextTriple& text, int buttons) {
    return Show(std::string(CurrentText(text)), {}, buttons);
}

// Returns the box's result, which OnSaveModeLocal compares with kResultOk.
int CWinSystem::Show(const std::string& text, const std::string& caption, int buttons) {
    return messages_->Show(text, caption, buttons, CurrentMessageBoxLanguageId());
}

}  // namespace velto
