// The main window's own controls against the simulated processor, through real input: what
// the full read shows, what the user's actions write, the mode buttons, the link status and
// pause, hiding, exiting, the single running copy and the layout limits.

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "app/core/address_map.h"
#include "app/core/language.h"
#include "app/main_window_messages.h"
#include "controls/cea_kel2.h"
#include "link/frame.h"
#include "system/cwin_system.h"
#include "system/cwin_wifi_user.h"
#include "tests/window/window_fixture.h"

namespace velto::test {
namespace {

constexpr uint8_t kDumpAll = static_cast<uint8_t>(Command::DumpAll);

class WindowShellTest : public MainWindowFixture {
  protected:
    // The value label under a fader, without its padding.
    QString LevelText(int fader) { return window_->Master().ValueLabel(fader)->Text().trimmed(); }
    void ChooseMusicInput(int index) {
        CKel_ComboBox& list = window_->MusicInput();
        Click(&list, QPoint(10, list.height() / 2));
        QAbstractItemView* view = list.view();
        ASSERT_TRUE(view->isVisible());
        // The list ignores a release that follows its opening press too closely.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QRect item = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        Drain();
    }
    size_t Dumps() const { return device_.ReceivedWith(kDumpAll).size(); }
    // Waits for the reload that follows a mode change: a new full read, every slot notified.
    bool AwaitReload(size_t dumpsBefore) {
        return QTest::qWaitFor([&] { return Dumps() > dumpsBefore; }, 10000) && AwaitFullRead() &&
               !window_->Modes().ReloadPending();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window_.get(), key, modifiers);
        Drain();
    }
};

TEST_F(WindowShellTest, FullReadShowsTheProcessorsMasterSection) {
    SetPlausibleMaster(kDanceModeBit);
    OpenConnected();
    const int levels[] = {46, 24, 35, 57};  // Music (26), MicA (24), MicB (25), Effect (27)
    for (int fader = 0; fader < 4; ++fader) {
        CEQ_G_2& control = *window_->Master().Fader(fader);
        EXPECT_EQ(control.Value(), levels[fader]) << fader;
        EXPECT_EQ(control.HighMarker(), 90) << fader;
        EXPECT_EQ(control.LowMarker(), 5) << fader;
        EXPECT_EQ(LevelText(fader), QStringLiteral("%1%").arg(levels[fader]));
    }
    EXPECT_EQ(window_->MusicInput().GetCurSel(), 2);  // "OPT"
    EXPECT_EQ(window_->Modes().Buttons(), ButtonsForMode(kDanceModeBit));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Velto-USB (simulated)"));
    EXPECT_EQ(window_->StatusLabel().Text(), QStringLiteral("Velto-USB (simulated)"));
    EXPECT_EQ(window_->WindowButtonAt(kLinkUpButton).GetState(), kToggleOn);
    EXPECT_EQ(window_->WindowButtonAt(kSearchingButton).GetState(), kToggleOff);
    EXPECT_TRUE(window_->FirstPaintDone());
}

TEST_F(WindowShellTest, UserActionsWriteExactlyTheirSlots) {
    device_.SetValue(896, 30);  // MicA's maximum below its level of 35 after the next step
    OpenConnected();
    struct Action {
        const char* what;
        std::function<void()> act;
        std::map<int, int32_t> written;
    };
    const Action actions[] = {
        {"Q raises Music", [&] { Key(Qt::Key_Q); }, {{26, 547}}},
        {"F2 raises Music", [&] { Key(Qt::Key_F2); }, {{26, 548}}},
        {"keypad 1 lowers Music", [&] { Key(Qt::Key_1, Qt::KeypadModifier); }, {{26, 547}}},
        {"R raises Effect", [&] { Key(Qt::Key_R); }, {{27, 558}}},
        {"keypad 4 lowers MicB", [&] { Key(Qt::Key_4, Qt::KeypadModifier); }, {{25, 534}}},
        {"G lowers the hidden EffectB: no slot", [&] { Key(Qt::Key_G); }, {}},
        {"T raises it: no slot", [&] { Key(Qt::Key_T); }, {}},
        {"a plain 1 is no shortcut", [&] { Key(Qt::Key_1); }, {}},
        {"Ctrl+Q belongs to the desktop", [&] { Key(Qt::Key_Q, Qt::ControlModifier); }, {}},
        {"music input USB", [&] { ChooseMusicInput(4); }, {{kMusicInputSlot, 6}}},
        // MicA at 24 with its maximum at 30: W moves it, the maximum holds it at 30.
        {"MicA above its maximum",
         [&] {
             for (int i = 0; i < 8; ++i)
                 Key(Qt::Key_W);
         },
         {{24, 530}}},
    };
    for (const Action& action : actions) {
        const auto before = device_.Values();
        action.act();
        ASSERT_TRUE(AwaitQuietLink()) << action.what;
        EXPECT_EQ(ChangedSlots(before), action.written) << action.what;
    }
    EXPECT_EQ(window_->Master().Fader(1)->Value(), 30);
    EXPECT_EQ(LevelText(1), QStringLiteral("30%"));
    EXPECT_EQ(window_->Master().Fader(4)->Value(), 50);  // G then T: back where it was
}

// The start and maximum volumes have two controls each, the System page's sliders and the
// master faders' markers, and a fader move writes its markers: a value chosen on the System
// page must reach the markers before that, or the fader writes the old one back.
TEST_F(WindowShellTest, SystemPageVolumeLimitsSurviveAFaderMove) {
    device_.SetValue(240, 5);  // key shift: three flats
    OpenConnected();           // MicA at 24, its markers at 5 and 90
    Click(&window_->TabAt(kSystemPage));
    CWinSystem& system = *window_->SystemPage();
    auto step = [&](int slider, int steps) {
        CEA_Kel2* control = system.Slider(slider);
        control->setFocus();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(control, steps > 0 ? Qt::Key_Right : Qt::Key_Left);
        Drain();
    };
    step(3, -20);  // MicA Max 90 → 70
    step(2, 15);   // MicA Start 5 → 20
    step(10, 3);   // Key shift three up
    ASSERT_TRUE(AwaitQuietLink());
    ASSERT_EQ(device_.Value(896), 70);
    ASSERT_EQ(device_.Value(897), 20);
    ASSERT_EQ(device_.Value(240), 8);

    CEQ_G_2& micA = *window_->Master().Fader(1);
    EXPECT_EQ(micA.HighMarker(), 70);
    EXPECT_EQ(micA.LowMarker(), 20);
    EXPECT_EQ(window_->PageAt(kMusicPage)->GetCodeValue(83), 8);

    Key(Qt::Key_W);
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_EQ(device_.Value(24), 525);
    EXPECT_EQ(device_.Value(896), 70);
    EXPECT_EQ(device_.Value(897), 20);

    // The other way: the fader's high marker dragged up moves the System page's MicA Max.
    const QPoint handle = micA.HighMarkerRect().center().toPoint();
    const QPoint to(handle.x(), static_cast<int>(micA.PositionOf(85)));
    QTest::mousePress(&micA, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseMove(&micA, to);
    QTest::mouseRelease(&micA, Qt::LeftButton, Qt::NoModifier, to);
    Drain();
    ASSERT_TRUE(AwaitQuietLink());
    const int maximum = micA.HighMarker();
    EXPECT_NEAR(maximum, 85, 1);
    EXPECT_EQ(device_.Value(896), maximum);
    EXPECT_EQ(system.Slider(3)->Value(), maximum);
    EXPECT_EQ(system.MaxLevel(1), maximum);
}

TEST_F(WindowShellTest, ShortcutsStayWithinTheFadersRange) {
    device_.SetValue(26, 500);  // Music at 0
    OpenConnected();
    Key(Qt::Key_A);
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_EQ(window_->Master().Fader(0)->Value(), 0);
    EXPECT_EQ(device_.Value(26), 500);
}

TEST_F(WindowShellTest, TypedTextIsNotTakenForShortcuts) {
    OpenConnected();
    auto* edit = new QLineEdit(window_.get());
    edit->setGeometry(400, 400, 200, 24);
    edit->show();
    edit->setFocus();
    const auto before = device_.Values();
    QTest::keyClicks(edit, QStringLiteral("qwerty"));
    Drain();
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_EQ(edit->text(), QStringLiteral("qwerty"));
    EXPECT_TRUE(ChangedSlots(before).empty());
}

TEST_F(WindowShellTest, SingThenDanceStoresTheModeAndReloads) {
    OpenConnected();
    ASSERT_EQ(window_->Modes().Buttons(), ButtonsForMode(0));
    const size_t dumpsBefore = Dumps();

    // Paused, so that the fast link cannot write the slot before it is looked at.
    CGDI_Button& status = window_->WindowButtonAt(kLinkUpButton);
    Click(&status);
    Click(&window_->WindowButtonAt(kDanceButton));
    // Stored at once, write-pending; the reload follows after the short wait.
    EXPECT_EQ(window_->Link().Table().Value(kModeBitsSlot), kDanceModeBit);
    EXPECT_TRUE(window_->Link().Table().WritePending(kModeBitsSlot));
    EXPECT_TRUE(window_->Modes().ReloadPending());
    Click(&status);
    ASSERT_TRUE(AwaitReload(dumpsBefore));
    EXPECT_EQ(device_.Value(kModeBitsSlot), kDanceModeBit);
    EXPECT_EQ(window_->Modes().Buttons(), ButtonsForMode(kDanceModeBit));

    // Dance again: nothing is stored.
    const auto before = device_.Values();
    Click(&window_->WindowButtonAt(kDanceButton));
    EXPECT_FALSE(window_->Modes().ReloadPending());
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_TRUE(ChangedSlots(before).empty());
    EXPECT_EQ(window_->WindowButtonAt(kDanceButton).GetState(), kToggleOn);
}

// The reload that follows a mode change reads every slot; a change still waiting to be written
// then is not replaced by the processor's older value.
TEST_F(WindowShellTest, AChangeWaitingWhenTheModeChangesSurvivesTheReload) {
    OpenConnected();
    const int32_t music = device_.Value(26);
    const size_t dumpsBefore = Dumps();
    CGDI_Button& status = window_->WindowButtonAt(kLinkUpButton);
    Click(&status);  // paused: both changes wait
    Key(Qt::Key_Q);
    Click(&window_->WindowButtonAt(kDanceButton));
    Click(&status);
    ASSERT_TRUE(AwaitReload(dumpsBefore));
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_EQ(device_.Value(kModeBitsSlot), kDanceModeBit);
    EXPECT_EQ(device_.Value(26), music + 1);
    EXPECT_EQ(window_->Link().Table().Value(26), music + 1);
}

TEST_F(WindowShellTest, AutoDisablesTheModeButtonsAndTellsWhyOnAClick) {
    OpenConnected();
    size_t dumps = Dumps();
    Click(&window_->WindowButtonAt(kAutoHandButton));
    EXPECT_EQ(window_->WindowButtonAt(kAutoHandButton).WindowText(), QStringLiteral("Auto"));
    ASSERT_TRUE(AwaitReload(dumps));
    EXPECT_EQ(device_.Value(kModeBitsSlot), kAutoModeBit);
    EXPECT_FALSE(window_->WindowButtonAt(kSingButton).IsEnabledFlag());
    EXPECT_FALSE(window_->WindowButtonAt(kDanceButton).IsEnabledFlag());
    EXPECT_FALSE(window_->OutputPagesEnabled());

    // A click on a disabled button changes nothing; one on a disabled Output page reaches the
    // window, which explains.
    const auto before = device_.Values();
    Click(&window_->WindowButtonAt(kDanceButton));
    ASSERT_TRUE(AwaitQuietLink());
    EXPECT_TRUE(ChangedSlots(before).empty());
    Click(&window_->TabAt(kMainPage));
    PageWindow* main = window_->PageAt(kMainPage);
    ASSERT_TRUE(main->isVisible());
    EXPECT_FALSE(main->isEnabled());
    BoxSeen seen;
    AnswerNextBox(seen, QStringLiteral("OK"));
    Click(main, QPoint(300, 400));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.count == 1; }));
    EXPECT_EQ(seen.text, QStringLiteral("Automatic mode is adjusted!"));

    // Hand again.
    dumps = Dumps();
    Click(&window_->WindowButtonAt(kAutoHandButton));
    ASSERT_TRUE(AwaitReload(dumps));
    EXPECT_EQ(device_.Value(kModeBitsSlot), 0);
    EXPECT_TRUE(window_->OutputPagesEnabled());
    EXPECT_TRUE(window_->WindowButtonAt(kSingButton).IsEnabledFlag());
    EXPECT_EQ(window_->WindowButtonAt(kAutoHandButton).WindowText(), QStringLiteral("Hand"));
}

TEST_F(WindowShellTest, PauseHoldsWritesAndResumingReconnects) {
    OpenConnected();
    CGDI_Button& status = window_->WindowButtonAt(kLinkUpButton);
    Click(&status);
    EXPECT_TRUE(window_->Link().State().paused.load());
    EXPECT_EQ(status.WindowText(), QStringLiteral("Suspended"));

    Key(Qt::Key_Q);
    QTest::qWait(300);
    EXPECT_EQ(device_.Value(26), 546);  // held while paused
    EXPECT_TRUE(window_->Link().Table().WritePending(26));

    Click(&status);
    EXPECT_FALSE(window_->Link().State().paused.load());
    EXPECT_EQ(status.WindowText(), QStringLiteral("Successful"));
    // The link goes through "lost", connects again and writes what was held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return device_.Value(26) == 547; }, 20000));
    ASSERT_TRUE(AwaitFullRead());
    EXPECT_EQ(status.GetState(), kToggleOn);
}

TEST_F(WindowShellTest, ExitAsksAndNoKeepsEverythingRunning) {
    OpenConnected();
    BoxSeen seen;
    AnswerNextBox(seen, QStringLiteral("No"));
    Click(&window_->WindowButtonAt(kCloseButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.count == 1; }));
    EXPECT_EQ(seen.text, QStringLiteral("Whether to exit the program!"));
    EXPECT_EQ(seen.title, QStringLiteral("Tip!"));
    EXPECT_EQ(finishedCount_, 0);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->Link().State().running.load());

    AnswerNextBox(seen, QStringLiteral("Yes"));
    window_->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finishedCount_ == 1; }));
    EXPECT_EQ(finishedCode_, 0);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(window_->Link().State().running.load());
}

TEST_F(WindowShellTest, EscapeEndsWithoutAskingAndEnterDoesNothing) {
    OpenConnected();
    Key(Qt::Key_Return);
    EXPECT_EQ(finishedCount_, 0);
    EXPECT_TRUE(window_->isVisible());
    Key(Qt::Key_Escape);
    EXPECT_EQ(finishedCount_, 1);
    EXPECT_FALSE(window_->Link().State().running.load());
}

TEST_F(WindowShellTest, EscapeInABoxBeingTypedInLeavesTheProgramRunning) {
    OpenConnected();
    // A band's gain box on the page shown.
    QLineEdit* box = nullptr;
    for (QLineEdit* edit : window_->findChildren<QLineEdit*>()) {
        if (edit->isVisible()) box = box ? box : edit;
    }
    ASSERT_NE(box, nullptr);
    box->setFocus();
    Drain();
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(finishedCount_, 0);
    EXPECT_TRUE(window_->Link().State().running.load());
}

// A change made a moment before the program ends still reaches the processor, by either way out.
TEST_F(WindowShellTest, AChangeJustBeforeTheEndReachesTheProcessor) {
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "exit question");
        OpenConnected();
        const int32_t before = device_.Value(26);
        BoxSeen seen;
        if (!escape) AnswerNextBox(seen, QStringLiteral("Yes"));
        Key(Qt::Key_Q);
        if (escape) {
            Key(Qt::Key_Escape);
        } else {
            window_->close();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return finishedCount_ == 1; }));
        EXPECT_EQ(device_.Value(26), before + 1);
        window_.reset();
        finishedCount_ = 0;
    }
}

TEST_F(WindowShellTest, HideWithoutNotificationAreaMinimises) {
    OpenConnected();
    Click(&window_->WindowButtonAt(kHideButton));
    EXPECT_TRUE(window_->isMinimized());
    EXPECT_FALSE(window_->Notifications().IconShown());
}

TEST_F(WindowShellTest, HideToTheNotificationAreaAndBack) {
    MainWindowSetup setup = Setup();
    setup.notificationAreaAvailable = [] { return true; };
    OpenWindow(std::move(setup));
    ASSERT_TRUE(AwaitFullRead());
    Click(&window_->WindowButtonAt(kHideButton));
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(window_->Notifications().IconShown());

    // A right click on the icon does nothing; a double click brings the window back.
    window_->Post(kNotifyIconMessage, 0, 516);
    Drain();
    EXPECT_FALSE(window_->isVisible());
    window_->Post(kNotifyIconMessage, 0, kMouseLeftDoubleClick);
    Drain();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(window_->Notifications().IconShown());
}

TEST_F(WindowShellTest, SecondCopyTellsTheUserAndBringsTheFirstForward) {
    MainWindowSetup setup = Setup(1);
    const QString key = setup.instanceKey;
    OpenWindow(std::move(setup));
    window_->showMinimized();
    Drain();

    MainWindowSetup second = Setup(1);
    second.instanceKey = key;
    CMarloDlg copy(std::move(second));
    BoxSeen seen;
    AnswerNextBox(seen, QStringLiteral("確定"));
    EXPECT_FALSE(copy.Start());
    EXPECT_EQ(seen.text, QStringLiteral("程序正在運行!"));
    EXPECT_FALSE(copy.Link().State().running.load() && copy.Link().State().linkUp.load());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->isMinimized(); }));
    EXPECT_TRUE(window_->isVisible());
}

// Several modules answered the network link's discovery: the window lists them for the user.
TEST_F(WindowShellTest, SeveralDevicesFoundOpensTheDeviceChoice) {
    OpenConnected();
    window_->Wifi().devices.Add(0xC0A80114);  // 192.168.1.20
    window_->Wifi().devices.Add(0xC0A80115);
    QStringList listed;
    auto* watcher = new QTimer(window_.get());
    QObject::connect(watcher, &QTimer::timeout, [&, watcher] {
        auto* dialog = qobject_cast<CWinWIFI_User*>(QApplication::activeModalWidget());
        if (!dialog) return;
        watcher->stop();
        auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("clients"));
        for (int row = 0; list && row < list->rowCount(); ++row)
            listed << list->item(row, 0)->text();
        dialog->reject();
    });
    watcher->start(10);
    window_->Send(kLinkMessage, kNoticeSeveralDevices, 2);
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("192.168.1.20"), QStringLiteral("192.168.1.21")}));
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(WindowShellTest, TooSmallAWindowKeepsTheLastLayout) {
    OpenConnected();
    const QRect tab = window_->TabAt(0).geometry();
    window_->resize(500, 300);
    Drain();
    EXPECT_EQ(window_->TabAt(0).geometry(), tab);

    window_->resize(2408, 703);
    Drain();
    EXPECT_EQ(window_->TabAt(0).geometry(), QRect(0, 82, 556, 26));
    EXPECT_EQ(window_->Master().Fader(1)->geometry(), QRect(157, 475, 41, 205));
    EXPECT_EQ(window_->WindowButtonAt(0).height(), 16);
}

TEST_F(WindowShellTest, DraggingByTheTopStripMovesTheWindow) {
    OpenConnected();
    const QPoint start = window_->pos();
    QTest::mousePress(window_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 10));
    QTest::mouseMove(window_.get(), QPoint(650, 40));
    QTest::mouseRelease(window_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(650, 40));
    Drain();
    EXPECT_EQ(window_->pos(), start + QPoint(50, 30));

    // Below the strip nothing moves.
    const QPoint now = window_->pos();
    QTest::mousePress(window_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 100));
    QTest::mouseMove(window_.get(), QPoint(650, 140));
    QTest::mouseRelease(window_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(650, 140));
    Drain();
    EXPECT_EQ(window_->pos(), now);
}

TEST_F(WindowShellTest, MaximiseAndRestore) {
    OpenConnected();
    Click(&window_->WindowButtonAt(kMaximiseButton));
    EXPECT_TRUE(window_->isMaximized());
    Click(&window_->WindowButtonAt(kMaximiseButton));
    EXPECT_FALSE(window_->isMaximized());
}

TEST_F(WindowShellTest, LanguageChangeRetextsTheWindow) {
    OpenConnected(2);
    EXPECT_EQ(window_->TabAt(4).WindowText(), QStringLiteral("Main"));
    SetLanguageIndex(1);
    window_->Send(kLanguageChanged, 0, 1);
    EXPECT_EQ(window_->TabAt(4).WindowText(), QStringLiteral("主輸出"));
    EXPECT_EQ(window_->WindowButtonAt(kAutoHandButton).WindowText(), QStringLiteral("手動"));
    EXPECT_EQ(window_->MusicInputLabel().Text(), QStringLiteral("音樂輸入口:"));
    EXPECT_EQ(window_->Master().NameLabel(1)->Text(), QStringLiteral("話筒A"));
}

}  // namespace
}  // namespace velto::test
