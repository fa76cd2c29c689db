/*
 * Turns a parsed room EQ file into new values for an EQ page, along with a row-by-row account of
 * what changed. ImportEqFile first places the file's crossover groups on the page's high-pass and
 * low-pass and adds their response to a running page curve. Peaks and shelves are then either
 * mapped one to one onto bands in file order, or, when there are more than the page has bands,
 * fitted. A fit seeds the bands with the filters that do the most, fits them to what the
 * crossovers leave of the file's curve, sorts them by frequency and pairs them back with file
 * filters for the report. Rows are finally stable-sorted by kind, and the deviation is measured
 * against the finished page curve.
 */
#include "pages/eq_import/core/eq_import.h"

#include <algorithm>
#include <cmath>

#include "pages/eq_import/core/eq_fit.h"
#include "pages/eq_import/core/eq_mapping.h"

namespace velto {
namespace {

// A band is reported with the file's filter nearest to it, when one lies within an octave
// (a filter of another type counts half an octave further off).
constexpr double kMatchOctaves = 1.0;
// Example: a fitted peak at 1 kHz and a file low shelf mapped to 1.41 kHz lie about 0.5 octave
// apart; adding 0.5 for the other type gives about 1.0, which still just matches.
constexpr double kOtherTypeOctaves = 0.5;

// Compares step indices, not hertz; with stable_sort, bands on the same step keep their fitted
// order.
bool ByFrequency(const StepBand& a, const StepBand& b) {
    return a.freqIndex < b.freqIndex;
}

// Which band shows which filter of the file after a fit: the closest pairs first.
std::vector<int> MatchFiltersToBands(const std::vector<StepBand>& bands,
                                     const std::vector<MappedBand>& mapped) {
    struct Pair {
        double distance;
        int band, filter;
    };
    // Every band and filter combination within kMatchOctaves; pairs that are further apart can
    // never be matched, so such a band shows no file filter.
    std::vector<Pair> pairs;
    for (int b = 0; b < static_cast<int>(bands.size()); ++b) {
        for (int f = 0; f < static_cast<int>(mapped.size()); ++f) {
            const double octaves =
                std::fabs(std::log2(StepFreq(bands[b]) / StepFreq(mapped[f].band)));
            const double distance =
                octaves + (bands[b].type == mapped[f].band.type ? 0.0 : kOtherTypeOctaves);
            if (distance <= kMatchOctaves) pairs.push_back({distance, b, f});
        }
    }
    // Stable, so on equal distances the lower band index, then the lower filter index, is taken
    // first.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.distance < b.distance; });
    // -1 marks a band that shows no filter; the check below uses each band and each filter at most
    // once.
    std::vector<int> filterOfBand(bands.size(), -1);
    std::vector<bool> taken(mapped.size(), false);
    for (const Pair& p : pairs) {
        // Greedy matching: the closest free pair wins, even if that leaves a later band without a
        // partner.
        if (filterOfBand[p.band] >= 0 || taken[p.filter]) continue;
        filterOfBand[p.band] = p.filter;
        taken[p.filter] = true;
    }
    return filterOfBand;
}

// Sum of the filters' energy over the grid: how much a filter does to the curve.
double Weight(const EqCurves& curves, const EqFileFilter& filter) {
    // The filter's response on its own, evaluated from a zero curve, then squared and summed over
    // the grid points; deeper or wider filters weigh more.
    std::vector<double> curve = curves.Zero();
    curves.Evaluate(FileFilterSection(filter), curve);
    double sum = 0;
    for (const double x : curve)
        sum += x * x;
    return sum;
}

}  // namespace

EqImportResult ImportEqFile(const EqFile& file, const EqPageRanges& ranges, const PageEq& current) {
    const EqCurves curves;
    EqImportResult result;
    // Starting from the current page keeps the frequency and Q of bands left flat and the
    // crossovers the file does not name.
    result.eq = current;
    result.pageBands = ranges.bandCodes.bands;
    // The page's band count decides the size; stored bands beyond it are dropped.
    result.eq.bands.resize(result.pageBands);
    result.switchedOff = file.switchedOff;
    result.fileCurve = FileCurve(file, curves);
    // Holds only what the import sets, so the crossovers added here can be taken off the fit's
    // target.
    std::vector<double> pageCurve = curves.Zero();

    // Crossovers: the first group of each side goes to the page's crossover.
    bool placed[2] = {false, false};
    for (const CrossoverGroup& group : GroupCrossovers(file)) {
        const bool highPass = group.kind == EqFilterKind::HighPass;
        EqImportRow row;
        row.file = group.sections;
        // A second group on a side already used becomes an Unplaced row that is not merged; the
        // report then says the page has only one such crossover.
        if (placed[highPass ? 0 : 1]) {
            row.kind = EqImportRow::Kind::Unplaced;
            result.rows.push_back(row);
            continue;
        }
        placed[highPass ? 0 : 1] = true;
        PageCrossoverValues& values = highPass ? result.eq.hpf : result.eq.lpf;
        // The current values are passed so that a type without its own user Q keeps the page's.
        const MappedCrossover mapped = MapCrossover(ranges, group, values);
        values = mapped.values;
        (highPass ? result.setsHighPass : result.setsLowPass) = true;
        // Added before the bands are fitted, so the target below excludes the crossover's share of
        // the curve.
        curves.Add(PageCrossoverSection(
                       ranges, highPass ? CrossoverSide::HighPass : CrossoverSide::LowPass, values),
                   pageCurve);
        row.kind = highPass ? EqImportRow::Kind::HighPass : EqImportRow::Kind::LowPass;
        row.crossover = values;
        row.clamped = mapped.clamped;
        result.rows.push_back(row);
    }
    // A side the file never names gets a row with no crossover value, which the report shows as
    // left as it is.
    for (const bool highPass : {true, false}) {
        if (placed[highPass ? 0 : 1]) continue;
        EqImportRow row;
        row.kind = highPass ? EqImportRow::Kind::HighPass : EqImportRow::Kind::LowPass;
        result.rows.push_back(row);
    }

    // Peaks and shelves: in file order onto the bands, or fitted and then in order of frequency.
    std::vector<EqFileFilter> filters;
    for (const EqFileFilter& filter : file.filters)
        if (!filter.IsCrossover()) filters.push_back(filter);
    std::vector<MappedBand> mapped;
    for (const EqFileFilter& filter : filters)
        mapped.push_back(MapFileBand(filter));
    result.fileBands = static_cast<int>(filters.size());
    // A fit happens only when there are strictly more filters: for example, 10 filters on 10 bands
    // are mapped one to one.
    result.fitted = result.fileBands > result.pageBands;

    std::vector<StepBand> bands;
    std::vector<int> filterOfBand;
    // Mapped case: band k is file filter k, so every filter gets shown.
    if (!result.fitted) {
        for (int k = 0; k < result.fileBands; ++k) {
            bands.push_back(mapped[k].band);
            filterOfBand.push_back(k);
        }
    } else {
        // Start from the filters that do the most, then fit all bands to the whole curve.
        std::vector<int> order(filters.size());
        for (int f = 0; f < static_cast<int>(order.size()); ++f)
            order[f] = f;
        std::vector<double> weights;
        for (const EqFileFilter& filter : filters)
            weights.push_back(Weight(curves, filter));
        // Sorted by weight, largest first, with ties kept in file order. Because fitted means
        // filters outnumber bands, order[k] exists for every seed k.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return weights[a] > weights[b]; });
        for (int k = 0; k < result.pageBands; ++k)
            bands.push_back(mapped[order[k]].band);
        // Example: at a grid point where the file curve is -3 dB and the placed high-pass gives -1
        // dB, the bands must supply -2 dB.
        std::vector<double> target = result.fileCurve;
        for (int i = 0; i < kEqGridPoints; ++i)
            target[i] -= pageCurve[i];
        bands = FitBands(curves, target, bands);
        // Sorted after the fit, so page band k is the k-th lowest frequency step.
        std::stable_sort(bands.begin(), bands.end(), ByFrequency);
        // Matching runs after the sort so that filterOfBand indexes the sorted bands.
        filterOfBand = MatchFiltersToBands(bands, mapped);
    }

    std::vector<bool> shown(filters.size(), false);
    for (int k = 0; k < result.pageBands; ++k) {
        EqImportRow row;
        row.kind = EqImportRow::Kind::Band;
        row.band = k;
        PageBandValues& values = result.eq.bands[k];
        // Only the mapped case leaves bands beyond bands.size(); those are made flat below.
        if (k < static_cast<int>(bands.size())) {
            values = BandValuesOf(bands[k]);
            curves.Add(StepBandSection(bands[k]), pageCurve);
            if (const int f = filterOfBand[k]; f >= 0) {
                row.file.push_back(filters[f]);
                // Clamping is reported only when mapping: after a fit, a band's values come from
                // the fit, not from one filter.
                row.clamped = !result.fitted && mapped[f].clamped;
                shown[f] = true;
            }
        } else {
            // A flat peak; the frequency and Q codes stay as they were on the current page.
            values.type = kPeakingType;
            values.gainCode = kFlatGainCode;
        }
        row.bandValues = values;
        result.rows.push_back(row);
    }
    // Only a fit can leave filters unshown; their curve was part of the target, hence merged.
    for (int f = 0; f < static_cast<int>(filters.size()); ++f) {
        if (shown[f]) continue;
        EqImportRow row;
        row.kind = EqImportRow::Kind::Unplaced;
        row.file.push_back(filters[f]);
        row.merged = true;
        result.rows.push_back(row);
    }
    // The preamp is only reported; nothing in result.eq changes for it.
    if (file.preampDb) {
        EqImportRow row;
        row.kind = EqImportRow::Kind::Preamp;
        row.preampDb = *file.preampDb;
        result.rows.push_back(row);
    }
    // Bands first, then the crossovers, what found no place, and the preamp.
    std::stable_sort(result.rows.begin(), result.rows.end(),
                     [](const EqImportRow& a, const EqImportRow& b) { return a.kind < b.kind; });
    result.pageCurve = std::move(pageCurve);
    // Taken after every band and crossover has been added to pageCurve.
    result.deviation = Deviation(result.fileCurve, result.pageCurve);
    return result;
}

std::vector<CodeValue> ImportCodeValues(const EqPageRanges& ranges, const EqImportResult& result) {
    // The flags limit the output to the crossovers this import actually set.
    return PageEqCodeValues(ranges, result.eq, result.setsHighPass, result.setsLowPass);
}

}  // namespace velto
