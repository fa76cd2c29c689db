#pragma once
// The link's message boxes on the user-interface thread: a call from the link's thread waits
// until the user has closed the box, or until the link closes the port as it stops.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "link/link_ports.h"

namespace velto {

class UiMessageBoxPort final : public MessageBoxPort {
  public:
    // `owner` (the main window) owns the boxes and gives the caption when none is passed.
    explicit UiMessageBoxPort(QWidget* owner);

    int Show(const std::string& text, const std::string& caption, int buttons,
             int languageId) override;
    // Ends every wait (Cancel), closes the open boxes and answers later calls with Cancel
    // without a box, until Reopen.
    void Close() override;
    void Reopen() override;

  private:
    struct Shared;
    QObject* Context() const;

    QPointer<QWidget> owner_;
    // Shared with the queued box calls, which may run after Show has returned.
    std::shared_ptr<Shared> shared_;
};

}  // namespace velto
