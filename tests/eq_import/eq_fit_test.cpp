// Files with more filters than the page has bands are fitted.  The fit is judged against the
// file's curve computed here from the file's filters, and the page's curve computed here from
// the values the page receives: it must come close, beat the obvious alternative of dropping
// the filters that do least, lie on the processor's steps and within the page's ranges, and
// be a true optimum of its kind (no single step of any band brings it closer).

#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/address_map.h"
#include "app/core/language.h"
#include "controls/core/response_tables.h"
#include "pages/core/page_frequencies.h"
#include "pages/eq_import/core/eq_import.h"
#include "pages/eq_import/core/eq_mapping.h"
#include "tests/eq_import/eq_file_samples.h"
#include "tests/eq_import/reference_curves.h"

namespace velto {
namespace {

using test::RefGrid;

EqFile Read(const std::string& text) {
    EqFileRead read = ReadEqFile(text);
    EXPECT_TRUE(read.file) << (read.error ? EqFileErrorText(*read.error, kEnglish) : "");
    return read.file.value_or(EqFile{});
}

PageEq Flat(int page) {
    PageEq eq;
    eq.bands.resize(EqPageRangesOf(page)->bandCodes.bands);
    return eq;
}

std::vector<long double> PageCurve(const std::vector<PageBandValues>& bands,
                                   const std::vector<long double>& grid) {
    std::vector<long double> curve(grid.size(), 0);
    for (size_t i = 0; i < grid.size(); ++i)
        for (const PageBandValues& band : bands)
            curve[i] += test::RefBandDb(band, grid[i]);
    return curve;
}

long double Rms(const EqFile& file, const std::vector<PageBandValues>& bands) {
    const std::vector<long double> grid = RefGrid();
    return test::RefCompare(test::RefFileCurve(file, grid), PageCurve(bands, grid)).rms;
}

// The obvious way to fit: keep the filters that change the curve most, each at its nearest
// steps, and drop the rest.
std::vector<PageBandValues> KeepTheStrongest(const EqFile& file, int bands) {
    const std::vector<long double> grid = RefGrid();
    std::vector<std::pair<long double, PageBandValues>> scored;
    for (const EqFileFilter& filter : file.filters) {
        long double energy = 0;
        for (const long double f : grid)
            energy += std::pow(test::RefFileFilterDb(filter, f), 2);
        scored.push_back({energy, BandValuesOf(MapFileBand(filter).band)});
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<PageBandValues> kept;
    for (int k = 0; k < bands && k < static_cast<int>(scored.size()); ++k)
        kept.push_back(scored[k].second);
    return kept;
}

struct FitCase {
    const char* name;
    std::string file;
    int page;
    double rmsBound;  // dB
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class EqFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(EqFitTest, ComesCloseToTheFilesCurve) {
    const FitCase& c = GetParam();
    const EqFile file = Read(c.file);
    const EqPageRanges& ranges = *EqPageRangesOf(c.page);
    const EqImportResult result = ImportEqFile(file, ranges, Flat(c.page));
    ASSERT_TRUE(result.fitted);
    ASSERT_EQ(result.eq.bands.size(), static_cast<size_t>(ranges.bandCodes.bands));

    const long double rms = Rms(file, result.eq.bands);
    EXPECT_LT(rms, c.rmsBound);
    EXPECT_LT(rms, 0.8L * Rms(file, KeepTheStrongest(file, ranges.bandCodes.bands)));
    // The report says what the curves say.
    EXPECT_NEAR(result.deviation.rmsDb, rms, 1e-3);
}

TEST_P(EqFitTest, PutsEveryBandOnTheStepsAndWithinTheRanges) {
    const FitCase& c = GetParam();
    const EqImportResult result = ImportEqFile(Read(c.file), *EqPageRangesOf(c.page), Flat(c.page));
    double previous = 0;
    for (const PageBandValues& band : result.eq.bands) {
        const double freq = FreqFromCode(band.freqCode);
        const double q = PeqQFromValue(band.qCode);
        EXPECT_NE(std::find(kFreqSteps.begin() + 1, kFreqSteps.begin() + 363, freq),
                  kFreqSteps.begin() + 363)
            << freq;
        EXPECT_NE(std::find(kQSteps.begin(), kQSteps.end(), q), kQSteps.end()) << q;
        EXPECT_GE(band.gainCode, 260);
        EXPECT_LE(band.gainCode, 620);
        EXPECT_TRUE(band.type == 5 || band.type == 6 || band.type == 7) << band.type;
        // In order of frequency across the page.
        EXPECT_GE(freq, previous);
        previous = freq;
    }
}

// No band can move one step in frequency, gain or Q, or change its type, and bring the curve
// closer: the fit is at a true optimum on the steps.
TEST_P(EqFitTest, NoSingleStepOfABandComesCloser) {
    const FitCase& c = GetParam();
    const EqFile file = Read(c.file);
    const EqImportResult result = ImportEqFile(file, *EqPageRangesOf(c.page), Flat(c.page));
    const std::vector<long double> grid = RefGrid();
    const std::vector<long double> target = test::RefFileCurve(file, grid);
    const std::vector<long double> fitted = PageCurve(result.eq.bands, grid);
    const long double fittedRms = test::RefCompare(target, fitted).rms;
    for (size_t k = 0; k < result.eq.bands.size(); ++k) {
        const StepBand at = StepBandOf(result.eq.bands[k]);
        std::vector<StepBand> neighbours;
        for (const int d : {-1, 1}) {
            StepBand s = at;
            s.freqIndex = std::clamp(at.freqIndex + d, kFirstPeqFreqIndex, kLastPeqFreqIndex);
            neighbours.push_back(s);
            s = at;
            s.gainTenths = std::clamp(at.gainTenths + d, kPeqGainLowest, kPeqGainHighest);
            neighbours.push_back(s);
            s = at;
            s.qIndex = std::clamp(at.qIndex + d, 0, kLastQIndex);
            neighbours.push_back(s);
        }
        for (const int type : {5, 6, 7}) {
            StepBand s = at;
            s.type = type;
            neighbours.push_back(s);
        }
        for (const StepBand& neighbour : neighbours) {
            // The curve with band k moved: the band's own curve taken out, the neighbour's put in.
            std::vector<long double> moved = fitted;
            for (size_t i = 0; i < grid.size(); ++i)
                moved[i] += test::RefBandDb(BandValuesOf(neighbour), grid[i]) -
                            test::RefBandDb(result.eq.bands[k], grid[i]);
            EXPECT_GE(test::RefCompare(target, moved).rms, fittedRms - 1e-4L) << "band " << k + 1;
        }
    }
}

std::string ManyPeaks() {
    // Sixteen narrow room modes and two shelves: more than even the Music page's 15 bands.
    std::string text = "Filter 1: ON LSC Fc 60 Hz Gain 4 dB Q 0.7\n";
    const double fc[] = {33, 41, 48, 57, 66, 75, 88, 104, 121, 143, 170, 198, 240, 300, 380, 470};
    for (int i = 0; i < 16; ++i)
        text += "Filter " + std::to_string(i + 2) + ": ON PK Fc " + std::to_string(fc[i]) +
                " Hz Gain " + std::to_string(i % 3 == 2 ? 2.5 : -4.0 - i % 4) + " dB Q " +
                std::to_string(3.0 + i % 5) + "\n";
    text += "Filter 18: ON HSC Fc 9000 Hz Gain -3 dB Q 0.7\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, EqFitTest,
    testing::Values(FitCase{"AutoEqTenOntoEightBands", test::AutoEqTenFilters(), kMainPage, 0.45},
                    FitCase{"RewFifteenOntoFiveBands", test::RewFifteenFilters(), kEchoPage, 1.0},
                    FitCase{"EighteenOntoFifteenBands", ManyPeaks(), kMusicPage, 0.35},
                    FitCase{"TenOntoTheSubsEight", test::AutoEqTenFilters(), kSubPage, 0.45}),
    [](const auto& c) { return std::string(c.param.name); });

// The crossovers the file names are part of the page's curve: the bands are fitted to what
// they leave.
TEST(EqFitTest, FitsTheBandsAroundTheCrossovers) {
    const EqFile file = Read(test::AutoEqTenFilters() + "Filter 11: ON HPQ Fc 40 Hz Q 0.7071\n" +
                             "Filter 12: ON HPQ Fc 40 Hz Q 0.7071\n");
    const EqImportResult result = ImportEqFile(file, *EqPageRangesOf(kRearPage), Flat(kRearPage));
    ASSERT_TRUE(result.fitted);
    ASSERT_TRUE(result.setsHighPass);
    const std::vector<long double> grid = RefGrid();
    std::vector<long double> page = PageCurve(result.eq.bands, grid);
    for (size_t i = 0; i < grid.size(); ++i)
        page[i] += test::RefCrossoverDb(CrossoverSide::HighPass, result.eq.hpf, grid[i]);
    const test::RefDeviation d = test::RefCompare(test::RefFileCurve(file, grid), page);
    EXPECT_LT(d.rms, 0.6L);
    EXPECT_NEAR(result.deviation.rmsDb, d.rms, 1e-3);
}

TEST(EqFitTest, ReportsEachBandWithTheFilterNearestToIt) {
    const EqFile file = Read(test::AutoEqTenFilters());
    const EqImportResult result = ImportEqFile(file, *EqPageRangesOf(kMainPage), Flat(kMainPage));
    int bandsWithAFilter = 0, merged = 0;
    for (const EqImportRow& row : result.rows) {
        if (row.kind == EqImportRow::Kind::Band && !row.file.empty()) {
            ++bandsWithAFilter;
            const double band = FreqFromCode(row.bandValues.freqCode);
            EXPECT_LT(std::fabs(std::log2(band / row.file[0].freq)), 1.0) << band;
        }
        if (row.kind == EqImportRow::Kind::Unplaced) {
            EXPECT_TRUE(row.merged);
            ++merged;
        }
    }
    // Every filter of the file appears once: beside a band or as merged into the fit.
    EXPECT_EQ(bandsWithAFilter + merged, 10);
    EXPECT_GE(bandsWithAFilter, 6);
}

}  // namespace
}  // namespace velto
