/*
 * Builds the import report in one language from an import result and lays it out as text.
 * MakeEqReport turns each import row into three cells, what, file and page, formatting numbers
 * through ShortestNumber and its hertz, decibel and Q wrappers. It then adds notes on how the
 * bands were placed, on the deviation, and on switched-off filters. EqReportText puts a header row
 * first and pads the first two columns by display width, counting CJK characters as two.
 */
#include "pages/eq_import/core/eq_report.h"

#include <algorithm>
#include <cstdio>

#include "pages/core/band_codes.h"
#include "pages/core/crossover_lists.h"
#include "pages/core/page_frequencies.h"
#include "pages/eq_import/core/eq_import_texts.h"

namespace velto {
namespace {

namespace t = texts::eq_import;

// A single em dash; Columns counts it as one column.
constexpr const char* kNothing = "—";

std::string In(const TextTriple& text, int language) {
    return std::string(text.In(language));
}

std::string TypeName(int type, int language) {
    if (type == kLowShelfType) return In(t::kLowShelfName, language);
    if (type == kHighShelfType) return In(t::kHighShelfName, language);
    return In(t::kPeakName, language);
}

std::string FileFilterText(const EqFileFilter& f) {
    std::string text = f.type + " " + HertzText(f.freq);
    if (!f.IsCrossover()) text += " " + DecibelText(f.gainDb);
    // First-order crossovers carry no Q of their own, so theirs is left out; peaks, shelves and
    // higher-order sections show it.
    if (!(f.IsCrossover() && f.order == 1)) text += " Q " + QText(f.q);
    return text;
}

std::string FileText(const std::vector<EqFileFilter>& filters) {
    if (filters.empty()) return kNothing;
    std::string text = FileFilterText(filters.front());
    // A group shows only its first section with a count, for example "2 × " before a 12 dB
    // section's text.
    if (filters.size() > 1) text = std::to_string(filters.size()) + " × " + text;
    return text;
}

std::string BandText(const PageBandValues& v, int language) {
    // Flat is shown only for a peaking band at the flat gain code.
    if (v.gainCode == kFlatGainCode && v.type == kPeakingType) return In(t::kFlat, language);
    return TypeName(v.type, language) + " " + HertzText(FreqFromCode(v.freqCode)) + " " +
           DecibelText(PeqGainFromValue(v.gainCode)) + " Q " + QText(PeqQFromValue(v.qCode));
}

std::string CrossoverText(CrossoverSide side, const PageCrossoverValues& v) {
    // A negative item means the code is not in the list, and the raw code number is written
    // instead.
    const int item = CrossoverItemOf(side, v.typeCode, static_cast<int>(kCrossoverItems.size()));
    std::string text = item >= 0 ? kCrossoverItems[item].text : std::to_string(v.typeCode);
    text += " " + HertzText(CrossoverFreqFromCode(v.freqCode));
    // Only items from kFirstUserItem on take the Q stored in userQCode.
    if (item >= kFirstUserItem) text += " Q " + QText(PeqQFromValue(v.userQCode));
    return text;
}

}  // namespace

std::string ShortestNumber(double x, int decimals) {
    char buf[64];
    // snprintf does the rounding: 27.349 with 1 decimal gives "27.3".
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    std::string text = buf;
    // Zeros are stripped only after a decimal point, so "100" keeps its zeros while "6.00" becomes
    // "6".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // For example, -0.001 with 2 decimals prints "-0.00", which stripping leaves as "-0"; it is
    // shown as "0".
    if (text == "-0") text = "0";
    return text;
}

std::string HertzText(double hz) {
    // Below 100 Hz one decimal is kept, so 27.34 gives "27.3 Hz" while 1234.6 gives "1235 Hz".
    return ShortestNumber(hz, hz < 100 ? 1 : 0) + " Hz";
}

std::string DecibelText(double db) {
    return ShortestNumber(db, 2) + " dB";
}

std::string QText(double q) {
    return ShortestNumber(q, 3);
}

EqReport MakeEqReport(const EqImportResult& result, int language) {
    EqReport report;
    for (const EqImportRow& row : result.rows) {
        EqReportRow line;
        line.file = FileText(row.file);
        // An empty suffix when nothing was held at a range end.
        const std::string clamped = row.clamped ? In(t::kClamped, language) : std::string();
        switch (row.kind) {
            case EqImportRow::Kind::Band:
                line.what =
                    FillText(t::kBand.In(language), {{"{a}", std::to_string(row.band + 1)}});
                line.page = BandText(row.bandValues, language) + clamped;
                break;
            case EqImportRow::Kind::HighPass:
            case EqImportRow::Kind::LowPass: {
                const bool high = row.kind == EqImportRow::Kind::HighPass;
                line.what = In(high ? t::kHighPass : t::kLowPass, language);
                // A row without crossover values is a side the file did not name.
                line.page = row.crossover ? CrossoverText(high ? CrossoverSide::HighPass
                                                               : CrossoverSide::LowPass,
                                                          *row.crossover) +
                                                clamped
                                          : In(t::kLeftAsIs, language);
                break;
            }
            case EqImportRow::Kind::Unplaced: {
                line.what = kNothing;
                if (row.merged) {
                    line.page = In(t::kMergedInto, language);
                } else {
                    // Unmerged Unplaced rows come only from a second crossover group, so row.file
                    // holds at least one crossover.
                    const bool high = row.file.front().kind == EqFilterKind::HighPass;
                    line.page =
                        FillText(t::kNotPlaced.In(language),
                                 {{"{a}", In(high ? t::kHighPass : t::kLowPass, language)}});
                }
                break;
            }
            case EqImportRow::Kind::Preamp:
                line.what = In(t::kPreamp, language);
                // Replaces the dash FileText gave the empty filter list.
                line.file = DecibelText(row.preampDb);
                line.page = In(t::kNotApplied, language);
                break;
        }
        report.rows.push_back(std::move(line));
    }
    // The notes always come in this order: how bands were placed, then deviation, then
    // switched-off filters when there are any.
    report.notes.push_back(FillText(
        (result.fitted ? t::kFitted : t::kMapped).In(language),
        {{"{a}", std::to_string(result.fileBands)}, {"{b}", std::to_string(result.pageBands)}}));
    report.notes.push_back(FillText(t::kDeviation.In(language),
                                    {{"{a}", ShortestNumber(result.deviation.largestDb, 1)},
                                     {"{b}", ShortestNumber(result.deviation.rmsDb, 2)}}));
    if (result.switchedOff > 0)
        report.notes.push_back(
            FillText(t::kSwitchedOff.In(language), {{"{a}", std::to_string(result.switchedOff)}}));
    return report;
}

namespace {

// Characters shown, for aligning columns: UTF-8 continuation bytes take no room, and the
// wide (CJK) characters two columns.
std::size_t Columns(const std::string& text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Continuation bytes (10xxxxxx) are skipped, so each multibyte character counts once.
        if ((c & 0xC0) == 0x80) continue;
        // Lead bytes E3 to EF start the three-byte characters from U+3000 up, counted as two
        // columns; "—" (lead E2) and ASCII count as one.
        columns += c >= 0xE3 && c <= 0xEF ? 2 : 1;
    }
    return columns;
}

}  // namespace

std::string EqReportText(const EqReport& report, int language) {
    std::vector<EqReportRow> rows = report.rows;
    // The header row is inserted before the widths are measured, so it takes part in them.
    rows.insert(rows.begin(), {In(t::kColumnWhat, language), In(t::kColumnFile, language),
                               In(t::kColumnPage, language)});
    std::size_t what = 0, file = 0;
    for (const EqReportRow& row : rows) {
        what = std::max(what, Columns(row.what));
        file = std::max(file, Columns(row.file));
    }
    std::string text;
    for (const EqReportRow& row : rows) {
        // Each cell is padded to its column's widest entry plus two spaces; the page column comes
        // last and is not padded.
        text += row.what + std::string(what - Columns(row.what) + 2, ' ');
        text += row.file + std::string(file - Columns(row.file) + 2, ' ');
        text += row.page + '\n';
    }
    for (const std::string& note : report.notes)
        text += note + '\n';
    return text;
}

}  // namespace velto
