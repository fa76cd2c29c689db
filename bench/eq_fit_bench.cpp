// Fitting a room EQ file onto a page with fewer bands, the whole import included (reading the
// text, the file's curve, the fit and the page's curve): the time of one import, which must
// stay well inside 200 ms, and how far the fitted curve lies from the file's (RMS and largest
// deviation in dB, as counters).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/core/address_map.h"
#include "pages/eq_import/core/eq_import.h"
#include "tests/eq_import/eq_file_samples.h"

namespace {

using namespace velto;

// The most the reader takes: 200 filters of every kind, spread over the range.
std::string LargestFile() {
    std::string text = "Preamp: -8 dB\n";
    const char* types[] = {"PK", "PK", "PK", "LSC", "HSC", "PK"};
    for (int i = 0; i < kEqFileMaxFilters; ++i) {
        const double fc = 20 * std::pow(1000.0, (i * 37 % kEqFileMaxFilters) / 199.0);
        const double gain = (i % 7) - 3.5;
        text += "Filter " + std::to_string(i + 1) + ": ON " + types[i % 6] + " Fc " +
                std::to_string(fc) + " Hz Gain " + std::to_string(gain) + " dB Q " +
                std::to_string(0.5 + (i % 9)) + "\n";
    }
    return text;
}

void Fit(benchmark::State& state, const std::string& text, int page) {
    const EqFile file = *ReadEqFile(text).file;
    const EqPageRanges& ranges = *EqPageRangesOf(page);
    PageEq current;
    current.bands.resize(ranges.bandCodes.bands);
    EqImportResult result;
    for (auto _ : state) {
        result = ImportEqFile(*ReadEqFile(text).file, ranges, current);
        benchmark::DoNotOptimize(result.eq.bands.data());
    }
    state.counters["filters"] = static_cast<double>(file.filters.size());
    state.counters["bands"] = ranges.bandCodes.bands;
    state.counters["rms_db"] = result.deviation.rmsDb;
    state.counters["largest_db"] = result.deviation.largestDb;
}

void BM_FitAutoEqTenOntoEightBands(benchmark::State& state) {
    Fit(state, test::AutoEqTenFilters(), kMainPage);
}
BENCHMARK(BM_FitAutoEqTenOntoEightBands)->Unit(benchmark::kMillisecond);

void BM_FitRewFifteenOntoFiveBands(benchmark::State& state) {
    Fit(state, test::RewFifteenFilters(), kEchoPage);
}
BENCHMARK(BM_FitRewFifteenOntoFiveBands)->Unit(benchmark::kMillisecond);

void BM_FitTwoHundredOntoFifteenBands(benchmark::State& state) {
    Fit(state, LargestFile(), kMusicPage);
}
BENCHMARK(BM_FitTwoHundredOntoFifteenBands)->Unit(benchmark::kMillisecond);

void BM_FitTwoHundredOntoEightBands(benchmark::State& state) {
    Fit(state, LargestFile(), kMainPage);
}
BENCHMARK(BM_FitTwoHundredOntoEightBands)->Unit(benchmark::kMillisecond);

}  // namespace
