#pragma once
// CWinWIFI_User: the device choice dialog, shown when several WiFi modules answered the
// discovery.  It lists their addresses; a double click on a row (left or right button), or OK
// with a row selected, chooses that module.  Closed without a choice it answers 0, and the
// link keeps searching.
//
// The main window runs it for message 1025 code 10, while the link thread waits:
//     transport.SetChosenDevice(CWinWIFI_User::Choose(this, transport.DiscoveredAddresses()));

#include <QDialog>
#include <cstdint>
#include <vector>

class QTableWidget;

namespace velto {

class CWinWIFI_User : public QDialog {
    Q_OBJECT
  public:
    explicit CWinWIFI_User(std::vector<uint32_t> addresses, QWidget* parent = nullptr);

    // Runs the dialog modally and returns the chosen module's address, 0 for none.
    static uint32_t Choose(QWidget* parent, const std::vector<uint32_t>& addresses);

    uint32_t ChosenAddress() const { return chosen_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ChooseRow(int row);
    void OnOk();

    std::vector<uint32_t> addresses_;
    uint32_t chosen_ = 0;
    QTableWidget* list_ = nullptr;
};

}  // namespace velto
