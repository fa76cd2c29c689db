// The System page's presets and mode files against the simulated processor: choosing, recalling
// and storing presets, local mode files in a temporary folder, the upload and the import.

#include <QFileDialog>
#include <filesystem>

#include "app/core/text_vocabulary.h"
#include "app/core/zb_file_data.h"
#include "system/core/local_mode_list.h"
#include "tests/system/system_page_fixture.h"

namespace velto::test {
namespace {

namespace page_texts = texts::system_page;

using SystemPresetTest = SystemPageTest;

// Combo index 2 is preset 3, and the device's custom name must already be in the list from Build's
// first read.
TEST_F(SystemPresetTest, ChoosingAPresetShowsItsNameAndUseRecallsIt) {
    device.SetPresetName(3, "Karaoke Night");
    Build();
    auto* presets = Child<CKel_ComboBox>("presets");
    EXPECT_EQ(presets->itemText(2), QStringLiteral("3-Karaoke Night"));  // the names arrived
    Choose(presets, 2);
    ASSERT_TRUE(Eventually([&] { return Edit("presetName")->text() == "Karaoke Night"; }));

    const sim::Preset preset = device.GetPreset(3);
    // Recall must switch the current mode on the device and in the link's table, and sampled slots
    // from several pages must then read back the preset's values.
    Press(CWinSystem::kRecall);
    ASSERT_TRUE(Eventually(
        [&] { return device.CurrentMode() == 3 && link->Table().Value(kCurrentModeSlot) == 3; }));
    // The pages' slots come back with the preset's values.
    ASSERT_TRUE(Eventually([&] {
        for (const int slot : {26, 250, 343, 600, 905})
            if (link->Table().Value(slot) != preset.values[slot]) return false;
        return true;
    }));
    EXPECT_TRUE(Eventually([&] { return presets->GetCurSel() == 2; }));
}

TEST_F(SystemPresetTest, StoringNeedsTheRightAndANameOfPlainCharacters) {
    Build();  // a user preset is current
    auto* presets = Child<CKel_ComboBox>("presets");
    // Index 11 is preset 12, a system preset, and the fixture set current mode 1 without an admin
    // login, so storing is refused with the no-permission box.
    Choose(presets, 11);
    Type(Edit("presetName"), "Party");
    device.ClearReceived();
    Press(CWinSystem::kSavePreset);
    EXPECT_EQ(Shown(), std::vector<std::string>{English(page_texts::kNoPermission)});

    // Preset 2 is a user preset, so the right is there, and the refusal now comes from the '{' in
    // the name.
    Choose(presets, 1);
    ASSERT_TRUE(Eventually([&] { return Edit("presetName")->text() == "Room 2"; }));
    messages.Clear();
    Type(Edit("presetName"), "Bad{Name");
    Press(CWinSystem::kSavePreset);
    EXPECT_EQ(Shown(), std::vector<std::string>{English(page_texts::kNameNotSupported)});
    // No save request is raised, and after 300 ms the device has received nothing with 16, so
    // nothing went out late either, and the preset keeps its old name.
    EXPECT_FALSE(link->State().IsRaised(kRequestSavePreset));
    QTest::qWait(300);
    EXPECT_TRUE(device.ReceivedWith(16).empty());
    EXPECT_EQ(device.GetPreset(2).name, "Room 2");
}

TEST_F(SystemPresetTest, AStoredPresetKeepsItsNumberAndNameWhenALateNameReplyArrives) {
    Build();
    auto* presets = Child<CKel_ComboBox>("presets");
    // The 300 ms latency lets the name reply for preset 5 arrive after the user has moved to
    // preset 2 and pressed store.
    wire.SetOptions({.latencyMs = 300});
    Choose(presets, 4);  // asks for preset 5's name; the reply comes late
    ASSERT_TRUE(Eventually([&] { return !device.ReceivedWith(4).empty(); }));
    Choose(presets, 1);
    Type(Edit("presetName"), "Party Room");
    Press(CWinSystem::kSavePreset);
    EXPECT_TRUE(Shown().empty());
    // The store must go to preset 2 with the typed name, and the late reply must neither send it
    // to preset 5 nor rename preset 5.
    ASSERT_TRUE(Eventually([&] { return linkMessages.Count("Save successfully!") == 1; }));
    EXPECT_EQ(device.GetPreset(2).name, "Party Room");
    EXPECT_EQ(device.GetPreset(5).name, "Room 5");
    EXPECT_TRUE(Eventually([&] { return presets->itemText(1) == "2-Party Room"; }));
}

TEST_F(SystemPresetTest, TheAdministratorStoresASystemPreset) {
    Build();
    // 908765 matches the values the fixture put in slots 911 and 910, 0x90 and 0x8765; the admin
    // radio button is then clicked near its indicator.
    Type(Edit("systemPassword"), "908765");
    Press(CWinSystem::kAdminLogin);
    QTest::mouseClick(Child<QRadioButton>("admin"), Qt::LeftButton, {}, QPoint(6, 8));
    Choose(Child<CKel_ComboBox>("presets"), 11);
    ASSERT_TRUE(Eventually([&] { return Edit("presetName")->text() == "Room 12"; }));
    Type(Edit("presetName"), "Night Club");
    Press(CWinSystem::kSavePreset);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Eventually([&] { return device.GetPreset(12).name == "Night Club"; }));
}

class SystemModeFileTest : public SystemPageTest {
  protected:
    QComboBox* Modes() { return Child<QComboBox>("localModes"); }
    // The mode list is an editable combo box, and its text is cleared before typing so the new
    // name replaces the old one.
    void Name(const QString& name) {
        Modes()->lineEdit()->selectAll();
        QTest::keyClick(Modes()->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(Modes()->lineEdit(), name);
    }
    std::filesystem::path Current(const char* name) const { return places.Current() / name; }
    // Counts the link messages that carry the full path of Show.qvd in the current folder, which
    // rises by one with each finished save.
    int Saved() const { return linkMessages.Count(Current("Show.qvd").string()); }
    // Values unlike the device's in every slot; slot 0 is the identity.
    std::vector<int32_t> OtherValues() const {
        std::vector<int32_t> values(kSlotCount);
        for (int slot = 0; slot < kSlotCount; ++slot)
            values[slot] = (device.Value(slot) + 1000 + slot) & 0xFFFF;
        values[0] = kIdentityCode;
        return values;
    }
};

TEST_F(SystemModeFileTest, SaveAsksBeforeOverwritingAndDeleteRemovesTheFile) {
    Build();
    Name("Show");
    Press(CWinSystem::kSaveModeLocal);
    EXPECT_TRUE(Shown().empty());
    ASSERT_TRUE(Eventually([&] { return Saved() == 1; }));
    EXPECT_EQ(Modes()->currentText(), QStringLiteral("Show.qvd"));
    CZB_FileData file(places.Places());
    ASSERT_EQ(file.LoadValues("Show.qvd"), kFileOk);
    const auto values = device.Values();
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (slot != kPresetControlSlot && slot != kKeepAliveSlot) {
            ASSERT_EQ(file.Values()[slot], static_cast<uint16_t>(values[slot])) << slot;
        }

    const std::string before = TempPlaces::Read(Current("Show.qvd"));
    // A Cancel answer to the overwrite question must raise no save request and leave the file byte
    // for byte unchanged, checked again after 500 ms.
    messages.Answer(kResultCancel);
    Press(CWinSystem::kSaveModeLocal);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Show.qvd" + English(page_texts::kFileExistsOverwrite));
    EXPECT_EQ(messages.Shown()[0].caption, English(page_texts::kWarning));
    EXPECT_EQ(messages.Shown()[0].buttons, kButtonsOkCancel);
    EXPECT_FALSE(link->State().IsRaised(kRequestSaveToFile));
    QTest::qWait(500);
    EXPECT_EQ(TempPlaces::Read(Current("Show.qvd")), before);

    messages.Answer(kResultOk);
    Press(CWinSystem::kSaveModeLocal);
    ASSERT_TRUE(Eventually([&] { return Saved() == 2; }));
    EXPECT_NE(TempPlaces::Read(Current("Show.qvd")), before);  // written again

    Press(CWinSystem::kDeleteLocalMode);
    EXPECT_FALSE(std::filesystem::exists(Current("Show.qvd")));
    EXPECT_EQ(Modes()->findText(QStringLiteral("Show.qvd")), -1);
    // With the name cleared, delete, upload and save each stop at their own no-file box, in that
    // order.
    Name("");
    messages.Clear();
    Press(CWinSystem::kDeleteLocalMode);
    Press(CWinSystem::kUploadMode);
    Press(CWinSystem::kSaveModeLocal);
    EXPECT_EQ(Shown(), (std::vector<std::string>{English(page_texts::kDeleteFailedNoFiles),
                                                 English(page_texts::kNoFiles),
                                                 English(page_texts::kNoFiles)}));
}

TEST_F(SystemModeFileTest, TheListOffersModesFromBothFoldersWhenItOpens) {
    places.MakeFallback();
    TempPlaces::Write(Current("Alpha.qvd"), "x");
    // The page is built without starting the link, and only Alpha.qvd exists when it opens, so the
    // list holds one entry.
    Build(false);
    EXPECT_EQ(Modes()->count(), 1);
    EXPECT_EQ(Modes()->currentText(), QStringLiteral("Alpha.qvd"));
    TempPlaces::Write(places.FallbackDir() / "Beta.QVD", "x");
    // Opening the drop-down scans again and finds Beta.QVD in the fallback folder despite its
    // upper-case extension.
    Modes()->showPopup();
    EXPECT_EQ(Modes()->count(), 2);
    EXPECT_EQ(Modes()->itemText(1), QStringLiteral("Beta.QVD"));
    Modes()->hidePopup();
}

TEST_F(SystemModeFileTest, UploadWritesThePagesSlotsAndNothingElse) {
    Build();
    const std::vector<int32_t> file = OtherValues();
    ASSERT_EQ(CZB_FileData(places.Places()).SaveValues("Other.qvd", file), kFileOk);
    const auto before = device.Values();
    const int refreshed = notifier.recorder.Count(kNoticeRefreshed);
    Name("Other");
    Press(CWinSystem::kUploadMode);
    // The refreshed notice marks the end of the upload. After it, slots 0 to 725 must hold the
    // file's values, and every later slot except keep-alive its old one.
    ASSERT_TRUE(Eventually([&] { return notifier.recorder.Count(kNoticeRefreshed) > refreshed; }));
    const auto after = device.Values();
    for (int slot = 0; slot <= 725; ++slot)
        ASSERT_EQ(after[slot], file[slot]) << slot;
    for (int slot = 726; slot < kSlotCount; ++slot)
        if (slot != kKeepAliveSlot) {
            ASSERT_EQ(after[slot], before[slot]) << slot;
        }
}

TEST_F(SystemModeFileTest, ImportWritesItsBlockFromTheChosenFileThenStoresIt) {
    Build();
    const std::vector<int32_t> file = OtherValues();
    ASSERT_EQ(CZB_FileData(places.Places()).SaveValues("Data.PCE", file), kFileOk);
    const auto before = device.Values();
    device.ClearReceived();
    QStringList filters;
    // The file dialog is modal and blocks the press, so the action is queued with WhenOpen before
    // the button that opens it.
    WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        // The dialog opens in the current directory; the name is typed.
        QLineEdit* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QTest::keyClicks(name, QStringLiteral("Data.PCE"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    Press(CWinSystem::kImportData);
    EXPECT_EQ(filters, QStringList{QStringLiteral("The default file(*.PCE)")});
    ASSERT_TRUE(Eventually([&] { return device.StoreDataCount() == 1; }));
    const auto after = device.Values();
    // Import takes only slots 726 to 894 from the file, and the device must have received exactly
    // one store.
    for (int slot = 726; slot <= 894; ++slot)
        ASSERT_EQ(after[slot], file[slot]) << slot;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if ((slot < 726 || slot > 894) && slot != kKeepAliveSlot) {
            ASSERT_EQ(after[slot], before[slot]) << slot;
        }
    // StoreData came after the last write of the block.
    const auto frames = device.Received();
    // Both indices start at 0, so if no frame with command 33 arrives, store stays 0 and the check
    // below fails.
    size_t lastBlockWrite = 0, store = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].command == 33) store = i;
        if (frames[i].command != 3) continue;
        // Each command-3 payload is read as 4-byte entries whose first two bytes give the slot,
        // high byte first; for example, 0x02 0xD6 gives slot 726.
        for (size_t at = 0; at + 4 <= frames[i].payload.size(); at += 4) {
            const int slot = frames[i].payload[at] << 8 | frames[i].payload[at + 1];
            if (slot >= 726 && slot <= 894) lastBlockWrite = i;
        }
    }
    EXPECT_GT(store, lastBlockWrite);
}

TEST_F(SystemModeFileTest, TheImportFilterFollowsTheLanguage) {
    Build(false);
    // The language changes after the page is built, so the filter text is taken only when the
    // dialog opens.
    SetLanguageIndex(kTraditionalChinese);
    QStringList filters;
    WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        // Rejecting the dialog must cancel quietly, with no box and no upload request.
        dialog.reject();
    });
    Press(CWinSystem::kImportData);
    EXPECT_EQ(filters, QStringList{QStringLiteral("默認文件(*.PCE)")});
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(link->State().IsRaised(kRequestUploadFile));
}

}  // namespace
}  // namespace velto::test
