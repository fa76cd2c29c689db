/*
 * Tests the table and formula scales behind the dynamics, user-Q, delay, level and reverb-time
 * knobs, and the crossover type lists. Each scale is checked for the value a position gives and
 * the position a value gives back. Round trips run over every position. Cases also cover what
 * happens at and past a table's ends: clamping, nullopt, or comparison as unsigned. The list tests
 * cover the code each item carries on the HPF and LPF side, and how a selection is chosen for a
 * code no item has.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "pages/core/crossover_lists.h"
#include "pages/core/dynamics_scales.h"
#include "pages/core/time_scales.h"

namespace velto {
namespace {

// The value is position + 80 and the shown level position − 20, so positions 0 to 34 span −20 to
// 14 dBu.
TEST(DynamicsScaleTest, ThresholdEnds) {
    EXPECT_EQ(ThresholdValue(0), 80);
    EXPECT_EQ(ThresholdDbu(0), -20);
    EXPECT_EQ(ThresholdValue(34), 114);
    EXPECT_EQ(ThresholdDbu(34), 14);
    EXPECT_DOUBLE_EQ(ThresholdPosition(114), 34);
    EXPECT_DOUBLE_EQ(ThresholdPosition(70), -10);  // not held: the knob shows what it gets
}

// position is the table's search function, so one case list drives all three tables; table only
// names the case in the trace.
struct SearchCase {
    const char* table;
    int (*position)(int);
    int value;
    int expected;
};

// The position searches, including values between entries, above the table's end and, for
// the unsigned ratio search, negative values (which compare as very large).
TEST(DynamicsScaleTest, PositionSearches) {
    // A value between entries goes to the entry above (attack 6 → 1, after 5 at 0), and one past
    // the last entry clamps to the last position. Attack takes 0 and −3 as below its first entry,
    // while ratio's −1 compares as unsigned and lands on 40.
    const SearchCase cases[] = {
        {"attack", AttackPosition, 5, 0},      {"attack", AttackPosition, 6, 1},
        {"attack", AttackPosition, 0, 0},      {"attack", AttackPosition, -3, 0},
        {"attack", AttackPosition, 900, 15},   {"attack", AttackPosition, 901, 15},
        {"attack", AttackPosition, 65535, 15}, {"release", ReleasePosition, 2, 0},
        {"release", ReleasePosition, 9, 4},    {"release", ReleasePosition, 32, 7},
        {"release", ReleasePosition, 33, 7},   {"ratio", RatioPosition, 10, 0},
        {"ratio", RatioPosition, 0, 0},        {"ratio", RatioPosition, 301, 40},
        {"ratio", RatioPosition, 1000, 40},    {"ratio", RatioPosition, 1001, 40},
        {"ratio", RatioPosition, 65535, 40},   {"ratio", RatioPosition, -1, 40},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << " " << c.value);
        EXPECT_EQ(c.position(c.value), c.expected);
    }
}

// position -> value -> position over every position of each table knob.
TEST(DynamicsScaleTest, EveryPositionRoundTrips) {
    // Threshold is compared as double because its position comes back as a double; the table
    // searches return int.
    for (int p = 0; p <= kThresholdLastPosition; ++p)
        EXPECT_DOUBLE_EQ(ThresholdPosition(ThresholdValue(p)), p);
    for (int p = 0; p <= kAttackLastPosition; ++p)
        EXPECT_EQ(AttackPosition(AttackValue(p)), p);
    for (int p = 0; p <= kReleaseLastPosition; ++p)
        EXPECT_EQ(ReleasePosition(ReleaseValue(p)), p);
    for (int p = 0; p <= kRatioLastPosition; ++p)
        EXPECT_EQ(RatioPosition(RatioValue(p)), p);
}

TEST(DynamicsScaleTest, ShownValuesAndTableEnds) {
    // AttackMs and RatioShown divide by ten: 5 shows 0.5 ms, 1000 shows 100.0.
    EXPECT_EQ(AttackValue(0), 5);
    EXPECT_DOUBLE_EQ(AttackMs(0), 0.5);
    EXPECT_EQ(AttackValue(15), 900);
    EXPECT_EQ(ReleaseValue(7), 32);
    EXPECT_EQ(RatioValue(0), 10);
    EXPECT_EQ(RatioValue(40), 1000);
    EXPECT_DOUBLE_EQ(RatioShown(40), 100.0);
    // Positions outside a table read its ends instead of memory beyond it.
    EXPECT_EQ(AttackValue(-4), 5);
    EXPECT_EQ(RatioValue(41), 1000);
}

// UserQValue is (p + 4) × 10, so position 0 is Q 0.4 and 11 is Q 1.5; UserQPosition is v / 10 − 4
// in integer division with no clamp, so 0 gives −4.
TEST(UserQScaleTest, QTimesHundredAndIntegerDivisionBack) {
    for (int p = 0; p <= kUserQLastPosition; ++p) {
        EXPECT_EQ(UserQValue(p), (p + 4) * 10) << p;
        EXPECT_EQ(UserQPosition(UserQValue(p)), p) << p;
    }
    EXPECT_EQ(UserQValue(11), 150);
    EXPECT_DOUBLE_EQ(UserQ(11), 1.5);
    EXPECT_DOUBLE_EQ(UserQ(0), 0.4);
    EXPECT_EQ(UserQPosition(159), 11);  // integer division drops the 9
    EXPECT_EQ(UserQPosition(0), -4);
}

TEST(TenthsScaleTest, DelaysAndTimesInTenthsOfAMillisecond) {
    EXPECT_EQ(TenthsValue(12.3), 123);
    EXPECT_DOUBLE_EQ(TenthsPosition(123), 12.3);
    EXPECT_EQ(TenthsValue(50), 500);
    EXPECT_EQ(TenthsValue(100), 1000);
    // Every value a delay knob can reach: 0.1 ms steps below 50, whole ms above.
    for (int v = 0; v <= 1000; ++v)
        EXPECT_EQ(TenthsValue(TenthsPosition(v)), v) << v;
    // Positions built as k × 0.1 are not exact binary fractions, so this checks that TenthsValue
    // still gives back k for each fine step below 50 ms.
    for (int k = 0; k < 500; ++k)
        EXPECT_EQ(TenthsValue(k * 0.1), k) << "position built in fine steps " << k;
}

// The distance scales by 0.346 m per millisecond: 12.3 × 0.346 = 4.2558, printed as 4.26.
TEST(TenthsScaleTest, DelayDistanceWithTwoDecimals) {
    const struct {
        double ms;
        const char* shown;
    } cases[] = {{12.3, "4.26"}, {10, "3.46"}, {50, "17.30"}, {100, "34.60"}, {0, "0.00"}};
    for (const auto& c : cases) {
        char text[32];
        std::snprintf(text, sizeof text, "%0.2f", DelayDistanceMetres(c.ms));
        EXPECT_STREQ(text, c.shown) << c.ms;
    }
    EXPECT_NEAR(DelayDistanceMetres(12.3), 4.2558, 1e-12);
}

TEST(LevelScaleTest, ToggleOffsetCarriedInTheValueDroppedInTheText) {
    EXPECT_EQ(LevelValue(512.0), 512);
    EXPECT_EQ(LevelShown(512.0), 12);
    EXPECT_EQ(LevelValue(99.9), 99);
    EXPECT_EQ(LevelShown(400), 400);
}

TEST(ReverbTimeScaleTest, TableRowsAndSearch) {
    // Entry 81 repeats entry 80's 5000, so ReverbTimeValue one past the last position still reads
    // the end value.
    EXPECT_EQ(kReverbTimeTable[0], 0);
    EXPECT_EQ(kReverbTimeTable[1], 62);
    EXPECT_EQ(kReverbTimeTable[3], 187);
    EXPECT_EQ(kReverbTimeTable[16], 1000);
    EXPECT_EQ(kReverbTimeTable[79], 4937);
    EXPECT_EQ(kReverbTimeTable[80], 5000);
    EXPECT_EQ(kReverbTimeTable[81], 5000);
    EXPECT_EQ(ReverbTimeValue(81), 5000);

    // The search returns the first entry at or above the value (1001 → 17) and nullopt above 5000,
    // where −1 also falls as unsigned; the round trip stops at 80 because 81's 5000 gives back 80.
    const struct {
        int value;
        std::optional<int> position;
    } cases[] = {{0, 0},     {1000, 16},  {1001, 17}, {5000, 80},
                 {5001, {}}, {65535, {}}, {-1, {}} /* unsigned */};
    for (const auto& c : cases)
        EXPECT_EQ(ReverbTimePosition(c.value), c.position) << c.value;
    for (int p = 0; p <= 80; ++p)
        EXPECT_EQ(ReverbTimePosition(ReverbTimeValue(p)), p) << p;
}

TEST(CrossoverListTest, CodesOfItemsAndItemsOfCodes) {
    // HPF codes are even and LPF codes odd; an item index outside 0 to 7 gives code 0.
    EXPECT_EQ(CrossoverCode(CrossoverSide::HighPass, 0), 22);
    EXPECT_EQ(CrossoverCode(CrossoverSide::LowPass, 0), 23);
    EXPECT_EQ(CrossoverCode(CrossoverSide::HighPass, 2), 20);
    EXPECT_EQ(CrossoverCode(CrossoverSide::LowPass, 7), 37);
    EXPECT_EQ(CrossoverCode(CrossoverSide::HighPass, 8), 0);
    EXPECT_EQ(CrossoverCode(CrossoverSide::LowPass, -1), 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(CrossoverCode(CrossoverSide::HighPass, i) % 2, 0);
        EXPECT_EQ(CrossoverCode(CrossoverSide::LowPass, i) % 2, 1);
        // With eight items, CrossoverItemOf inverts CrossoverCode for each entry of
        // kCrossoverItems.
        EXPECT_EQ(CrossoverItemOf(CrossoverSide::HighPass, kCrossoverItems[i].hpfCode, 8), i);
        EXPECT_EQ(CrossoverItemOf(CrossoverSide::LowPass, kCrossoverItems[i].lpfCode, 8), i);
    }
}

// The two rules for a code no item of the list has.
TEST(CrossoverListTest, SelectionForCodesNoItemHas) {
    // With CodeAsIndex, a code an item has selects that item (HPF 20 → 2), and any other code
    // comes back as the index itself (3, 32, or the HPF code 22 on the LPF side). With FirstItem,
    // unknown codes select 0, and so does a known code whose item lies past the count: 32 is item
    // 6, outside six items.
    const struct {
        CrossoverSide side;
        int code;
        int items;
        UnknownTypeCode rule;
        int selection;
    } cases[] = {
        {CrossoverSide::HighPass, 20, 6, UnknownTypeCode::CodeAsIndex, 2},
        {CrossoverSide::LowPass, 31, 6, UnknownTypeCode::CodeAsIndex, 5},
        {CrossoverSide::HighPass, 32, 6, UnknownTypeCode::CodeAsIndex, 32},  // the list makes 0
        {CrossoverSide::HighPass, 3, 6, UnknownTypeCode::CodeAsIndex, 3},
        {CrossoverSide::LowPass, 22, 6, UnknownTypeCode::CodeAsIndex, 22},  // an HPF code
        {CrossoverSide::HighPass, 32, 8, UnknownTypeCode::FirstItem, 6},
        {CrossoverSide::LowPass, 37, 8, UnknownTypeCode::FirstItem, 7},
        {CrossoverSide::HighPass, 8, 8, UnknownTypeCode::FirstItem, 0},
        {CrossoverSide::HighPass, 32, 6, UnknownTypeCode::FirstItem, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CrossoverSelection(c.side, c.code, c.items, c.rule), c.selection);
    }
}

}  // namespace
}  // namespace velto
