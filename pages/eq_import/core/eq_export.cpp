/*
 * Writes a page's EQ as EqualizerAPO text through ApoWriter, which numbers the filter lines from 1
 * in the order they are written. The high-pass goes first, then the low-pass, then every band. A
 * crossover is written as one HPQ or LPQ line per second-order section; a flat crossover is
 * skipped, and a type with no such form becomes a comment line.
 */
#include "pages/eq_import/core/eq_export.h"

#include "controls/core/crossover_type.h"
#include "pages/core/page_frequencies.h"
#include "pages/eq_import/core/eq_report.h"

namespace velto {
namespace {

constexpr int kSectionMultiplier = 20;  // one second-order section
// 1/sqrt(2) for Butterworth sections and 1/sqrt(3) for Bessel.
constexpr double kButterworthQ = 0.70710678118654752;
constexpr double kBesselQ = 0.57735026918962576;

std::string Freq(double hz) {
    // Frequencies below 100 Hz keep one decimal and the rest none; for example, 48.1 Hz but 118
    // Hz.
    return ShortestNumber(hz, hz < 100 ? 1 : 0);
}

class ApoWriter {
  public:
    explicit ApoWriter(std::string_view title) {
        text_ += "# Velto EQ: " + std::string(title) + "\n";
        text_ += "# EqualizerAPO parametric EQ; REW reads it as a filter settings file.\n";
    }

    void Filter(const std::string& body) {
        text_ += "Filter " + std::to_string(++count_) + ": ON " + body + "\n";
    }
    void Comment(const std::string& comment) { text_ += "# " + comment + "\n"; }
    std::string Text() const { return text_; }

  private:
    std::string text_;
    int count_ = 0;
};

void WriteCrossover(ApoWriter& out, const EqPageRanges& ranges, CrossoverSide side,
                    const PageCrossoverValues& values) {
    const bool highPass = side == CrossoverSide::HighPass;
    // A crossover the display draws flat, OFF for example, writes nothing at all.
    if (PageCrossoverSection(ranges, side, values).flat) return;
    const CrossoverType type = DecodeCrossoverType(values.typeCode);
    // Each multiple of 20 in the multiplier is one section; for example, a multiplier of 80 writes
    // four identical lines. Any other multiplier cannot be written, so it gets a comment instead.
    if (type.multiplier % kSectionMultiplier != 0) {
        out.Comment(std::string(highPass ? "HPF" : "LPF") + " type " +
                    std::to_string(values.typeCode) + " has no form in this file; left out");
        return;
    }
    double q = kButterworthQ;
    if (type.alignment == CrossoverAlignment::Bessel) q = kBesselQ;
    if (type.alignment == CrossoverAlignment::User) q = PeqQFromValue(values.userQCode);
    // Fixed alignments keep four decimals, so that they read back as themselves and not as the
    // user Q steps of 0.1 next to them.
    const std::string qText = ShortestNumber(q, type.alignment == CrossoverAlignment::User ? 2 : 4);
    const std::string line = std::string(highPass ? "HPQ" : "LPQ") + " Fc " +
                             Freq(CrossoverFreqFromCode(values.freqCode)) + " Hz Q " + qText;
    for (int section = 0; section < type.multiplier / kSectionMultiplier; ++section)
        out.Filter(line);
}

// Any band type other than the two shelves is written as a peak.
const char* BandType(int type) {
    if (type == kLowShelfType) return "LSC";
    if (type == kHighShelfType) return "HSC";
    return "PK";
}

}  // namespace

std::string EqualizerApoText(const EqPageRanges& ranges, const PageEq& eq, std::string_view title) {
    ApoWriter out(title);
    WriteCrossover(out, ranges, CrossoverSide::HighPass, eq.hpf);
    WriteCrossover(out, ranges, CrossoverSide::LowPass, eq.lpf);
    for (const PageBandValues& values : eq.bands) {
        // The band as the page shows it: on the steps, within the page's ranges.
        const StepBand band = StepBandOf(values);
        out.Filter(std::string(BandType(band.type)) + " Fc " + Freq(StepFreq(band)) + " Hz Gain " +
                   ShortestNumber(band.gainTenths / 10.0, 1) + " dB Q " +
                   ShortestNumber(StepQ(band), 2));
    }
    return out.Text();
}

}  // namespace velto
