#pragma once
// Which way a wheel event turns a control.  The controls step with the vertical wheel only: a
// sideways wheel or touchpad swipe (and a mostly sideways diagonal one) leaves them alone.  A
// touchpad also sends events that carry no turn at all when a scroll begins and ends.

class QWheelEvent;

namespace velto {

enum class WheelDirection { Sideways, NoTurn, Up, Down };

WheelDirection VerticalWheelDirection(const QWheelEvent& event);

}  // namespace velto
