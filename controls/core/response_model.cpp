/*
 * Holds the display's bands and turns page values into marker positions and filter sections. A
 * setter clamps and stores a value, then SelectAndRefresh passes the band to RecalcBand, which
 * only records its section. The costly sampling waits in ComputePending until Curve or DisplayRow
 * is read, so several changes cost one evaluation. InitBands and Resize build the geometry and
 * evaluator and size the per-band buffers that the band operations index. They also set
 * recomputeAll_, which RecalcAllIfNeeded turns into a RecalcBand for every band.
 */
#include "controls/core/response_model.h"

#include <algorithm>
#include <cmath>

#include "controls/core/response_tables.h"

namespace velto {

namespace {

constexpr double kMinQ = 0.4;
constexpr double kMaxQ = 128.0;
// Crossover user Q above this is not clamped: SetXoverUserQ replaces it with kMinQ.
constexpr double kMaxUserQ = 1.5;

// Clamp that tolerates lo > hi (a page's limits) instead of being undefined.
double Limit(double x, double lo, double hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}

// Truncation to a pixel; non-finite or huge values (a zero magnitude) pin to far off-plot.
int ToPixel(double v) {
    constexpr double kFar = 1e6;
    // The negated comparison also catches NaN, which lands at -kFar.
    if (!(v > -kFar)) return static_cast<int>(-kFar);
    if (v > kFar) return static_cast<int>(kFar);
    return static_cast<int>(v);
}

}  // namespace

ResponseModel::ResponseModel(ScopeLimits limits, ScopeOptions options)
    : limits_(limits), options_(options) {}

void ResponseModel::SetLimits(const ScopeLimits& limits) {
    limits_ = limits;
    // The x limits also depend on the geometry, so InitBands and Resize recompute them too.
    UpdateXLimits();
}

void ResponseModel::UpdateXLimits() {
    const PlotGeometry& g = geometry_;
    xLimits_ = {g.XFromFreq(limits_.hpfMin), g.XFromFreq(limits_.lpfMin),
                g.XFromFreq(limits_.peqMin), g.XFromFreq(limits_.hpfMax),
                g.XFromFreq(limits_.lpfMax), g.XFromFreq(limits_.peqMax)};
}

void ResponseModel::AllocateCurves() {
    const int w = evaluator_.SampleCount();
    // One curve per band, one sample per column; clearing pending sections and rowsPending_ leaves
    // the rows empty until the next RecalcBand.
    curves_.assign(bands_.size(), std::vector<double>(w, 0.0));
    pendingFilters_.assign(bands_.size(), std::nullopt);
    rowsPending_ = false;
    sum_.assign(w, 0.0);
    row0_.assign(w, 0);
    row1_.assign(w, 0);
}

bool ResponseModel::InitBands(int peqCount, IntRect client) {
    if (peqCount < 0) return false;
    geometry_ = PlotGeometry(client);
    evaluator_ = CurveEvaluator(geometry_);
    UpdateXLimits();
    // Two crossover bands come first; peqCount 0 leaves only the HPF and LPF.
    bands_.assign(peqCount + kFirstPeqBand, ScopeBand{});
    // The divisor is at least 4, so it is never zero. For example, width 800 with 4 PEQ bands
    // gives spacing 100 and markers at x 50, 150, 250 and so on.
    const int spacing = client.Width() / (peqCount + 4);
    for (int b = 0; b < BandCount(); ++b) {
        ScopeBand& band = bands_[b];
        band.xOffset = b * spacing + 50;
        band.freq = SnapFreq(geometry_.FreqFromX(band.xOffset), options_.integerFreq);
    }
    bands_[kHpfBand].freq = geometry_.FreqMin();
    bands_[kLpfBand].freq = geometry_.FreqMax();
    AllocateCurves();
    recomputeAll_ = true;
    return true;
}

void ResponseModel::Resize(IntRect client) {
    const PlotGeometry old = geometry_;
    geometry_ = PlotGeometry(client);
    evaluator_ = CurveEvaluator(geometry_);
    UpdateXLimits();
    // Before any size exists (old width or height 0), marker y offsets are kept as they are.
    const double ratio = old.Width() > 0 && old.Height() > 0
                             ? static_cast<double>(geometry_.Height()) / old.Height()
                             : 1.0;
    for (ScopeBand& band : bands_) {
        band.yOffset = static_cast<int>(band.yOffset * ratio);
        band.xOffset = geometry_.XFromFreq(band.freq);
    }
    if (HasBands()) {
        // Crossovers have no gain and stay on the zero line whatever the ratio did.
        bands_[kHpfBand].yOffset = 0;
        bands_[kLpfBand].yOffset = 0;
    }
    AllocateCurves();
    recomputeAll_ = true;
}

bool ResponseModel::SelectAndRefresh(int b) {
    // While a marker is held, the caller's stored value waits; false means no repaint was asked
    // for.
    if (Dragging()) return false;
    selected_ = b;
    readout_ = b;
    RecalcBand(b);
    return true;
}

bool ResponseModel::SetPeqType(int i, double type) {
    const int b = PeqBand(i);
    if (!IsPeqBand(b)) return false;
    bands_[b].type = static_cast<int>(type);
    return SelectAndRefresh(b);
}

bool ResponseModel::SetPeqFreq(int i, double hz) {
    // A negative index addresses the first PEQ band.
    const int b = i < 0 ? kFirstPeqBand : PeqBand(i);
    if (!IsPeqBand(b)) return false;
    ScopeBand& band = bands_[b];
    band.freq = SnapFreq(Limit(hz, limits_.peqMin, limits_.peqMax), options_.integerFreq);
    band.xOffset = geometry_.XFromFreq(band.freq);
    return SelectAndRefresh(b);
}

bool ResponseModel::SetPeqQ(int i, double q) {
    const int b = PeqBand(i);
    if (!IsPeqBand(b)) return false;
    bands_[b].q = SnapQ(Limit(q, kMinQ, kMaxQ));
    return SelectAndRefresh(b);
}

bool ResponseModel::SetPeqGain(int i, double db) {
    const int b = PeqBand(i);
    if (!IsPeqBand(b)) return false;
    // e is in tenths: the dB value is clamped to the gain range in dB, then ×10. The stored gain
    // truncates, so 3.47 dB gives 34.
    const double e = Limit(db, PlotGeometry::kGainMin / 10, PlotGeometry::kGainMax / 10) * 10;
    ScopeBand& band = bands_[b];
    // The offset is negative for a boost, following ScopeBand's down-positive y.
    band.yOffset = -static_cast<int>(e * geometry_.Height() / PlotGeometry::kGainSpan);
    band.gain = static_cast<int>(e);
    return SelectAndRefresh(b);
}

bool ResponseModel::SetXoverFreq(int k, double hz) {
    if (!HasBands() || (k != kHpfBand && k != kLpfBand)) return false;
    const bool hpf = k == kHpfBand;
    ScopeBand& band = bands_[k];
    band.freq =
        hpf ? Limit(hz, limits_.hpfMin, limits_.hpfMax) : Limit(hz, limits_.lpfMin, limits_.lpfMax);
    band.xOffset = geometry_.XFromFreq(band.freq);
    return SelectAndRefresh(k);
}

bool ResponseModel::SetXoverUserQ(int code, double v) {
    if (!HasBands()) return false;
    // v is in tenths: 15 gives 1.5; 20 gives 2.0, which is out of range and falls back to 0.4.
    double q = v / 10;
    if (q < kMinQ || q > kMaxUserQ) q = kMinQ;
    // An even code addresses the HPF and an odd one the LPF; codes above 3 set the Q but change no
    // type.
    const int b = code & 1;
    bands_[b].q = q;
    switch (code) {
        case 0:
            hpfType_ = 32;
            break;
        case 1:
            lpfType_ = 33;
            break;
        case 2:
            hpfType_ = 36;
            break;
        case 3:
            lpfType_ = 37;
            break;
        default:
            break;
    }
    return SelectAndRefresh(b);
}

bool ResponseModel::SetXoverType(unsigned code) {
    // Codes below 8, from 70 up, and 32 to 39 (set only through SetXoverUserQ) are refused. Parity
    // picks the filter, so 40 is an HPF type and 41 an LPF type.
    if (code < 8 || code >= 70 || (code >= 32 && code <= 39)) return false;
    if (code % 2 == 1) {
        lpfType_ = static_cast<int>(code);
        // Without bands the type is still stored, but false is returned.
        return HasBands() && SelectAndRefresh(kLpfBand);
    }
    hpfType_ = static_cast<int>(code);
    return HasBands() && SelectAndRefresh(kHpfBand);
}

double ResponseModel::GetPeqType(int i) const {
    return IsPeqBand(PeqBand(i)) ? bands_[PeqBand(i)].type : 0.0;
}

double ResponseModel::GetPeqFreq(int i) const {
    return IsPeqBand(PeqBand(i)) ? bands_[PeqBand(i)].freq : 0.0;
}

double ResponseModel::GetPeqQ(int i) const {
    return IsPeqBand(PeqBand(i)) ? bands_[PeqBand(i)].q : 0.0;
}

double ResponseModel::GetPeqGain(int i) const {
    // Stored in tenths: 35 reads as 3.5.
    return IsPeqBand(PeqBand(i)) ? bands_[PeqBand(i)].gain / 10.0 : 0.0;
}

double ResponseModel::GetXoverFreq(int k) const {
    return HasBands() && (k == kHpfBand || k == kLpfBand) ? bands_[k].freq : 0.0;
}

bool ResponseModel::CrossoverOff(int k) const {
    // k is not range-checked here; callers pass the HPF or LPF band.
    return CrossoverSwitchedOff(k == kHpfBand, bands_[k].freq, limits_);
}

CurveSection ResponseModel::CrossoverFilter(int k) const {
    if (CrossoverOff(k)) return {};
    const int code = k == kHpfBand ? hpfType_ : lpfType_;
    // USER codes take the Q of the filter the code belongs to.
    const double userQ = bands_[code % 2 == 0 ? kHpfBand : kLpfBand].q;
    // The frequency comes back from the marker's x offset, so it follows the drawn column.
    return CrossoverSection(code, geometry_.FreqFromX(bands_[k].xOffset), userQ);
}

CurveSection ResponseModel::PeqFilter(int b) const {
    const ScopeBand& band = bands_[b];
    // The level the marker stands for, in tenths of a dB (its y offset is positive for a cut).
    const double pixelsPerTenth = (geometry_.Height() - 1) / PlotGeometry::kGainSpan;
    const double cut = pixelsPerTenth > 0 ? std::trunc(band.yOffset / pixelsPerTenth) : 0.0;
    return PeqSection(band.type, geometry_.FreqFromX(band.xOffset), -cut, band.q);
}

CurveSection ResponseModel::BandFilter(int b) const {
    return b == kHpfBand || b == kLpfBand ? CrossoverFilter(b) : PeqFilter(b);
}

void ResponseModel::RecalcBand(int b) {
    if (!IsBand(b)) return;
    // This replaces any section still pending for the band, so only the latest one is sampled.
    pendingFilters_[b] = BandFilter(b);
    rowBand_ = b;
    rowsPending_ = true;
}

void ResponseModel::ComputePending() const {
    if (!rowsPending_) return;
    for (size_t b = 0; b < bands_.size(); ++b) {
        // Bands without a pending section keep their cached curves.
        if (!pendingFilters_[b]) continue;
        std::vector<double>& curve = curves_[b];
        std::fill(curve.begin(), curve.end(), 0.0);
        const CurveSection& filter = *pendingFilters_[b];
        // A flat section leaves the curve at zero.
        if (!filter.flat) evaluator_.Evaluate(filter.normalized, filter.multiplier, curve);
        pendingFilters_[b].reset();
    }
    std::fill(sum_.begin(), sum_.end(), 0.0);
    for (size_t b = 0; b < bands_.size(); ++b) {
        // Hidden bands keep their curves but are left out of the sum.
        if (!bands_[b].shown) continue;
        for (size_t i = 0; i < sum_.size(); ++i)
            sum_[i] += curves_[b][i];
    }
    const std::vector<double>& shown = curves_[rowBand_];
    for (size_t i = 0; i < sum_.size(); ++i) {
        row0_[i] = ToPixel(shown[i]);
        row1_[i] = ToPixel(sum_[i]);
    }
    rowsPending_ = false;
}

std::span<const double> ResponseModel::Curve(int b) const {
    if (!IsBand(b)) return {};
    ComputePending();
    return curves_[b];
}

std::span<const int> ResponseModel::DisplayRow(int row) const {
    ComputePending();
    // Any row other than 0 returns the sum.
    return row == 0 ? row0_ : row1_;
}

void ResponseModel::RecalcAllIfNeeded() {
    if (!recomputeAll_) return;
    recomputeAll_ = false;
    // Every band becomes pending at once; the next read samples them all in one ComputePending
    // pass.
    for (int b = 0; b < BandCount(); ++b)
        RecalcBand(b);
    // Row 0 is the highlighted band: keep it the selected one rather than the last computed.
    if (IsBand(selected_)) rowBand_ = selected_;
}

}  // namespace velto
