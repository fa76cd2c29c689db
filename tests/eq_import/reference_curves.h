#pragma once
// The curves of the room EQ import computed again for the tests, in long double and from the
// filters' definitions: a file's filters as their authors define them, a page's bands and
// crossovers from the values of its controls as the display draws them.

#include <cmath>
#include <vector>

#include "pages/core/band_codes.h"
#include "pages/core/crossover_lists.h"
#include "pages/core/page_frequencies.h"
#include "pages/eq_import/core/eq_file.h"
#include "pages/eq_import/core/page_eq.h"
#include "tests/scope/reference_response.h"

namespace velto::test {

// 256 frequencies from 20 Hz to 20 kHz, evenly spaced on a log scale.
inline std::vector<long double> RefGrid(int points = 256) {
    std::vector<long double> grid;
    for (int i = 0; i < points; ++i)
        grid.push_back(20.0L * std::pow(1000.0L, static_cast<long double>(i) / (points - 1)));
    return grid;
}

inline RefSection RefFirstOrder(bool highPass, long double f0) {
    const long double k = std::tan(RefOmega(f0) / 2);
    return highPass ? RefSection{1, -1, 0, 1 + k, k - 1, 0} : RefSection{k, k, 0, 1 + k, k - 1, 0};
}

// A filter of a file, in dB at f.  LS and HS name the corner where the shelf begins: their
// midpoint lies a quarter of the gain in dB, in decades / 20, further into the transition.
inline long double RefFileFilterDb(const EqFileFilter& filter, long double f) {
    const long double shift = std::pow(10.0L, std::fabs(filter.gainDb) / 80);
    switch (filter.kind) {
        case EqFilterKind::Peak:
            return RefDecibels(RefPeaking(filter.freq, filter.gainDb, filter.q), 20, f);
        case EqFilterKind::LowShelf:
        case EqFilterKind::HighShelf: {
            const bool high = filter.kind == EqFilterKind::HighShelf;
            long double f0 = filter.freq;
            if (filter.cornerFreq) f0 = high ? f0 / shift : f0 * shift;
            return RefDecibels(RefShelf(high, f0, filter.gainDb, filter.q), 20, f);
        }
        case EqFilterKind::LowPass:
        case EqFilterKind::HighPass: {
            const bool high = filter.kind == EqFilterKind::HighPass;
            const RefSection s = filter.order == 1 ? RefFirstOrder(high, filter.freq)
                                                   : RefCrossover(high, filter.freq, filter.q);
            return RefDecibels(s, 20, f);
        }
    }
    return 0;
}

inline std::vector<long double> RefFileCurve(const EqFile& file,
                                             const std::vector<long double>& grid) {
    std::vector<long double> curve(grid.size(), 0);
    for (const EqFileFilter& filter : file.filters)
        for (size_t i = 0; i < grid.size(); ++i)
            curve[i] += RefFileFilterDb(filter, grid[i]);
    return curve;
}

// A PEQ band from its controls' values: type 5 high shelf, 6 low shelf (Q above 2 drawn as
// 2), anything else a peak.
inline long double RefBandDb(const PageBandValues& band, long double f) {
    const long double freq = FreqFromCode(band.freqCode);
    const long double gain = (band.gainCode - 500) / 10.0L;
    const long double q = band.qCode / 100.0L;
    if (band.type == 5 || band.type == 6)
        return RefDecibels(RefShelf(band.type == 5, freq, gain, std::min(q, 2.0L)), 20, f);
    return RefDecibels(RefPeaking(freq, gain, q), 20, f);
}

// A crossover item's section Q and power (the display draws a 24 dB type as its 12 dB section
// twice).
inline long double RefCrossoverDb(CrossoverSide side, const PageCrossoverValues& v, long double f) {
    const int item = CrossoverItemOf(side, v.typeCode, 8);
    if (item < 0) return 0;
    const std::string text = kCrossoverItems[item].text;
    long double q = 1 / std::sqrt(2.0L);
    if (text.starts_with("Bessel")) q = 1 / std::sqrt(3.0L);
    if (text.starts_with("USER")) q = v.userQCode / 100.0L;
    const int sections = text.ends_with("48db") ? 4 : text.ends_with("12db") ? 1 : 2;
    const long double freq = CrossoverFreqFromCode(v.freqCode);
    return RefDecibels(RefCrossover(side == CrossoverSide::HighPass, freq, q), 20 * sections, f);
}

struct RefDeviation {
    long double largest = 0;
    long double rms = 0;
};

inline RefDeviation RefCompare(const std::vector<long double>& a,
                               const std::vector<long double>& b) {
    RefDeviation d;
    long double squares = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const long double diff = std::fabs(a[i] - b[i]);
        d.largest = std::max(d.largest, diff);
        squares += diff * diff;
    }
    d.rms = std::sqrt(squares / a.size());
    return d;
}

}  // namespace velto::test
