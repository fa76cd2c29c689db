/*
 * Synthesizes Qt mouse and key events and delivers them synchronously with
 * QApplication::sendEvent, so the widget has handled each one before the call returns. Press, Move
 * and Release share one helper that derives the global position from the widget's own mapping.
 * Drag chains them in the order a real drag needs: press, moves with the left button held,
 * release.
 */
#include "scope_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace velto::test {

namespace {

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}

}  // namespace

void Press(QWidget* w, QPoint at, Qt::MouseButton button) {
    Send(w, QEvent::MouseButtonPress, at, button, button);
}

void Move(QWidget* w, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
    Send(w, QEvent::MouseMove, at, Qt::NoButton, held, modifiers);
}

void Release(QWidget* w, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    Send(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
}

void Drag(QWidget* w, QPoint from, QPoint by, int steps, Qt::KeyboardModifiers modifiers) {
    Press(w, from);
    // The last move, at k == steps, lands exactly on from + by; with steps of zero or less only
    // the press and the release are sent.
    for (int k = 1; k <= steps; ++k)
        Move(w, from + by * k / steps, Qt::LeftButton, modifiers);
    Release(w, from + by, Qt::LeftButton, modifiers);
}

void Key(QWidget* w, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

}  // namespace velto::test
