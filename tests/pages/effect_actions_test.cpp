// What the user does on an Effect page, through real input events: the 22524 messages, their
// codes, their order, and the values the owner reads when each arrives.

#include <QTest>
#include <set>

#include "controls/core/eq_band_values.h"
#include "controls/core/peq_types.h"
#include "hosted_page_fixture.h"
#include "pages/core/band_codes.h"
#include "pages/core/page_frequencies.h"
#include "pages/cwin_effect.h"

namespace velto::test {
namespace {

using EffectActionsTest = HostedPageTest<CWinEffect>;

// Each knob reports its own code with the value its scale gives, and shows its new text.
TEST_F(EffectActionsTest, KnobsReportTheirCodes) {
    Build(kEchoPage);
    const struct {
        int knob, code, applied, read;
        const char* text;
    } steps[] = {
        {CWinEffect::kEchoPreDelayKnob, 49, 1990, 2000, "Echo PreDelay: 200ms"},
        {CWinEffect::kEchoDelayTimeKnob, 50, 5000, 5000, "Echo DelayTime:500ms"},
        {CWinEffect::kEchoRepeatRatioKnob, 53, 89, 90, "Echo RepeatRatio:90%"},
        {CWinEffect::kEchoRightPreDelayKnob, 51, 0, 1, "Echo RPreDelay:  1%"},
        {CWinEffect::kEchoRightDelayKnob, 52, 0, 1, "Echo RDelay:  -49%"},
        {CWinEffect::kEchoRightDelayKnob, 52, 99, 100, "Echo RDelay:   50%"},
        {CWinEffect::kDirectLevelKnob, 41, 99, 100, "Dir Vol:   100%"},
        {CWinEffect::kEffectLevelKnob, 42, 540, 541, "Echo Vol:    41%"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.code);
        page->ApplyCodeValue(step.code, step.applied);
        host->messages.clear();
        WheelUp(page->Knob(step.knob));
        ASSERT_EQ(Codes(), (std::vector<int>{step.code}));
        EXPECT_EQ(Last().value, step.read);
        EXPECT_EQ(page->Knob(step.knob)->Text(), QString::fromUtf8(step.text));
    }
}

// The reverb time steps through its table; its toggle-free knobs stop at their ends.
TEST_F(EffectActionsTest, ReverbTimeAndPreDelay) {
    Build(kReverbPage);
    CEA_Kel2* time = page->Knob(CWinEffect::kReverbTimeKnob);
    page->ApplyCodeValue(55, 1000);
    host->messages.clear();
    QTest::keyClick(time, Qt::Key_Right);
    QTest::keyClick(time, Qt::Key_Left);
    QTest::keyClick(time, Qt::Key_Left);
    EXPECT_EQ(Codes(), (std::vector<int>{55, 55, 55}));
    EXPECT_EQ(host->messages[0].value, 1062);
    EXPECT_EQ(host->messages[2].value, 937);
    EXPECT_EQ(time->Text(), QStringLiteral("Reverb Time:  937ms"));
    page->ApplyCodeValue(55, 5000);
    WheelUp(time);
    EXPECT_EQ(Last().value, 5000);  // position 81 repeats the last entry
    WheelUp(time);
    EXPECT_DOUBLE_EQ(time->Value(), 81);

    CEA_Kel2* preDelay = page->Knob(CWinEffect::kReverbPreDelayKnob);
    page->ApplyCodeValue(54, 2000);
    host->messages.clear();
    WheelUp(preDelay);
    ASSERT_EQ(Codes(), (std::vector<int>{54}));
    EXPECT_EQ(Last().value, 2000);
}

// The effect level's toggle box adds 500 to the value read.
TEST_F(EffectActionsTest, EffectLevelToggleBox) {
    Build(kReverbPage);
    CEA_Kel2* level = page->Knob(CWinEffect::kEffectLevelKnob);
    page->ApplyCodeValue(42, 40);
    host->messages.clear();
    Click(level, level->ToggleRect().center().toPoint());
    ASSERT_EQ(Codes(), (std::vector<int>{42}));
    EXPECT_EQ(Last().value, 540);
    EXPECT_EQ(level->Text(), QStringLiteral("Reverb Vol:    40%"));
}

// "REST": 15 messages, band by band, frequency, gain and Q; the types stay.
TEST_F(EffectActionsTest, RestResetsEveryBandButItsType) {
    Build(kEchoPage);
    const double rest[5] = {19.7, 48.1, 117.5, 286.8, 700.4};
    CheckRest(rest);
    EXPECT_EQ(Codes().size(), 15u);
}

TEST_F(EffectActionsTest, EqPassTogglesTheDisplay) {
    Build(kReverbPage);
    page->ApplyCodeValue(40, 0);
    Click(page->Button(EqPage::kEqPassButton));
    ASSERT_EQ(Codes(), (std::vector<int>{40}));
    EXPECT_EQ(Last().value, 1);
    EXPECT_EQ(page->Display()->IsEqOn(), 1);
}

// Dragging PEQ band 3: 3, 33, 13, 23 for every step of the drag.
TEST_F(EffectActionsTest, DisplayDragOfBandThree) {
    Build(kReverbPage);
    SpreadBands();
    DragMarker(kFirstPeqBand + 3, QPoint(-30, 20));
    const std::vector<int> codes = Codes();
    ASSERT_FALSE(codes.empty());
    ASSERT_EQ(codes.size() % 4, 0u);
    for (size_t i = 0; i < codes.size(); i += 4) {
        EXPECT_EQ(std::vector<int>(codes.begin() + i, codes.begin() + i + 4),
                  (std::vector<int>{3, 33, 13, 23}));
    }
    EXPECT_EQ(page->GetCodeValue(13), FreqCode(page->Display()->GetPeqFreq(3)));
}

// The HPF knob follows the display over the full table, the LPF knob over the upper range.
TEST_F(EffectActionsTest, DisplayDragOfTheCrossoversMovesTheirKnobs) {
    Build(kEchoPage);
    SpreadBands();
    CKel_Scope& display = *page->Display();
    DragMarker(kHpfBand, QPoint(40, 0));
    std::vector<int> codes = Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(std::set<int>(codes.begin(), codes.end()), std::set<int>{43});
    EXPECT_EQ(page->Knob(CWinEffect::kHpfKnob)->Value(), FullRangeIndex(display.GetXoverFreq(0)));
    EXPECT_EQ(Last().value, FullRangeCode(FullRangeIndex(display.GetXoverFreq(0))));

    host->messages.clear();
    DragMarker(kLpfBand, QPoint(-40, 0));
    codes = Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(std::set<int>(codes.begin(), codes.end()), std::set<int>{44});
    const int position = UpperRangeIndex(display.GetXoverFreq(1));
    EXPECT_EQ(page->Knob(CWinEffect::kLpfKnob)->Value(), position);
    EXPECT_EQ(Last().value, UpperRangeCode(position));
}

TEST_F(EffectActionsTest, TypeListsReportTheirCodes) {
    Build(kReverbPage);
    StepList(0, 2);
    StepList(1, 9);  // past the last of six items
    ASSERT_EQ(Codes(), (std::vector<int>{45, 45, 46, 46, 46, 46, 46}));
    EXPECT_EQ(host->messages[1].value, 20);  // "Butterworth 24db"
    EXPECT_EQ(Last().value, 31);             // "Link Riley 48db"
    EXPECT_EQ(page->Display()->Model().HpfType(), 20);
    EXPECT_EQ(page->Display()->Model().LpfType(), 31);
}

TEST_F(EffectActionsTest, CopyAndPasteFromTheDisplay) {
    Build(kEchoPage);
    ChooseFromPopup(false);
    ChooseFromPopup(true);
    EXPECT_EQ(Codes(), (std::vector<int>{56, 57}));
}

// The codes each instance sends besides its band codes.
const InstanceCodes kEffectCodes[] = {
    {kEchoPage, {40, 41, 42, 43, 44, 45, 46, 49, 50, 51, 52, 53, 56, 57}},
    {kReverbPage, {40, 41, 42, 43, 44, 45, 46, 54, 55, 56, 57}},
};

// Every control of an instance exercised once: the codes that go out are exactly the
// instance's own.
TEST_F(EffectActionsTest, EachInstanceSendsExactlyItsOwnCodes) {
    CheckEachInstanceSendsExactly(kEffectCodes);
}

// The main window's address map binds exactly the codes each instance sends.
TEST(EffectMapTest, TheAddressMapBindsExactlyTheCodesEachInstanceSends) {
    for (const InstanceCodes& instance : kEffectCodes) {
        SCOPED_TRACE(instance.page);
        EXPECT_EQ(MappedCodes(instance.page, CWinEffect::kLastTextCode),
                  instance.All(kEffectBandCodes));
    }
}

}  // namespace
}  // namespace velto::test
