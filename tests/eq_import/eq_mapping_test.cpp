// A file's filters put on a page one to one: the nearest steps, the page's ranges, the
// crossovers of each page, bands left flat, the preamp reported, the codes in order.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/address_map.h"
#include "app/core/language.h"
#include "controls/core/response_tables.h"
#include "pages/eq_import/core/eq_import.h"
#include "pages/eq_import/core/eq_mapping.h"
#include "pages/eq_import/core/eq_report.h"
#include "tests/eq_import/eq_file_samples.h"
#include "tests/eq_import/reference_curves.h"

namespace velto {
namespace {

// Parses the text and records a failure with the English error text, but still returns an empty
// EqFile in that case, so the test goes on and fails again at its own checks, such as the filter
// count.
EqFile Read(const std::string& text) {
    EqFileRead read = ReadEqFile(text);
    EXPECT_TRUE(read.file) << (read.error ? EqFileErrorText(*read.error, kEnglish) : "");
    return read.file.value_or(EqFile{});
}

// The page's curve before the import: every band a peak at its own frequency and Q 1.5.
PageEq Before(int page) {
    // Dereferences the page's ranges unchecked, so only pages that EqPageRangesOf knows may be
    // passed.
    const EqPageRanges& ranges = *EqPageRangesOf(page);
    PageEq eq;
    for (int k = 0; k < ranges.bandCodes.bands; ++k)
        eq.bands.push_back({kPeakingType, 100 + 200 * k, 530, 150});
    // Both crossovers get definite values so that tests can check they come back unchanged when
    // the file names none.
    eq.hpf = {CrossoverCode(CrossoverSide::HighPass, 2), 32768, 100};
    eq.lpf = {CrossoverCode(CrossoverSide::LowPass, 2), 20600, 100};
    return eq;
}

// One filter line, the page values it must become, and whether any of them had to be held at the
// end of a range.
struct BandCase {
    const char* line;
    PageBandValues want;
    bool clamped;
};

class BandMappingTest : public testing::TestWithParam<BandCase> {};

// MapFileBand places a single filter on its own. Worked from the cases: 323.9 Hz is 2.9 Hz from
// the 321 step and 3.1 Hz from 327, so it takes 321, while 324.1 Hz takes 327. Likewise -1.94 dB
// becomes code 481 and -1.96 dB becomes 480; Q 1.54 becomes 150 and Q 1.56 becomes 160. Frequency
// codes of 32768 and above count tenths of a hertz, so 27 Hz lands on the 26.8 Hz step.
TEST_P(BandMappingTest, TakesTheNearestStepsWithinTheRanges) {
    const BandCase& c = GetParam();
    const EqFile file = Read(c.line);
    ASSERT_EQ(file.filters.size(), 1u);
    const MappedBand mapped = MapFileBand(file.filters[0]);
    EXPECT_EQ(BandValuesOf(mapped.band), c.want);
    EXPECT_EQ(mapped.clamped, c.clamped);
}

// Steps nearby: 315 321 327 Hz; Q 1.5 1.6; 19.7 Hz is the lowest frequency, 20600 Hz the
// highest; the gain runs from -24 to +12 dB.
INSTANTIATE_TEST_SUITE_P(
    Lines, BandMappingTest,
    testing::Values(
        BandCase{"Filter 1: ON PK Fc 321.0 Hz Gain -1.90 dB Q 1.554", {7, 321, 481, 160}, false},
        BandCase{"Filter 1: ON PK Fc 323.9 Hz Gain -1.94 dB Q 1.54", {7, 321, 481, 150}, false},
        BandCase{"Filter 1: ON PK Fc 324.1 Hz Gain -1.96 dB Q 1.56", {7, 327, 480, 160}, false},
        BandCase{"Filter 1: ON PK Fc 27 Hz Gain 6.4 dB Q 0.82", {7, 32768 + 268, 564, 84}, false},
        BandCase{"Filter 1: ON PK Fc 15 Hz Gain -3 dB Q 2", {7, 32768 + 197, 470, 200}, true},
        BandCase{"Filter 1: ON PK Fc 22000 Hz Gain -3 dB Q 2", {7, 20600, 470, 200}, true},
        BandCase{"Filter 1: ON PK Fc 100 Hz Gain 15 dB Q 2", {7, 101, 620, 200}, true},
        BandCase{"Filter 1: ON PK Fc 100 Hz Gain -30 dB Q 2", {7, 101, 260, 200}, true},
        BandCase{"Filter 1: ON PK Fc 1000 Hz Gain -3 dB Q 0.2", {7, 1000, 470, 40}, true},
        BandCase{"Filter 1: ON PK Fc 1000 Hz Gain -3 dB Q 190", {7, 1000, 470, 12800}, true},
        // A centre-frequency shelf keeps its Fc; a corner-frequency one has its midpoint
        // 10^(6/80) = 1.189 times higher (low shelf) or lower (high shelf).
        BandCase{"Filter 1: ON LSC Fc 100 Hz Gain 6 dB Q 0.71", {6, 101, 560, 71}, false},
        BandCase{"Filter 1: ON LS Fc 100 Hz Gain 6 dB", {6, 118, 560, 71}, false},
        BandCase{"Filter 1: ON HS Fc 10000 Hz Gain -6 dB", {5, 8460, 440, 71}, false},
        BandCase{"Filter 1: ON HSC Fc 8000 Hz Gain 2.5 dB Q 0.7", {5, 8000, 525, 71}, false}));

// userQCode of -1 means the page's own value must survive. A value of 0 or more is the Q code the
// user types must take, Q times 100, as 0.7071 gives 70.
struct CrossoverCase {
    const char* name;
    int page;
    std::string lines;
    const char* item;
    double freq;
    int userQCode;  // -1: the page's own stays
    bool clamped;
};

void PrintTo(const CrossoverCase& c, std::ostream* os) {
    *os << c.name;
}

class CrossoverMappingTest : public testing::TestWithParam<CrossoverCase> {};

TEST_P(CrossoverMappingTest, TakesTheNearestSlopeTypeAndFrequency) {
    const CrossoverCase& c = GetParam();
    const EqFile file = Read(c.lines);
    const std::vector<CrossoverGroup> groups = GroupCrossovers(file);
    ASSERT_EQ(groups.size(), 1u);
    const EqPageRanges& ranges = *EqPageRangesOf(c.page);
    // A user Q code of 123 matches no case's expectation, so a mapping that kept it is told apart
    // from one that wrote the file's Q.
    const PageCrossoverValues current{0, 0, 123};
    const MappedCrossover mapped = MapCrossover(ranges, groups[0], current);
    // The side comes from the group's kind, and CrossoverCode must combine that side with the
    // chosen item.
    const CrossoverSide side =
        groups[0].kind == EqFilterKind::HighPass ? CrossoverSide::HighPass : CrossoverSide::LowPass;
    // The item must be one this page offers, not merely one in the shared kCrossoverItems table.
    ASSERT_LT(mapped.item, ranges.crossoverItems);
    EXPECT_STREQ(kCrossoverItems[mapped.item].text, c.item);
    EXPECT_EQ(mapped.values.typeCode, CrossoverCode(side, mapped.item));
    EXPECT_DOUBLE_EQ(CrossoverFreqFromCode(mapped.values.freqCode), c.freq);
    EXPECT_EQ(mapped.values.userQCode, c.userQCode < 0 ? current.userQCode : c.userQCode);
    EXPECT_EQ(mapped.clamped, c.clamped);
}

// Each copy ends in a newline, so the parser sees n filter lines. GroupCrossovers is expected to
// join them into one group of n sections.
std::string Sections(int n, const std::string& line) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += line + "\n";
    return text;
}

// The Sub page's user types carry the file's Q as a code: Q 1.0 gives 100, and Q 3 is held at 150
// and marked clamped. First-order and too-far frequencies still land on an item and a knob end the
// page has.
INSTANTIATE_TEST_SUITE_P(
    Pages, CrossoverMappingTest,
    testing::Values(
        // Two 12 dB Butterworth sections are a Linkwitz-Riley 24 dB filter.
        CrossoverCase{"MainTwoSections", kMainPage, Sections(2, "Filter: ON HPQ Fc 80 Hz Q 0.7071"),
                      "Link Riley 24db", 80.3, -1, false},
        CrossoverCase{"MainOneSection", kMainPage, "Filter: ON HP Fc 80 Hz\n", "Link Riley 24db",
                      80.3, -1, false},
        CrossoverCase{"RearFourBesselSections", kRearPage,
                      Sections(4, "Filter: ON LPQ Fc 12000 Hz Q 0.5774"), "Bessel 48db", 12000, -1,
                      false},
        CrossoverCase{"CenterLowQ", kCenterPage, Sections(2, "Filter: ON LPQ Fc 18000 Hz Q 0.5"),
                      "Bessel 24db", 18000, -1, false},
        CrossoverCase{"SubOneSectionTakesUser12", kSubPage, "Filter: ON HP Fc 80 Hz\n", "USER 12db",
                      80.3, 70, false},
        CrossoverCase{"SubTwoSectionsOfQ1", kSubPage, Sections(2, "Filter: ON HPQ Fc 60 Hz Q 1.0"),
                      "USER 24db", 60.1, 100, false},
        CrossoverCase{"SubUserQHeldAtItsEnd", kSubPage, "Filter: ON LPQ Fc 90 Hz Q 3\n",
                      "USER 12db", 90.1, 150, true},
        CrossoverCase{"EchoFirstOrder", kEchoPage, "Filter: ON LP1 Fc 12000 Hz\n",
                      "Link Riley 24db", 12000, -1, false},
        // The Music page's high-pass knob ends at 303 Hz, its low-pass knob starts at 5990 Hz.
        CrossoverCase{"MusicHighPassAboveItsKnob", kMusicPage, "Filter: ON HP Fc 500 Hz\n",
                      "Link Riley 24db", 303, -1, true},
        CrossoverCase{"MusicLowPassBelowItsKnob", kMusicPage, "Filter: ON LP Fc 1000 Hz\n",
                      "Link Riley 24db", 5990, -1, true},
        CrossoverCase{"ReverbHighPassAtItsTop", kReverbPage, "Filter: ON HP Fc 1000 Hz\n",
                      "Link Riley 24db", 1000, -1, false},
        CrossoverCase{"MainHighPassBelowTheTable", kMainPage, "Filter: ON HP Fc 10 Hz\n",
                      "Link Riley 24db", 19.7, -1, true}),
    [](const auto& c) { return std::string(c.param.name); });

// Two filters on the Echo page's five bands fit one to one, so no fitting is done. The shelf gets
// Q code 71 in place of the band's 150, and the preamp changes no band.
TEST(EqImportTest, UnusedBandsTurnFlatAndKeepTheirFrequencyAndQ) {
    const EqFile file = Read(
        "Preamp: -4.5 dB\nFilter 1: ON PK Fc 321 Hz Gain -1.9 dB Q 1.554\n"
        "Filter 2: ON LSC Fc 100 Hz Gain 3 dB Q 0.71\n");
    const PageEq before = Before(kEchoPage);
    const EqImportResult result = ImportEqFile(file, *EqPageRangesOf(kEchoPage), before);
    ASSERT_EQ(result.eq.bands.size(), 5u);
    EXPECT_FALSE(result.fitted);
    EXPECT_EQ(result.eq.bands[0], (PageBandValues{7, 321, 481, 160}));
    EXPECT_EQ(result.eq.bands[1], (PageBandValues{6, 101, 530, 71}));
    for (int k = 2; k < 5; ++k) {
        EXPECT_EQ(result.eq.bands[k],
                  (PageBandValues{kPeakingType, before.bands[k].freqCode, 500, 150}));
    }
    // Crossovers the file does not name stay, and nothing is written to them.
    EXPECT_EQ(result.eq.hpf, before.hpf);
    EXPECT_EQ(result.eq.lpf, before.lpf);
    // Band codes run 0 to 39: type, frequency, Q and gain each have their own block of ten. The
    // crossover codes in the next test are 51, 61 and 62, so every code below 40 proves no
    // crossover is touched.
    for (const CodeValue& v : ImportCodeValues(*EqPageRangesOf(kEchoPage), result))
        EXPECT_LT(v.code, 40) << v.code;
}

// The Sub page has eight bands. Band 0 comes from the file and bands 1 to 7 go flat with their own
// frequency and Q.
TEST(EqImportTest, CodesGoBandByBandThenTheCrossoverTypeBeforeItsQAndFrequency) {
    const EqFile file = Read(
        "Filter 1: ON PK Fc 321 Hz Gain -1.9 dB Q 1.554\n"
        "Filter 2: ON HP Fc 40 Hz\n");
    const EqPageRanges& sub = *EqPageRangesOf(kSubPage);
    const EqImportResult result = ImportEqFile(file, sub, Before(kSubPage));
    const std::vector<CodeValue> codes = ImportCodeValues(sub, result);
    // Within a band the order is type (0+k), frequency (10+k), gain (30+k), then Q (20+k).
    std::vector<CodeValue> want = {{0, 7}, {10, 321}, {30, 481}, {20, 160}};
    for (int k = 1; k < 8; ++k) {
        const PageBandValues& b = result.eq.bands[k];
        want.insert(want.end(), {{k, 7}, {10 + k, b.freqCode}, {30 + k, 500}, {20 + k, b.qCode}});
    }
    // The high-pass type (62) goes before its user Q (51) and frequency (61). 40 Hz lands on 32768
    // + 401, the 40.1 Hz step.
    want.insert(want.end(), {{62, 32}, {51, 70}, {61, 32768 + 401}});
    EXPECT_EQ(codes, want);
}

TEST(EqImportTest, ReportsEveryBandCrossoverAndThePreampNotApplied) {
    const EqFile file = Read(
        "Preamp: -4.5 dB\r\nFilter 1: ON PK Fc 321 Hz Gain -1.9 dB Q 1.554\r\n"
        "Filter 2: ON HP Fc 40 Hz\r\nFilter 3: ON HP Fc 60 Hz\r\n");
    // The Echo page has one HPF, so the second high-pass has nowhere to go, and the page's LPF is
    // left alone.
    const EqImportResult result = ImportEqFile(file, *EqPageRangesOf(kEchoPage), Before(kEchoPage));
    const EqReport report = MakeEqReport(result, kEnglish);
    std::vector<std::vector<std::string>> rows;
    for (const EqReportRow& row : report.rows)
        rows.push_back({row.what, row.file, row.page});
    // The file column repeats the file's values, and the page column shows the steps taken: Q
    // 1.554 becomes 1.6 and 40 Hz becomes 40.1 Hz.
    const std::vector<std::vector<std::string>> want = {
        {"Band 1", "PK 321 Hz -1.9 dB Q 1.554", "peak 321 Hz -1.9 dB Q 1.6"},
        {"Band 2", "—", "flat (peak, 0 dB)"},
        {"Band 3", "—", "flat (peak, 0 dB)"},
        {"Band 4", "—", "flat (peak, 0 dB)"},
        {"Band 5", "—", "flat (peak, 0 dB)"},
        {"HPF", "HP 40 Hz Q 0.707", "Link Riley 24db 40.1 Hz"},
        {"LPF", "—", "left as it is"},
        {"—", "HP 60 Hz Q 0.707", "not placed: the page has one HPF"},
        {"Preamp", "-4.5 dB", "not applied: an EQ page has no level of its own"},
    };
    EXPECT_EQ(rows, want);
    ASSERT_EQ(report.notes.size(), 2u);
    // Only the filters placed on bands are counted: one, though the file has three.
    EXPECT_EQ(report.notes[0], "mapped one to one: the file's 1 filters on the page's 5 bands");
    EXPECT_TRUE(
        report.notes[1].starts_with("deviation from the file's curve (20 Hz … 20 kHz): "
                                    "largest "))
        << report.notes[1];

    // As text the columns line up: the file column starts at one place on every line.
    const std::string text = EqReportText(report, kEnglish);
    // Each column is padded to its widest entry plus two spaces. "—" is one character but three
    // bytes in UTF-8, so the padding must count characters, not bytes.
    EXPECT_TRUE(
        text.starts_with("What    File                       Processor\n"
                         "Band 1  PK 321 Hz -1.9 dB Q 1.554  peak 321 Hz -1.9 dB Q 1.6\n"
                         "Band 2  —                          flat (peak, 0 dB)\n"))
        << text;
}

// What the import reports as the deviation is the difference of the two curves computed from
// the file's filters and from the values the page receives.
TEST(EqImportTest, TheDeviationIsThatOfTheCurvesItWrites) {
    // Ten filters fit on the Music page's 15 bands one to one. The two Butterworth sections are
    // expected to form the single high-pass.
    const EqFile file = Read(test::AutoEqTenFilters() + "Filter 11: ON HPQ Fc 35.1 Hz Q 0.7071\n" +
                             "Filter 12: ON HPQ Fc 35.1 Hz Q 0.7071\n");
    const EqPageRanges& music = *EqPageRangesOf(kMusicPage);
    // Because no fit is run, the reported deviation comes from the mapping alone.
    const EqImportResult result = ImportEqFile(file, music, Before(kMusicPage));
    ASSERT_FALSE(result.fitted);
    const std::vector<long double> grid = test::RefGrid();
    std::vector<long double> page(grid.size(), 0);
    for (size_t i = 0; i < grid.size(); ++i) {
        for (const PageBandValues& band : result.eq.bands)
            page[i] += test::RefBandDb(band, grid[i]);
        // The high-pass is part of the page's curve, since the file's curve includes its two
        // sections.
        page[i] += test::RefCrossoverDb(CrossoverSide::HighPass, result.eq.hpf, grid[i]);
    }
    const test::RefDeviation want = test::RefCompare(test::RefFileCurve(file, grid), page);
    EXPECT_NEAR(result.deviation.rmsDb, want.rms, 1e-3);
    EXPECT_NEAR(result.deviation.largestDb, want.largest, 1e-3);
    // Each filter sits on the nearest steps, and the high-pass is one of the page's types.
    EXPECT_LT(want.rms, 0.3);
}

TEST(EqImportTest, ReportsInEveryLanguage) {
    const EqFile file = Read("Preamp: -6 dB\nFilter 1: ON HSC Fc 8000 Hz Gain 2 dB Q 0.7\n");
    // The Main page has eight bands, so the report has eight band rows, HPF and LPF, and the
    // preamp row.
    const EqImportResult result = ImportEqFile(file, *EqPageRangesOf(kMainPage), Before(kMainPage));
    for (const int language : {kSimplifiedChinese, kTraditionalChinese, kEnglish}) {
        const EqReport report = MakeEqReport(result, language);
        ASSERT_EQ(report.rows.size(), 8u + 2u + 1u);
        // The file column keeps the file's own text in every language.
        EXPECT_EQ(report.rows[0].file, "HSC 8000 Hz 2 dB Q 0.7");
    }
    // The page column shows the step the shelf landed on, Q 0.71 (code 71), not the file's 0.7.
    EXPECT_EQ(MakeEqReport(result, kSimplifiedChinese).rows[0].page, "高架 8000 Hz 2 dB Q 0.71");
    EXPECT_EQ(MakeEqReport(result, kTraditionalChinese).rows.back().page,
              "未套用：等化頁沒有自己的電平");
}

}  // namespace
}  // namespace velto
