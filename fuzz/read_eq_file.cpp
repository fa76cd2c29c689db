// Any bytes handed to the EQ file reader must be refused with a reason, or read into filters
// that lie within what the reader allows; a file that is read must go onto a page on the
// processor's steps and within the page's ranges, with a finite deviation, and the page's
// curve written back out must be read again.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/core/address_map.h"
#include "pages/eq_import/core/eq_export.h"
#include "pages/eq_import/core/eq_import.h"

namespace {

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velto;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const EqFileRead read = ReadEqFile(bytes);
    Check(read.file.has_value() != read.error.has_value());
    if (read.error) {
        Check(!EqFileErrorText(*read.error, 2).empty());
        return 0;
    }
    const EqFile& file = *read.file;
    Check(!file.filters.empty() && file.filters.size() <= kEqFileMaxFilters);
    for (const EqFileFilter& f : file.filters) {
        Check(f.freq > 0 && f.freq < 24000);
        Check(std::isfinite(f.gainDb) && std::fabs(f.gainDb) <= 60);
        Check(f.q > 0 && std::isfinite(f.q));
    }
    // The Echo page: five bands, so that most files are fitted.
    const EqPageRanges& ranges = *EqPageRangesOf(kEchoPage);
    PageEq current;
    current.bands.resize(ranges.bandCodes.bands);
    const EqImportResult result = ImportEqFile(file, ranges, current);
    Check(std::isfinite(result.deviation.rmsDb) && std::isfinite(result.deviation.largestDb));
    for (const PageBandValues& band : result.eq.bands) {
        Check(band.gainCode >= 260 && band.gainCode <= 620);
        Check(band.qCode >= 40 && band.qCode <= 12800);
    }
    const EqFileRead again = ReadEqFile(EqualizerApoText(ranges, result.eq, "fuzz"));
    Check(again.file.has_value());
    return 0;
}
