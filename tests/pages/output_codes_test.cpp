// Every code of the Output page, applied and read back, on all four instances: each instance
// knows exactly the codes of its own controls.

#include "hosted_page_fixture.h"
#include "pages/core/page_frequencies.h"
#include "pages/cwin_out.h"

namespace velto::test {
namespace {

// The value scales' verdicts: v itself where the scale round-trips, else the value the scale
// lands on.
const CodeCase kCodeCases[] = {
    {40, 0, 0, kOutputs},  // EQ bypassed
    {40, 1, 1, kOutputs},
    {41, 1, 1, kStereo},  // left mute
    {41, 7, 1, kStereo},
    {41, 0, 0, kStereo},
    {42, 1, 1, kMono},  // mute
    {42, 0, 0, kMono},
    {43, 3, 1, kStereo},  // right mute
    {43, 0, 0, kStereo},
    {44, 0, 0, kOutputs},  // music level, the toggle box's 500 carried through
    {44, 200, 200, kOutputs},
    {44, 400, 400, kOutputs},
    {44, 500, 500, kOutputs},
    {44, 620, 620, kOutputs},
    {48, 100, 100, kOutputs},  // microphone direct, echo, reverb
    {48, 650, 650, kOutputs},
    {49, 30, 30, kWithEffectLevels},
    {49, 700, 700, kWithEffectLevels},
    {50, 0, 0, kWithEffectLevels},
    {50, 555, 555, kWithEffectLevels},
    {51, 40, 40, kSub},  // user Q: (p + 4) x 10, p = v / 10 - 4
    {51, 150, 150, kSub},
    {51, 95, 90, kSub},
    {52, 110, 110, kSub},
    {52, 149, 140, kSub},
    {54, 0, 0, kStereo},  // delays in tenths of a millisecond
    {54, 123, 123, kStereo},
    {54, 499, 499, kStereo},
    {54, 500, 500, kStereo},
    {54, 1000, 1000, kStereo},
    {55, 1, 1, kMono},
    {55, 505, 505, kMono},
    {55, 1000, 1000, kMono},
    {60, 100, 100, kStereo},
    {60, 777, 777, kStereo},
    {56, 80, 80, kOutputs},  // limiter threshold p = v - 80
    {56, 114, 114, kOutputs},
    {57, 5, 5, kOutputs},  // attack table
    {57, 41, 57, kOutputs},
    {57, 901, 900, kOutputs},
    {58, 9, 12, kOutputs},  // release table
    {58, 32, 32, kOutputs},
    {59, 10, 10, kOutputs},  // ratio table, unsigned
    {59, 1001, 1000, kOutputs},
    {59, 65535, 1000, kOutputs},
    {61, 32768, 32768, kOutputs},  // HPF over the full table: off
    {61, 32965, 32965, kOutputs},  // 19.7 Hz
    {61, 303, 303, kOutputs},
    {61, 150, 152, kOutputs},
    {61, 20600, 20600, kOutputs},
    {61, 25000, 20600, kOutputs},
    {63, 20600, 20600, kOutputs},  // LPF over the full table, never off
    {63, 32768 + 506, 32768 + 506, kOutputs},
    {63, 1000, 1000, kOutputs},
    {63, 150, 152, kOutputs},
    {63, 19, 32965, kOutputs},     // held at 19.7 Hz: position 0 is the HPF's OFF
    {63, 32768, 32965, kOutputs},  // the off code, too
    {62, 20, 20, kOutputs},        // HPF types
    {62, 30, 30, kOutputs},
    {62, 32, 32, kSub, 22},  // USER 12db: only the Sub's list has it; elsewhere item 0
    {62, 36, 36, kSub, 22},
    {62, 8, 22, kOutputs},   // no item has 8: item 0, "Bessel 24db"
    {62, 23, 22, kOutputs},  // an LPF code
    {64, 21, 21, kOutputs},  // LPF types
    {64, 31, 31, kOutputs},
    {64, 33, 33, kSub, 23},
    {64, 37, 37, kSub, 23},
    {64, 3, 23, kOutputs},
};

class OutputCodesTest : public HostedPageTest<CWinOut>, public testing::WithParamInterface<int> {};

TEST_P(OutputCodesTest, EveryCodeAppliesAndReadsBackAsItsScaleSays) {
    Build(GetParam());
    std::vector<CodeCase> cases = BandCodeCases(kOutputBandCodes, kOutputs);
    cases.insert(cases.end(), std::begin(kCodeCases), std::end(kCodeCases));
    CheckCodeCases(cases);
}

TEST_P(OutputCodesTest, CodesThePageDoesNotKnowGiveZeroAndChangeNothing) {
    Build(GetParam());
    page->ApplyCodeValue(33, 560);
    page->ApplyCodeValue(61, 303);
    page->ApplyCodeValue(56, 100);
    CheckUnknownCodes(
        {8, 9, 18, 19, 28, 29, 38, 39, 45, 46, 47, 53, 65, 66, 67, 68, 69, 70, 71, 200, -1});
}

std::string InstanceName(const testing::TestParamInfo<int>& param) {
    static const char* const kNames[] = {"Main", "Center", "Sub", "Rear"};
    return kNames[param.param - kMainPage];
}

INSTANTIATE_TEST_SUITE_P(Instances, OutputCodesTest,
                         testing::Values(kMainPage, kCenterPage, kSubPage, kRearPage),
                         InstanceName);

using OutputPageTest = HostedPageTest<CWinOut>;

// The display follows every applied band and crossover value.
TEST_F(OutputPageTest, AppliedValuesReachTheDisplay) {
    Build(kCenterPage);
    CKel_Scope& display = *page->Display();
    page->ApplyCodeValue(3, 5);
    page->ApplyCodeValue(13, 1000);
    page->ApplyCodeValue(23, 250);
    page->ApplyCodeValue(33, 380);
    page->ApplyCodeValue(61, 32768 + 506);
    page->ApplyCodeValue(63, 14000);
    page->ApplyCodeValue(62, 26);
    page->ApplyCodeValue(64, 31);
    page->ApplyCodeValue(40, 0);
    EXPECT_DOUBLE_EQ(display.GetPeqType(3), 5);
    EXPECT_DOUBLE_EQ(display.GetPeqFreq(3), 1000);
    EXPECT_DOUBLE_EQ(display.GetPeqQ(3), 2.5);
    EXPECT_DOUBLE_EQ(display.GetPeqGain(3), -12);
    EXPECT_DOUBLE_EQ(display.GetXoverFreq(0), 50.6);
    EXPECT_DOUBLE_EQ(display.GetXoverFreq(1), 14000);
    EXPECT_EQ(display.Model().HpfType(), 26);
    EXPECT_EQ(display.Model().LpfType(), 31);
    EXPECT_EQ(display.IsEqOn(), 0);
    // The output display reaches down to 19 Hz for both crossovers.
    page->ApplyCodeValue(63, 32768 + 200);
    EXPECT_DOUBLE_EQ(display.GetXoverFreq(1), 20);
}

// Every knob as the page creates it, and the display with its eight bands; the HPF starts at
// OFF, the LPF at 20600 Hz.
TEST_F(OutputPageTest, CreationSettings) {
    for (int pageNumber : {kMainPage, kSubPage}) {
        SCOPED_TRACE(pageNumber);
        Build(pageNumber);
        EXPECT_EQ(page->GetCodeValue(61), 32768);
        EXPECT_EQ(page->GetCodeValue(63), 20600);
        EXPECT_EQ(page->Display()->Model().PeqCount(), 8);
        const double musicMax = pageNumber == kSubPage ? 400 : 200;
        const KnobSetting settings[] = {
            {0, 0, musicMax, true, false}, {1, 0, 11, false, false},   {2, 0, 11, false, false},
            {4, 0, 100, false, true},      {5, 0, 100, false, true},   {6, 0, 34, false, false},
            {7, 0, 15, false, false},      {8, 0, 7, false, false},    {9, 0, 40, false, false},
            {10, 0, 100, false, true},     {11, 0, 362, false, false}, {12, 1, 362, false, false},
            {16, 0, 200, true, false},     {17, 0, 200, true, false},  {18, 0, 200, true, false},
        };
        CheckKnobSettings(settings);
        for (int i = CWinOut::kLeftMuteButton; i <= CWinOut::kRightMuteButton; ++i)
            EXPECT_EQ(page->Button(i)->GetState(), 1);
        EXPECT_EQ(page->Button(EqPage::kRestButton)->GetState(), 0);
        EXPECT_EQ(page->Button(EqPage::kEqPassButton)->GetState(), 0);
    }
}

// The user-Q knobs follow their list: enabled only while it shows a USER type, and the display
// takes the Q (as Q x 10) only then.
TEST_F(OutputPageTest, UserQKnobsFollowTheirListsOnTheSub) {
    Build(kSubPage);
    CEA_Kel2& hpfQ = *page->Knob(CWinOut::kHpfUserQKnob);
    CEA_Kel2& lpfQ = *page->Knob(CWinOut::kLpfUserQKnob);
    const ResponseModel& model = page->Display()->Model();
    EXPECT_EQ(page->List(0)->count(), 8);
    EXPECT_EQ(page->List(1)->count(), 8);
    // The lists start at "Bessel 24db".
    EXPECT_FALSE(hpfQ.IsInputEnabled());
    EXPECT_FALSE(lpfQ.IsInputEnabled());

    page->ApplyCodeValue(62, 36);  // "USER 24db"
    EXPECT_EQ(page->List(0)->GetCurSel(), 7);
    page->ApplyCodeValue(51, 150);
    EXPECT_DOUBLE_EQ(hpfQ.Value(), 11);
    EXPECT_TRUE(hpfQ.IsInputEnabled());
    EXPECT_DOUBLE_EQ(model.Band(kHpfBand).q, 1.5);
    EXPECT_EQ(model.HpfType(), 36);

    page->ApplyCodeValue(62, 8);  // no item has it: item 0
    EXPECT_EQ(page->List(0)->GetCurSel(), 0);
    EXPECT_FALSE(hpfQ.IsInputEnabled());
    page->ApplyCodeValue(51, 80);
    EXPECT_DOUBLE_EQ(hpfQ.Value(), 4);
    EXPECT_FALSE(hpfQ.IsInputEnabled());
    EXPECT_DOUBLE_EQ(model.Band(kHpfBand).q, 1.5);  // not a USER type: the display keeps it

    page->ApplyCodeValue(64, 33);  // "USER 12db"
    EXPECT_TRUE(lpfQ.IsInputEnabled());
    page->ApplyCodeValue(52, 90);
    EXPECT_DOUBLE_EQ(lpfQ.Value(), 5);
    EXPECT_DOUBLE_EQ(model.Band(kLpfBand).q, 0.9);
    EXPECT_EQ(model.LpfType(), 33);
    page->ApplyCodeValue(64, 25);
    EXPECT_FALSE(lpfQ.IsInputEnabled());
}

// Pages without user-Q knobs offer six types; a USER code selects item 0 there.
TEST_F(OutputPageTest, OtherInstancesOfferNoUserTypes) {
    for (int pageNumber : {kMainPage, kCenterPage, kRearPage}) {
        SCOPED_TRACE(pageNumber);
        Build(pageNumber);
        EXPECT_EQ(page->List(0)->count(), 6);
        EXPECT_EQ(page->List(1)->count(), 6);
        page->ApplyCodeValue(62, 32);
        EXPECT_EQ(page->List(0)->GetCurSel(), 0);
        EXPECT_EQ(page->GetCodeValue(51), 0);
        EXPECT_FALSE(page->Knob(CWinOut::kHpfUserQKnob)->IsInputEnabled());
    }
}

}  // namespace
}  // namespace velto::test
