#pragma once
// A file's filters on the processor's steps, one by one: peaks and shelves as PEQ bands at the
// nearest frequency, gain and Q steps, low-pass and high-pass filters as the page's crossover of
// the nearest slope and type at the nearest frequency its knob reaches.  Values beyond the
// page's ranges are held at their ends and marked as clamped.

#include <vector>

#include "pages/eq_import/core/eq_file.h"
#include "pages/eq_import/core/page_eq.h"

namespace velto {

struct MappedBand {
    StepBand band;
    bool clamped = false;
};

// A peak or a shelf of the file.
MappedBand MapFileBand(const EqFileFilter& filter);

// Low-pass (or high-pass) filters of the file at one frequency with one Q, which together make
// one steeper filter: two 12 dB sections are a 24 dB crossover.
struct CrossoverGroup {
    EqFilterKind kind = EqFilterKind::HighPass;
    std::vector<EqFileFilter> sections;
    int order = 0;  // the sum of the sections' orders; 6 dB per octave each

    double Freq() const { return sections.front().freq; }
    double Q() const { return sections.front().q; }
    int SlopeDb() const { return 6 * order; }
};

// The file's low-pass and high-pass filters grouped, in file order of their first section.
std::vector<CrossoverGroup> GroupCrossovers(const EqFile& file);

struct MappedCrossover {
    PageCrossoverValues values;
    int item = 0;       // in the page's crossover type list
    int freqIndex = 0;  // in the page frequency table
    bool clamped = false;
};

// The group on the page's crossover of its side; `current` keeps the user Q where the type
// chosen has none.
MappedCrossover MapCrossover(const EqPageRanges& ranges, const CrossoverGroup& group,
                             const PageCrossoverValues& current);

}  // namespace velto
