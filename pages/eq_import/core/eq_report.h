#pragma once
// The report of an import in a language: a table of what the file asks for and what the page
// gets, row by row (each band, the crossovers, what found no place, the preamp), and the
// summary: mapped or fitted, and how far the page's curve lies from the file's.

#include <string>
#include <vector>

#include "pages/eq_import/core/eq_import.h"

namespace velto {

struct EqReportRow {
    std::string what;
    std::string file;  // "—" where the file has nothing for the row
    std::string page;
};

struct EqReport {
    std::vector<EqReportRow> rows;
    std::vector<std::string> notes;
};

EqReport MakeEqReport(const EqImportResult& result, int language);

// The report as lines of text with aligned columns, a header row first.
std::string EqReportText(const EqReport& report, int language);

// x with at most `decimals` decimals and no trailing zeros: "27.3", "-6", "0.84".
std::string ShortestNumber(double x, int decimals);
// A frequency, gain and Q as the report writes them: "27.3 Hz", "-6.4 dB", "0.84".
std::string HertzText(double hz);
std::string DecibelText(double db);
std::string QText(double q);

}  // namespace velto
