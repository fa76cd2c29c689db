/*
 * Classifies a wheel turn by its angle delta: a mostly sideways turn is Sideways, and ties count
 * as vertical, so (120, 120) is Up.
 */
#include "controls/wheel_direction.h"

#include <QWheelEvent>
#include <cstdlib>

namespace velto {

WheelDirection VerticalWheelDirection(const QWheelEvent& event) {
    const QPoint angle = event.angleDelta();
    if (std::abs(angle.x()) > std::abs(angle.y())) return WheelDirection::Sideways;
    if (angle.y() == 0) return WheelDirection::NoTurn;
    return angle.y() > 0 ? WheelDirection::Up : WheelDirection::Down;
}

}  // namespace velto
