#pragma once
// A room EQ file put on an EQ page: what the page's bands and crossovers become, and the report
// of it.  Peaks and shelves go to the PEQ bands, low-pass and high-pass filters to the page's
// crossovers, the preamp nowhere (an EQ page has no level of its own).  When the file has no
// more peaks and shelves than the page has bands, each goes to a band of its own at the nearest
// steps, in file order, and the bands left over are made flat; when it has more, the
// bands are fitted to the file's curve (eq_fit.h) and lie in order of frequency.  Crossovers the
// file does not name are left as they are and are not part of the comparison.

#include <optional>
#include <vector>

#include "pages/eq_import/core/eq_curves.h"
#include "pages/eq_import/core/eq_file.h"
#include "pages/eq_import/core/page_eq.h"

namespace velto {

struct EqImportRow {
    enum class Kind { Band, HighPass, LowPass, Unplaced, Preamp };
    Kind kind = Kind::Band;
    int band = -1;  // Band: the page's band, from 0
    // The file's filter(s) the row is about; none for a band or crossover the file leaves.
    std::vector<EqFileFilter> file;
    PageBandValues bandValues;                     // Band: what the band becomes
    std::optional<PageCrossoverValues> crossover;  // HighPass, LowPass; none: left as it is
    bool clamped = false;  // a value lay beyond the page's range and was held at its end
    bool merged = false;   // Unplaced: its curve went into the fit
    double preampDb = 0;   // Preamp
};

struct EqImportResult {
    PageEq eq;  // the page's curve afterwards
    bool setsHighPass = false;
    bool setsLowPass = false;
    std::vector<EqImportRow> rows;
    bool fitted = false;
    int fileBands = 0;  // peaks and shelves in the file
    int pageBands = 0;
    int switchedOff = 0;
    CurveDeviation deviation;
    std::vector<double> fileCurve;  // on EqGridFrequencies()
    std::vector<double> pageCurve;  // of the bands and the crossovers the import sets
};

// `current` is the page's curve now: bands left flat keep their frequency and Q, crossovers
// the file does not name stay as they are.
EqImportResult ImportEqFile(const EqFile& file, const EqPageRanges& ranges, const PageEq& current);

// The page's controls the import sets, with their values, in the order a page takes them.
std::vector<CodeValue> ImportCodeValues(const EqPageRanges& ranges, const EqImportResult& result);

}  // namespace velto
