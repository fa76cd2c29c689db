#pragma once
// CWinSystem: the System page (page 8).  The start and maximum volumes of music, microphone A,
// microphone B and effect, the noise gate, the key shift, the panel key password and its lock,
// the administrator login and the system password, the device presets (choose, recall, store
// with a name), the language, the local mode files, the external data import and the WiFi
// settings dialog.
//
// Unlike the other pages it writes its slots itself (SetParam) and asks the link for the longer
// operations with link requests; the main window only routes received slots to it.
//
// For the main window:
// - construct it with the link and the files it works with, then SetPageNumber(kSystemPage),
//   SetSkin and Place as for every page;
// - UpdateFromSlot(type, value) for the slots the address map routes to the System page;
// - RefreshCaption(type) for the types 0 … 18 after a change of language (18 re-texts every
//   label and button);
// - Slider(i) for the Max sliders 1, 3, 5, 7 that the master faders are clamped to.
// The page sends message 22624 (wParam its control ID, lParam the new language) after the
// language was chosen, and posts 22824 (wParam its control ID, lParam 0) after a Max slider
// changed.

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/core/text_triple.h"
#include "app/core/zb_file_data.h"
#include "app/edits/core/user_store.h"
#include "link/link_engine.h"
#include "link/net/wifi_request_table.h"
#include "pages/page_window.h"
#include "system/core/mode_file_requests.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace velto {

class CEA_Kel2;
class CGDI_Button;
class CKel_ComboBox;
class Ckel_CStatic;

// What the System page works with besides its owner.
struct SystemPageLinks {
    LinkEngine& link;                    // the table, the link state and the preset names
    ModeFileRequests& modeFiles;         // requests 1 and 11
    WifiRequestTable& wifi;              // for the WiFi settings dialog
    FilePlaces places = {};              // local mode files and the settings files
    MessageBoxPort* messages = nullptr;  // null: boxes owned by the page
    // Where the sliders and the noise gate store what the user changes (the main window's
    // undo history); null: straight into the table.  Passwords and the key lock always go
    // straight in, so that no undo unlocks what a password locked.
    UserStore* store = nullptr;
};

// Message 22624: the language was changed; 22824: a Max slider changed.
inline constexpr int kLanguageChanged = 22624;
inline constexpr int kMaxVolumeChanged = 22824;

class CWinSystem : public PageWindow {
    Q_OBJECT
  public:
    static constexpr int kSliders = 11;
    static constexpr int kButtons = 12;
    static constexpr int kSliderId = 0xBD0;   // slider i notifies with 0xBD0 + i
    static constexpr int kButtonId = 0x13A0;  // skinned button k with 0x13A0 + k
    static constexpr int kPresetListId = 1145;
    static constexpr int kLanguageListId = 1123;
    // RefreshCaption's type for every text of the page.
    static constexpr int kAllTexts = 18;

    // Skinned buttons.
    enum Button : int {
        kAdminLogin = 0,
        kKeyPasswordCheck = 1,
        kKeyPasswordChange = 2,
        kRecall = 3,
        kSavePreset = 4,
        kResetPasswords = 5,
        kChangeSystemPassword = 6,
        kSaveModeLocal = 7,
        kDeleteLocalMode = 8,
        kUploadMode = 9,
        kWifiSettings = 10,
        kImportData = 11,
    };

    CWinSystem(PageOwner& owner, SystemPageLinks links, QWidget* parent);
    ~CWinSystem() override;

    // A bound slot was received: types 0 … 10 the sliders, 11 the noise gate (906), 12 the key
    // lock (909), 14 slot 912, 15 the current mode (913), 16 a preset name arrived (914).
    void UpdateFromSlot(int type, int value);
    // Types 0 … 10 rewrite a slider's caption; kAllTexts every text of the page.
    void RefreshCaption(int type);

    // The controls (null before the first layout).
    CEA_Kel2* Slider(int i) const;
    CGDI_Button* SkinnedButton(int k) const;
    // The maximum level of master fader 0 … 3 (Music, MicA, MicB, Effect): its channel's Max
    // slider; nullopt for any other fader.
    std::optional<double> MaxLevel(int fader) const;
    bool IsAdmin() const { return admin_; }

  protected:
    void Arrange(const PageScale& scale) override;
    void ComposeChildren(CMemDcClass& surface) override;
    LResult OnMessage(int message, WParam wParam, LParam lParam) override;

  private:
    enum Label : int {
        kKeyPwLabel,
        kNewKeyPwLabel,
        kSysPwLabel,
        kNumLabel,
        kNameLabel,
        kLanguageLabel,
        kOldPwLabel,
        kNewSysPwLabel,
        kConfirmPwLabel,
        kLocalModeLabel,
        kNoiseGateLabel,
        kLabelCount,
    };

    // Layout and texts (cwin_system.cpp).
    void ArrangeSkinned(const PageScale& scale);
    void ArrangeStandard(const PageScale& scale);
    void StartState();
    void RefreshTexts();
    void SetLabelEnabled(int label, bool enabled);
    void FillPresetList();
    void FillLocalModes();
    QString LocalModeName() const;

    // What the user does (cwin_system_actions.cpp).
    void OnSliderChanged(int i);
    void StoreUserValue(int slot, int32_t value);
    void OnButton(int k);
    void OnKeyPasswordCheck();
    void OnKeyPasswordChange();
    void OnAdminLogin();
    void OnSystemPasswordChange();
    void OnResetPasswords();
    void OnPresetChosen();
    void OnRecall();
    void OnStorePreset();
    void OnLanguageChosen();
    void OnSaveModeLocal();
    void OnDeleteLocalMode();
    void OnUploadMode();
    void OnImportData();
    void OnWifiSettings();
    int ChosenPreset() const;
    bool MayStoreChosenPreset() const;
    bool LinkUp() const;
    int Show(const TextTriple& text, int buttons = 0);
    int Show(const std::string& text, const std::string& caption, int buttons);

    SystemPageLinks links_;
    std::unique_ptr<MessageBoxPort> ownMessages_;
    MessageBoxPort* messages_;
    bool admin_ = false;
    uint32_t lastStoredPassword_ = 0;  // taken at the last login or change attempt
    bool started_ = false;

    std::array<CEA_Kel2*, kSliders> sliders_{};
    std::array<CGDI_Button*, kButtons> buttons_{};
    std::array<Ckel_CStatic*, kLabelCount> labels_{};
    CKel_ComboBox* presets_ = nullptr;
    CKel_ComboBox* languages_ = nullptr;
    QComboBox* localModes_ = nullptr;
    QLineEdit* keyPassword_ = nullptr;
    QLineEdit* newKeyPassword_ = nullptr;
    QLineEdit* systemPassword_ = nullptr;
    QLineEdit* oldPassword_ = nullptr;
    QLineEdit* newPassword_ = nullptr;
    QLineEdit* confirmPassword_ = nullptr;
    QLineEdit* presetName_ = nullptr;
    QRadioButton* keyLockOn_ = nullptr;
    QRadioButton* keyLockOff_ = nullptr;
    QRadioButton* user_ = nullptr;
    QRadioButton* adminChoice_ = nullptr;
    QCheckBox* noiseGate_ = nullptr;
};

}  // namespace velto
