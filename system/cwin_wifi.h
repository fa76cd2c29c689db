#pragma once
// CWin_Wifi: the WiFi settings dialog.  Reads the processor's WiFi module (address, mode,
// router and hot-spot names and passwords) through the request table, sets the hot spot, the
// router and the module's mode, and stores which link the next start uses.  While shown it
// asks the module for its readings and shows the answers every 500 ms.
//
// The main window and the System page run it modally:
//     CWin_Wifi dialog(wifi.requests, this);
//     dialog.exec();

#include <QDialog>
#include <memory>
#include <optional>

#include "app/core/zb_file_data.h"
#include "link/link_ports.h"
#include "link/net/wifi_request_table.h"
#include "system/core/wifi_settings.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace velto {

class CWin_Wifi : public QDialog {
    Q_OBJECT
  public:
    // `requests` is the link's WiFi request table (it lives for the whole run).  The link kind
    // goes to the settings files found through `settings`.  Message boxes go to `messages`, or
    // are owned by the dialog when it is null.
    explicit CWin_Wifi(WifiRequestTable& requests, QWidget* parent = nullptr,
                       FilePlaces settings = {}, MessageBoxPort* messages = nullptr);
    ~CWin_Wifi() override;

    // The period of the display update.
    static constexpr int kDisplayUpdateMs = 500;

    // Shows the answered readings (the 500 ms timer's work).
    void UpdateDisplay();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Enter does not close the dialog; Escape and the close box do.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildControls();
    void ApplyTexts();
    void SelectStoredLinkKind();
    void OnLinkKindClicked(int kind);
    void OnModeClicked(int mode);
    void OnRead();
    void OnSetHotSpot();
    void OnSetRouter();
    void ShowMode(std::optional<WifiMode> mode);
    void ShowRefusal(WifiRefusal refusal);
    int Show(std::string_view text, int buttons);

    WifiRequestTable& requests_;
    FilePlaces settings_;
    std::unique_ptr<MessageBoxPort> ownMessages_;
    MessageBoxPort* messages_;
    std::optional<WifiMode> shownMode_;

    QButtonGroup* linkKinds_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    QRadioButton* usb_ = nullptr;
    QRadioButton* wifi_ = nullptr;
    QRadioButton* serial_ = nullptr;
    QRadioButton* bluetooth_ = nullptr;
    QRadioButton* hotSpotMode_ = nullptr;
    QRadioButton* routerMode_ = nullptr;
    QLabel* addressLabel_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLabel* hotSsidLabel_ = nullptr;
    QLineEdit* hotSsid_ = nullptr;
    QLabel* hotPasswordLabel_ = nullptr;
    QLineEdit* hotPassword_ = nullptr;
    QLabel* routeSsidLabel_ = nullptr;
    QLineEdit* routeSsid_ = nullptr;
    QLabel* routePasswordLabel_ = nullptr;
    QLineEdit* routePassword_ = nullptr;
    QPushButton* read_ = nullptr;
    QPushButton* setHotSpot_ = nullptr;
    QPushButton* setRouter_ = nullptr;
    QTimer* displayTimer_ = nullptr;
};

}  // namespace velto
