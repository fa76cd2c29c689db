// The System page's logic without its window: password encodings and checks, the sliders'
// conversions and the Start/Max pairs, the preset choice and names, and the local mode checks.

#include <gtest/gtest.h>

#include <string>

#include "app/core/language.h"
#include "system/core/local_mode_actions.h"
#include "system/core/preset_choice.h"
#include "system/core/system_passwords.h"
#include "system/core/system_sliders.h"
#include "tests/files/temp_places.h"

namespace velto {
namespace {

// Fixture for tests that expect English captions, so each test starts from English whatever
// language an earlier test left selected.
class EnglishTexts : public ::testing::Test {
  protected:
    void SetUp() override { SetLanguageIndex(kEnglish); }
};

// Each character adds the low four bits of its code as one hex digit, with the first character
// highest, so a letter or a CJK character still yields a single digit.
TEST(SystemPasswordsTest, EachCharacterGivesItsLowNibbleFirstCharacterHighest) {
    EXPECT_EQ(PasswordNibbles(u"1234"), 0x1234u);
    EXPECT_EQ(PasswordNibbles(u"908765"), 0x908765u);
    EXPECT_EQ(PasswordNibbles(u"12a4"), 0x1214u);  // 'a' is 0x61
    EXPECT_EQ(PasswordNibbles(u"密"), 0x6u);       // U+5BC6
    // The high slot value sits above the 16-bit low one, so 0x12 and 0x3456 give 0x123456, and
    // SystemPasswordSlotValues splits a typed six-character password back the same way.
    EXPECT_EQ(StoredSystemPassword(0x12, 0x3456), 0x123456u);
    const SystemPasswordSlots slots = SystemPasswordSlotValues(u"654321");
    EXPECT_EQ(slots.high, 0x65);
    EXPECT_EQ(slots.low, 0x4321);
}

struct CheckCase {
    const char* what;
    std::u16string typed;
    bool linkUp;
    PasswordVerdict verdict;
};

// The key password is checked against 0x1214, so "12q4" passes: 'q' is 0x71, and its low nibble 1
// matches the third digit.
TEST(SystemPasswordsTest, KeyPasswordChecks) {
    const CheckCase cases[] = {
        {"link down", u"1234", false, PasswordVerdict::NoDevice},
        {"three characters", u"123", true, PasswordVerdict::WrongLength},
        {"five characters", u"12345", true, PasswordVerdict::WrongLength},
        {"right", u"1214", true, PasswordVerdict::Accepted},
        {"a letter's low nibble", u"12q4", true, PasswordVerdict::Accepted},
        {"wrong", u"1215", true, PasswordVerdict::Wrong},
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(CheckKeyPassword(c.typed, c.linkUp, 0x1214), c.verdict) << c.what;
}

TEST(SystemPasswordsTest, AdminLoginChecks) {
    const uint32_t stored = StoredSystemPassword(0x90, 0x8765);
    const CheckCase cases[] = {
        {"link down", u"908765", false, PasswordVerdict::NoDevice},
        {"four characters", u"9087", true, PasswordVerdict::WrongLength},
        {"right", u"908765", true, PasswordVerdict::Accepted},
        {"wrong", u"908766", true, PasswordVerdict::Wrong},
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(CheckAdminLogin(c.typed, c.linkUp, stored), c.verdict) << c.what;
}

// Each case is built so it fails at one field, in the order old length, old value, new length,
// confirmation; the second case has a short new password and a wrong confirmation, yet it reports
// only the wrong old one.
TEST(SystemPasswordsTest, SystemPasswordChangeChecksInFieldOrder) {
    const uint32_t stored = PasswordNibbles(u"908765");
    const struct {
        std::u16string old, fresh, confirmation;
        PasswordChange result;
    } cases[] = {
        {u"90876", u"123456", u"123456", PasswordChange::OldWrongLength},
        {u"908766", u"12345", u"99", PasswordChange::OldWrong},
        {u"908765", u"12345", u"12345", PasswordChange::NewWrongLength},
        {u"908765", u"123456", u"123465", PasswordChange::Mismatch},
        {u"908765", u"123456", u"123456", PasswordChange::Changed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckSystemPasswordChange(c.old, c.fresh, c.confirmation, stored), c.result);
}

using SystemSlidersTest = EnglishTexts;

TEST_F(SystemSlidersTest, CaptionsAndSlotValues) {
    const struct {
        int slider;
        double value;
        std::string caption;
        int32_t slotValue;
    } cases[] = {
        {0, 60, "Music Start: " + std::string(28, ' ') + "60%", 60},
        {7, 100, "Effect Max:  " + std::string(27, ' ') + "100%", 100},
        {8, 30, "Threshold:  -70", 30},
        {9, 25, "Noise Time:  2500ms", 2500},
        {10, 6, "Shift:   0 ", 8},
        {10, 3, "Shift:   3b", 5},
        {10, 0, "Shift:   6b", 2},
        {10, 12, "Shift:   6#", 14},
    };
    // Slider 10 stores its value plus 2 and captions the distance from 6, with 'b' below and '#'
    // above: 3 gives slot 5 and "3b", 12 gives 14 and "6#". Slider 9 stores value times 100 (25
    // gives 2500), and slider 8 shows value minus 100 (30 shows -70).
    for (const auto& c : cases) {
        EXPECT_EQ(SystemSliderCaption(c.slider, c.value), c.caption) << c.slider;
        EXPECT_EQ(SystemSliderSlotValue(c.slider, c.value), c.slotValue) << c.slider;
    }
    // Reading back reverses the conversion and truncates, so 2550 gives 25 and shift slot 8 gives
    // 6, while slider 3 passes its slot value through unchanged.
    EXPECT_EQ(SystemSliderFromSlot(kNoiseTimeSlider, 2550), 25);
    EXPECT_EQ(SystemSliderFromSlot(kKeyShiftSlider, 8), 6);
    EXPECT_EQ(SystemSliderFromSlot(3, 77), 77);
    SetLanguageIndex(kSimplifiedChinese);
    EXPECT_EQ(SystemSliderCaption(1, 40), "音乐最大音量:" + std::string(28, ' ') + "40%");
    EXPECT_EQ(SystemSliderCaption(10, 8), "变调:   2#");
}

TEST_F(SystemSlidersTest, AMaxBelowItsStartPullsTheStartDownAndWritesBoth) {
    // The third argument is the paired slider's current value: a Max of 40 under a Start of 60
    // pulls the Start down to 40, and the Max slot is written before the Start slot.
    const SystemSliderChange change = ChangeSystemSlider(1, 40, 60);
    EXPECT_TRUE(change.maximumChanged);
    EXPECT_EQ(change.loweredStart, 40);
    EXPECT_EQ(change.writes, (std::vector<SlotWrite>{{901, 40}, {900, 40}}));

    const SystemSliderChange above = ChangeSystemSlider(5, 80, 30);
    EXPECT_TRUE(above.maximumChanged);
    EXPECT_FALSE(above.loweredStart);
    EXPECT_EQ(above.writes, (std::vector<SlotWrite>{{898, 80}}));
}

TEST_F(SystemSlidersTest, AStartAboveItsMaxStopsAtTheMax) {
    // A Start of 70 against a Max of 50 is held at 50, and a fractional 20.7 is truncated to 20
    // before it is written.
    const SystemSliderChange change = ChangeSystemSlider(2, 70, 50);
    EXPECT_EQ(change.value, 50);
    EXPECT_FALSE(change.maximumChanged);
    EXPECT_EQ(change.writes, (std::vector<SlotWrite>{{897, 50}}));
    EXPECT_EQ(ChangeSystemSlider(6, 20.7, 50).writes, (std::vector<SlotWrite>{{903, 20}}));
}

TEST_F(SystemSlidersTest, TheOtherSlidersConvertAndTheNoiseTimeNeverReachesZero) {
    EXPECT_EQ(ChangeSystemSlider(9, 25, 0).writes, (std::vector<SlotWrite>{{916, 2500}}));
    // A noise time of 0 is raised to 1 before conversion, so the slot gets 100 rather than 0.
    const SystemSliderChange noise = ChangeSystemSlider(9, 0, 0);
    EXPECT_EQ(noise.value, 1);
    EXPECT_EQ(noise.writes, (std::vector<SlotWrite>{{916, 100}}));
    EXPECT_EQ(ChangeSystemSlider(10, 6, 0).writes, (std::vector<SlotWrite>{{240, 8}}));
    EXPECT_EQ(ChangeSystemSlider(8, 45, 0).writes, (std::vector<SlotWrite>{{921, 45}}));
}

TEST(PresetChoiceTest, ListEntries) {
    EXPECT_EQ(DefaultPresetEntry(1), "1-USER");
    EXPECT_EQ(DefaultPresetEntry(8), "8-USER");
    EXPECT_EQ(DefaultPresetEntry(9), "9-SYSTEM");
    EXPECT_EQ(DefaultPresetEntry(16), "16-SYSTEM");
    // The name array starts zero-filled with only its first six characters set, and PresetNameText
    // gives back just those six without the trailing zeros.
    PresetName name{};
    for (size_t i = 0; i < 6; ++i)
        name[i] = u"Room 3"[i];
    EXPECT_EQ(PresetEntry(3, name), "3-Room 3");
    EXPECT_EQ(PresetNameText(name), u"Room 3");
}

TEST(PresetChoiceTest, OnlyTheAdminStoresOutsideTheUserPresets) {
    // In these cases a caller without the admin right needs both the current mode and the chosen
    // preset within 1 to 8, while the admin may store any pair.
    const struct {
        int currentMode, preset;
        bool admin, allowed;
    } cases[] = {
        {1, 12, false, false},  // a system preset, though a user mode is current
        {1, 8, false, true},   {8, 1, false, true}, {9, 2, false, false},
        {9, 12, true, true},   {1, 16, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MayStorePreset(c.currentMode, c.preset, c.admin), c.allowed)
            << c.currentMode << " " << c.preset << " " << c.admin;
}

TEST(PresetChoiceTest, NamesOf32To122ArePaddedOthersRefused) {
    const auto padded = [](std::u16string text) {
        // A stored name is kPresetNameLength characters padded with spaces, so the 30-character
        // input comes back cut to its first 25.
        text.resize(kPresetNameLength, u' ');
        return text;
    };
    const auto stored = [](std::u16string_view typed) -> std::optional<std::u16string> {
        const std::optional<PresetName> name = PresetNameToStore(typed);
        if (!name) return std::nullopt;
        return std::u16string(name->begin(), name->end());
    };
    EXPECT_EQ(stored(u"Party"), padded(u"Party"));
    EXPECT_EQ(stored(u" z"), padded(u" z"));
    EXPECT_EQ(stored(u""), padded(u""));
    EXPECT_EQ(stored(u"abcdefghijklmnopqrstuvwxyz0123"), u"abcdefghijklmnopqrstuvwxy");
    // Characters outside 32 to 122 are refused: '{' is 123 and '~' is 126, and the accented, CJK
    // and tab characters also fall outside; an empty name is stored as all spaces.
    for (const std::u16string bad : {u"Room{", u"~", u"caf\u00e9", u"\u6a21\u5f0f", u"a\tb"})
        EXPECT_FALSE(stored(bad));
}

TEST(LocalModeActionsTest, SaveChecksInOrderAndAsksBeforeOverwriting) {
    test::TempPlaces places;
    // Party.qvd already exists in the current folder, so typing Party with or without the
    // extension leads to the overwrite question, while Quiet gets ".qvd" appended.
    test::TempPlaces::Write(places.Current() / "Party.qvd", "x");
    const struct {
        bool mayStore, linkUp;
        std::string typed;
        LocalSaveStep step;
        std::string name;
    } cases[] = {
        {false, false, "", LocalSaveStep::NoPermission, ""},
        {true, false, "Party", LocalSaveStep::NoDevice, ""},
        {true, true, "", LocalSaveStep::NoName, ""},
        {true, true, "Party", LocalSaveStep::AskOverwrite, "Party.qvd"},
        {true, true, "Party.qvd", LocalSaveStep::AskOverwrite, "Party.qvd"},
        {true, true, "Quiet", LocalSaveStep::Save, "Quiet.qvd"},
    };
    // The checks run in the order permission, link, name, existing file, so the first case fails
    // on permission even though the link is down and the name is empty.
    for (const auto& c : cases) {
        const LocalSavePlan plan = PlanLocalSave(c.mayStore, c.linkUp, c.typed, places.Places());
        EXPECT_EQ(plan.step, c.step) << c.typed;
        EXPECT_EQ(plan.name, c.name) << c.typed;
    }
}

TEST(LocalModeActionsTest, DeleteRemovesOnlyModeFiles) {
    test::TempPlaces places;
    places.MakeFallback();
    test::TempPlaces::Write(places.Current() / "A.qvd", "x");
    test::TempPlaces::Write(places.FallbackDir() / "B.qvd", "x");
    test::TempPlaces::Write(places.Current() / "Language.ini", "x");
    // An empty name is refused, and "B" finds B.qvd in the fallback folder, so the extension is
    // added and both folders are searched. Language.ini reports true but stays on disk.
    EXPECT_FALSE(DeleteLocalMode("", places.Places()));
    EXPECT_TRUE(DeleteLocalMode("A.qvd", places.Places()));
    EXPECT_TRUE(DeleteLocalMode("B", places.Places()));
    EXPECT_TRUE(DeleteLocalMode("Language.ini", places.Places()));
    EXPECT_FALSE(std::filesystem::exists(places.Current() / "A.qvd"));
    EXPECT_FALSE(std::filesystem::exists(places.FallbackDir() / "B.qvd"));
    EXPECT_TRUE(std::filesystem::exists(places.Current() / "Language.ini"));
}

}  // namespace
}  // namespace velto
