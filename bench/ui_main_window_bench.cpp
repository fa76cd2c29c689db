// The main window as people meet it: offscreen, against the in-process simulated processor
// (no wire latency), with the real link timing unless a benchmark says otherwise.
//
//   BM_ConstructionToFirstPaint  wall time from constructing the window to the end of its
//                                first complete paint (started, shown, language applied, Music
//                                page shown); first_ms is the process's first window, which
//                                finds no skin decoded yet.  Target: at most 300 ms.
//   BM_FullReadNotifications     the 923 slot notices of a full read (message 1025, code 0),
//                                handled on the user-interface thread with every page built;
//                                the values alternate between two devices' states, so the
//                                controls really change.  handle_ms (target: at most 20 ms)
//                                and paint_ms, the repaint that follows.
//   BM_UserChangeLatency         a key press (Q, then A) at a random moment of the idle steady
//                                cycle, until the simulator holds the new Music volume: p50,
//                                p95 and the measured idle cycle.  Target: p95 / cycle <= 1.10.
//   BM_IdleCpuAndMemory          the window shown, the link steady, nobody touching it: CPU of
//                                the whole process (window, link thread, simulator) in % of one
//                                core, and resident memory.  Targets: < 2 %, < 150 MB.
//   BM_UndoHundredSteps          100 steps undone and redone through the edit session (each
//                                value stored and shown on its page or fader), against the same
//                                writes made the plain way (SetParam, then the slot shown as a
//                                received one is).  undo_cost_over_writes: the session's own
//                                work over the writes' cost (thread CPU time); target <= 1.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/marlo_dlg.h"
#include "bench/offscreen_app.h"
#include "controls/font_map.h"
#include "link/frame.h"
#include "link/preset_name.h"
#include "sim/processor.h"

namespace {

using Clock = std::chrono::steady_clock;
using velto::CMarloDlg;

constexpr int kMusicVolumeSlot = 26;

// The application with the program's font substitutions, as velto starts it.
QApplication& App() {
    static QApplication& app = []() -> QApplication& {
        QApplication& application = velto::bench::OffscreenApp();
        velto::InstallFontSubstitutions();
        return application;
    }();
    return app;
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the event loop for `ms`, as the program's own loop would, sleeping while idle.
void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Handles what is waiting, repaints included.
void Drain() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// A main window on the simulated device, with settings of its own and its own single running
// copy.
class WindowOnDevice {
  public:
    explicit WindowOnDevice(double linkTimeScale = 1.0) {
        App();
        static int count = 0;
        velto::MainWindowSetup setup;
        setup.link = velto::cli::LinkSpec{velto::cli::LinkChoice::Sim, {}};
        setup.simulated = &device_;
        setup.titleNote = " (simulated)";
        setup.language = 2;
        setup.instanceKey = QStringLiteral("velto-bench-%1-%2")
                                .arg(QCoreApplication::applicationPid())
                                .arg(count++);
        setup.linkTimeScale = linkTimeScale;
        setup.notificationAreaAvailable = [] { return false; };
        setup.places.current = settings_.path().toStdString();
        setup.places.fallback = (settings_.path() + QStringLiteral("/fallback/")).toStdString();
        window_ = std::make_unique<CMarloDlg>(std::move(setup));
    }

    bool Open() {
        if (!window_->Start()) return false;
        window_->show();
        return true;
    }
    // The link has read everything: the preset names come after the slots, whose notices are
    // then handled here.
    bool AwaitFullRead() {
        velto::LinkEngine& link = window_->Link();
        const auto end = Clock::now() + std::chrono::seconds(30);
        auto namesRead = [&] {
            for (int n = 1; n <= velto::kPresetCount; ++n)
                if (!link.Codec().NameReceived(n)) return false;
            return link.State().linkUp.load();
        };
        while (!namesRead()) {
            if (Clock::now() > end) return false;
            RunEventLoop(20);
        }
        Drain();
        return true;
    }

    // Opened and read, then the link paused, so that nothing else comes from it while a
    // benchmark times the window; false (the benchmark skipped) when the link did not read.
    bool OpenReadAndPause(benchmark::State& state) {
        if (!Open() || !AwaitFullRead()) {
            state.SkipWithError("the link did not read the device");
            return false;
        }
        window_->Link().State().paused.store(true, std::memory_order_release);
        return true;
    }

    CMarloDlg& Window() { return *window_; }
    velto::sim::Processor& Device() { return device_; }

  private:
    velto::sim::Processor device_;
    QTemporaryDir settings_;
    std::unique_ptr<CMarloDlg> window_;
};

void BM_ConstructionToFirstPaint(benchmark::State& state) {
    App();
    // The first window of the process finds nothing decoded or cached yet, as at start-up.
    double firstMs = -1;
    for (auto _ : state) {
        const auto start = Clock::now();
        WindowOnDevice device;
        if (!device.Open()) {
            state.SkipWithError("the window did not start");
            return;
        }
        CMarloDlg& window = device.Window();
        while (!window.FirstPaintDone() || window.ShownPage() != 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        Drain();
        const double ms = MsSince(start);
        if (firstMs < 0) firstMs = ms;
        state.SetIterationTime(ms / 1e3);
    }
    state.counters["first_ms"] = firstMs;
}
BENCHMARK(BM_ConstructionToFirstPaint)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Stores a device's values in the window's table as a read would, without marking them for
// writing.  The identity, the preset bookkeeping and the mode stay as the link read them.
void StoreAsRead(velto::ParamTable& table, const std::array<int32_t, velto::sim::kSlots>& values) {
    for (int slot = 1; slot < velto::kSlotCount; ++slot) {
        if (slot >= velto::kCurrentModeSlot && slot <= velto::kKeepAliveSlot) continue;
        if (slot == velto::kModeBitsSlot) continue;
        table.Slots()[slot].StoreReported(values[slot]);
    }
}

void BM_FullReadNotifications(benchmark::State& state) {
    WindowOnDevice device(0.1);
    if (!device.OpenReadAndPause(state)) return;
    CMarloDlg& window = device.Window();
    const std::array<std::array<int32_t, velto::sim::kSlots>, 2> states = {
        device.Device().Values(), velto::sim::Processor(2).Values()};
    double paintMs = 0;
    int set = 0;
    for (auto _ : state) {
        StoreAsRead(window.Link().Table(), states[set ^= 1]);
        const auto start = Clock::now();
        for (int slot = 0; slot < velto::kSlotCount; ++slot)
            window.Send(velto::kLinkMessage, velto::kNoticeSlotReceived, slot);
        state.SetIterationTime(MsSince(start) / 1e3);
        const auto paintStart = Clock::now();
        Drain();
        paintMs += MsSince(paintStart);
    }
    state.counters["paint_ms"] = benchmark::Counter(paintMs, benchmark::Counter::kAvgIterations);
    window.Link().State().paused.store(false, std::memory_order_release);
}
BENCHMARK(BM_FullReadNotifications)->UseManualTime()->Unit(benchmark::kMillisecond);

// The steady cycle's idle period: while nobody changes anything it sends a keep-alive every
// sixth cycle, so the time between keep-alives is six cycles.
double MeasureIdleCycleMs(velto::sim::Processor& device, int windowMs) {
    device.ClearReceived();
    std::vector<Clock::time_point> keepAlives;
    size_t seen = 0;
    const auto end = Clock::now() + std::chrono::milliseconds(windowMs);
    while (Clock::now() < end) {
        const size_t count = device.ReceivedWith(uint8_t(velto::Command::WriteParams)).size();
        if (count != seen) keepAlives.push_back(Clock::now());
        seen = count;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(500);
    }
    if (keepAlives.size() < 2) return 0;
    const double spanMs =
        std::chrono::duration<double, std::milli>(keepAlives.back() - keepAlives.front()).count();
    return spanMs / (6.0 * static_cast<double>(keepAlives.size() - 1));
}

void PressKey(QWidget& window, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&window, &release);
}

void BM_UserChangeLatency(benchmark::State& state) {
    constexpr int kSamples = 30;
    WindowOnDevice device;
    velto::sim::Processor& sim = device.Device();
    // Music at 30 %, well inside its start volume and its maximum.
    sim.SetValue(kMusicVolumeSlot, 530);
    sim.SetValue(900, 90);
    sim.SetValue(901, 5);
    if (!device.Open() || !device.AwaitFullRead()) {
        state.SkipWithError("the link did not read the device");
        return;
    }
    RunEventLoop(2000);  // past the read's settling into the idle steady cycle
    const double cycleMs = MeasureIdleCycleMs(sim, 6000);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(1300, 2000);  // long enough to be idle again
    std::vector<double> latencies;
    for (auto _ : state) {
        latencies.clear();
        for (int i = 0; i < kSamples; ++i) {
            RunEventLoop(pause(random));
            const int32_t before = sim.Value(kMusicVolumeSlot);
            const bool up = i % 2 == 0;
            const auto start = Clock::now();
            PressKey(device.Window(), up ? Qt::Key_Q : Qt::Key_A,
                     up ? QStringLiteral("q") : QStringLiteral("a"));
            while (sim.Value(kMusicVolumeSlot) == before && MsSince(start) < 5000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                QThread::usleep(200);
            }
            latencies.push_back(MsSince(start));
        }
        std::sort(latencies.begin(), latencies.end());
        double total = 0;
        for (double ms : latencies)
            total += ms;
        state.SetIterationTime(total / kSamples / 1e3);
    }
    const double p50 = latencies[latencies.size() / 2];
    const double p95 = latencies[(latencies.size() * 95 + 99) / 100 - 1];
    state.counters["p50_ms"] = p50;
    state.counters["p95_ms"] = p95;
    state.counters["max_ms"] = latencies.back();
    state.counters["idle_cycle_ms"] = cycleMs;
    state.counters["p95_per_cycle"] = cycleMs > 0 ? p95 / cycleMs : 0;
}
BENCHMARK(BM_UserChangeLatency)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A /proc/self/status figure in kB ("VmRSS", "VmHWM").
double StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1));
    return 0;
}

void BM_IdleCpuAndMemory(benchmark::State& state) {
    constexpr int kQuietMs = 10000;
    WindowOnDevice device;
    if (!device.Open() || !device.AwaitFullRead()) {
        state.SkipWithError("the link did not read the device");
        return;
    }
    RunEventLoop(3000);  // past the read's settling into the idle steady cycle
    double cpuPercent = 0;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = Clock::now();
        RunEventLoop(kQuietMs);
        const double wallMs = MsSince(start);
        cpuPercent = (ProcessCpuSeconds() - cpuBefore) * 1e3 / wallMs * 100;
        state.SetIterationTime(wallMs / 1e3);
    }
    state.counters["cpu_percent_of_core"] = cpuPercent;
    state.counters["rss_MB"] = StatusKb("VmRSS") / 1024;
    state.counters["peak_rss_MB"] = StatusKb("VmHWM") / 1024;
}
BENCHMARK(BM_IdleCpuAndMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// 100 user steps on the Music page's PEQ and the Music fader, stored through the session as the
// binding stores them: every tenth step sets all 15 band gains at once (a "REST" or a pasted
// curve), two in ten are fader moves of twenty values, the rest drags of one band's gain.
void RecordHundredSteps(velto::EditSession& session, const velto::ParamTable& table) {
    constexpr int kMusicPeq = 250;  // 15 band records of type, frequency, gain, Q
    auto gainSlot = [](int band) { return kMusicPeq + 4 * band + 2; };
    for (int step = 0; step < 100; ++step) {
        session.History().Press();
        switch (step % 10) {
            case 0:
                for (int band = 0; band < 15; ++band)
                    session.Store(gainSlot(band), table.Value(gainSlot(band)) == 480 ? 520 : 480);
                break;
            case 1:
            case 2:
                for (int move = 0; move < 20; ++move)
                    session.Store(kMusicVolumeSlot, 520 + (step + move) % 60);
                break;
            default:
                for (int move = 0; move < 30; ++move)
                    session.Store(gainSlot(step % 15), 470 + (step + move) % 60);
                break;
        }
    }
    session.History().CloseStep();
}

void BM_UndoHundredSteps(benchmark::State& state) {
    WindowOnDevice device(0.1);
    // What the stores mark for writing waits while the link is paused.
    if (!device.OpenReadAndPause(state)) return;
    CMarloDlg& window = device.Window();
    velto::ParamTable& table = window.Link().Table();
    velto::EditSession& session = window.Edits().Session();
    RecordHundredSteps(session, table);

    // The writes one round of undo and redo makes, in its order.
    std::vector<velto::SlotValue> writes;
    velto::EditHistory history = session.History();
    for (auto step = history.Undo(); !step.empty(); step = history.Undo())
        for (auto c = step.rbegin(); c != step.rend(); ++c)
            writes.push_back({c->slot, c->before});
    for (auto step = history.Redo(); !step.empty(); step = history.Redo())
        for (const velto::SlotEdit& c : step)
            writes.push_back({c.slot, c.after});

    double sessionNs = 0;  // undo and redo: the session's work and the writes it causes
    double writesNs = 0;   // the same writes alone
    int steps = 0;
    for (auto _ : state) {
        const double t0 = ThreadCpuNs();
        while (session.Undo())
            ++steps;
        while (session.Redo())
            ++steps;
        const double t1 = ThreadCpuNs();
        for (const velto::SlotValue& w : writes) {
            table.SetParam(w.slot, w.value);
            window.Send(velto::kLinkMessage, velto::kNoticeSlotReceived, w.slot);
        }
        const double t2 = ThreadCpuNs();
        sessionNs += t1 - t0;
        writesNs += t2 - t1;
        Drain();
    }
    state.counters["undo_cost_over_writes"] = (sessionNs - writesNs) / writesNs;
    state.counters["write_us"] =
        writesNs / 1e3 / (static_cast<double>(state.iterations()) * writes.size());
    state.counters["session_us_per_step"] = (sessionNs - writesNs) / 1e3 / steps;
    state.counters["writes_per_round"] = static_cast<double>(writes.size());
    window.Link().State().paused.store(false, std::memory_order_release);
}
BENCHMARK(BM_UndoHundredSteps)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
