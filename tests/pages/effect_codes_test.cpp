// Every code of the Effect page, applied and read back, on both instances: each instance knows
// exactly the codes of its own controls.

#include "app/core/language.h"
#include "hosted_page_fixture.h"
#include "pages/cwin_effect.h"

namespace velto::test {
namespace {

// The value scales' verdicts: v itself where the scale round-trips, else the value the scale
// lands on.
const CodeCase kCodeCases[] = {
    {40, 0, 0, kEffects},  // EQ bypassed
    {40, 1, 1, kEffects},
    {41, 0, 0, kEffects},  // direct level, the toggle box's 500 carried through
    {41, 100, 100, kEffects},
    {41, 600, 600, kEffects},
    {42, 55, 55, kEffects},  // effect level
    {42, 550, 550, kEffects},
    {43, 32768, 32768, kEffects},  // HPF: off
    {43, 32965, 32965, kEffects},  // 19.7 Hz
    {43, 1000, 1000, kEffects},    // its last position
    {43, 150, 152, kEffects},
    {44, 5990, 5990, kEffects},  // LPF over the upper range
    {44, 20600, 20600, kEffects},
    {44, 16000, 16000, kEffects},
    {44, 25000, 20600, kEffects},
    {44, 3000, 5990, kEffects},   // below the knob's range: held at its first position
    {44, 32768, 5990, kEffects},  // the off code, too
    {45, 20, 20, kEffects},       // HPF types: six items
    {45, 30, 30, kEffects},
    {45, 32, 22, kEffects},  // no item has the USER types: item 0
    {45, 8, 22, kEffects},
    {46, 21, 21, kEffects},  // LPF types
    {46, 27, 27, kEffects},
    {46, 37, 23, kEffects},
    {49, 0, 0, kEcho},  // echo pre-delay, tenths of a millisecond
    {49, 1234, 1234, kEcho},
    {49, 2000, 2000, kEcho},
    {50, 37, 37, kEcho},  // echo delay time
    {50, 5000, 5000, kEcho},
    {51, 0, 0, kEcho},  // right pre-delay, percent
    {51, 50, 50, kEcho},
    {52, 0, 0, kEcho},  // right delay, shown as -50 … 50 %
    {52, 50, 50, kEcho},
    {52, 100, 100, kEcho},
    {53, 0, 0, kEcho},  // repeat ratio
    {53, 90, 90, kEcho},
    {54, 380, 380, kReverb},  // reverb pre-delay
    {54, 2000, 2000, kReverb},
    {55, 0, 0, kReverb},  // reverb time: the first entry not below the value
    {55, 62, 62, kReverb},
    {55, 63, 125, kReverb},
    {55, 1000, 1000, kReverb},
    {55, 1001, 1062, kReverb},
    {55, 5000, 5000, kReverb},
    {55, 2625, 2625, kReverb},
    {55, 5001, 2625, kReverb},   // past the table: the knob stays
    {55, 65535, 2625, kReverb},  // unsigned: past the table too
};

class EffectCodesTest : public HostedPageTest<CWinEffect>,
                        public testing::WithParamInterface<int> {};

TEST_P(EffectCodesTest, EveryCodeAppliesAndReadsBackAsItsScaleSays) {
    Build(GetParam());
    std::vector<CodeCase> cases = BandCodeCases(kEffectBandCodes, kEffects);
    cases.insert(cases.end(), std::begin(kCodeCases), std::end(kCodeCases));
    CheckCodeCases(cases);
}

TEST_P(EffectCodesTest, CodesThePageDoesNotKnowGiveZeroAndChangeNothing) {
    Build(GetParam());
    page->ApplyCodeValue(33, 560);
    page->ApplyCodeValue(43, 303);
    page->ApplyCodeValue(41, 80);
    CheckUnknownCodes({5, 9, 15, 19, 25, 29, 35, 39, 47, 48, 56, 57, 58, 59, 60, 61, 62, 200, -1});
}

std::string InstanceName(const testing::TestParamInfo<int>& param) {
    return param.param == kEchoPage ? "Echo" : "Reverb";
}

INSTANTIATE_TEST_SUITE_P(Instances, EffectCodesTest, testing::Values(kEchoPage, kReverbPage),
                         InstanceName);

using EffectPageTest = HostedPageTest<CWinEffect>;

// Every knob as the page creates it (the levels keep the knob's maximum of 100), and the
// display with its five bands.
TEST_F(EffectPageTest, CreationSettings) {
    Build(kEchoPage);
    EXPECT_EQ(page->Display()->Model().PeqCount(), 5);
    const KnobSetting settings[] = {
        {0, 0, 100, true, false},  {1, 0, 100, true, false},  {2, 0, 205, false, false},
        {3, 0, 64, false, false},  {4, 0, 200, false, false}, {5, 0, 500, false, false},
        {6, 0, 90, false, false},  {7, 0, 50, false, false},  {8, 0, 100, false, false},
        {9, 0, 200, false, false}, {10, 0, 81, false, false},
    };
    CheckKnobSettings(settings);
}

// The reverb time's knob position is the first table entry not below the value; a value past
// the table leaves the knob where it is, and its text is rebuilt all the same.
TEST_F(EffectPageTest, ReverbTimeSearchesItsTable) {
    Build(kReverbPage);
    CEA_Kel2& time = *page->Knob(CWinEffect::kReverbTimeKnob);
    page->ApplyCodeValue(55, 1000);
    EXPECT_DOUBLE_EQ(time.Value(), 16);
    page->ApplyCodeValue(55, 1001);
    EXPECT_DOUBLE_EQ(time.Value(), 17);
    page->ApplyCodeValue(55, 5000);
    EXPECT_DOUBLE_EQ(time.Value(), 80);
    SetLanguageIndex(kTraditionalChinese);
    page->ApplyCodeValue(55, 6000);
    EXPECT_DOUBLE_EQ(time.Value(), 80);
    EXPECT_EQ(time.Text(), QStringLiteral("混響時間:    5000ms"));
    SetLanguageIndex(kEnglish);
}

// The display follows every applied band and crossover value within its effect limits.
TEST_F(EffectPageTest, AppliedValuesReachTheDisplay) {
    Build(kEchoPage);
    CKel_Scope& display = *page->Display();
    page->ApplyCodeValue(4, 6);
    page->ApplyCodeValue(14, 8000);
    page->ApplyCodeValue(24, 71);
    page->ApplyCodeValue(34, 620);
    page->ApplyCodeValue(43, 500);
    page->ApplyCodeValue(44, 7700);
    page->ApplyCodeValue(45, 30);
    page->ApplyCodeValue(46, 25);
    page->ApplyCodeValue(40, 0);
    EXPECT_DOUBLE_EQ(display.GetPeqType(4), 6);
    EXPECT_DOUBLE_EQ(display.GetPeqFreq(4), 8000);
    EXPECT_DOUBLE_EQ(display.GetPeqQ(4), 0.71);
    EXPECT_DOUBLE_EQ(display.GetPeqGain(4), 12);
    EXPECT_DOUBLE_EQ(display.GetXoverFreq(0), 500);
    EXPECT_DOUBLE_EQ(display.GetXoverFreq(1), 7700);
    EXPECT_EQ(display.Model().HpfType(), 30);
    EXPECT_EQ(display.Model().LpfType(), 25);
    EXPECT_EQ(display.IsEqOn(), 0);
    // The display holds the crossovers inside their effect ranges.
    page->ApplyCodeValue(43, 5000);
    EXPECT_DOUBLE_EQ(display.GetXoverFreq(0), 1000);
    page->ApplyCodeValue(44, 3000);
    EXPECT_DOUBLE_EQ(display.GetXoverFreq(1), 5990);
}

}  // namespace
}  // namespace velto::test
