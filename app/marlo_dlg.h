#pragma once
// CMarloDlg, the main window: a borderless window drawn on skin 134.  Its left column holds
// the window buttons, the link status, the mode buttons, the nine page tabs, the music input
// list and the master faders; the right part shows one page at a time.  It owns the link,
// binds its own controls and the pages' controls to the parameter table, applies the language
// to every text, and hides into the notification area.

#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/control_binding.h"
#include "app/core/main_layout.h"
#include "app/edits/edit_controls.h"
#include "app/edits/eq_file_import.h"
#include "app/link_assembly.h"
#include "app/link_bridge.h"
#include "app/master_section.h"
#include "app/mode_switch.h"
#include "app/notification_area.h"
#include "app/single_instance.h"
#include "controls/cgdi_button.h"
#include "controls/cjindutiao.h"
#include "controls/ckel_combobox.h"
#include "controls/ckel_cstatic.h"
#include "controls/mem_dc_class.h"
#include "controls/message_window.h"
#include "controls/progress_window_port.h"
#include "pages/page_owner.h"
#include "pages/page_window.h"
#include "system/core/mode_file_requests.h"
#include "system/core/update_check.h"
#include "system/core/update_restarter.h"
#include "system/cwin_system.h"

namespace velto {

struct MainWindowSetup {
    cli::LinkSpec link;
    // The simulated processor behind --link sim.
    sim::Processor* simulated = nullptr;
    // Appended to the link's window title ("Velto-USB (simulated)").
    std::string titleNote;
    // --language; without it the settings, then the system's locale decide.
    std::optional<int> language;
    // Names the single running copy.
    QString instanceKey = QStringLiteral("velto");
    double linkTimeScale = 1.0;
    // Whether the desktop has a notification area; the platform's answer when empty.
    std::function<bool()> notificationAreaAvailable;
    // Where the settings files are looked for.
    FilePlaces places;
};

class CMarloDlg : public MessageWindow, public PageOwner {
    Q_OBJECT
  public:
    explicit CMarloDlg(MainWindowSetup setup);
    ~CMarloDlg() override;

    // The window's start-up.  False when another copy is running: the user has been told and
    // that copy brought to the front; the program then ends with exit code 0.
    bool Start();

    LinkEngine& Link() { return link_->Link(); }
    // The WiFi module's state: the modules the network link discovered, its text requests.
    WifiModuleState& Wifi() { return link_->Wifi(); }
    const MainLayout& Placement() const { return placement_; }
    CGDI_Button& WindowButtonAt(int index) const { return *windowButtons_[index]; }
    CGDI_Button& TabAt(int index) const { return *tabs_[index]; }
    MasterSection& Master() { return *master_; }
    ModeSwitch& Modes() { return *modes_; }
    EditControls& Edits() { return *edits_; }
    CKel_ComboBox& MusicInput() const { return *musicInput_; }
    Ckel_CStatic& StatusLabel() const { return *status_; }
    Ckel_CStatic& MusicInputLabel() const { return *musicInputLabel_; }
    CJinDuTiao& ProgressWindow() const { return *progress_; }
    NotificationArea& Notifications() { return notifications_; }
    // The page of a page number; null for one this build has no page class for.
    PageWindow* PageAt(int page) const { return pages_[page]; }
    CWinSystem* SystemPage() const { return systemPage_; }
    ControlBinding& Binding() { return *binding_; }
    EqFileImport& EqImport() { return *eqImport_; }
    int ShownPage() const { return shownPage_; }
    bool OutputPagesEnabled() const { return outputPagesEnabled_; }
    bool FirstPaintDone() const { return firstPaintDone_; }

  Q_SIGNALS:
    // The user ended the program (Yes to the exit question, or Escape); the link has stopped.
    void Finished(int exitCode);

  public:
    // The pages' way to the window.
    LResult SendPageMessage(int message, WParam wParam, LParam lParam) override;
    void PostPageMessage(int message, WParam wParam, LParam lParam) override;

  protected:
    LResult OnMessage(int message, WParam wParam, LParam lParam) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Start-up pieces.
    int StartLanguage() const;
    void CreateControls();
    void CreatePages();
    LinkAssemblyPorts LinkPorts();
    void StartUpdateCheck();

    // Layout and paint.
    void Layout();
    void RenderSkin();
    void PlaceControls();

    // Messages.
    void OnLinkNotice(int code, int argument);
    void OnWindowButton(int index);
    void SelectPage(int index);
    void ApplyLanguage();
    void EnableOutputPages(bool enabled);
    void OnNotifyIcon(int mouseMessage);
    void TogglePause();
    void HideToNotificationArea();
    void BringForward();
    void ChooseDevice(int count);

    // The window's own surface.
    void OnLeftPress(const QPointF& point);
    void AskToExit();
    void EndProgram();
    void LetPendingWritesOut();
    void ShowNotice(const TextTriple& text);

    MainWindowSetup setup_;
    // The skin: bitmap 134 as loaded and as stretched to the client area, where the controls
    // take their backgrounds from.
    CMemDcClass skinSource_;
    CMemDcClass skin_;
    bool skinLoaded_ = false;

    std::array<CGDI_Button*, kWindowButtonCount> windowButtons_{};
    Ckel_CStatic* status_ = nullptr;
    std::array<CGDI_Button*, kTabCount> tabs_{};
    Ckel_CStatic* musicInputLabel_ = nullptr;
    CKel_ComboBox* musicInput_ = nullptr;
    // The pages by page number; a page whose class is not part of this build stays empty.
    ControlBinding::Pages pages_{};
    CWinSystem* systemPage_ = nullptr;

    MainLayout placement_;
    bool firstPaintDone_ = false;
    bool outputPagesEnabled_ = true;
    int shownPage_ = -1;

    SingleInstance instance_;
    NotificationArea notifications_;
    CJinDuTiao* progress_ = nullptr;
    std::unique_ptr<UiProgressWindow> progressPort_;
    LinkBridge bridge_;
    ModeFileRequests modeFiles_;
    std::unique_ptr<LinkAssembly> link_;
    // Every user change goes through it: it outlives the controls that store.
    std::unique_ptr<EditControls> edits_;
    std::unique_ptr<MasterSection> master_;
    std::unique_ptr<ModeSwitch> modes_;
    std::unique_ptr<ControlBinding> binding_;
    std::unique_ptr<EqFileImport> eqImport_;
    std::atomic<uint32_t> chosenDevice_{0};
    LinkBridge updateBridge_;
    update::ExecRestarter restarter_;
    std::unique_ptr<update::UpdateCheck> update_;

    // Dragging by the top strip where the platform cannot move the window itself.
    std::optional<QPoint> dragOffset_;
    bool ended_ = false;
};

}  // namespace velto
