#pragma once
// The main window against the in-process simulated processor (no wire latency, the link's
// clock sped up), offscreen, in English unless a test says otherwise.  The settings files live
// in a temporary folder of the test's own, and each window is its own single running copy.

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

#include "app/marlo_dlg.h"
#include "sim/processor.h"

// Readable strings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace velto::test {

inline constexpr double kLinkTimeScale = 0.1;

class MainWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The setup the window is made with; tests change it before OpenWindow.
    MainWindowSetup Setup(int language = 2);
    // Makes, starts and shows the window.
    void OpenWindow(MainWindowSetup setup);
    // Opens the window and waits until the link has read everything and every slot
    // notification has been handled.
    void OpenConnected(int language = 2);

    // Waits until the link is connected, has read everything and has notified the window.
    bool AwaitFullRead();
    // Waits until the link has written every pending slot (and nothing else is queued).
    bool AwaitQuietLink();
    // The slots whose device value differs from `before`.
    std::map<int, int32_t> ChangedSlots(const std::array<int32_t, sim::kSlots>& before) const;

    // Once a message box opens: note its text and title, and press the button labelled
    // `press`.  The box is looked for for up to `waitMs`, or until the test ends.
    struct BoxSeen {
        QString text;
        QString title;
        int count = 0;
    };
    void AnswerNextBox(BoxSeen& seen, const QString& press, int waitMs = 5000);
    // Device values that the window shows as a person expects: master volumes, start and
    // maximum volumes within 0 … 100, a music input and a mode (Hand, Sing: the set-up's).
    void SetPlausibleMaster(int mode = 0);

    // A click at the centre of a widget (or at `at`), as a person makes it.
    static void Click(QWidget* widget, QPoint at = QPoint(-1, -1));
    // Handles what is queued for the window now.
    static void Drain();

    sim::Processor device_;
    QTemporaryDir settingsDir_;
    std::unique_ptr<CMarloDlg> window_;
    // The box watchers still looking (they refer to the test's BoxSeen).
    std::vector<QPointer<QTimer>> boxWatchers_;
    int finishedCode_ = -1;
    int finishedCount_ = 0;
};

}  // namespace velto::test
