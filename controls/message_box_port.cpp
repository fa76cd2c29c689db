/*
 * Runs message boxes for a caller on another thread. Show reads the current generation under the
 * mutex, queues the box onto the owner's (or the application's) thread, and blocks on the
 * condition variable until the queued call writes an answer or Close steps the generation. Close
 * marks the port closed, wakes every waiter with Cancel and queues a reject of the boxes opened
 * before it. Reopen only clears the closed flag, so the generation stays stepped and calls queued
 * before the Close still show nothing.
 */
#include "controls/message_box_port.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "controls/message_box.h"
#include "controls/ui_thread.h"

namespace velto {

struct UiMessageBoxPort::Shared {
    struct OpenBox {
        QPointer<QMessageBox> box;
        int generation;
    };

    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    int generation = 0;  // stepped by every Close: boxes asked for before it are not shown
    // Boxes showing now; user-interface thread only.
    std::vector<OpenBox> open;
};

namespace {

// One Show call's answer, filled on the user-interface thread.
struct Answer {
    bool given = false;
    int result = kResultCancel;
};

}  // namespace

UiMessageBoxPort::UiMessageBoxPort(QWidget* owner)
    : owner_(owner), shared_(std::make_shared<Shared>()) {}

// With no live owner the application object is the context; when neither exists the result is
// null, and Show then answers Cancel at once.
QObject* UiMessageBoxPort::Context() const {
    return owner_ ? static_cast<QObject*>(owner_.data()) : QCoreApplication::instance();
}

int UiMessageBoxPort::Show(const std::string& text, const std::string& caption, int buttons,
                           int languageId) {
    QObject* context = Context();
    if (!context) return kResultCancel;
    int generation = 0;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->closed) return kResultCancel;
        generation = shared_->generation;
    }
    auto answer = std::make_shared<Answer>();
    // Queued, not blocking: the wait below must be able to end without the box's thread.
    RunOnThreadOf(
        context,
        [shared = shared_, answer, generation, owner = owner_, text, caption, buttons, languageId] {
            {
                std::lock_guard lock(shared->mutex);
                // A Close between queuing and running means the caller has already returned
                // Cancel, so no box is shown.
                if (shared->closed || shared->generation != generation) return;
            }
            const QString title = caption.empty() && owner ? owner->window()->windowTitle()
                                                           : QString::fromStdString(caption);
            const int result = ShowMessageBox(owner.data(), QString::fromStdString(text), title,
                                              buttons, LanguageIndexOfId(languageId),
                                              [&shared, generation](QMessageBox& box) {
                                                  shared->open.push_back({&box, generation});
                                              });
            // The box lived on ShowMessageBox's stack, so its guarded pointer is null by now; this
            // drops it along with any other finished entries.
            std::erase_if(shared->open, [](const Shared::OpenBox& open) { return !open.box; });
            std::lock_guard lock(shared->mutex);
            if (shared->generation != generation) return;  // closed by the port, not the user
            answer->given = true;
            answer->result = result;
            shared->changed.notify_all();
        },
        false);
    std::unique_lock lock(shared_->mutex);
    // Woken either by the answer or by a Close stepping the generation; both end the wait.
    shared_->changed.wait(lock, [&] { return answer->given || shared_->generation != generation; });
    return answer->given ? answer->result : kResultCancel;
}

void UiMessageBoxPort::Close() {
    int closing = 0;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->closed = true;
        closing = ++shared_->generation;
        shared_->changed.notify_all();
    }
    QObject* context = Context();
    if (!context) return;
    RunOnThreadOf(
        context,
        [shared = shared_, closing] {
            // Only boxes opened under an earlier generation are rejected; their queued calls then
            // see the stepped generation and write no answer.
            for (const Shared::OpenBox& open : shared->open)
                if (open.box && open.generation < closing) open.box->reject();
        },
        false);
}

void UiMessageBoxPort::Reopen() {
    std::lock_guard lock(shared_->mutex);
    shared_->closed = false;
}

}  // namespace velto
