#include "pages/eq_import/core/eq_mapping.h"

#include <algorithm>
#include <cmath>

#include "controls/core/crossover_type.h"
#include "controls/core/response_tables.h"
#include "pages/core/page_frequencies.h"
#include "pages/core/time_scales.h"

namespace velto {
namespace {

// A value more than this ratio beyond the last step counts as clamped (the steps themselves
// lie about 2 % apart).
constexpr double kBeyondRatio = 1.01;
constexpr double kButterworthQ = 0.70710678118654752;
constexpr double kBesselQ = 0.57735026918962576;
constexpr double kSlopePerMultiplier = 0.6;  // dB per octave

double LogDistance(double a, double b) {
    return std::fabs(std::log(a / b));
}

template <typename Lookup>
int Nearest(int first, int last, double x, Lookup value) {
    int best = first;
    for (int i = first + 1; i <= last; ++i)
        if (LogDistance(value(i), x) < LogDistance(value(best), x)) best = i;
    return best;
}

bool Beyond(double x, double low, double high) {
    return x < low / kBeyondRatio || x > high * kBeyondRatio;
}

int TypeOf(EqFilterKind kind) {
    switch (kind) {
        case EqFilterKind::LowShelf:
            return kLowShelfType;
        case EqFilterKind::HighShelf:
            return kHighShelfType;
        default:
            return kPeakingType;
    }
}

// The user-Q knob's position nearest to q.
int UserQPositionNear(double q) {
    const long p = std::lround((q - UserQ(0)) * 10);
    return static_cast<int>(std::clamp<long>(p, 0, kUserQLastPosition));
}

// The Q a crossover type's section has: fixed by its alignment, or the user Q nearest to `q`.
double AlignmentQ(CrossoverAlignment alignment, double q) {
    switch (alignment) {
        case CrossoverAlignment::Bessel:
            return kBesselQ;
        case CrossoverAlignment::Butterworth:
        case CrossoverAlignment::LinkwitzRiley:
            return kButterworthQ;
        case CrossoverAlignment::User:
            break;
    }
    return UserQ(UserQPositionNear(q));
}

}  // namespace

MappedBand MapFileBand(const EqFileFilter& filter) {
    MappedBand mapped;
    StepBand& band = mapped.band;
    band.type = TypeOf(filter.kind);
    const double freq = filter.kind == EqFilterKind::Peak ? filter.freq : ShelfMidpoint(filter);
    band.freqIndex = NearestFreqIndex(freq);
    const long tenths = std::lround(filter.gainDb * 10);
    band.gainTenths = static_cast<int>(std::clamp<long>(tenths, kPeqGainLowest, kPeqGainHighest));
    band.qIndex = NearestQIndex(filter.q);
    mapped.clamped = Beyond(freq, kFreqSteps[kFirstPeqFreqIndex], kFreqSteps[kLastPeqFreqIndex]) ||
                     tenths != band.gainTenths ||
                     Beyond(filter.q, kQSteps.front(), kQSteps[kLastQIndex]);
    return mapped;
}

std::vector<CrossoverGroup> GroupCrossovers(const EqFile& file) {
    std::vector<CrossoverGroup> groups;
    for (const EqFileFilter& filter : file.filters) {
        if (!filter.IsCrossover()) continue;
        auto same = std::find_if(groups.begin(), groups.end(), [&](const CrossoverGroup& g) {
            // First-order sections have no Q of their own to tell them apart.
            const bool sameQ =
                filter.order == 1 || g.sections.front().order == 1 || filter.q == g.Q();
            return g.kind == filter.kind && filter.freq == g.Freq() && sameQ;
        });
        if (same == groups.end()) {
            groups.push_back({filter.kind, {}, 0});
            same = groups.end() - 1;
        }
        same->sections.push_back(filter);
        same->order += filter.order;
    }
    return groups;
}

MappedCrossover MapCrossover(const EqPageRanges& ranges, const CrossoverGroup& group,
                             const PageCrossoverValues& current) {
    const bool highPass = group.kind == EqFilterKind::HighPass;
    const CrossoverSide side = highPass ? CrossoverSide::HighPass : CrossoverSide::LowPass;
    const CrossoverReach& reach = highPass ? ranges.hpf : ranges.lpf;
    const double groupQ = group.sections.front().order == 1 ? kButterworthQ : group.Q();

    // The nearest slope, then the nearest Q.  Of two types with the same sections, the
    // Linkwitz-Riley is what stacked sections are: two 12 dB Butterworth sections make a
    // Linkwitz-Riley 24 dB filter, and the display draws its Butterworth types the same way.
    MappedCrossover mapped;
    double best[3] = {0, 0, 0};
    for (int item = 0; item < ranges.crossoverItems; ++item) {
        const CrossoverType type = DecodeCrossoverType(CrossoverCode(side, item));
        const double score[3] = {std::fabs(type.multiplier * kSlopePerMultiplier - group.SlopeDb()),
                                 LogDistance(AlignmentQ(type.alignment, groupQ), groupQ),
                                 type.alignment == CrossoverAlignment::LinkwitzRiley ? 0.0 : 1.0};
        bool better = item == 0;
        for (int k = 0; k < 3 && !better; ++k) {
            if (score[k] < best[k] - 1e-9) better = true;
            if (score[k] > best[k] + 1e-9) break;
        }
        if (!better) continue;
        mapped.item = item;
        std::copy(score, score + 3, best);
    }
    mapped.values.typeCode = CrossoverCode(side, mapped.item);
    mapped.values.userQCode = current.userQCode;
    const CrossoverType chosen = DecodeCrossoverType(mapped.values.typeCode);
    if (chosen.alignment == CrossoverAlignment::User)
        mapped.values.userQCode = UserQValue(UserQPositionNear(groupQ));

    // The OFF entry (index 0) is no frequency a filter can be put at.
    const int first = std::max(reach.firstIndex, 1);
    mapped.freqIndex = Nearest(first, reach.lastIndex, group.Freq(), PageFreq);
    mapped.values.freqCode = TableFreqCode(mapped.freqIndex);
    mapped.clamped = Beyond(group.Freq(), PageFreq(first), PageFreq(reach.lastIndex)) ||
                     (chosen.alignment == CrossoverAlignment::User &&
                      Beyond(groupQ, UserQ(0), UserQ(kUserQLastPosition)));
    return mapped;
}

}  // namespace velto
