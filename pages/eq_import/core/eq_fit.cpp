/*
 * Fits a set of PEQ bands, kept on the processor's integer steps, to a target curve by least
 * squares over the import grid. Fitter holds the residual (target less every band's curve) and
 * each band's own curve, and every trial follows one order: Lift(b) fills base_ with the residual
 * without band b, ErrorWith scores a candidate against base_ and leaves its curve in candidate_,
 * and Commit adopts it, swapping the curve in and rebuilding the residual. Run sweeps the bands at
 * four step levels from coarse to fine, polishes with single steps and type changes, then reseeds
 * the least useful band at the largest residual for at most four rounds. Every loop has a fixed
 * bound, so the same input always gives the same bands.
 */
#include "pages/eq_import/core/eq_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velto {
namespace {

// Step sizes per level, coarse to fine: frequency steps (36 per octave), tenths of a dB, Q steps.
struct Steps {
    int freq, gain, q;
};
// A frequency step of 12 at 36 per octave is a third of an octave and 24 tenths is 2.4 dB; the
// last level is single steps, which Polish reuses.
constexpr std::array<Steps, 4> kLevels{{{12, 24, 8}, {6, 8, 4}, {3, 3, 2}, {1, 1, 1}}};
constexpr int kMovesPerVisit = 40;
constexpr int kSweepsPerLevel = 6;
constexpr int kPolishRounds = 8;
constexpr int kPolishSweeps = 40;
constexpr int kReseeds = 4;
// A residual smaller than this is not worth a band.
constexpr double kReseedWorthDb = 0.5;
// The Q a reseeded peak starts with before it is moved.
constexpr double kReseedQ = 2.0;
constexpr int kTypes[] = {kPeakingType, kLowShelfType, kHighShelfType};

class Fitter {
  public:
    // Starts the residual at the target and subtracts each start band's curve, so residual_ agrees
    // with bands_ before any search; target must hold at least kEqGridPoints values.
    Fitter(const EqCurves& curves, std::span<const double> target, std::vector<StepBand> bands)
        : curves_(curves),
          bands_(std::move(bands)),
          curves_of_(bands_.size(), curves.Zero()),
          residual_(target.begin(), target.end()),
          base_(curves.Zero()),
          candidate_(curves.Zero()) {
        for (std::size_t b = 0; b < bands_.size(); ++b) {
            curves_.Evaluate(StepBandSection(bands_[b]), curves_of_[b]);
            for (int i = 0; i < kEqGridPoints; ++i)
                residual_[i] -= curves_of_[b][i];
        }
    }

    std::vector<StepBand> Run() {
        if (bands_.empty()) return bands_;
        for (const Steps& level : kLevels)
            Sweep(level, kSweepsPerLevel);
        Polish();
        // Reseeding stops at the first round that is undone, or after kReseeds kept rounds.
        for (int round = 0; round < kReseeds && Reseed(); ++round) {
        }
        return bands_;
    }

  private:
    double Error() const { return SumOfSquares(residual_); }

    static double SumOfSquares(std::span<const double> v) {
        double sum = 0;
        for (const double x : v)
            sum += x * x;
        return sum;
    }

    // The error with band b replaced by `band`, whose curve is left in candidate_; base_ must
    // hold the residual without band b.
    double ErrorWith(const StepBand& band) {
        curves_.Evaluate(StepBandSection(band), candidate_);
        double sum = 0;
        for (int i = 0; i < kEqGridPoints; ++i) {
            const double d = base_[i] - candidate_[i];
            sum += d * d;
        }
        return sum;
    }

    // Must come before ErrorWith for band b: base_ becomes the residual as if band b were gone.
    void Lift(std::size_t b) {
        for (int i = 0; i < kEqGridPoints; ++i)
            base_[i] = residual_[i] + curves_of_[b][i];
    }

    // Relies on candidate_ holding the curve of `band` from the last ErrorWith; the swap hands
    // band b's old curve buffer back as scratch.
    void Commit(std::size_t b, const StepBand& band) {
        bands_[b] = band;
        curves_of_[b].swap(candidate_);
        for (int i = 0; i < kEqGridPoints; ++i)
            residual_[i] = base_[i] - curves_of_[b][i];
    }

    static StepBand Moved(StepBand band, int param, int delta) {
        switch (param) {
            case 0:
                band.freqIndex =
                    std::clamp(band.freqIndex + delta, kFirstPeqFreqIndex, kLastPeqFreqIndex);
                break;
            case 1:
                band.gainTenths =
                    std::clamp(band.gainTenths + delta, kPeqGainLowest, kPeqGainHighest);
                break;
            default:
                band.qIndex = std::clamp(band.qIndex + delta, 0, kLastQIndex);
                break;
        }
        return band;
    }

    // Moves band b while a step of the level lowers the error; true when it moved.
    bool Visit(std::size_t b, const Steps& level) {
        Lift(b);
        // A step is taken only if it beats this error by more than a relative 1e-12, so rounding
        // noise alone cannot move a band.
        double best = SumOfSquares(residual_);
        bool moved = false;
        const int sizes[3] = {level.freq, level.gain, level.q};
        for (int move = 0; move < kMovesPerVisit; ++move) {
            bool improved = false;
            // First improvement wins: frequency is tried up then down, then gain, then Q, and
            // after any accepted step the next move starts again from frequency.
            for (int param = 0; param < 3 && !improved; ++param) {
                for (const int sign : {1, -1}) {
                    const StepBand candidate = Moved(bands_[b], param, sign * sizes[param]);
                    // A step clamped to no change at a limit is skipped, not scored.
                    if (candidate == bands_[b]) continue;
                    const double error = ErrorWith(candidate);
                    if (error < best * (1 - 1e-12)) {
                        Commit(b, candidate);
                        best = error;
                        improved = moved = true;
                        break;
                    }
                }
            }
            if (!improved) break;
        }
        return moved;
    }

    // True when a band moved.
    bool Sweep(const Steps& level, int sweeps) {
        bool movedAny = false;
        for (int sweep = 0; sweep < sweeps; ++sweep) {
            bool moved = false;
            for (std::size_t b = 0; b < bands_.size(); ++b)
                moved = Visit(b, level) || moved;
            movedAny = movedAny || moved;
            if (!moved) break;
        }
        return movedAny;
    }

    // A band may do better as another type; true when one changed.
    bool TryTypes() {
        bool changed = false;
        for (std::size_t b = 0; b < bands_.size(); ++b) {
            Lift(b);
            // Each other type is scored with the same frequency, gain and Q steps; a band may
            // change more than once in a pass, ending on the best type.
            double best = SumOfSquares(residual_);
            for (const int type : kTypes) {
                if (type == bands_[b].type) continue;
                StepBand candidate = bands_[b];
                candidate.type = type;
                const double error = ErrorWith(candidate);
                if (error < best * (1 - 1e-12)) {
                    Commit(b, candidate);
                    best = error;
                    changed = true;
                }
            }
        }
        return changed;
    }

    // Single steps and types until neither helps: then no band can move one step, or change
    // its type, and come closer.
    void Polish() {
        for (int round = 0; round < kPolishRounds; ++round) {
            const bool typed = TryTypes();
            const bool moved = Sweep(kLevels.back(), kPolishSweeps);
            if (!typed && !moved) break;
        }
    }

    // Puts the band that matters least where the curves differ most; kept when the error
    // falls, undone otherwise.  False when nothing was kept.
    bool Reseed() {
        const auto peak =
            std::max_element(residual_.begin(), residual_.end(),
                             [](double a, double b) { return std::fabs(a) < std::fabs(b); });
        if (std::fabs(*peak) < kReseedWorthDb) return false;
        const int at = static_cast<int>(peak - residual_.begin());
        // The least useful band is the one whose removal leaves the smallest error, that is the
        // lowest sum of squares of base_.
        std::size_t least = 0;
        double leastCost = 0;
        for (std::size_t b = 0; b < bands_.size(); ++b) {
            Lift(b);
            const double cost = SumOfSquares(base_);
            if (b == 0 || cost < leastCost) {
                least = b;
                leastCost = cost;
            }
        }
        const double before = Error();
        const std::vector<StepBand> keptBands = bands_;
        const std::vector<std::vector<double>> keptCurves = curves_of_;
        const std::vector<double> keptResidual = residual_;

        Lift(least);
        StepBand seed;
        seed.type = kPeakingType;
        seed.freqIndex = NearestFreqIndex(EqGridFrequencies()[at]);
        // The seed's gain is the residual there without that band, in tenths: 3.14 dB gives 31,
        // clamped to the gain steps.
        seed.gainTenths = std::clamp(static_cast<int>(std::lround(base_[at] * 10)), kPeqGainLowest,
                                     kPeqGainHighest);
        seed.qIndex = NearestQIndex(kReseedQ);
        // Scores the seed only to leave its curve in candidate_, which Commit needs.
        ErrorWith(seed);
        Commit(least, seed);
        for (const Steps& level : kLevels)
            Visit(least, level);
        // The second-to-last level (3, 3, 2) lets the other bands settle around the seed.
        Sweep(kLevels[kLevels.size() - 2], kSweepsPerLevel);
        Polish();
        // Kept only for a relative drop beyond 1e-9; otherwise bands, curves and residual go back
        // to the copies, while base_ and candidate_ are scratch that Lift and ErrorWith refill
        // before use.
        if (Error() < before * (1 - 1e-9)) return true;
        bands_ = keptBands;
        curves_of_ = keptCurves;
        residual_ = keptResidual;
        return false;
    }

    const EqCurves& curves_;
    std::vector<StepBand> bands_;
    // curves_of_[b] is band b's curve on the grid, kept in step with bands_[b].
    std::vector<std::vector<double>> curves_of_;
    std::vector<double> residual_;  // target less every band's curve
    std::vector<double> base_;      // target less every band's curve but one
    std::vector<double> candidate_;
};

}  // namespace

// An empty start comes back as it is, with no search.
std::vector<StepBand> FitBands(const EqCurves& curves, std::span<const double> target,
                               std::vector<StepBand> start) {
    return Fitter(curves, target, std::move(start)).Run();
}

}  // namespace velto
