// Message boxes: buttons in the current language, results, and the link's blocking port.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "controls/message_box.h"
#include "controls/message_box_port.h"
#include "link/link_ports.h"
#include "tests/ui/ui_test_support.h"

namespace velto {
namespace {

// Once the box is open: record its buttons' labels and press the one labelled `press`.
void AnswerNextBox(QStringList& labels, QString& title, const QString& press) {
    // The 20 ms timer fires inside the modal box's own event loop, after the box is open. `labels`
    // and `title` are captured by reference and must outlive the box; `press` is copied.
    QTimer::singleShot(20, [&labels, &title, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Inside this void lambda, a failed ASSERT only returns from the lambda, leaving the box
        // unanswered.
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            labels << button->text();
        // Clicking happens in a second pass, so every label is recorded before the box closes.
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == press) button->click();
        }
    });
}

struct LanguageCase {
    int language;
    int style;
    QStringList labels;
    QString press;
    int result;
};

TEST(MessageBoxTest, ButtonsFollowTheLanguageAndReportThePressedOne) {
    test::RecordingOwner owner;
    // Languages 0, 1 and 2 each give their own labels. The style with extra bits set beyond
    // `kButtonsOk` still shows only OK.
    const LanguageCase cases[] = {
        {0, kButtonsYesNo, {"是", "否"}, "否", kResultNo},
        {1, kButtonsOkCancel, {"確定", "取消"}, "確定", kResultOk},
        {2, kButtonsYesNo, {"Yes", "No"}, "Yes", kResultYes},
        {2, kButtonsOk | 0x30, {"OK"}, "OK", kResultOk},
        {0, kButtonsOkCancel, {"确定", "取消"}, "取消", kResultCancel},
    };
    for (const auto& c : cases) {
        QStringList labels;
        QString title;
        AnswerNextBox(labels, title, c.press);
        const int result = ShowMessageBox(&owner, QStringLiteral("Whether to exit the program!"),
                                          QStringLiteral("Tip!"), c.style, c.language);
        EXPECT_EQ(result, c.result);
        // Both lists are sorted, so the order in which the box lists its buttons does not matter.
        labels.sort();
        QStringList expected = c.labels;
        expected.sort();
        EXPECT_EQ(labels, expected);
        EXPECT_EQ(title, QStringLiteral("Tip!"));
    }
}

TEST(MessageBoxTest, LanguageIdsMapToLanguageIndices) {
    EXPECT_EQ(LanguageIndexOfId(2052), 0);
    EXPECT_EQ(LanguageIndexOfId(1028), 1);
    // 1041 also maps to 2, the same as 1033.
    EXPECT_EQ(LanguageIndexOfId(1033), 2);
    EXPECT_EQ(LanguageIndexOfId(1041), 2);
}

TEST(MessageBoxTest, PortCalledFromTheLinkThreadWaitsUntilTheBoxIsClosed) {
    test::RecordingOwner owner;
    owner.setWindowTitle(QStringLiteral("Velto"));
    UiMessageBoxPort port(&owner);
    QStringList labels;
    QString title;
    std::atomic<bool> returned{false};
    std::atomic<int> result{0};
    // The call runs on a separate thread, as the link's would, and must block until the box is
    // answered.
    std::thread link([&] {
        result.store(port.Show("Read Data Failed!", "", kButtonsOk, 1033));
        returned.store(true);
    });
    // After 50 ms without an answer, `Show` must still be waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(returned.load());
    AnswerNextBox(labels, title, QStringLiteral("OK"));
    // The main thread pumps events, so the port can open its box and the answering timer can fire.
    while (!returned.load())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    link.join();
    EXPECT_EQ(result.load(), kResultOk);
    EXPECT_EQ(labels, QStringList{QStringLiteral("OK")});
    // An empty caption takes the main window's title.
    EXPECT_EQ(title, QStringLiteral("Velto"));
}

// The link closes the port as it stops: a link thread waiting in a box must return at once,
// from StopLink on the user-interface thread (the main window's exit) or on another thread.
TEST(MessageBoxTest, ClosingThePortEndsTheWaitAndTheBoxUntilReopened) {
    for (const bool closeOnUiThread : {true, false}) {
        SCOPED_TRACE(closeOnUiThread ? "closed on the UI thread" : "closed on another thread");
        test::RecordingOwner owner;
        UiMessageBoxPort port(&owner);
        std::atomic<bool> returned{false};
        std::atomic<int> result{0};
        bool boxWasOpen = false;
        std::thread closer;
        // After 30 ms the timer records whether a box is open, then closes the port either
        // directly on this thread or from a new thread.
        QTimer::singleShot(30, [&] {
            boxWasOpen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
            if (closeOnUiThread) {
                port.Close();
            } else {
                closer = std::thread([&] { port.Close(); });
            }
        });
        std::thread link([&] {
            result.store(port.Show("Read Data Failed!", "", kButtonsOk, 1033));
            returned.store(true);
        });
        // The loop continues until the link thread has returned and no modal box is left.
        while (!returned.load() || QApplication::activeModalWidget())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        link.join();
        if (closer.joinable()) closer.join();
        EXPECT_TRUE(boxWasOpen);
        // Closing the port answers the waiting call with `kResultCancel`.
        EXPECT_EQ(result.load(), kResultCancel);

        // Closed: answered at once, without a box.
        std::thread late([&] { result.store(port.Show("Save Failed!", "", kButtonsOk, 1033)); });
        late.join();
        // Pending events run first, so a box that a closed port tried to open would be found.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(result.load(), kResultCancel);

        // Reopened (the link started again): boxes wait for the user as before.
        port.Reopen();
        QStringList labels;
        QString title;
        AnswerNextBox(labels, title, QStringLiteral("OK"));
        // The flag is reset so the loop below waits for the new call, not the earlier one.
        returned.store(false);
        std::thread again([&] {
            result.store(port.Show("Save successfully!", "", kButtonsOk, 1033));
            returned.store(true);
        });
        while (!returned.load())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        again.join();
        EXPECT_EQ(result.load(), kResultOk);
    }
}

}  // namespace
}  // namespace velto
