#pragma once
// Keeps the keyboard focus where it is across a change made from code: a slider given a value
// takes the focus, and the person at the keyboard should not lose it to that.

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace velto {

class KeepFocus {
  public:
    KeepFocus() : widget_(QApplication::focusWidget()) {}
    ~KeepFocus() {
        if (widget_ && widget_ != QApplication::focusWidget()) widget_->setFocus();
    }
    KeepFocus(const KeepFocus&) = delete;
    KeepFocus& operator=(const KeepFocus&) = delete;

  private:
    QPointer<QWidget> widget_;
};

}  // namespace velto
