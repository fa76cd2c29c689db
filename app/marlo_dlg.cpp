/*
 * The main window. It builds the window buttons, the tabs, the music input list and the edit,
 * master, mode and binding helpers; Start then makes the pages and starts the link. OnMessage
 * routes every numbered message from the controls, the pages and the link to those helpers. The
 * link reaches the window through bridge_ and the update check through updateBridge_, and both are
 * shut before the link stops so that no thread is left waiting on the window. Ending goes through
 * EndProgram, which gives pending writes a moment, stops the link and emits Finished.
 */
#include "app/marlo_dlg.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>

#include "app/core/language.h"
#include "app/core/link_text_table.h"
#include "app/core/text_vocabulary.h"
#include "app/keyboard_shortcuts.h"
#include "app/main_window_messages.h"
#include "app/ui_text.h"
#include "controls/message_box.h"
#include "controls/skin_atlas.h"
#include "controls/skin_resources.h"
#include "pages/cwin_effect.h"
#include "pages/cwin_in.h"
#include "pages/cwin_out.h"
#include "system/core/update_start.h"
#include "system/cwin_wifi.h"
#include "system/cwin_wifi_user.h"

namespace velto {
namespace {

namespace words = texts::main_window;

constexpr int kLabelId = 13225;
// How long the end of the program waits for changes still being written.
constexpr int kLastWritesWaitMs = 1000;

// PNG skins of the window buttons and the tabs.
constexpr int kWindowButtonSkins[kWindowButtonCount] = {138, 137, 136, 147, 147,
                                                        147, 157, 157, 157};
// Tab i shows pages_[i] (see SelectPage), so these arrays and kTabTexts must keep the order of the
// page numbers.
constexpr int kTabSkins[kTabCount] = {163, 162, 159, 160, 161, 158, 166, 164, 165};
const TextTriple* const kTabTexts[kTabCount] = {&words::kMusic,  &words::kMic,  &words::kEcho,
                                                &words::kReverb, &words::kMain, &words::kCenter,
                                                &words::kSub,    &words::kRear, &words::kSystem};
// The order in which the language reaches the tabs.
constexpr int kTabTextOrder[kTabCount] = {4, 5, 6, 7, 0, 1, 2, 3, 8};
const char* const kMusicInputs[] = {"IN1", "IN2", "OPT", "BT", "USB"};

// Only these pages follow EnableOutputPages.
bool IsOutputPage(int page) {
    return page >= kMainPage && page <= kRearPage;
}

// Widgets that take typed text keep every key to themselves.
bool TakesTyping(const QObject* widget) {
    // Key presses in these widgets skip the fader shortcuts; a combo box counts only when it is
    // editable, so the shortcuts still work over a plain list.
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
        qobject_cast<const QPlainTextEdit*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    return combo && combo->isEditable();
}

}  // namespace

CMarloDlg::CMarloDlg(MainWindowSetup setup)
    : MessageWindow(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinMaxButtonsHint),
      setup_(std::move(setup)),
      instance_(setup_.instanceKey),
      notifications_(*this, AppIcon(), setup_.notificationAreaAvailable),
      progress_(new CJinDuTiao(this)),
      progressPort_(std::make_unique<UiProgressWindow>(*progress_)),
      bridge_(*this,
              [this](const std::string& title) {
                  // The link's titles get the setup's note appended, for example " (simulated)".
                  setWindowTitle(QString::fromStdString(title + setup_.titleNote));
              }),
      modeFiles_(setup_.places),
      link_(std::make_unique<LinkAssembly>(setup_.link, LinkPorts(), setup_.linkTimeScale)),
      // The update check asks and restarts from its own thread, through a bridge of its own
      // that the window shuts before it waits for that thread.  The new program takes this
      // one's place and must find the single-copy lock free.
      updateBridge_(*this, [](const std::string&) {}),
      restarter_(
          [this] {
              // Before a restart: shutting bridge_ lets go of a link thread that is waiting on the
              // window, and then, on the window's thread, the link stops and the single-copy lock
              // is released for the new program.
              bridge_.Shut();
              updateBridge_.RunAndWait([this] {
                  Link().StopLink();
                  instance_.Release();
              });
          },
          [this] {
              // When the restart does not happen, the steps are undone in reverse: the bridge
              // waits again, the lock is taken back and the link restarts.
              bridge_.Open();
              updateBridge_.RunAndWait([this] {
                  instance_.Acquire();
                  Link().StartLink();
              });
          }) {
    setWindowIcon(AppIcon());
    CreateControls();
    connect(&instance_, &SingleInstance::Summoned, this, &CMarloDlg::BringForward);
    // An application-wide filter sees each key press before the focused widget does, which the
    // fader shortcuts need.
    qApp->installEventFilter(this);
}

CMarloDlg::~CMarloDlg() {
    qApp->removeEventFilter(this);
    // The update check may wait for this thread: let it go before joining it.
    if (update_) update_->Stop();
    // Both bridges are shut before the update check is joined and the link stops, so that neither
    // thread is left blocked waiting for this one.
    updateBridge_.Shut();
    bridge_.Shut();
    update_.reset();
    link_->Link().StopLink();
}

// Page messages go through the window's own Send and Post, so they arrive in OnMessage like any
// other.
LResult CMarloDlg::SendPageMessage(int message, WParam wParam, LParam lParam) {
    return Send(message, wParam, lParam);
}

void CMarloDlg::PostPageMessage(int message, WParam wParam, LParam lParam) {
    Post(message, wParam, lParam);
}

LinkAssemblyPorts CMarloDlg::LinkPorts() {
    // A single static table, shared by every call and kept for the whole program.
    static const LinkTextTable texts;
    LinkAssemblyPorts ports;
    ports.notifier = &bridge_;
    ports.progress = progressPort_.get();
    ports.messages = &bridge_;
    ports.texts = &texts;
    ports.fileRequests = &modeFiles_;
    // The discovery thread's confirmations become OK boxes, and the thread blocks until each one
    // is answered or the bridge is shut.
    ports.wifiMessages = [this](const std::string& text, const std::string& caption) {
        bridge_.Show(text, caption, kButtonsOk, CurrentMessageBoxLanguageId());
    };
    // The window's answer to message 1025 code 10, which the transport sends just before.
    ports.chooseDevice = [this](const std::vector<uint32_t>&) { return chosenDevice_.exchange(0); };
    ports.simulated = setup_.simulated;
    return ports;
}

void CMarloDlg::CreateControls() {
    for (int i = 0; i < kWindowButtonCount; ++i) {
        auto* button = new CGDI_Button(this);
        // A control's id is its message number: button i sends kWindowButtonMessage + i with i as
        // lParam.
        button->SetControlId(kWindowButtonMessage + i);
        button->SetIndex(i);
        button->SetSkin(&skin_, kWindowButtonSkins[i]);
        button->SetWindowText(QStringLiteral(" "));
        windowButtons_[i] = button;
    }
    // The link status buttons are toggles the link sets; "Search.." only shows the state.
    windowButtons_[kLinkUpButton]->SetState(kToggleOff);
    windowButtons_[kSearchingButton]->SetState(kToggleOn);
    windowButtons_[kSearchingButton]->SetClickable(false);

    status_ = new Ckel_CStatic(this);
    status_->SetControlId(kLabelId);
    status_->SetSkin(&skin_, 0, 0);
    status_->SetText(QStringLiteral("Velto"));

    for (int i = 0; i < kTabCount; ++i) {
        auto* tab = new CGDI_Button(this);
        tab->SetControlId(kTabMessage + i);
        tab->SetIndex(i);
        tab->SetSkin(&skin_, kTabSkins[i]);
        tab->SetState(kToggleOff);
        tab->SetWindowText(ShownText(*kTabTexts[i]));
        tabs_[i] = tab;
    }

    musicInputLabel_ = new Ckel_CStatic(this);
    musicInputLabel_->SetControlId(kMusicInputMessage);
    musicInputLabel_->SetSkin(&skin_, 0, 0);
    musicInputLabel_->SetText(QStringLiteral("音乐输入口:"));

    musicInput_ = new CKel_ComboBox(this);
    // The label and the list share this id; OnMessage passes it to OnMusicInputSelected.
    musicInput_->SetControlId(kMusicInputMessage);
    for (const char* item : kMusicInputs)
        musicInput_->addItem(QString::fromLatin1(item));
    musicInput_->SetSkin(&skin_, 168, 3);
    musicInput_->SetCurSel(0);

    // These callbacks use binding_ and modes_, which are made below, so edits_ must not call them
    // while it is being built.
    edits_ = std::make_unique<EditControls>(
        *this, skin_,
        EditPorts{Link().Table(), Link().State(),
                  [this](int slot) { binding_->ApplySlotToControls(slot); },
                  [this](std::int32_t mode) { modes_->StoreMode(mode); }});
    master_ = std::make_unique<MasterSection>(*this, skin_, edits_->Store(),
                                              [this](int fader) -> std::optional<double> {
                                                  // The System page exists only after CreatePages;
                                                  // until then the master faders get no maximum.
                                                  if (!systemPage_) return std::nullopt;
                                                  return systemPage_->MaxLevel(fader);
                                              });
    modes_ = std::make_unique<ModeSwitch>(
        *windowButtons_[kAutoHandButton], *windowButtons_[kSingButton],
        *windowButtons_[kDanceButton], edits_->Store(), Link().Table(), Link().State(),
        [this](bool enabled) { EnableOutputPages(enabled); });
    binding_ = std::make_unique<ControlBinding>(Link().Table(), edits_->Store(), pages_, *master_,
                                                *modes_, *musicInput_,
                                                [this] { ShowNotice(words::kClipboardEmpty); });
    eqImport_ = std::make_unique<EqFileImport>(
        *this, edits_->Session(), Link().State(),
        EqFileImportPorts{
            [this](int page) {
                // Only numbers below kBoundPageCount are looked up, and dynamic_cast gives null
                // for a page that is not an EqPage.
                return page >= 0 && page < kBoundPageCount ? dynamic_cast<EqPage*>(pages_[page])
                                                           : nullptr;
            },
            [this] { return binding_->Context(); },
            [this](int page) { return tabs_[page]->WindowText(); },
            [this](int page, int code) { binding_->OnPageControlChanged(page, code); }});
}
void CMarloDlg::CreatePages() {
    // In the window's order: the outputs, the inputs, the effects, then System.  Each page has
    // its number, flags and skin before its first layout.
    auto prepare = [this](PageWindow* page, int number, const PagePresence& presence) {
        // Each page starts hidden; SelectPage shows only the chosen one.
        page->hide();
        page->SetPageNumber(number);
        page->SetPresence(presence);
        page->SetSkin(&skin_);
        pages_[number] = page;
    };
    for (int number = kMainPage; number <= kRearPage; ++number)
        prepare(new CWinOut(*this, this), number, CWinOut::PresenceFor(number));
    prepare(new CWinIn(*this, Link().Table(), this), kMusicPage, CWinIn::MusicPresence());
    prepare(new CWinIn(*this, Link().Table(), this), kMicPage, CWinIn::MicPresence());
    for (int number = kEchoPage; number <= kReverbPage; ++number)
        prepare(new CWinEffect(*this, this), number, CWinEffect::PresenceFor(number));
    // Kept apart from pages_ as well, for the maximum levels and the caption refresh.
    systemPage_ = new CWinSystem(*this,
                                 SystemPageLinks{Link(), modeFiles_, link_->Wifi().requests,
                                                 setup_.places, nullptr, &edits_->Store()},
                                 this);
    prepare(systemPage_, kSystemPage, PagePresence{});
}

void CMarloDlg::EnableOutputPages(bool enabled) {
    // The flag is remembered so that SelectPage can apply it when a page is shown; missing pages
    // are skipped.
    outputPagesEnabled_ = enabled;
    for (int page = kMainPage; page <= kRearPage; ++page)
        if (pages_[page]) pages_[page]->setEnabled(enabled);
}

// Precedence: the command line, then the stored setting, then the system locale; for example, with
// no --language and an unusable stored value, the locale's language is used.
int CMarloDlg::StartLanguage() const {
    if (setup_.language) return *setup_.language;
    const int stored = CZB_FileData(setup_.places).ReadSettingInt("Language", "Language");
    if (const std::optional<int> language = LanguageFromSetting(stored)) return *language;
    return LanguageFromLocaleId(LocaleIdFromPosix(QLocale::system().name().toStdString()));
}

bool CMarloDlg::Start() {
    SetLanguageIndex(StartLanguage());
    // The lock is taken before anything is shown; a second copy gets an unparented box and a false
    // result.
    if (!instance_.Acquire()) {
        ShowMessageBox(nullptr, ShownText(words::kProgramRunning), QString(), kButtonsOk,
                       LanguageIndex());
        return false;
    }
    // Until the link names itself; a simulated processor says so from the start.
    setWindowTitle(QStringLiteral("Velto") + QString::fromStdString(setup_.titleNote));
    skinLoaded_ = skinSource_.LoadBitmap(skin::kBitmapMainSkin, this);
    RenderSkin();
    // The pages exist before StartLink, since the link's slot notices are applied to them.
    CreatePages();
    setGeometry(0, 0, kDesignWidth, kDesignHeight);
    Layout();
    Link().StartLink();
    Link().Table().SetLinkStarted(true);
    outputPagesEnabled_ = true;
    edits_->StartWatching();
    // Posted, so the language and the first tab are applied once the event loop runs.
    Post(kLanguageChanged, 0, 0);
    Post(kTabMessage, 0, 0);
    StartUpdateCheck();
    return true;
}

void CMarloDlg::StartUpdateCheck() {
    update::UpdatePorts ports;
    ports.messages = &updateBridge_;
    ports.progress = progressPort_.get();
    ports.restarter = &restarter_;
    update_ = update::StartUpdateCheck(ports, setup_.places);
}

LResult CMarloDlg::OnMessage(int message, WParam wParam, LParam lParam) {
    // The edit controls see each message first; messages they do not take go on to the ranges and
    // the switch below. Every message returns 1.
    if (edits_->OnMessage(message, wParam, lParam)) {
    } else if (message >= kWindowButtonMessage && message < kWindowButtonMessage + 10) {
        OnWindowButton(static_cast<int>(lParam));
    } else if (message >= kTabMessage && message <= kTabMessage + 12) {
        // The range is wider than the tabs; SelectPage drops any index outside them.
        SelectPage(static_cast<int>(lParam));
    } else if (message >= kFaderMessage && message < kFaderMessage + kMasterFaderCount) {
        // The fader's index comes in wParam, as eventFilter posts it.
        master_->OnMasterFader(static_cast<int>(wParam));
    } else {
        switch (message) {
            case kLinkMessage:
                OnLinkNotice(static_cast<int>(wParam), static_cast<int>(lParam));
                break;
            case kMusicInputMessage:
                binding_->OnMusicInputSelected();
                break;
            case kPageControlChanged:
                binding_->OnPageControlChanged(static_cast<int>(wParam), static_cast<int>(lParam));
                break;
            case kEqFileRequested:
                eqImport_->OnRequest(static_cast<int>(wParam), static_cast<int>(lParam));
                break;
            case kLanguageChanged:
                ApplyLanguage();
                break;
            case kMaxVolumeChanged:
                master_->ClampMasterFaders();
                break;
            case kNotifyIconMessage:
                OnNotifyIcon(static_cast<int>(lParam));
                break;
            default:
                break;
        }
    }
    return 1;
}

void CMarloDlg::OnLinkNotice(int code, int argument) {
    switch (code) {
        case kNoticeSlotReceived:
            binding_->ApplySlotToControls(argument);
            break;
        case kNoticeRefreshed:
            master_->ClampMasterFaders();
            edits_->NoticeReplacedSettings();
            break;
        case kNoticeLinkState: {
            status_->SetText(windowTitle());
            // Every state other than kStateConnected shows "Search..".
            const bool up = argument == kStateConnected;
            windowButtons_[kLinkUpButton]->SetState(up ? kToggleOn : kToggleOff);
            windowButtons_[kSearchingButton]->SetState(up ? kToggleOff : kToggleOn);
            break;
        }
        case kNoticeSeveralDevices:
            // The notice is sent, not posted, so the choice is stored before the transport's
            // chooseDevice reads it.
            ChooseDevice(argument);
            break;
        default:
            break;
    }
}

void CMarloDlg::OnWindowButton(int index) {
    switch (index) {
        case kHideButton:
            HideToNotificationArea();
            break;
        case kMaximiseButton:
            if (isMaximized())
                showNormal();
            else
                showMaximized();
            break;
        case kCloseButton:
            // Queued, so the click finishes before closeEvent asks whether to exit.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            break;
        case kLinkUpButton:
            TogglePause();
            break;
        case kWifiButton: {
            // A modal dialog: the window waits until it is closed.
            CWin_Wifi dialog(link_->Wifi().requests, this, setup_.places);
            dialog.exec();
            break;
        }
        case kAutoHandButton:
            modes_->OnAutoHand();
            break;
        case kSingButton:
            modes_->OnSing();
            break;
        case kDanceButton:
            modes_->OnDance();
            break;
        default:
            break;
    }
}

void CMarloDlg::TogglePause() {
    LinkState& state = Link().State();
    CGDI_Button& button = *windowButtons_[kLinkUpButton];
    // Pausing only sets the flag and relabels the button.
    if (!state.paused.load(std::memory_order_acquire)) {
        state.paused.store(true, std::memory_order_release);
        button.SetWindowText(ShownText(words::kSuspended));
        return;
    }
    // Resuming reconnects: the link goes through "lost" and reads everything again.
    state.paused.store(false, std::memory_order_release);
    // Clearing linkUp makes the link go through "lost" and read everything again, as the comment
    // above says.
    state.linkUp.store(false, std::memory_order_release);
    button.SetWindowText(ShownText(words::kSuccessful));
}

void CMarloDlg::SelectPage(int index) {
    if (index < 0 || index >= kTabCount) return;
    for (int i = 0; i < kTabCount; ++i) {
        const bool chosen = i == index;
        tabs_[i]->SetState(chosen ? kToggleOn : kToggleOff);
        QWidget* page = pages_[i];
        if (!page) continue;
        // An output page picks up the current enabled state each time it is shown.
        if (chosen && IsOutputPage(i)) page->setEnabled(outputPagesEnabled_);
        page->setVisible(chosen);
    }
    shownPage_ = index;
}

void CMarloDlg::ApplyLanguage() {
    windowButtons_[kLinkUpButton]->SetWindowText(ShownText(words::kSuccessful));
    windowButtons_[kSearchingButton]->SetWindowText(ShownText(words::kSearch));
    windowButtons_[kWifiButton]->SetWindowText(ShownText(words::kWifiSet));
    musicInputLabel_->SetText(ShownText(words::kMusicInput));
    for (const int tab : kTabTextOrder)
        tabs_[tab]->SetWindowText(ShownText(*kTabTexts[tab]));
    modes_->ApplyTexts();
    master_->ApplyTexts();
    edits_->ApplyTexts();
    // Then every page rebuilds its texts.
    auto refresh = [this](int first, int last, int lastCode) {
        for (int page = first; page <= last; ++page) {
            if (!pages_[page]) continue;
            for (int code = 0; code <= lastCode; ++code)
                pages_[page]->RefreshCodeText(code);
        }
    };
    refresh(kMainPage, kRearPage, CWinOut::kLastTextCode);
    refresh(kMusicPage, kMicPage, CWinIn::kLastTextCode);
    refresh(kEchoPage, kReverbPage, CWinEffect::kLastTextCode);
    if (systemPage_)
        for (int type = 0; type <= CWinSystem::kAllTexts; ++type)
            systemPage_->RefreshCaption(type);
}

void CMarloDlg::HideToNotificationArea() {
    // Without a notification area the window could not be found again: minimise instead.
    if (!notifications_.Available()) {
        showMinimized();
        return;
    }
    notifications_.Add();
    hide();
}

void CMarloDlg::OnNotifyIcon(int mouseMessage) {
    // Only a left press or a double click brings the window back.
    if (mouseMessage != kMouseLeftDown && mouseMessage != kMouseLeftDoubleClick) return;
    notifications_.Remove();
    show();
}

void CMarloDlg::BringForward() {
    // Also runs when another copy summons this one.
    notifications_.Remove();
    if (isMinimized() || !isVisible()) showNormal();
    raise();
    activateWindow();
}

void CMarloDlg::ChooseDevice(int) {
    // Stores the chosen address; 0 keeps the search going.
    chosenDevice_.store(CWinWIFI_User::Choose(this, link_->Wifi().devices.Addresses()));
}

void CMarloDlg::ShowNotice(const TextTriple& text) {
    ShowMessageBox(this, ShownText(text), windowTitle(), kButtonsOk, LanguageIndex());
}

void CMarloDlg::closeEvent(QCloseEvent* event) {
    // The close is always refused; the program ends only through EndProgram, after a yes here or
    // on Escape.
    event->ignore();
    if (!ended_) AskToExit();
}

void CMarloDlg::AskToExit() {
    const int answer = ShowMessageBox(this, ShownText(words::kExitQuestion), ShownText(words::kTip),
                                      kButtonsYesNo, LanguageIndex());
    if (answer == kResultYes) EndProgram();
}

void CMarloDlg::EndProgram() {
    // The guard makes a second call, from Escape or the close question, do nothing.
    if (ended_) return;
    ended_ = true;
    notifications_.Remove();
    progress_->hide();
    hide();
    if (update_) update_->Stop();
    updateBridge_.Shut();
    bridge_.Shut();
    // The bridges are already shut, so a link thread that sends to the window during this wait is
    // not left blocked on the busy user-interface thread.
    LetPendingWritesOut();
    Link().StopLink();
    Q_EMIT Finished(0);
}

// A change made a moment before the end is still on its way: the link gets a short while to
// write it, unless it is paused or has no device.
void CMarloDlg::LetPendingWritesOut() {
    const LinkState& state = Link().State();
    QElapsedTimer waited;
    waited.start();
    // Waits at most 1000 ms in 5 ms sleeps, and stops early once nothing is pending or the link is
    // down or paused.
    while (waited.elapsed() < kLastWritesWaitMs && state.linkUp.load() && !state.paused.load() &&
           Link().Table().AnyWritePending()) {
        QThread::msleep(5);
    }
}

void CMarloDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        // Escape ends the program without the exit question.
        case Qt::Key_Escape:
            EndProgram();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return;  // the window does not close on Enter
        default:
            MessageWindow::keyPressEvent(event);
    }
}

bool CMarloDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    if (TakesTyping(widget)) {
        // Escape in a box being typed in leaves the typing, not the program.
        return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }
    const std::optional<FaderShortcut> shortcut = FaderShortcutOf(*static_cast<QKeyEvent*>(event));
    if (!shortcut) return false;
    // The step is applied first, and then the posted fader message has OnMasterFader handle it as
    // it would a moved fader.
    master_->Step(shortcut->fader, shortcut->step);
    Post(kFaderMessage + shortcut->fader, shortcut->fader, 0);
    return true;
}

}  // namespace velto
