#pragma once
// The System page on the main window's skin inside a recording host, with the link running
// against the in-process simulated processor on a quarter time scale.  The host stands in for
// the main window: the link's slot notices reach the page's UpdateFromSlot through the address
// map, on the user-interface thread, as the main window routes them.  Local modes and settings
// live in a temporary folder.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/core/address_map.h"
#include "app/core/language.h"
#include "controls/cea_kel2.h"
#include "controls/cgdi_button.h"
#include "controls/ckel_combobox.h"
#include "link/link_engine.h"
#include "pages/gallery/page_host_window.h"
#include "system/core/mode_file_requests.h"
#include "system/core/system_passwords.h"
#include "system/cwin_system.h"
#include "tests/files/temp_places.h"
#include "tests/support/link_recorders.h"
#include "tests/system/scripted_messages.h"
#include "tests/system/sim_link.h"
#include "tests/ui/ui_test_support.h"

namespace velto::test {

inline bool Eventually(const std::function<bool()>& pred, int ms = 20000) {
    return QTest::qWaitFor(pred, ms);
}

// Records what the link tells the main window and hands the System page its slots.
class RoutingNotifier final : public LinkNotifier {
  public:
    void Post(int code, int lparam) override { Deliver(code, lparam, false); }
    void Send(int code, int lparam) override { Deliver(code, lparam, true); }
    void SetTitle(const std::string& title) override { recorder.SetTitle(title); }

    RecordingNotifier recorder;
    CWinSystem* page = nullptr;
    const ParamTable* table = nullptr;

  private:
    void Deliver(int code, int lparam, bool sent) {
        sent ? recorder.Send(code, lparam) : recorder.Post(code, lparam);
        if (code != kNoticeSlotReceived || !page) return;
        QMetaObject::invokeMethod(page, [this, slot = lparam] {
            const SlotTarget target = ResolveSlot(slot, {table->Value(kModeBitsSlot)});
            if (target.systemType) page->UpdateFromSlot(*target.systemType, table->Value(slot));
        });
    }
};

class SystemPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App();
        SetLanguageIndex(kEnglish);
        device.SetValue(kKeyPasswordSlot, 0x1234);
        device.SetValue(911, 0x90);
        device.SetValue(910, 0x8765);
        device.SetValue(kCurrentModeSlot, 1);
    }
    void TearDown() override {
        simLink.link->StopLink();
        host.reset();
        SetLanguageIndex(kEnglish);
    }

    // The page first (as the main window builds its pages before the link starts), then the
    // link when `start`.
    void Build(bool start = true, QSize client = QSize(1204, 703)) {
        host = std::make_unique<PageHostWindow>(client);
        page = new CWinSystem(*host, {*link, modeFiles, wifi.requests, places.Places(), &messages},
                              host.get());
        page->SetPageNumber(kSystemPage);
        host->Host(*page);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        notifier.page = page;
        notifier.table = &link->Table();
        if (!start) return;
        simLink.Start();
        // Read, and the preset names and the current mode routed to the page.
        auto* presets = page->findChild<CKel_ComboBox*>(QStringLiteral("presets"));
        const QString last =
            QStringLiteral("16-") + QString::fromStdString(device.GetPreset(16).name);
        ASSERT_TRUE(Eventually([&] {
            return notifier.recorder.Count(kNoticeRefreshedAfter) >= 1 &&
                   presets->itemText(15) == last;
        }));
    }

    template <typename Widget>
    Widget* Child(const char* name) {
        auto* widget = page->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(name); }

    // A click on a skinned button; its notification is posted.
    void Press(int button) {
        CGDI_Button* b = page->SkinnedButton(button);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QCoreApplication::sendPostedEvents();
    }
    void Type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Picks an entry of a skinned list in its drop-down.
    void Choose(CKel_ComboBox* list, int index) {
        list->showPopup();
        QAbstractItemView* view = list->view();
        const QRect item = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QCoreApplication::sendPostedEvents();
    }
    // Runs `act` on the next modal dialog of type Dialog once it is open.
    template <typename Dialog>
    void WhenOpen(std::function<void(Dialog&)> act) {
        auto* poll = new QTimer(host.get());
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll->stop();
            poll->deleteLater();
            act(*dialog);
        });
        poll->start(10);
    }
    std::vector<std::string> Shown() const { return messages.Texts(); }
    static std::string English(const TextTriple& text) { return std::string(text.english); }

    TempPlaces places;
    sim::Processor device;
    RoutingNotifier notifier;
    ModeFileRequests modeFiles{places.Places()};
    SimLink simLink{device, notifier, &modeFiles};
    // What the tests use most, by their short names.
    std::unique_ptr<LinkEngine>& link = simLink.link;
    sim::SimTransport& wire = simLink.wire;
    WifiModuleState& wifi = simLink.wifi;
    RecordingMessages& linkMessages = simLink.messages;
    ScriptedMessages messages;
    std::unique_ptr<PageHostWindow> host;
    CWinSystem* page = nullptr;
};

}  // namespace velto::test
