// The System page against the simulated processor through real input events: its start state,
// the sliders, the passwords, the language and the WiFi settings button.

#include <QCheckBox>

#include "app/core/text_vocabulary.h"
#include "app/core/zb_file_data.h"
#include "controls/ckel_cstatic.h"
#include "system/core/system_sliders.h"
#include "system/cwin_wifi.h"
#include "tests/system/system_page_fixture.h"

namespace velto::test {
namespace {

namespace page_texts = texts::system_page;

// Moves a slider with the arrow keys, as far as `steps` (negative: to the left).
void Step(CEA_Kel2* slider, int steps) {
    // Focus goes to the slider first so the arrow keys reach it. The loop presses one key per
    // step, |steps| times, and a negative count presses Left.
    slider->setFocus();
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(slider, steps > 0 ? Qt::Key_Right : Qt::Key_Left);
}

TEST_F(SystemPageTest, OpensLockedWithTheDefaultsListed) {
    // The page is built with false, as in the link-down test further on. What is checked is the
    // page's own start state, not values read from the processor.
    Build(false);
    // None of these six is usable at start. The password test ends by showing newKeyPassword and
    // the admin radio enabled.
    for (const char* locked :
         {"oldPassword", "newPassword", "confirmPassword", "user", "admin", "newKeyPassword"})
        EXPECT_FALSE(Child<QWidget>(locked)->isEnabled()) << locked;
    // The three buttons that act on an earlier check start with their flag cleared. The admin
    // login, which is such a check, starts enabled.
    for (const int button : {CWinSystem::kResetPasswords, CWinSystem::kChangeSystemPassword,
                             CWinSystem::kKeyPasswordChange})
        EXPECT_FALSE(page->SkinnedButton(button)->IsEnabledFlag()) << button;
    EXPECT_TRUE(page->SkinnedButton(CWinSystem::kAdminLogin)->IsEnabledFlag());
    // The user role is selected at start even though both role radios are disabled.
    EXPECT_TRUE(Child<QRadioButton>("user")->isChecked());
    EXPECT_TRUE(Edit("keyPassword")->isEnabled());
    // Every password edit masks its input, including the ones that are still disabled.
    for (const char* password : {"keyPassword", "newKeyPassword", "systemPassword", "oldPassword",
                                 "newPassword", "confirmPassword"})
        EXPECT_EQ(Edit(password)->echoMode(), QLineEdit::Password) << password;

    auto* presets = Child<CKel_ComboBox>("presets");
    // There are sixteen presets: eight user entries numbered 1 to 8, then system entries from 9.
    // ASSERT stops the test before the reads below index a shorter list.
    ASSERT_EQ(presets->count(), 16);
    EXPECT_EQ(presets->itemText(0), QStringLiteral("1-USER"));
    EXPECT_EQ(presets->itemText(7), QStringLiteral("8-USER"));
    EXPECT_EQ(presets->itemText(8), QStringLiteral("9-SYSTEM"));
    EXPECT_EQ(presets->GetCurSel(), 0);
    auto* languages = Child<CKel_ComboBox>("languages");
    // The list starts with Simplified Chinese while English is the selected entry.
    EXPECT_EQ(languages->itemText(0), QStringLiteral("简体中文"));
    EXPECT_EQ(languages->GetCurSel(), kEnglish);
    // A slider caption pads between its name and its value: "Music Max:" and three spaces, 27 more
    // spaces, then the value with its unit.
    EXPECT_EQ(page->Slider(1)->Text(), QStringLiteral("Music Max:   ") +
                                           QString(27, QLatin1Char(' ')) + QStringLiteral("100%"));
    // The noise-time caption carries no such padding.
    EXPECT_EQ(page->Slider(kNoiseTimeSlider)->Text(), QStringLiteral("Noise Time:  100ms"));
}

TEST_F(SystemPageTest, AMaxBelowItsStartPullsTheStartDownAndBothReachTheProcessor) {
    Build();
    // The processor's values arrived through the routed notices.
    EXPECT_EQ(page->Slider(0)->Value(), device.Value(901));
    // Both sides are set: slot 901 (slider 0, the start) to 0 and slot 900 (slider 1, the max) to
    // 100, so the steps below start from known ends.
    device.SetValue(901, 0);
    device.SetValue(900, 100);
    page->UpdateFromSlot(0, 0);
    page->UpdateFromSlot(1, 100);

    // Sixty right steps from 0 move the start to 60, and the link's table holds 60 at once, before
    // the device confirms.
    Step(page->Slider(0), 60);
    EXPECT_EQ(link->Table().Value(901), 60);
    // The list is cleared so that its first entry is the one caused by lowering the max.
    host->messages.clear();
    // From 100, sixty left steps bring the max to 40. That is below the start's 60, so the start
    // is pulled down to 40 too and its caption ends in " 40%".
    Step(page->Slider(1), -60);
    EXPECT_EQ(page->Slider(1)->Value(), 40);
    EXPECT_EQ(page->Slider(0)->Value(), 40);
    EXPECT_TRUE(page->Slider(0)->Text().endsWith(QStringLiteral(" 40%")));
    EXPECT_EQ(page->MaxLevel(0), 40);
    ASSERT_FALSE(host->messages.empty());
    // The max change reaches the host as kMaxVolumeChanged, posted rather than sent.
    EXPECT_EQ(host->messages.front().message, kMaxVolumeChanged);
    EXPECT_TRUE(host->messages.front().posted);
    // Both lowered values must also reach the simulated processor through the link, a round trip
    // that Eventually waits for.
    ASSERT_TRUE(Eventually([&] { return device.Value(900) == 40 && device.Value(901) == 40; }));

    // A Start can no longer pass its Max.
    Step(page->Slider(0), 10);
    // The start is clamped at the max, so ten more steps right leave it at 40.
    EXPECT_EQ(page->Slider(0)->Value(), 40);
}

TEST_F(SystemPageTest, KeyShiftNoiseTimeAndThresholdConvert) {
    Build();
    page->UpdateFromSlot(kKeyShiftSlider, 2);  // shift 0: six flats
    // Six steps right from six flats give shift 0, written as 8: the received 2 plus six steps.
    Step(page->Slider(kKeyShiftSlider), 6);
    EXPECT_EQ(page->Slider(kKeyShiftSlider)->Text(), QStringLiteral("Shift:   0 "));
    EXPECT_EQ(link->Table().Value(240), 8);
    page->UpdateFromSlot(kNoiseTimeSlider, 100);
    // From 100 ms, 24 steps right reach 2500 ms, so each step is 100 ms. The slot takes
    // milliseconds, not the slider position.
    Step(page->Slider(kNoiseTimeSlider), 24);
    EXPECT_EQ(page->Slider(kNoiseTimeSlider)->Text(), QStringLiteral("Noise Time:  2500ms"));
    EXPECT_EQ(link->Table().Value(916), 2500);
    Step(page->Slider(kNoiseTimeSlider), -40);  // the range starts at 1
    // Forty left steps from position 25 stop at position 1, which is written as 100 ms.
    EXPECT_EQ(link->Table().Value(916), 100);
    ASSERT_TRUE(Eventually([&] { return device.Value(240) == 8 && device.Value(916) == 100; }));

    // A received 2550 ms lands on position 25, the same position as 2500 ms.
    page->UpdateFromSlot(kNoiseTimeSlider, 2550);
    EXPECT_EQ(page->Slider(kNoiseTimeSlider)->Value(), 25);
    page->UpdateFromSlot(kThresholdSlider, 30);
    // A received threshold of 30 is shown as -70.
    EXPECT_EQ(page->Slider(kThresholdSlider)->Text(), QStringLiteral("Threshold:  -70"));
}

TEST_F(SystemPageTest, AReceivedValueLeavesTheKeyboardWithTheEditBeingTyped) {
    Build(false);
    // A name is half typed when a value arrives. The refresh must not move keyboard focus, so the
    // rest of the keys, sent to whatever has focus, still land in this edit.
    QLineEdit* name = Edit("presetName");
    name->setFocus();
    QTest::keyClicks(name, "Par");
    page->UpdateFromSlot(kThresholdSlider, 50);
    QTest::keyClicks(QApplication::focusWidget(), "ty");
    EXPECT_EQ(name->text(), QStringLiteral("Party"));
}

// One step of the password table: type into the edits, press a button, see the message.
struct PasswordStep {
    // This label goes to SCOPED_TRACE so that a failure names its step.
    const char* what;
    // These are edit object names with the text typed into each. Edits not listed keep whatever
    // earlier steps left in them.
    std::vector<std::pair<const char*, const char*>> typed;
    // A CWinSystem button index, passed to Press.
    int button;
    std::string message;  // empty: none
};

TEST_F(SystemPageTest, PasswordsAsTheProcessorKeepsThem) {
    Build();  // the device holds key password 1234 and system password 908765
    // The six-digit refusal text is shared by several steps.
    const std::string six = English(page_texts::kPasswordSixDigits);
    // Steps run in order and build on each other. Edits keep their text between steps, and the
    // admin login succeeds before the change steps, which retype only the edits that differ. "b"
    // is ASCII 0x62, whose low nibble 2 makes "1b34" match 1234. A refused new password shows the
    // length text after "New_T(", setting it apart from a refused old one.
    const PasswordStep steps[] = {
        {"key: three characters",
         {{"keyPassword", "123"}},
         CWinSystem::kKeyPasswordCheck,
         English(page_texts::kPasswordFourDigits)},
        {"key: wrong",
         {{"keyPassword", "1235"}},
         CWinSystem::kKeyPasswordCheck,
         English(page_texts::kWrongPassword)},
        {"key: a letter gives its low nibble",
         {{"keyPassword", "1b34"}},
         CWinSystem::kKeyPasswordCheck,
         ""},
        {"key change: too short",
         {{"newKeyPassword", "55"}},
         CWinSystem::kKeyPasswordChange,
         "New_T(" + English(page_texts::kPasswordFourDigits)},
        {"key change",
         {{"newKeyPassword", "4321"}},
         CWinSystem::kKeyPasswordChange,
         English(page_texts::kPasswordIsChanged)},
        {"login: five characters", {{"systemPassword", "90876"}}, CWinSystem::kAdminLogin, six},
        {"login: wrong",
         {{"systemPassword", "908766"}},
         CWinSystem::kAdminLogin,
         English(page_texts::kWrongPassword)},
        {"login", {{"systemPassword", "908765"}}, CWinSystem::kAdminLogin, ""},
        {"change: old too short",
         {{"oldPassword", "9087"}, {"newPassword", "123456"}, {"confirmPassword", "123456"}},
         CWinSystem::kChangeSystemPassword,
         six},
        {"change: old wrong",
         {{"oldPassword", "111111"}},
         CWinSystem::kChangeSystemPassword,
         English(page_texts::kWrongPassword)},
        {"change: new too short",
         {{"oldPassword", "908765"}, {"newPassword", "12345"}},
         CWinSystem::kChangeSystemPassword,
         "New_T(" + six},
        {"change: confirmation differs",
         {{"newPassword", "123456"}, {"confirmPassword", "123465"}},
         CWinSystem::kChangeSystemPassword,
         English(page_texts::kNewPasswordsDiffer)},
        {"change",
         {{"confirmPassword", "123456"}},
         CWinSystem::kChangeSystemPassword,
         English(page_texts::kPasswordIsChanged)},
    };
    for (const PasswordStep& step : steps) {
        SCOPED_TRACE(step.what);
        // Slot 908 holds the key password and slot 910 the last four digits of the system
        // password, both sampled before each step.
        const int32_t before908 = link->Table().Value(908);
        const int32_t before910 = link->Table().Value(910);
        // Only this step's messages are compared.
        messages.Clear();
        for (const auto& [edit, text] : step.typed)
            Type(Edit(edit), QString::fromLatin1(text));
        Press(step.button);
        // A step with an empty message must show nothing at all: a success that stays silent.
        EXPECT_EQ(Shown(), step.message.empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{step.message});
        // No slot changes on a refused check.
        if (step.message != English(page_texts::kPasswordIsChanged)) {
            // This also covers successful checks that show no message. Only a change writes the
            // passwords.
            EXPECT_EQ(link->Table().Value(908), before908);
            EXPECT_EQ(link->Table().Value(910), before910);
        }
    }
    EXPECT_TRUE(Edit("newKeyPassword")->isEnabled());
    // The successful login left the page in admin mode and emptied the typed system password.
    EXPECT_TRUE(page->IsAdmin());
    EXPECT_TRUE(Child<QRadioButton>("admin")->isEnabled());
    EXPECT_TRUE(Edit("systemPassword")->text().isEmpty());
    // Each digit is stored as one hex nibble, so 4321 becomes 0x4321. The six-digit 123456 is
    // split: 12 goes into slot 911 and 3456 into slot 910.
    EXPECT_EQ(link->Table().Value(908), 0x4321);
    EXPECT_EQ(link->Table().Value(911), 0x12);
    EXPECT_EQ(link->Table().Value(910), 0x3456);
    ASSERT_TRUE(Eventually([&] {
        return device.Value(908) == 0x4321 && device.Value(911) == 0x12 &&
               device.Value(910) == 0x3456;
    }));

    // Reset empties the three change edits.
    Press(CWinSystem::kResetPasswords);
    for (const char* edit : {"oldPassword", "newPassword", "confirmPassword"})
        EXPECT_TRUE(Edit(edit)->text().isEmpty()) << edit;
}

TEST_F(SystemPageTest, WithTheLinkDownEveryCheckSaysNoDevice) {
    // With the link down, the key check, the login and the local save are each refused with the
    // no-device text, and none of them takes effect.
    Build(false);
    Type(Edit("keyPassword"), "1234");
    Press(CWinSystem::kKeyPasswordCheck);
    Type(Edit("systemPassword"), "908765");
    Press(CWinSystem::kAdminLogin);
    Child<QComboBox>("localModes")->setEditText("Show");
    Press(CWinSystem::kSaveModeLocal);
    const std::string noDevice = English(page_texts::kNoDevice);
    EXPECT_EQ(Shown(), (std::vector<std::string>{noDevice, noDevice, noDevice}));
    EXPECT_FALSE(Edit("newKeyPassword")->isEnabled());
    EXPECT_FALSE(page->IsAdmin());
    // The refused save raises no save-to-file request on the link's state.
    EXPECT_FALSE(link->State().IsRaised(kRequestSaveToFile));
}

TEST_F(SystemPageTest, KeyLockAndNoiseGateWriteTheirSlots) {
    Build();
    // UpdateFromSlot takes the page's own index, not a table slot: index 12 drives the key-lock
    // radios, while a click on them writes slot 909.
    page->UpdateFromSlot(12, 0);
    page->UpdateFromSlot(11, 0);
    EXPECT_TRUE(Child<QRadioButton>("keyLockDisable")->isChecked());
    // The click lands at a fixed point near the left edge instead of QTest's default centre.
    QTest::mouseClick(Child<QRadioButton>("keyLockEnable"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(Child<QRadioButton>("keyLockEnable")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>("keyLockDisable")->isChecked());
    EXPECT_EQ(link->Table().Value(909), 1);
    QTest::mouseClick(Child<QCheckBox>("noiseGate"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(link->Table().Value(906), 1);
    ASSERT_TRUE(Eventually([&] { return device.Value(909) == 1 && device.Value(906) == 1; }));
    // A value from the processor overrides the local click and reselects Disable.
    page->UpdateFromSlot(12, 0);
    EXPECT_TRUE(Child<QRadioButton>("keyLockDisable")->isChecked());
}

TEST_F(SystemPageTest, ChoosingALanguageSendsItToTheMainWindowAndStoresIt) {
    Build(false);
    // The language is set directly and every text refreshed, so the label starts out in Chinese
    // and the English seen later comes from the choice.
    SetLanguageIndex(kSimplifiedChinese);
    page->RefreshCaption(CWinSystem::kAllTexts);
    EXPECT_EQ(page->findChild<Ckel_CStatic*>(QStringLiteral("label1159"))->Text(),
              QStringLiteral("键盘密码:"));
    host->messages.clear();
    // Choose picks the entry as a user would. The page stores the index and tells the main window
    // exactly once, with the index in lParam, sending rather than posting, unlike the max-volume
    // notice.
    Choose(Child<CKel_ComboBox>("languages"), kEnglish);
    EXPECT_EQ(LanguageIndex(), kEnglish);
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].message, kLanguageChanged);
    EXPECT_EQ(host->messages[0].lParam, kEnglish);
    EXPECT_FALSE(host->messages[0].posted);
    // The next start reads it.
    EXPECT_EQ(CZB_FileData(places.Places()).ReadSettingInt("Language", "Language"), kEnglish);
    // The main window's re-texting, by type.
    for (int type = 0; type <= CWinSystem::kAllTexts; ++type)
        page->RefreshCaption(type);
    EXPECT_EQ(page->findChild<Ckel_CStatic*>(QStringLiteral("label1159"))->Text(),
              QStringLiteral("Key PW:"));
    // Skinned buttons take their captions from the same refresh.
    EXPECT_EQ(page->SkinnedButton(CWinSystem::kSaveModeLocal)->WindowText(),
              QStringLiteral("Save Mode Local"));
    EXPECT_TRUE(page->Slider(0)->Text().startsWith(QStringLiteral("Music Start:")));
}

TEST_F(SystemPageTest, WifiSetOpensTheWifiSettingsModally) {
    Build(false);
    bool opened = false;
    // The callback runs once the dialog is open. Rejecting it ends the modal run, so Press
    // returns.
    WhenOpen<CWin_Wifi>([&](CWin_Wifi& dialog) {
        opened = true;
        dialog.reject();
    });
    Press(CWinSystem::kWifiSettings);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(wifi.requests.Pending(kWifiGetHotSsid));  // it asked the module
}

}  // namespace
}  // namespace velto::test
