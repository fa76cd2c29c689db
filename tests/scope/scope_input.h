#pragma once
// Mouse input delivered straight to a widget, with the button state a real drag carries.

#include <QPoint>

class QWidget;

namespace velto::test {

void Press(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void Move(QWidget* w, QPoint at, Qt::MouseButtons held = Qt::LeftButton,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Release(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A drag from `from` by `by`, in `steps` moves, with `modifiers` held on every move.
void Drag(QWidget* w, QPoint from, QPoint by, int steps,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Key(QWidget* w, int key);

}  // namespace velto::test
