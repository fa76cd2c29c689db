#pragma once
// Tells the edit history about the user's input anywhere in the program, so that it can cut
// the user's changes into steps: a mouse press starts a step, a wheel turn continues the step
// while it turns the same control, a key press while it repeats the same key.  It watches the
// input before any window handles it (an application-wide event filter), so a window that eats
// a key (the master faders' shortcuts) still counts as input.  One press or turn visits the
// window, the widget under the pointer and maybe its parents; every visit says the same, so
// the history hears it more than once to no effect.  Modifier keys alone are no input: Shift
// held for a fine drag, and its key repeats, must not cut the drag into steps.

#include <QObject>
#include <cstdint>
#include <functional>

#include "app/edits/core/edit_history.h"

namespace velto {

class EditInputWatcher : public QObject {
  public:
    // Milliseconds on a steady clock; the default is the process's steady clock.
    using Clock = std::function<std::int64_t()>;

    // Watches from construction until destruction.  Filters installed later run earlier, so
    // the main window creates this after its own key handling.
    explicit EditInputWatcher(EditHistory& history, Clock clock = {});
    ~EditInputWatcher() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    EditHistory& history_;
    Clock clock_;
};

}  // namespace velto
