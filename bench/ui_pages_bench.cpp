// A full read pushes one ApplyCodeValue per bound slot into the pages.  Per page: every code
// 0 … 98 applied with a new value, then one repaint of the shown page, at 1204 x 703.  The
// values alternate between two sets so that every control really changes.
//
// Counters: CPU time of the user-interface thread for applying and for the repaint, and their
// wall times (Qt's raster engine may hand large fills to its thread pool, whose work the
// thread's CPU time does not show).  On a loaded machine the times scatter; instruction counts
// do not.  Under callgrind only the timed repaints are instrumented, in every thread
// (VELTO_CALLGRIND_PHASE=apply: the timed applying instead):
//   valgrind --tool=callgrind --instr-atstart=no build/bench/ui_pages_bench
//       --benchmark_filter=/0$ --benchmark_min_time=0.01
// "Collected" divided by the iterations the benchmark reports is the figure per page.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <chrono>
#include <ctime>
#include <vector>

#include "app/core/address_map.h"
#include "pages/core/page_frequencies.h"
#include "pages/cwin_in.h"
#include "pages/gallery/page_host_window.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

using velto::CWinIn;

QApplication& App() {
    static int argc = 1;
    static char name[] = "ui_pages_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// CPU time of this thread (the user-interface thread), in ms.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double WallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// One phase of an iteration: adds its thread CPU and wall time; under callgrind it counts the
// instructions of the phase VELTO_CALLGRIND_PHASE names ("repaint" when unset).
class Phase {
  public:
    explicit Phase(const char* name) : counted_(Counted(name)) {
        if (counted_) CALLGRIND_START_INSTRUMENTATION;
        cpu_ = ThreadCpuMs();
        wall_ = WallMs();
    }
    void End(double& cpuMs, double& wallMs) const {
        cpuMs += ThreadCpuMs() - cpu_;
        wallMs += WallMs() - wall_;
        if (counted_) CALLGRIND_STOP_INSTRUMENTATION;
    }

  private:
    static bool Counted(const char* name) {
        static const QByteArray counted =
            qEnvironmentVariable("VELTO_CALLGRIND_PHASE", "repaint").toLatin1();
        return counted == name;
    }

    bool counted_;
    double cpu_ = 0;
    double wall_ = 0;
};

// Set 0 and set 1 of an Input page's values (codes 0 … 98), each within its scale.
std::vector<int> InputValues(int set) {
    std::vector<int> v(CWinIn::kLastTextCode + 1);
    for (int k = 0; k < 15; ++k) {
        v[k] = set ? 5 + k % 3 : 7;
        v[15 + k] = velto::TableFreqCode(10 + 23 * k + set * 5);
        v[30 + k] = set ? 150 : 71;
        v[45 + k] = set ? 380 + 10 * k : 560 - 10 * k;
    }
    v[60] = set;
    v[73] = set ? 90 : 110;
    v[74] = set ? 14 : 160;
    v[75] = set ? 4 : 24;
    v[76] = set ? 20 : 300;
    v[78] = set ? 32768 + 506 : 152;
    v[79] = set ? 20 : 30;
    v[80] = set ? 8000 : 16000;
    v[81] = set ? 21 : 27;
    v[82] = set ? 1 : 3;
    v[83] = set ? 4 : 12;
    return v;
}

// Applies the two value sets in turn (every code of a set, then one repaint of the shown page)
// and reports both phases.  Each set is applied and painted once before timing starts, so that
// the glyphs its texts need are in Qt's caches, as they are in a running program.
void ApplyAndRepaint(benchmark::State& state, velto::PageWindow& page,
                     const std::array<std::vector<int>, 2>& sets) {
    const auto applySet = [&page](const std::vector<int>& values) {
        for (int code = 0; code < static_cast<int>(values.size()); ++code)
            page.ApplyCodeValue(code, values[code]);
    };
    for (const std::vector<int>& values : sets) {
        applySet(values);
        page.repaint();
    }
    int set = 1;
    double applyCpu = 0, applyWall = 0;
    double repaintCpu = 0, repaintWall = 0;
    for (auto _ : state) {
        set ^= 1;
        const Phase apply("apply");
        applySet(sets[set]);
        apply.End(applyCpu, applyWall);
        const Phase repaint("repaint");
        page.repaint();
        repaint.End(repaintCpu, repaintWall);
    }
    const auto perIteration = [](double ms) {
        return benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    };
    state.counters["apply_cpu_ms"] = perIteration(applyCpu);
    state.counters["apply_wall_ms"] = perIteration(applyWall);
    state.counters["repaint_cpu_ms"] = perIteration(repaintCpu);
    state.counters["repaint_wall_ms"] = perIteration(repaintWall);
}

void BM_InputPageApplyAllAndRepaint(benchmark::State& state) {
    App();
    const int pageNumber = static_cast<int>(state.range(0));
    velto::PageHostWindow host;
    auto* page = new CWinIn(host, host.Table(), &host);
    page->SetPageNumber(pageNumber);
    page->SetPresence(pageNumber == velto::kMicPage ? CWinIn::MicPresence()
                                                    : CWinIn::MusicPresence());
    host.Host(*page);
    host.show();
    QCoreApplication::processEvents();
    ApplyAndRepaint(state, *page, {InputValues(0), InputValues(1)});
    state.SetLabel(pageNumber == velto::kMicPage ? "Mic" : "Music");
}
BENCHMARK(BM_InputPageApplyAllAndRepaint)
    ->Arg(velto::kMusicPage)
    ->Arg(velto::kMicPage)
    ->Unit(benchmark::kMillisecond);

}  // namespace
