#pragma once
// The link's way into the main window.  Notifications arrive as message 1025 (posted, or sent
// for the link states and the device choice); the window title and the link's message boxes
// are handled on the user-interface thread while the link thread waits.  Once the window shuts
// the bridge, nothing waits any more, so stopping the link can never deadlock on a link thread
// that is waiting for the window.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "controls/message_window.h"
#include "link/link_ports.h"

namespace velto {

class LinkBridge final : public LinkNotifier, public MessageBoxPort {
  public:
    // The window takes message 1025; `setTitle` runs on its thread for the link's titles.
    LinkBridge(MessageWindow& window, std::function<void(const std::string&)> setTitle);

    void Post(int code, int lparam) override;
    void Send(int code, int lparam) override;
    void SetTitle(const std::string& title) override;
    int Show(const std::string& text, const std::string& caption, int buttons,
             int languageId) override;

    // From now on calls return at once: a pending one is let go, later ones are dropped (a
    // message box answers Cancel).
    void Shut();
    // Waits again, after a Shut that turned out premature.
    void Open();
    // Runs work on the window's thread and waits for it, unless the bridge is shut.
    void RunAndWait(std::function<void()> work);

  private:
    MessageWindow& window_;
    std::function<void(const std::string&)> setTitle_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool shut_ = false;
};

}  // namespace velto
