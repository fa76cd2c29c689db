// The device choice dialog: the modules it lists, the choices a user can make, and, with two
// simulated modules answering the discovery between two network namespaces, the link
// connecting to the one double-clicked.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/core/link_text_table.h"
#include "controls/ui_thread.h"
#include "link/link_engine.h"
#include "link/net/net_transport.h"
#include "link/net/wifi_reply_parser.h"
#include "system/cwin_wifi_user.h"
#include "tests/network/namespace_modules.h"
#include "tests/network/net_link_harness.h"
#include "tests/support/link_recorders.h"
#include "tests/ui/ui_test_support.h"

namespace velto::test {
namespace {

constexpr uint32_t kFirst = 0xC0A80114;   // 192.168.1.20
constexpr uint32_t kSecond = 0xC0A80115;  // 192.168.1.21

// Found by object name; null if no child carries it, which the first test asserts before use.
QTableWidget* List(QDialog& dialog) {
    return dialog.findChild<QTableWidget*>(QStringLiteral("clients"));
}

// A double click on the row showing `address`, with `button`.
void DoubleClickRow(QDialog& dialog, const QString& address, Qt::MouseButton button) {
    QTableWidget* list = List(dialog);
    const QList<QTableWidgetItem*> found = list->findItems(address, Qt::MatchExactly);
    // Exactly one row must show the address; on a miss ASSERT returns from this helper and no
    // click is sent.
    ASSERT_EQ(found.size(), 1) << address.toStdString();
    const QPoint at = list->visualItemRect(found.front()).center();
    // The click goes to the viewport, which receives an item view's mouse events, at the row's
    // center in viewport coordinates.
    QTest::mouseDClick(list->viewport(), button, {}, at);
}

// Addresses appear in the order given, as dotted text, one per row in a single column.
TEST(DeviceChoiceTest, ListsEveryModuleInOneColumn) {
    App();
    CWinWIFI_User dialog({kFirst, kSecond, 0x0A000001});
    dialog.show();
    QTableWidget* list = List(dialog);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->columnCount(), 1);
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), QStringLiteral("Client IP"));
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(list->item(1, 0)->text(), QStringLiteral("192.168.1.21"));
    EXPECT_EQ(list->item(2, 0)->text(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(list->showGrid());
}

struct ChoiceCase {
    const char* what;
    std::function<void(CWinWIFI_User&)> act;
    uint32_t chosen;
};

// Both buttons' double clicks choose a row, OK chooses only with a row selected, and OK alone,
// Escape or closing return 0.
TEST(DeviceChoiceTest, ADoubleClickOrOkOnARowChoosesClosingWithoutOneKeepsSearching) {
    App();
    const ChoiceCase cases[] = {
        {"left double click",
         [](CWinWIFI_User& d) {
             DoubleClickRow(d, QStringLiteral("192.168.1.21"), Qt::LeftButton);
         },
         kSecond},
        {"right double click",
         [](CWinWIFI_User& d) {
             DoubleClickRow(d, QStringLiteral("192.168.1.20"), Qt::RightButton);
         },
         kFirst},
        {"OK with a row selected",
         [](CWinWIFI_User& d) {
             QTableWidget* list = List(d);
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(list->item(1, 0)).center());
             QTest::mouseClick(d.findChild<QPushButton*>(), Qt::LeftButton);
         },
         kSecond},
        {"OK alone",
         [](CWinWIFI_User& d) { QTest::mouseClick(d.findChild<QPushButton*>(), Qt::LeftButton); },
         0},
        {"Escape", [](CWinWIFI_User& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
        {"close box", [](CWinWIFI_User& d) { d.close(); }, 0},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t chosen = 1;
        // A zero-delay timer runs once the modal loop started by Choose below is spinning, when
        // activeModalWidget is the dialog.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CWinWIFI_User*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            c.act(*dialog);
            if (dialog->isVisible()) dialog->reject();  // a failed case must not hang the run
        });
        // Blocks until the dialog closes, then returns the chosen address or 0.
        chosen = CWinWIFI_User::Choose(nullptr, {kFirst, kSecond});
        EXPECT_EQ(chosen, c.chosen);
    }
}

// The main window's part, played by the test: message 1025 code 10 runs the dialog on the
// user-interface thread while the link thread waits, and the choice becomes the device.
class ChoosingNotifier final : public LinkNotifier {
  public:
    void Post(int code, int lparam) override { recorder.Post(code, lparam); }
    // Every notice is recorded first; the link thread stays in this call until the dialog has
    // closed and the chosen address is set on the transport.
    void Send(int code, int lparam) override {
        recorder.Send(code, lparam);
        if (code != kNoticeSeveralDevices) return;
        RunOnThreadOf(
            &App(),
            [this] {
                transport->SetChosenDevice(
                    CWinWIFI_User::Choose(nullptr, transport->DiscoveredAddresses()));
            },
            true);
    }
    void SetTitle(const std::string& title) override { recorder.SetTitle(title); }

    RecordingNotifier recorder;
    // Must be set before the link starts, since Send dereferences it.
    NetTransport* transport = nullptr;
};

TEST(DeviceChoiceNetworkTest, TwoModulesAreListedAndTheDoubleClickedOneIsConnected) {
    App();
    std::string whyNot;
    std::unique_ptr<TestNetwork> network = TestNetwork::Create(whyNot);
    // Skipped, not failed, when the namespaces cannot be built, with the reason given.
    if (!network) GTEST_SKIP() << whyNot;
    constexpr uint32_t kSecondModule = 0x0AD50003;  // 10.213.0.3
    ASSERT_TRUE(network->AddModuleAddress(kSecondModule));
    std::vector<std::unique_ptr<NamespaceModule>> modules;
    for (const uint32_t address : {TestNetwork::kModuleAddress, kSecondModule})
        modules.push_back(StartNamespaceModule(*network, address));

    WifiModuleState wifi;
    RecordingMessages messages;
    RecordingProgress progress;
    NetworkSettings settings;
    LinkTextTable texts;
    ChoosingNotifier notifier;
    NetOptions options;
    // Discovery sweeps on the link-side interface of the test network.
    options.sweepInterface = network->LinkInterface();
    NetTransport transport(options, wifi, [&](const std::string& text, const std::string& caption) {
        messages.Show(text, caption, kButtonsOk, 1033);
    });
    notifier.transport = &transport;
    LinkPorts ports;
    // Only the network kind has a transport; any other kind gets null.
    ports.transportFor = [&](int kind) -> Transport* {
        return kind == kLinkNetwork ? &transport : nullptr;
    };
    ports.notifier = &notifier;
    ports.progress = &progress;
    ports.messages = &messages;
    ports.texts = &texts;
    ports.settings = &settings;
    LinkEngine link(ports, 0.25);
    HookWifiReplies(link.Codec(), wifi);

    QStringList listed;
    // Polls every 20 ms because the dialog appears only once discovery has found both modules;
    // stopping at first sight keeps it from clicking twice.
    QTimer picker;
    QObject::connect(&picker, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CWinWIFI_User*>(QApplication::activeModalWidget());
        if (!dialog) return;
        picker.stop();
        QTableWidget* list = List(*dialog);
        // Rows are read before the double click, which closes the dialog.
        for (int row = 0; row < list->rowCount(); ++row)
            listed << list->item(row, 0)->text();
        DoubleClickRow(*dialog, QStringLiteral("10.213.0.3"), Qt::LeftButton);
    });
    picker.start(20);
    ASSERT_TRUE(network->InLinkNamespace([&] {
        link.StartLink();
        link.Table().SetLinkStarted(true);
    }));
    const bool ready =
        QTest::qWaitFor([&] { return notifier.recorder.Count(kNoticeRefreshedAfter) >= 1; }, 30000);
    // Stopped before the ASSERT so a timeout does not leave the link thread running past the test.
    link.StopLink();
    ASSERT_TRUE(ready);
    // Sorted so the check does not depend on the order the replies arrived in.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("10.213.0.2"), QStringLiteral("10.213.0.3")}));
    EXPECT_EQ(transport.DeviceAddress(), kSecondModule);
    // No accepted connection on the first module shows the link connected to the chosen one only.
    EXPECT_EQ(modules[0]->server->Accepted(), 0);
    EXPECT_EQ(modules[1]->server->Accepted(), 1);
}

}  // namespace
}  // namespace velto::test
