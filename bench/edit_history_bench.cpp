// Undo and redo of a 100-step history against the writes they cause.  The steps are a mix of
// what users do: drags of one band (one slot), master fader moves, "REST" on a 15-band page (60
// slots) and EQ curve pastes (32 slots).  A round undoes all 100 steps and redoes them, storing
// every value with SetParam; the same SetParam calls alone are timed beside it (thread CPU
// time), so the difference is the history's own work.
//
// Argument 0 runs the mix; 1 runs 100 drags of one slot each, the case with the fewest writes
// per step.
//
// Reported: undo_cpu_per_write_cpu, the history's CPU time over the SetParam calls' CPU time;
// ns_per_step, the history's work per step undone or redone; ns_per_write; writes_per_round.
// A bare SetParam is a few nanoseconds, so with one-slot steps the history's few nanoseconds per
// step weigh more than the stores; the window's writes also show each value on its control, and
// the target (undo costs no more than its writes) is measured against that path in
// ui_main_window_bench (BM_UndoHundredSteps).

#include <benchmark/benchmark.h>

#include <ctime>
#include <span>
#include <vector>

#include "app/edits/core/edit_history.h"
#include "link/param_table.h"

namespace {

using velto::EditHistory;
using velto::ParamTable;
using velto::SlotEdit;

double ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// 100 steps, stored into the table as the user made them: the mix above, or drags alone.
void RecordHundredSteps(EditHistory& history, ParamTable& table, bool dragsOnly) {
    auto change = [&](int slot, int value) {
        history.Record(slot, table.Value(slot), value);
        table.SetParam(slot, value);
    };
    for (int step = 0; step < 100; ++step) {
        history.Press();
        switch (dragsOnly ? 9 : step % 10) {
            case 0:  // "REST" on the Music page: 15 band records
                for (int slot = 250; slot < 310; ++slot)
                    change(slot, table.Value(slot) + 1);
                break;
            case 1:  // a paste of an 8-band curve onto Main
                for (int slot = 331; slot < 363; ++slot)
                    change(slot, table.Value(slot) + 2);
                break;
            case 2:
            case 3:  // a master fader: markers, then the level, moved twenty times
                for (int move = 0; move < 20; ++move) {
                    change(901, 0);
                    change(900, 100);
                    change(26, 530 + step + move);
                }
                break;
            default:  // a drag of one band's gain
                for (int move = 0; move < 30; ++move)
                    change(264 + step % 7, 500 + step + move);
                break;
        }
    }
    history.CloseStep();
}

// The writes of one round (all steps undone, then redone), in the order the round makes them.
struct Write {
    int slot;
    int value;
};
std::vector<Write> WritesOfOneRound(EditHistory history) {
    std::vector<Write> writes;
    for (auto step = history.Undo(); !step.empty(); step = history.Undo())
        for (auto c = step.rbegin(); c != step.rend(); ++c)
            writes.push_back({c->slot, c->before});
    for (auto step = history.Redo(); !step.empty(); step = history.Redo())
        for (const SlotEdit& c : step)
            writes.push_back({c.slot, c.after});
    return writes;
}

void BM_UndoRedoHundredSteps(benchmark::State& state) {
    constexpr int kRoundsPerPhase = 20;
    EditHistory history;
    ParamTable table;
    table.SetLinkStarted(true);
    RecordHundredSteps(history, table, state.range(0) == 1);
    const std::vector<Write> writes = WritesOfOneRound(history);

    double undoRedoNs = 0;  // the history's work plus the writes
    double writesNs = 0;    // the same writes alone
    for (auto _ : state) {
        const double t0 = ThreadCpuNs();
        for (int round = 0; round < kRoundsPerPhase; ++round) {
            for (auto step = history.Undo(); !step.empty(); step = history.Undo())
                for (auto c = step.rbegin(); c != step.rend(); ++c)
                    table.SetParam(c->slot, c->before);
            for (auto step = history.Redo(); !step.empty(); step = history.Redo())
                for (const SlotEdit& c : step)
                    table.SetParam(c.slot, c.after);
        }
        const double t1 = ThreadCpuNs();
        for (int round = 0; round < kRoundsPerPhase; ++round)
            for (const Write& w : writes)
                table.SetParam(w.slot, w.value);
        const double t2 = ThreadCpuNs();
        undoRedoNs += t1 - t0;
        writesNs += t2 - t1;
    }
    const double rounds = static_cast<double>(state.iterations()) * kRoundsPerPhase;
    const double historyNs = undoRedoNs - writesNs;
    state.counters["undo_cpu_per_write_cpu"] = historyNs / writesNs;
    state.counters["ns_per_step"] = historyNs / (rounds * 200.0);
    state.counters["ns_per_write"] = writesNs / (rounds * static_cast<double>(writes.size()));
    state.counters["writes_per_round"] = static_cast<double>(writes.size());
}
// 0: the mix of steps; 1: one-slot drags only, the least work per step for the writes.
BENCHMARK(BM_UndoRedoHundredSteps)->Arg(0)->Arg(1);

}  // namespace
