/*
 * Tests the generic knob scales that turn a knob position into the value it reports and a value
 * back into a position, for each KnobScale. The same rows drive KnobValue and KnobPosition
 * together. Other cases test the crossover rules that choose between OFF, tenths and whole hertz.
 * English is set before the text checks, since LowPassText and HighPassText build their labels in
 * the current language.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/language.h"
#include "pages/core/knob_codes.h"
#include "pages/core/knob_texts.h"

namespace velto {
namespace {

struct ScaleCase {
    KnobScale scale;
    double position;
    int value;
    // Differs from position where the scale truncates or a table repeats a value: Whole 99.9 gives
    // 99 and so position 99.
    std::optional<double> positionOfValue;  // what the value gives back
};

// Every knob scale: position -> value and value -> position.
TEST(KnobScaleTest, ValuesAndPositions) {
    // KeyShift adds 2 and Threshold adds 80 to the position; ReverbTime 81 gives 5000, which maps
    // back to 80 because the table's last two entries both hold 5000.
    const ScaleCase cases[] = {
        {KnobScale::Whole, 42, 42, 42},        {KnobScale::Whole, 512, 512, 512},
        {KnobScale::Whole, 99.9, 99, 99},      {KnobScale::Tenths, 12.3, 123, 12.3},
        {KnobScale::Tenths, 100, 1000, 100},   {KnobScale::Threshold, 0, 80, 0},
        {KnobScale::Threshold, 34, 114, 34},   {KnobScale::Attack, 15, 900, 15},
        {KnobScale::Release, 3, 8, 3},         {KnobScale::Ratio, 40, 1000, 40},
        {KnobScale::KeyShift, 0, 2, 0},        {KnobScale::KeyShift, 12, 14, 12},
        {KnobScale::UserQ, 0, 40, 0},          {KnobScale::UserQ, 11, 150, 11},
        {KnobScale::ReverbTime, 16, 1000, 16}, {KnobScale::ReverbTime, 81, 5000, 80},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.scale) << " at " << c.position);
        EXPECT_EQ(KnobValue(c.scale, c.position), c.value);
        EXPECT_EQ(KnobPosition(c.scale, c.value), c.positionOfValue);
    }
    EXPECT_EQ(KnobPosition(KnobScale::ReverbTime, 5001), std::nullopt);  // the knob stays
    // 1001 lies between entry 16 (1000) and entry 17, so the search lands on the entry above;
    // UserQ 155 gives 155 / 10 − 4 = 11.
    EXPECT_EQ(KnobPosition(KnobScale::ReverbTime, 1001), 17);
    EXPECT_EQ(KnobPosition(KnobScale::UserQ, 155), 11);
}

TEST(CrossoverTextTest, OffRulesAndTheSplitAtOneHundredHertz) {
    const struct {
        double hz;
        CrossoverOff off;
        CrossoverTextForm form;
    } cases[] = {
        {19.3, CrossoverOff::BelowLowest, CrossoverTextForm::Off},
        {19.7, CrossoverOff::BelowLowest, CrossoverTextForm::Tenths},
        {99.0, CrossoverOff::BelowLowest, CrossoverTextForm::Tenths},
        {101, CrossoverOff::BelowLowest, CrossoverTextForm::Whole},
        {20600, CrossoverOff::BelowLowest, CrossoverTextForm::Whole},
        {20600, CrossoverOff::AtTop, CrossoverTextForm::Off},
        {20200, CrossoverOff::AtTop, CrossoverTextForm::Whole},
        {20600, CrossoverOff::Never, CrossoverTextForm::Whole},
        {19.3, CrossoverOff::Never, CrossoverTextForm::Tenths},
    };
    // BelowLowest turns 19.3 OFF but keeps 19.7, AtTop turns only 20600 OFF, Never shows every
    // frequency; 99.0 is shown in tenths, 101 and above in whole hertz.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        EXPECT_EQ(CrossoverForm(c.hz, c.off), c.form);
    }
    SetLanguageIndex(kEnglish);
    EXPECT_EQ(LowPassText(20600, CrossoverOff::Never), "LPF Freq:   20600Hz");
    EXPECT_EQ(LowPassText(99, CrossoverOff::Never), "LPF Freq:   99.0Hz");
    EXPECT_EQ(HighPassText(1000, CrossoverOff::BelowLowest), "HPF Freq:   1000Hz");
    EXPECT_EQ(HighPassText(19.3, CrossoverOff::BelowLowest), "HPF Freq:   OFF");
}

}  // namespace
}  // namespace velto
