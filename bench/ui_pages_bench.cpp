// A full read pushes one ApplyCodeValue per bound slot into the pages.  Per page: every code
// 0 … 98 applied with a new value, then one repaint of the shown page, at 1204 x 703.  The
// values alternate between two sets so that every control really changes.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <ctime>

#include "app/core/address_map.h"
#include "pages/core/page_frequencies.h"
#include "pages/cwin_in.h"
#include "pages/gallery/page_host_window.h"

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

constexpr int kCodes = CWinIn::kLastTextCode + 1;
using CodeValues = std::array<int, kCodes>;

// Set 0 and set 1 of an Input page's values, each within its scale.
CodeValues InputValues(int set) {
    CodeValues v{};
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
    const std::array<CodeValues, 2> sets{InputValues(0), InputValues(1)};
    int set = 0;
    double applyMs = 0;
    double repaintMs = 0;
    for (auto _ : state) {
        set ^= 1;
        const double start = ThreadCpuMs();
        for (int code = 0; code < kCodes; ++code)
            page->ApplyCodeValue(code, sets[set][code]);
        const double applied = ThreadCpuMs();
        page->repaint();
        applyMs += applied - start;
        repaintMs += ThreadCpuMs() - applied;
    }
    // Where the time goes: applying the values, and the one repaint that follows.
    state.counters["apply_cpu_ms"] =
        benchmark::Counter(applyMs, benchmark::Counter::kAvgIterations);
    state.counters["repaint_cpu_ms"] =
        benchmark::Counter(repaintMs, benchmark::Counter::kAvgIterations);
    state.SetLabel(pageNumber == velto::kMicPage ? "Mic" : "Music");
}
BENCHMARK(BM_InputPageApplyAllAndRepaint)
    ->Arg(velto::kMusicPage)
    ->Arg(velto::kMicPage)
    ->Unit(benchmark::kMillisecond);

}  // namespace
