// A page's curve written as an EqualizerAPO file and read back onto the same page gives the
// same bands, and crossovers with the same curve.

#include <gtest/gtest.h>

#include <random>

#include "app/core/address_map.h"
#include "app/core/language.h"
#include "controls/core/crossover_type.h"
#include "pages/core/page_frequencies.h"
#include "pages/core/time_scales.h"
#include "pages/eq_import/core/eq_export.h"
#include "pages/eq_import/core/eq_import.h"
#include "tests/eq_import/reference_curves.h"

namespace velto {
namespace {

// A page's curve on the steps, drawn at random, with its crossovers switched on.
PageEq RandomPageEq(int page, std::mt19937& random) {
    const EqPageRanges& ranges = *EqPageRangesOf(page);
    auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    PageEq eq;
    for (int k = 0; k < ranges.bandCodes.bands; ++k) {
        const int types[] = {5, 6, 7};
        const int type = types[uniform(0, 2)];
        // The display draws a shelf's Q above 2 as 2 (kQSteps[28]); REW and EqualizerAPO
        // would draw the Q written, so the curves are compared with shelves up to Q 2.
        const int lastQ = type == kPeakingType ? kLastQIndex : 28;
        StepBand band{type, uniform(kFirstPeqFreqIndex, kLastPeqFreqIndex),
                      uniform(kPeqGainLowest, kPeqGainHighest), uniform(0, lastQ)};
        if (k == 1) band.gainTenths = 0;  // a flat band is written and read back too
        eq.bands.push_back(BandValuesOf(band));
    }
    auto crossover = [&](CrossoverSide side, const CrossoverReach& reach) {
        PageCrossoverValues v;
        v.typeCode = CrossoverCode(side, uniform(0, ranges.crossoverItems - 1));
        // The low-pass stays below its top, where it is switched off.
        v.freqCode = TableFreqCode(uniform(std::max(reach.firstIndex, 1), reach.lastIndex - 1));
        v.userQCode = UserQValue(uniform(0, kUserQLastPosition));
        return v;
    };
    eq.hpf = crossover(CrossoverSide::HighPass, ranges.hpf);
    eq.lpf = crossover(CrossoverSide::LowPass, ranges.lpf);
    return eq;
}

class EqExportTest : public testing::TestWithParam<int> {};

TEST_P(EqExportTest, ReadBackGivesTheSameBandsAndCrossoverCurves) {
    const int page = GetParam();
    const EqPageRanges& ranges = *EqPageRangesOf(page);
    std::mt19937 random(page + 11);
    const std::vector<long double> grid = test::RefGrid();
    for (int round = 0; round < 20; ++round) {
        const PageEq written = RandomPageEq(page, random);
        const std::string text = EqualizerApoText(ranges, written, "test");
        const EqFileRead read = ReadEqFile(text);
        ASSERT_TRUE(read.file) << EqFileErrorText(*read.error, kEnglish) << "\n" << text;
        PageEq other = written;
        for (PageBandValues& band : other.bands)
            band = PageBandValues{};
        const EqImportResult back = ImportEqFile(*read.file, ranges, other);
        EXPECT_FALSE(back.fitted);
        EXPECT_EQ(back.eq.bands, written.bands) << text;
        EXPECT_TRUE(back.setsHighPass);
        EXPECT_TRUE(back.setsLowPass);
        for (const CrossoverSide side : {CrossoverSide::HighPass, CrossoverSide::LowPass}) {
            const bool high = side == CrossoverSide::HighPass;
            const PageCrossoverValues& before = high ? written.hpf : written.lpf;
            const PageCrossoverValues& after = high ? back.eq.hpf : back.eq.lpf;
            EXPECT_EQ(after.freqCode, before.freqCode) << text;
            for (const long double f : grid)
                ASSERT_NEAR(test::RefCrossoverDb(side, after, f),
                            test::RefCrossoverDb(side, before, f), 1e-9)
                    << text;
        }
        // Nothing is left over: the file's curve is the page's own (to the four decimals of
        // the crossovers' Q).
        EXPECT_LT(back.deviation.largestDb, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, EqExportTest,
                         testing::Values(kMusicPage, kMicPage, kEchoPage, kReverbPage, kMainPage,
                                         kCenterPage, kSubPage, kRearPage));

TEST(EqExportTest, WritesTheFormatEqualizerApoAndRewRead) {
    const EqPageRanges& sub = *EqPageRangesOf(kSubPage);
    PageEq eq;
    eq.bands = {{7, 32768 + 273, 564, 84}, {6, 101, 530, 71},     {5, 8000, 480, 150},
                {0, 1000, 500, 150},       {7, 321, 481, 160},    {7, 1000, 500, 150},
                {7, 1000, 500, 150},       {7, 20600, 260, 12800}};
    eq.hpf = {CrossoverCode(CrossoverSide::HighPass, 7), 32768 + 401, 70};  // USER 24db, Q 0.7
    eq.lpf = {CrossoverCode(CrossoverSide::LowPass, 2), 20600, 100};  // at its top: switched off
    EXPECT_EQ(EqualizerApoText(sub, eq, "Sub, Sing bank"),
              "# Velto EQ: Sub, Sing bank\n"
              "# EqualizerAPO parametric EQ; REW reads it as a filter settings file.\n"
              "Filter 1: ON HPQ Fc 40.1 Hz Q 0.7\n"
              "Filter 2: ON HPQ Fc 40.1 Hz Q 0.7\n"
              "Filter 3: ON PK Fc 27.3 Hz Gain 6.4 dB Q 0.84\n"
              "Filter 4: ON LSC Fc 101 Hz Gain 3 dB Q 0.71\n"
              "Filter 5: ON HSC Fc 8000 Hz Gain -2 dB Q 1.5\n"
              "Filter 6: ON PK Fc 1000 Hz Gain 0 dB Q 1.5\n"
              "Filter 7: ON PK Fc 321 Hz Gain -1.9 dB Q 1.6\n"
              "Filter 8: ON PK Fc 1000 Hz Gain 0 dB Q 1.5\n"
              "Filter 9: ON PK Fc 1000 Hz Gain 0 dB Q 1.5\n"
              "Filter 10: ON PK Fc 20600 Hz Gain -24 dB Q 128\n");
}

}  // namespace
}  // namespace velto
