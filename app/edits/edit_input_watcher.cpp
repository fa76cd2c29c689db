#include "app/edits/edit_input_watcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <chrono>

namespace velto {
namespace {

std::int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The widget a wheel turn is for: the deepest one under the pointer, whichever widget the
// event is visiting now, so that every visit of one turn names the same source.
InputSource WheelSource(QObject* watched, const QWheelEvent& wheel) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return reinterpret_cast<InputSource>(watched);
    QWidget* top = widget->window();
    const QPoint at = top->mapFromGlobal(wheel.globalPosition().toPoint());
    QWidget* under = top->childAt(at);
    return reinterpret_cast<InputSource>(under ? under : top);
}

bool IsModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true;
        default:
            return false;
    }
}

// A key with its modifiers, for the widget that has the focus: the same arrow key pressed
// on another slider starts another step.  The top bit keeps keys apart from widgets.
InputSource KeySource(const QKeyEvent& key) {
    const auto focus = reinterpret_cast<std::uintptr_t>(QApplication::focusWidget());
    const InputSource pressed =
        (static_cast<InputSource>(key.modifiers()) << 32) | static_cast<std::uint32_t>(key.key());
    return (InputSource{1} << 63) |
           (pressed ^ (static_cast<InputSource>(focus) * 0x9E3779B97F4A7C15u));
}

}  // namespace

EditInputWatcher::EditInputWatcher(EditHistory& history, Clock clock)
    : history_(history), clock_(clock ? std::move(clock) : Clock(SteadyMs)) {
    qApp->installEventFilter(this);
}

EditInputWatcher::~EditInputWatcher() {
    qApp->removeEventFilter(this);
}

bool EditInputWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            history_.Press();
            break;
        case QEvent::Wheel:
            history_.Burst(WheelSource(watched, *static_cast<QWheelEvent*>(event)), clock_());
            break;
        case QEvent::KeyPress: {
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (!IsModifierKey(key.key())) history_.Burst(KeySource(key), clock_());
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace velto
