/*
 * Carries the link thread's calls into the window. Posts go straight through, while sends, titles
 * and message boxes run on the window's thread through RunAndWait, which blocks the caller until
 * the work has run or the bridge is shut. One mutex guards the shut flag, and a condition variable
 * wakes the waiters when work finishes or Shut is called.
 */
#include "app/link_bridge.h"

#include <QThread>
#include <atomic>

#include "controls/message_box.h"

namespace velto {

LinkBridge::LinkBridge(MessageWindow& window, std::function<void(const std::string&)> setTitle)
    : window_(window), setTitle_(std::move(setTitle)) {}

void LinkBridge::Post(int code, int lparam) {
    window_.Post(kLinkMessage, code, lparam);
}

void LinkBridge::Send(int code, int lparam) {
    MessageWindow* window = &window_;
    RunAndWait([window, code, lparam] { window->Send(kLinkMessage, code, lparam); });
}

void LinkBridge::SetTitle(const std::string& title) {
    RunAndWait([this, title] { setTitle_(title); });
}

int LinkBridge::Show(const std::string& text, const std::string& caption, int buttons,
                     int languageId) {
    // The answer outlives this call if the bridge is shut while the box is open.
    auto result = std::make_shared<std::atomic<int>>(kResultCancel);
    MessageWindow* window = &window_;
    RunAndWait([window, result, text, caption, buttons, languageId] {
        const QString title =
            caption.empty() ? window->windowTitle() : QString::fromStdString(caption);
        *result = ShowMessageBox(window, QString::fromStdString(text), title, buttons,
                                 LanguageIndexOfId(languageId));
    });
    // When the bridge was shut before the box could run, the answer is still the Cancel it started
    // with.
    return result->load();
}

void LinkBridge::Shut() {
    std::lock_guard lock(mutex_);
    shut_ = true;
    done_.notify_all();
}

void LinkBridge::Open() {
    std::lock_guard lock(mutex_);
    shut_ = false;
}

void LinkBridge::RunAndWait(std::function<void()> work) {
    // On the window's own thread the work runs at once, because queuing it and then waiting would
    // block the very thread that has to run it.
    if (QThread::currentThread() == window_.thread()) {
        work();
        return;
    }
    // Shared, so the queued lambda can still set it after a Shut has released the waiter and this
    // call has returned.
    auto finished = std::make_shared<bool>(false);
    {
        std::lock_guard lock(mutex_);
        if (shut_) return;
    }
    QMetaObject::invokeMethod(
        &window_,
        [this, work = std::move(work), finished] {
            {
                std::lock_guard lock(mutex_);
                // Work that reaches the window after a Shut is dropped.
                if (shut_) return;
            }
            work();
            std::lock_guard lock(mutex_);
            *finished = true;
            done_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return *finished || shut_; });
}

}  // namespace velto
