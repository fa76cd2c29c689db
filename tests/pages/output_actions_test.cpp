// What the user does on an Output page, through real input events: the 22524 messages, their
// codes, their order, and the values the owner reads when each arrives.

#include <QTest>
#include <set>

#include "controls/core/eq_band_values.h"
#include "controls/core/peq_types.h"
#include "hosted_page_fixture.h"
#include "pages/core/band_codes.h"
#include "pages/core/page_frequencies.h"
#include "pages/cwin_out.h"

namespace velto::test {
namespace {

using OutputActionsTest = HostedPageTest<CWinOut>;

// The music level stops at 200, on the Sub at 400; its toggle box adds 500 to the value read.
TEST_F(OutputActionsTest, MusicLevelRangeAndToggleBox) {
    for (int pageNumber : {kMainPage, kSubPage}) {
        SCOPED_TRACE(pageNumber);
        Build(pageNumber);
        CEA_Kel2* level = page->Knob(CWinOut::kMusicLevelKnob);
        page->ApplyCodeValue(44, 200);
        host->messages.clear();
        WheelUp(level);
        ASSERT_EQ(Codes(), (std::vector<int>{44}));
        EXPECT_EQ(Last().value, pageNumber == kSubPage ? 201 : 200);
        page->ApplyCodeValue(44, 399);
        WheelUp(level);
        WheelUp(level);
        EXPECT_EQ(Last().value, pageNumber == kSubPage ? 400 : 200);

        // At the top of its range the thumb covers the toggle box.
        page->ApplyCodeValue(44, 150);
        host->messages.clear();
        Click(level, level->ToggleRect().center().toPoint());
        ASSERT_EQ(Codes(), (std::vector<int>{44}));
        EXPECT_EQ(Last().value, 650);
        EXPECT_EQ(level->Text(), QStringLiteral("Music Vol:   150%"));
        Click(level, level->ToggleRect().center().toPoint());
        EXPECT_EQ(Last().value, 150);
    }
}

// The delays step by 0.1 ms below 50 ms and by 1 ms from there; the text follows at once.
TEST_F(OutputActionsTest, DelayKnobsStepFineBelowFiftyMilliseconds) {
    Build(kRearPage);
    CEA_Kel2* right = page->Knob(CWinOut::kRightDelayKnob);
    page->ApplyCodeValue(60, 498);
    host->messages.clear();
    WheelUp(right);
    WheelUp(right);
    WheelUp(right);
    EXPECT_EQ(Codes(), (std::vector<int>{60, 60, 60}));
    std::vector<int> values;
    for (const auto& m : host->messages)
        values.push_back(m.value);
    EXPECT_EQ(values, (std::vector<int>{499, 500, 510}));
    EXPECT_EQ(right->Text(), QStringLiteral("Right-Delay:   51ms-17.65M"));
    QTest::keyClick(right, Qt::Key_Left);
    QTest::keyClick(right, Qt::Key_Left);
    EXPECT_EQ(Last().value, 499);
    EXPECT_EQ(right->Text(), QStringLiteral("Right-Delay:   49.9ms-17.27M"));
}

// The Sub's user-Q knobs: enabled with a USER type, they hand the display their Q first and
// then report 51 / 52; with another type they take no input.
TEST_F(OutputActionsTest, SubUserQKnobsWorkOnlyWithAUserType) {
    Build(kSubPage);
    CEA_Kel2* hpfQ = page->Knob(CWinOut::kHpfUserQKnob);
    CEA_Kel2* lpfQ = page->Knob(CWinOut::kLpfUserQKnob);
    const ResponseModel& model = page->Display()->Model();
    WheelUp(hpfQ);
    WheelUp(lpfQ);
    EXPECT_TRUE(Codes().empty());

    StepList(0, 7);  // "USER 24db"
    EXPECT_EQ(Codes(), std::vector<int>(7, 62));
    EXPECT_EQ(Last().value, 36);
    EXPECT_TRUE(hpfQ->IsInputEnabled());
    page->ApplyCodeValue(51, 100);  // p 6
    host->messages.clear();
    WheelUp(hpfQ);
    ASSERT_EQ(Codes(), (std::vector<int>{51}));
    EXPECT_EQ(Last().value, 110);
    EXPECT_DOUBLE_EQ(model.Band(kHpfBand).q, 1.1);
    EXPECT_EQ(model.HpfType(), 36);
    EXPECT_EQ(hpfQ->Text(), QStringLiteral("HPF Q:   1.1"));

    host->messages.clear();
    StepList(1, 6);  // "USER 12db"
    EXPECT_EQ(Last().value, 33);
    page->ApplyCodeValue(52, 40);
    host->messages.clear();
    WheelUp(lpfQ);
    ASSERT_EQ(Codes(), (std::vector<int>{52}));
    EXPECT_EQ(Last().value, 50);
    EXPECT_DOUBLE_EQ(model.Band(kLpfBand).q, 0.5);
    EXPECT_EQ(model.LpfType(), 33);

    host->messages.clear();
    QTest::keyClick(page->List(1), Qt::Key_Down);  // "USER 24db"
    QTest::keyClick(page->List(1), Qt::Key_Down);  // the last item: stays
    Deliver();
    EXPECT_TRUE(lpfQ->IsInputEnabled());
    QTest::keyClick(page->List(1), Qt::Key_Up);
    QTest::keyClick(page->List(1), Qt::Key_Up);  // "Link Riley 48db"
    Deliver();
    EXPECT_EQ(Last().value, 31);
    EXPECT_FALSE(lpfQ->IsInputEnabled());
    host->messages.clear();
    WheelUp(lpfQ);
    EXPECT_TRUE(Codes().empty());
}

// Each mute is a toggle: a click reports its code, and the value read is 1 while muted.
TEST_F(OutputActionsTest, MuteButtonsToggleAndReport) {
    Build(kMainPage);
    Click(page->Button(CWinOut::kLeftMuteButton));
    Click(page->Button(CWinOut::kRightMuteButton));
    Click(page->Button(CWinOut::kLeftMuteButton));
    ASSERT_EQ(Codes(), (std::vector<int>{41, 43, 41}));
    EXPECT_EQ(host->messages[0].value, 1);
    EXPECT_EQ(host->messages[1].value, 1);
    EXPECT_EQ(host->messages[2].value, 0);
    EXPECT_EQ(page->Button(CWinOut::kRightMuteButton)->GetState(), 2);

    Build(kCenterPage);
    Click(page->Button(CWinOut::kMuteButton));
    ASSERT_EQ(Codes(), (std::vector<int>{42}));
    EXPECT_EQ(Last().value, 1);
}

// "REST": 24 messages, band by band, frequency, gain and Q; the types stay.
TEST_F(OutputActionsTest, RestResetsEveryBandButItsType) {
    Build(kSubPage);
    const double rest[8] = {19.7, 48.1, 117.5, 286.8, 700.4, 1710.3, 4176.4, 10198.1};
    CheckRest(rest);
    EXPECT_EQ(Codes().size(), 24u);
}

TEST_F(OutputActionsTest, EqPassTogglesTheDisplay) {
    Build(kRearPage);
    page->ApplyCodeValue(40, 1);
    CGDI_Button* pass = page->Button(EqPage::kEqPassButton);
    Click(pass);
    Click(pass);
    ASSERT_EQ(Codes(), (std::vector<int>{40, 40}));
    EXPECT_EQ(host->messages[0].value, 0);
    EXPECT_EQ(host->messages[1].value, 1);
    EXPECT_EQ(page->Display()->IsEqOn(), 1);
}

// Dragging PEQ band 3 in the display: the editor takes the display's values, then 3, 33, 13
// and 23 go out in this order for every step of the drag.
TEST_F(OutputActionsTest, DisplayDragOfBandThree) {
    Build(kMainPage);
    SpreadBands();
    DragMarker(kFirstPeqBand + 3, QPoint(40, 30));
    const std::vector<int> codes = Codes();
    ASSERT_FALSE(codes.empty());
    ASSERT_EQ(codes.size() % 4, 0u);
    for (size_t i = 0; i < codes.size(); i += 4) {
        EXPECT_EQ(std::vector<int>(codes.begin() + i, codes.begin() + i + 4),
                  (std::vector<int>{3, 33, 13, 23}));
    }
    CKel_Scope& display = *page->Display();
    EXPECT_EQ(page->GetCodeValue(33), PeqGainValue(display.GetPeqGain(3)));
    EXPECT_EQ(page->GetCodeValue(13), FreqCode(display.GetPeqFreq(3)));
    EXPECT_LT(display.GetPeqGain(3), 6.0);
}

// Both crossover knobs run over the full table on the output pages.
TEST_F(OutputActionsTest, DisplayDragOfTheCrossoversMovesTheirKnobs) {
    Build(kCenterPage);
    SpreadBands();
    DragMarker(kHpfBand, QPoint(30, 0));
    std::vector<int> codes = Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(std::set<int>(codes.begin(), codes.end()), std::set<int>{61});
    CKel_Scope& display = *page->Display();
    EXPECT_EQ(page->Knob(CWinOut::kHpfKnob)->Value(), FullRangeIndex(display.GetXoverFreq(0)));
    EXPECT_EQ(Last().value, FullRangeCode(FullRangeIndex(display.GetXoverFreq(0))));

    host->messages.clear();
    DragMarker(kLpfBand, QPoint(-60, 0));
    codes = Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(std::set<int>(codes.begin(), codes.end()), std::set<int>{63});
    EXPECT_EQ(page->Knob(CWinOut::kLpfKnob)->Value(), FullRangeIndex(display.GetXoverFreq(1)));
    EXPECT_LT(display.GetXoverFreq(1), 18000);
}

// The LPF knob stops at position 1 (19.7 Hz): position 0 is the HPF's OFF.
TEST_F(OutputActionsTest, LowPassKnobNeverReachesOff) {
    Build(kSubPage);
    CEA_Kel2* lpf = page->Knob(CWinOut::kLpfKnob);
    page->ApplyCodeValue(63, 32768 + 201);  // 20.1 Hz, position 2
    host->messages.clear();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(lpf, Qt::Key_Left);
    ASSERT_EQ(Codes(), (std::vector<int>{63, 63, 63}));
    EXPECT_EQ(Last().value, 32965);
    EXPECT_EQ(lpf->Text(), QStringLiteral("LPF Freq:   19.7Hz"));
}

TEST_F(OutputActionsTest, CopyAndPasteFromTheDisplay) {
    Build(kRearPage);
    ChooseFromPopup(false);
    ChooseFromPopup(true);
    EXPECT_EQ(Codes(), (std::vector<int>{65, 66}));
}

// The codes each instance sends besides its band codes.
const InstanceCodes kOutputCodes[] = {
    {kMainPage, {40, 41, 43, 44, 48, 49, 50, 54, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66}},
    {kCenterPage, {40, 42, 44, 48, 49, 50, 55, 56, 57, 58, 59, 61, 62, 63, 64, 65, 66}},
    {kSubPage, {40, 42, 44, 48, 51, 52, 55, 56, 57, 58, 59, 61, 62, 63, 64, 65, 66}},
    {kRearPage, {40, 41, 43, 44, 48, 49, 50, 54, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66}},
};

// Every control of an instance exercised once: the codes that go out are exactly the
// instance's own.
TEST_F(OutputActionsTest, EachInstanceSendsExactlyItsOwnCodes) {
    CheckEachInstanceSendsExactly(kOutputCodes);
}

// The main window's address map binds exactly the codes each instance sends.
TEST(OutputMapTest, TheAddressMapBindsExactlyTheCodesEachInstanceSends) {
    for (const InstanceCodes& instance : kOutputCodes) {
        SCOPED_TRACE(instance.page);
        EXPECT_EQ(MappedCodes(instance.page, CWinOut::kLastTextCode),
                  instance.All(kOutputBandCodes));
    }
}

}  // namespace
}  // namespace velto::test
