/*
 * Opens the main window against the simulated processor, with its settings kept in a temporary
 * directory, and gives tests ways to wait on the link. AwaitFullRead waits until the window's
 * table matches the simulator, and AwaitQuietLink waits until no write or request is pending.
 * SetUp seeds the simulator's master values before any window opens, so OpenConnected reads them
 * in. AnswerNextBox polls for a modal message box and presses a named button in it. Drain pumps
 * events between steps.
 */
#include "tests/window/window_fixture.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>

#include "tests/ui/ui_test_support.h"

namespace velto::test {
namespace {

constexpr int kReadTimeoutMs = 20000;

// The process id and a counter make the key differ for every window, both within a run and across
// test processes running at once.
QString UniqueInstanceKey() {
    static std::atomic<int> counter{0};
    return QStringLiteral("velto-window-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(counter++);
}

}  // namespace

void MainWindowFixture::SetUp() {
    App();
    ASSERT_TRUE(settingsDir_.isValid());
    SetPlausibleMaster();
}

void MainWindowFixture::TearDown() {
    // A QPointer becomes null once its timer has deleted itself, so this deletes only the watchers
    // still waiting for a box.
    for (const QPointer<QTimer>& watcher : boxWatchers_)
        delete watcher.data();
    window_.reset();
    // Lets the deferred deletions and events queued by the closing window run before the next
    // test.
    Drain();
}

MainWindowSetup MainWindowFixture::Setup(int language) {
    MainWindowSetup setup;
    setup.link = cli::LinkSpec{cli::LinkChoice::Sim, {}};
    setup.simulated = &device_;
    setup.titleNote = " (simulated)";
    setup.language = language;
    setup.instanceKey = UniqueInstanceKey();
    setup.linkTimeScale = kLinkTimeScale;
    setup.notificationAreaAvailable = [] { return false; };
    setup.places.current = settingsDir_.path().toStdString();
    setup.places.fallback = (settingsDir_.path() + QStringLiteral("/fallback/")).toStdString();
    return setup;
}

void MainWindowFixture::OpenWindow(MainWindowSetup setup) {
    window_ = std::make_unique<CMarloDlg>(std::move(setup));
    QObject::connect(window_.get(), &CMarloDlg::Finished, [this](int code) {
        finishedCode_ = code;
        ++finishedCount_;
    });
    ASSERT_TRUE(window_->Start());
    window_->show();
    QApplication::setActiveWindow(window_.get());
    Drain();
}

void MainWindowFixture::OpenConnected(int language) {
    OpenWindow(Setup(language));
    ASSERT_TRUE(AwaitFullRead());
}

bool MainWindowFixture::AwaitFullRead() {
    LinkEngine& link = window_->Link();
    const bool read = QTest::qWaitFor(
        [&] {
            // Each check must hold at once: the link is up, every preset name has arrived, and
            // every slot matches the simulator with no slot still flagged Received.
            if (!link.State().linkUp.load()) return false;
            for (int n = 1; n <= kPresetCount; ++n)
                if (!link.Codec().NameReceived(n)) return false;
            const auto values = device_.Values();
            for (int slot = 0; slot < kSlotCount; ++slot) {
                if (slot == kPresetControlSlot || slot == kKeepAliveSlot) continue;
                if (link.Table().Value(slot) != values[slot]) return false;
                if (link.Table().Received(slot)) return false;
            }
            return true;
        },
        kReadTimeoutMs);
    Drain();
    return read;
}

bool MainWindowFixture::AwaitQuietLink() {
    LinkEngine& link = window_->Link();
    Drain();
    const bool quiet = QTest::qWaitFor(
        [&] {
            for (int slot = 0; slot < kSlotCount; ++slot)
                if (slot != kKeepAliveSlot && link.Table().WritePending(slot)) return false;
            for (int request = 1; request <= kRequestCount; ++request)
                if (link.State().IsRaised(request)) return false;
            return true;
        },
        kReadTimeoutMs);
    Drain();
    return quiet;
}

std::map<int, int32_t> MainWindowFixture::ChangedSlots(
    const std::array<int32_t, sim::kSlots>& before) const {
    std::map<int, int32_t> changed;
    const auto now = device_.Values();
    for (int slot = 0; slot < sim::kSlots; ++slot) {
        // The keep-alive's echo and the preset bookkeeping come and go on their own.
        if (slot == kKeepAliveSlot || slot == kPresetControlSlot) continue;
        if (now[slot] != before[slot]) changed[slot] = now[slot];
    }
    return changed;
}

void MainWindowFixture::AnswerNextBox(BoxSeen& seen, const QString& press, int waitMs) {
    auto* timer = new QTimer;
    // Shared between ticks so the whole wait has one deadline; if no box appears in waitMs, the
    // timer removes itself and seen stays unchanged.
    auto deadline = std::make_shared<QDeadlineTimer>(waitMs);
    // seen is captured by reference, so it must outlive the wait.
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, &seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (deadline->hasExpired()) timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        seen.text = box->text();
        seen.title = box->windowTitle();
        ++seen.count;
        // Only a button whose text equals press is clicked; with no match, the box stays open.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == press) button->click();
    });
    timer->start(10);
    boxWatchers_.emplace_back(timer);
}

void MainWindowFixture::SetPlausibleMaster(int mode) {
    const int levels[] = {524, 525, 526, 527};  // MicA, MicB, Music, Effect
    // For example, MicA gets 524, MicB 535, Music 546 and Effect 557.
    for (int i = 0; i < 4; ++i)
        device_.SetValue(24 + i, levels[i] + 10 * i);
    for (int slot = 896; slot <= 903; ++slot)
        device_.SetValue(slot, slot % 2 == 0 ? 90 : 5);
    device_.SetValue(kMusicInputSlot, 3);
    device_.SetValue(kModeBitsSlot, mode);
}

void MainWindowFixture::Click(QWidget* widget, QPoint at) {
    // A negative x means no point was given, so the click lands at the centre.
    if (at.x() < 0) at = widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    Drain();
}

void MainWindowFixture::Drain() {
    // Three short passes give events posted while handling earlier ones their own turn.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace velto::test
