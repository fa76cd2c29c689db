// Typed values: numbers with units read as the user means them, refusals that say why, and
// values checked against a control's range and put on its steps.

#include "controls/core/typed_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "controls/core/response_tables.h"

namespace velto {
namespace {

using U = ValueUnit;

// A case's outcome: the value when `because` is null, else the refusal with that reason.
template <typename T>
void ExpectOutcome(const Checked<T>& got, const T& expected, const char* because,
                   const std::string& what) {
    // A set reason means a refusal is expected: the value must be empty and the error must equal
    // the whole message, unlike the substring check in the refusal test.
    if (because) {
        EXPECT_FALSE(got.value) << what;
        EXPECT_EQ(got.error, because) << what;
        return;
    }
    // ASSERT returns from this helper only, so later cases still run; the error is printed so an
    // unexpected refusal shows its reason.
    ASSERT_TRUE(got.value) << what << ": " << got.error;
    EXPECT_EQ(*got.value, expected) << what;
}

struct ParseCase {
    const char* text;
    std::vector<Quantity> expected;
};

// Each text must parse into exactly the listed quantities, in order: a bare k means kHz and yields
// Hz times 1000, case and spacing around units do not matter, and commas or semicolons separate
// numbers that then keep no unit.
TEST(TypedValueTest, NumbersWithUnitsReadAsMeant) {
    const ParseCase cases[] = {
        {"2.5k", {{2500, U::Hz}}},
        {"2500 Hz", {{2500, U::Hz}}},
        {"2500hz", {{2500, U::Hz}}},
        {"2.5 kHz", {{2500, U::Hz}}},
        {"2.5KHZ", {{2500, U::Hz}}},
        {"2.5 k", {{2500, U::Hz}}},
        {"2.5 k Hz", {{2500, U::Hz}}},
        {"-3 dB", {{-3, U::Db}}},
        {"-3dB", {{-3, U::Db}}},
        {"+6 db", {{6, U::Db}}},
        {"-10 dBu", {{-10, U::Dbu}}},
        {"Q 1.4", {{1.4, U::Q}}},
        {"q1.4", {{1.4, U::Q}}},
        {"Q=0.7", {{0.7, U::Q}}},
        {"1.4 Q", {{1.4, U::Q}}},
        {"12.5 ms", {{12.5, U::Ms}}},
        {"80%", {{80, U::Percent}}},
        {"42", {{42, U::None}}},
        {" .5 ", {{0.5, U::None}}},
        {"-0.25", {{-0.25, U::None}}},
        {"1k -3dB Q2", {{1000, U::Hz}, {-3, U::Db}, {2, U::Q}}},
        {"1000, -3 ; Q 2", {{1000, U::None}, {-3, U::None}, {2, U::Q}}},
        {"-3 Q 1.4", {{-3, U::None}, {1.4, U::Q}}},  // a Q before a number starts the next
        {"F:1020 Q:1.50 G:-3.0", {{1020, U::Hz}, {1.5, U::Q}, {-3, U::Db}}},  // the readout
    };
    for (const ParseCase& c : cases) {
        const auto parsed = ParseQuantities(c.text);
        ASSERT_TRUE(parsed.value) << c.text << ": " << parsed.error;
        // The size is asserted first so the index loop below never reads past a shorter result.
        ASSERT_EQ(parsed.value->size(), c.expected.size()) << c.text;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // EXPECT_DOUBLE_EQ allows a few units in the last place, since 2.5 times 1000 or 0.7
            // need not come out bit-exact.
            EXPECT_DOUBLE_EQ((*parsed.value)[i].value, c.expected[i].value) << c.text;
            EXPECT_EQ((*parsed.value)[i].unit, c.expected[i].unit) << c.text;
        }
    }
}

struct RefusedCase {
    const char* text;
    const char* because;  // a part of the message the user reads
};

// Each refusal names the offending token or the rule broken: a k before dB is refused as a Hz-only
// prefix, two different units in one entry are refused, and inf, nan and the overflowing 1e999 are
// refused as not values.
TEST(TypedValueTest, BadInputIsRefusedWithAReason) {
    const RefusedCase cases[] = {
        {"", "Type a value"},
        {"   ", "Type a value"},
        {"abc", "\"abc\" is not a value"},
        {"2.5x", "\"x\" is not a unit"},
        {"3 dBm", "\"dBm\" is not a unit"},
        {"2k dB", "goes with Hz only"},
        {"2kdB", "goes with Hz only"},
        {"Q 3 dB", "mixes two units"},
        {"G:2 Hz", "mixes two units"},
        {"1.2.3", "\"1.2.3\" is not a value"},
        {"1k-3dB", "\"1k-3dB\" is not a value"},
        {"inf", "\"inf\" is not a value"},
        {"nan", "\"nan\" is not a value"},
        {"1e999", "\"1e999\" is not a value"},
        {"0x10", "\"x\" is not a unit"},
        {"--3", "\"--3\" is not a value"},
        {"Q", "\"Q\" is not a value"},
    };
    for (const RefusedCase& c : cases) {
        const auto parsed = ParseQuantities(c.text);
        // Only a part of the message is checked, so wording around the reason can change without
        // breaking this test.
        EXPECT_FALSE(parsed.value) << c.text;
        EXPECT_NE(parsed.error.find(c.because), std::string::npos)
            << c.text << " gave: " << parsed.error;
    }
}

// ExpectOutcome decides by because alone: expected is ignored for refusals, and because is null
// for accepted cases.
struct CheckCase {
    Quantity typed;
    double expected;      // when accepted
    const char* because;  // when refused
};

// As used here: unit, lowest, highest, a step table and a rounding step; frequency and Q snap to
// their tables, gain and delay to tenths with an empty table.
const ValueSteps kPeqFreq{U::Hz, 19.7, 20600, kFreqSteps, 0};
const ValueSteps kGain{U::Db, -24, 12, {}, 0.1};
const ValueSteps kQ{U::Q, 0.4, 128, kQSteps, 0};
const ValueSteps kDelay{U::Ms, 0, 100, {}, 0.1};

// 2500 Hz rises to 2520, the first frequency step not below it, and 1005 to 1020; -3.04 dB rounds
// to -3.0 and -3.06 to -3.1. A number typed without a unit takes the control's unit, and both
// range ends are accepted as they are.
TEST(TypedValueTest, ValuesAreCheckedAgainstTheRangeAndPutOnTheSteps) {
    const struct {
        const ValueSteps& steps;
        CheckCase c;
    } cases[] = {
        // Snapped to the steps: the first table entry not below, the nearest tenth.
        {kPeqFreq, {{2500, U::Hz}, 2520, nullptr}},
        {kPeqFreq, {{1005, U::None}, 1020, nullptr}},
        {kPeqFreq, {{1000, U::Hz}, 1000, nullptr}},
        {kPeqFreq, {{19.7, U::Hz}, 19.7, nullptr}},
        {kPeqFreq, {{20600, U::Hz}, 20600, nullptr}},
        {kGain, {{-3.04, U::Db}, -3.0, nullptr}},
        {kGain, {{-3.06, U::None}, -3.1, nullptr}},
        {kGain, {{12, U::Db}, 12, nullptr}},
        {kGain, {{-24, U::Db}, -24, nullptr}},
        {kQ, {{1.27, U::Q}, 1.3, nullptr}},
        {kQ, {{1.4, U::None}, 1.4, nullptr}},
        {kQ, {{128, U::Q}, 128, nullptr}},
        {kDelay, {{12.34, U::Ms}, 12.3, nullptr}},
        // Out of range: refused, never moved into the range.
        {kPeqFreq, {{25000, U::Hz}, 0, "25000 Hz is above the highest value, 20600 Hz."}},
        {kPeqFreq, {{5, U::Hz}, 0, "5.0 Hz is below the lowest value, 19.7 Hz."}},
        {kGain, {{13, U::Db}, 0, "13.0 dB is above the highest value, 12.0 dB."}},
        {kGain, {{-24.5, U::Db}, 0, "-24.5 dB is below the lowest value, -24.0 dB."}},
        {kQ, {{0.3, U::Q}, 0, "Q 0.30 is below the lowest value, Q 0.40."}},
        {kDelay, {{-1, U::None}, 0, "-1.0 ms is below the lowest value, 0.0 ms."}},
        // Another unit.
        {kGain, {{3, U::Hz}, 0, "This takes dB, not Hz."}},
        {kPeqFreq, {{3, U::Db}, 0, "This takes Hz, not dB."}},
        {kDelay, {{3, U::Percent}, 0, "This takes ms, not %."}},
    };
    // The formatted typed value labels each failure, so a failing case shows which input it was.
    for (const auto& [steps, c] : cases) {
        ExpectOutcome(CheckQuantity(c.typed, steps), c.expected, c.because,
                      FormatQuantity(c.typed));
    }
}

TEST(TypedValueTest, EveryTenthOfADecibelIsKeptExactly) {
    // A gain is stored in whole tenths (truncated): a snapped -0.3 must not become -0.29999.
    for (int tenths = -240; tenths <= 120; ++tenths) {
        // Covers every tenth of the whole gain range, -24.0 to 12.0 dB; tenths / 10.0 is itself
        // not exact for most values.
        const Checked<double> checked = CheckQuantity({tenths / 10.0, U::Db}, kGain);
        ASSERT_TRUE(checked.value);
        // Truncating after multiplying by ten mirrors the storage rule: a result of -0.29999 gives
        // -2.9999, which truncates to -2 instead of -3 and fails here.
        EXPECT_EQ(static_cast<int>(std::trunc(*checked.value * 10)), tenths);
    }
}

TEST(TypedValueTest, ShownValuesPickTheNearestStep) {
    // A knob whose positions 0 … 10 show 100, 200, … 1100 Hz, and one that shows a plain level.
    std::vector<ShownValue> freq;
    // Position p shows 100 × (p + 1) Hz: p 0 is 100 Hz, p 3 is 400 Hz, p 10 is 1100 Hz.
    for (int p = 0; p <= 10; ++p)
        freq.push_back({double(p), {100.0 * (p + 1), U::Hz}});
    const std::vector<ShownValue> threshold = {{0, {-30, U::Dbu}}, {1, {-20, U::Dbu}}};
    // The result is a position, not the shown value: 440 Hz is nearest 400 Hz at position 3, and
    // 460 nearer 500 at position 4. Values beyond the first or last shown value are refused, not
    // taken to that end. -26 dBu is 4 from -30 and 6 from -20, so it picks position 0.
    const struct {
        const std::vector<ShownValue>& values;
        Quantity typed;
        double expected;
        const char* because;
    } cases[] = {
        {freq, {440, U::Hz}, 3, nullptr},
        {freq, {460, U::None}, 4, nullptr},
        {freq, {1.1, U::Hz}, 0, "1.1 Hz is below the lowest value, 100 Hz."},
        {freq, {1100, U::Hz}, 10, nullptr},
        {freq, {1200, U::Hz}, 0, "1200 Hz is above the highest value, 1100 Hz."},
        {freq, {3, U::Db}, 0, "This takes Hz, not dB."},
        {threshold, {-22, U::Db}, 1, nullptr},  // dB typed for a level shown in dBu
        {threshold, {-26, U::Dbu}, 0, nullptr},
    };
    for (const auto& c : cases) {
        ExpectOutcome(NearestShownValue(c.typed, c.values), c.expected, c.because,
                      FormatQuantity(c.typed));
    }
}

// Each quantity in the text is checked against its own rule and any failure refuses the whole
// entry; 440 with no unit becomes 445 Hz and 100 Hz becomes 101, the first steps not below them.
TEST(TypedValueTest, ABandEntryTakesAllOfItOrNothing) {
    const BandEntryRules peq{kPeqFreq, kGain, kQ};
    // std::nullopt for gain and Q makes this a frequency-only marker, which refuses any dB with
    // its own message.
    const BandEntryRules hpf{{U::Hz, 19, 303, kFreqSteps, 0}, std::nullopt, std::nullopt};
    const struct {
        const BandEntryRules& rules;
        const char* text;
        // Empty members stand for quantities the text did not give; for refusals this stays empty
        // and is never compared.
        BandEntry expected;
        const char* because;
    } cases[] = {
        {peq, "2.5k", {2520, {}, {}}, nullptr},
        {peq, "-3 dB", {{}, -3.0, {}}, nullptr},
        {peq, "Q 1.4", {{}, {}, 1.4}, nullptr},
        {peq, "1k -3dB Q2", {1000, -3.0, 2.0}, nullptr},
        {peq, "F:1020 Q:1.50 G:-3.0", {1020, -3.0, 1.5}, nullptr},
        {peq, "440", {445, {}, {}}, nullptr},
        {peq, "1k 2k", {}, "Type each of the frequency, the gain and the Q once."},
        {peq, "1k -30 dB", {}, "-30.0 dB is below the lowest value, -24.0 dB."},
        {peq, "1k 5 ms", {}, "A band takes Hz, dB and Q, not ms."},
        {hpf, "100 Hz", {101, {}, {}}, nullptr},
        {hpf, "-3 dB", {}, "This marker takes a frequency only, not dB."},
        {hpf, "400", {}, "400 Hz is above the highest value, 303 Hz."},
        {hpf, "5 %", {}, "This takes Hz, not %."},
    };
    for (const auto& c : cases) {
        // The raw text labels failures here, since the input is text rather than a Quantity.
        ExpectOutcome(ParseBandEntry(c.text, c.rules), c.expected, c.because, c.text);
    }
}

// ShownQuantity reads the first number and unit after the caption: OFF and a trailing # give no
// quantity, the -17.30M after 50ms is ignored, and text with no caption reads as a plain number.
TEST(TypedValueTest, AControlsTextShowsItsQuantityAfterTheCaption) {
    const struct {
        const char* text;
        std::optional<Quantity> shown;
    } cases[] = {
        {"HPF Freq:    297Hz", Quantity{297, U::Hz}},
        {"LPF Freq:   20600Hz", Quantity{20600, U::Hz}},
        {"HPF Freq:   OFF", std::nullopt},
        {"Threshold:   -10dBu", Quantity{-10, U::Dbu}},
        {"Attack:   3.5ms", Quantity{3.5, U::Ms}},
        {"Left-Delay:   50ms-17.30M", Quantity{50, U::Ms}},
        {"Music Vol:   400%", Quantity{400, U::Percent}},
        {"Ratio:   4.0", Quantity{4, U::None}},
        {"\xe5\x90\xaf\xe5\x8a\xa8\xe7\x94\xb5\xe5\xb9\xb3:   -10dBu", Quantity{-10, U::Dbu}},
        {"Shift:   2#", std::nullopt},
        {"12.5", Quantity{12.5, U::None}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownQuantity(c.text), c.shown) << c.text;
}

TEST(TypedValueTest, EntriesShowValuesInTheirUnits) {
    const struct {
        Quantity q;
        const char* text;
    } cases[] = {{{2520, U::Hz}, "2520 Hz"}, {{19.7, U::Hz}, "19.7 Hz"}, {{-3, U::Db}, "-3.0 dB"},
                 {{1.4, U::Q}, "Q 1.40"},    {{12.5, U::Ms}, "12.5 ms"}, {{80, U::Percent}, "80 %"},
                 {{4, U::None}, "4"},        {{-10, U::Dbu}, "-10 dBu"}};
    for (const auto& c : cases) {
        // dB and ms show one decimal, Q two after the letter, dBu and % none, and Hz shows 2520
        // but 19.7.
        EXPECT_EQ(FormatQuantity(c.q), c.text);
        // What an entry shows reads back as the same quantity.
        const auto parsed = ParseQuantities(c.text);
        ASSERT_TRUE(parsed.value) << c.text;
        EXPECT_EQ(parsed.value->front(), c.q) << c.text;
    }
}

}  // namespace
}  // namespace velto
