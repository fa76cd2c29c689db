// A full read pushes one ApplyCodeValue per bound slot into the pages.  Per page (Music, Mic,
// the four outputs, Echo, Reverb): every code the main window refreshes (0 … 98, 0 … 70,
// 0 … 61) applied with a new value, then one repaint of the shown page, at 1204 x 703.  The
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
#include "bench/offscreen_app.h"
#include "pages/core/band_codes.h"
#include "pages/core/page_frequencies.h"
#include "pages/cwin_effect.h"
#include "pages/cwin_in.h"
#include "pages/cwin_out.h"
#include "pages/gallery/page_host_window.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

using velto::CWinEffect;
using velto::CWinIn;
using velto::CWinOut;

QApplication& App() {
    return velto::bench::OffscreenApp();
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

// Band values of set 0 or 1, each within its scale, for the band codes of a page.
void SetBandValues(std::vector<int>& v, const velto::BandCodeLayout& layout, int set) {
    using velto::BandCodeOf;
    using velto::BandField;
    const int pitch = 345 / layout.bands;
    for (int k = 0; k < layout.bands; ++k) {
        v[BandCodeOf(layout, k, BandField::Type)] = set ? 5 + k % 3 : 7;
        v[BandCodeOf(layout, k, BandField::Freq)] = velto::TableFreqCode(10 + pitch * k + set * 5);
        v[BandCodeOf(layout, k, BandField::Q)] = set ? 150 : 71;
        v[BandCodeOf(layout, k, BandField::Gain)] = set ? 380 + 10 * k : 560 - 10 * k;
    }
}

// Set 0 and set 1 of an Input page's values (codes 0 … 98), each within its scale.
std::vector<int> InputValues(int set) {
    std::vector<int> v(CWinIn::kLastTextCode + 1);
    SetBandValues(v, velto::kInputBandCodes, set);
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

// An Output page's (codes 0 … 70): levels with and without the toggle box, delays on both
// sides of 50 ms, the Sub's USER types with their user Q.
std::vector<int> OutputValues(int set) {
    std::vector<int> v(CWinOut::kLastTextCode + 1);
    SetBandValues(v, velto::kOutputBandCodes, set);
    v[40] = set;
    v[41] = set;
    v[42] = set;
    v[43] = 1 - set;
    v[44] = set ? 80 : 620;
    v[48] = set ? 100 : 650;
    v[49] = set ? 30 : 120;
    v[50] = set ? 60 : 540;
    v[51] = set ? 150 : 90;
    v[52] = set ? 40 : 110;
    v[54] = set ? 123 : 800;
    v[55] = set ? 123 : 800;
    v[56] = set ? 90 : 110;
    v[57] = set ? 14 : 160;
    v[58] = set ? 4 : 24;
    v[59] = set ? 20 : 300;
    v[60] = set ? 490 : 1000;
    v[61] = set ? 32768 + 506 : 152;
    v[62] = set ? 20 : 36;
    v[63] = set ? 8000 : 16000;
    v[64] = set ? 21 : 33;
    return v;
}

// An Effect page's (codes 0 … 61).
std::vector<int> EffectValues(int set) {
    std::vector<int> v(CWinEffect::kLastTextCode + 1);
    SetBandValues(v, velto::kEffectBandCodes, set);
    v[40] = set;
    v[41] = set ? 100 : 560;
    v[42] = set ? 80 : 530;
    v[43] = set ? 32768 + 506 : 152;
    v[44] = set ? 8000 : 16000;
    v[45] = set ? 20 : 30;
    v[46] = set ? 21 : 27;
    v[49] = set ? 800 : 1500;
    v[50] = set ? 2000 : 4500;
    v[51] = set ? 20 : 40;
    v[52] = set ? 30 : 70;
    v[53] = set ? 55 : 80;
    v[54] = set ? 380 : 1200;
    v[55] = set ? 2625 : 1000;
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

// Gives the page its number and presence, hosts it and shows the host.
void Show(velto::PageHostWindow& host, velto::PageWindow& page, int pageNumber,
          const velto::PagePresence& presence) {
    App();
    page.SetPageNumber(pageNumber);
    page.SetPresence(presence);
    host.Host(page);
    host.show();
    QCoreApplication::processEvents();
}

void BM_InputPageApplyAllAndRepaint(benchmark::State& state) {
    App();
    const int pageNumber = static_cast<int>(state.range(0));
    velto::PageHostWindow host;
    auto* page = new CWinIn(host, host.Table(), &host);
    Show(host, *page, pageNumber,
         pageNumber == velto::kMicPage ? CWinIn::MicPresence() : CWinIn::MusicPresence());
    ApplyAndRepaint(state, *page, {InputValues(0), InputValues(1)});
    state.SetLabel(pageNumber == velto::kMicPage ? "Mic" : "Music");
}
BENCHMARK(BM_InputPageApplyAllAndRepaint)
    ->Arg(velto::kMusicPage)
    ->Arg(velto::kMicPage)
    ->Unit(benchmark::kMillisecond);

void BM_OutputPageApplyAllAndRepaint(benchmark::State& state) {
    App();
    const int pageNumber = static_cast<int>(state.range(0));
    velto::PageHostWindow host;
    auto* page = new CWinOut(host, &host);
    Show(host, *page, pageNumber, CWinOut::PresenceFor(pageNumber));
    ApplyAndRepaint(state, *page, {OutputValues(0), OutputValues(1)});
    const char* const names[] = {"Main", "Center", "Sub", "Rear"};
    state.SetLabel(names[pageNumber - velto::kMainPage]);
}
BENCHMARK(BM_OutputPageApplyAllAndRepaint)
    ->DenseRange(velto::kMainPage, velto::kRearPage)
    ->Unit(benchmark::kMillisecond);

void BM_EffectPageApplyAllAndRepaint(benchmark::State& state) {
    App();
    const int pageNumber = static_cast<int>(state.range(0));
    velto::PageHostWindow host;
    auto* page = new CWinEffect(host, &host);
    Show(host, *page, pageNumber, CWinEffect::PresenceFor(pageNumber));
    ApplyAndRepaint(state, *page, {EffectValues(0), EffectValues(1)});
    state.SetLabel(pageNumber == velto::kEchoPage ? "Echo" : "Reverb");
}
BENCHMARK(BM_EffectPageApplyAllAndRepaint)
    ->Arg(velto::kEchoPage)
    ->Arg(velto::kReverbPage)
    ->Unit(benchmark::kMillisecond);

}  // namespace
