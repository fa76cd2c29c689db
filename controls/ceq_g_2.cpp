/*
 * Draws and drives a vertical skinned fader whose integer value_ runs along a track from the
 * minimum at the bottom to the maximum at the top, with optional low and high marker handles left
 * of it. PositionOf and ValueAt convert between value and client y; presses, drags, the wheel and
 * Up/Down change value_ or a marker, then NotifyValue clamps value_ into range and reports it to
 * the parent. SetValue and GetValue convert between the owner's value and value_ through scale_.
 */
#include "controls/ceq_g_2.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "controls/font_map.h"
#include "controls/wheel_direction.h"

namespace velto {
namespace {

// Style 0 geometry in design units.
constexpr double kDesignWidth = 41;
constexpr double kDesignHeight = 205;
// The minimum sits low at row 190 and the maximum high at row 15, so larger values have smaller y.
constexpr double kTrackX = 32;
constexpr double kTrackMinY = 190;
constexpr double kTrackMaxY = 15;
constexpr double kThumbWidth = 13;
constexpr double kThumbHeight = 29;
constexpr double kMarkerWidth = 16;
constexpr double kMarkerHeight = 18;

}  // namespace

CEQ_G_2::CEQ_G_2(QWidget* parent) : SkinnedControl(parent) {}

QSizeF CEQ_G_2::DesignSize() const {
    return QSizeF(kDesignWidth, kDesignHeight);
}

double CEQ_G_2::PositionOf(int value) const {
    const double pmin = kTrackMinY * ScaleY();
    const double pmax = kTrackMaxY * ScaleY();
    const int range = maximum_ - minimum_;
    if (range == 0) return pmin;
    // Range 0 to 100 at scale 1 puts 50 at 190 + (15 - 190) * 50 / 100 = 102.5; an empty range
    // puts every value at the bottom.
    return pmin + (pmax - pmin) * (value - minimum_) / range;
}

int CEQ_G_2::ValueAt(double position) const {
    const double pmin = kTrackMinY * ScaleY();
    const double pmax = kTrackMaxY * ScaleY();
    if (pmax == pmin) return minimum_;
    // Truncated toward zero and not clamped: y 102.5 with range 0 to 100 gives 50, and a y above
    // row 15 gives more than the maximum.
    return static_cast<int>(minimum_ + (position - pmin) * (maximum_ - minimum_) / (pmax - pmin));
}

QRectF CEQ_G_2::ThumbRect() const {
    const double w = kThumbWidth * ScaleX();
    const double h = kThumbHeight * ScaleY();
    return QRectF(kTrackX * ScaleX() - w / 2, PositionOf(value_) - h / 2, w, h);
}

QRectF CEQ_G_2::MarkerRect(int value, const skin::AtlasRect&) const {
    // The handles sit left of the track and point at it.
    const double w = kMarkerWidth * ScaleX();
    const double h = kMarkerHeight * ScaleY();
    // A handle's right edge meets the thumb's left edge, at 32 - 6.5 = 25.5 design units, and the
    // handle spans 16 units to its left.
    const double right = kTrackX * ScaleX() - kThumbWidth * ScaleX() / 2;
    return QRectF(right - w, PositionOf(value) - h / 2, w, h);
}

QRectF CEQ_G_2::LowMarkerRect() const {
    return MarkerRect(lowMarker_, skin::fader::kLowMarker);
}
QRectF CEQ_G_2::HighMarkerRect() const {
    return MarkerRect(highMarker_, skin::fader::kHighMarker);
}

void CEQ_G_2::SetValue(double x) {
    // Scale 10 turns 2.57 into 25, which GetValue gives back as 2.5; nothing is clamped or
    // reported until the next NotifyValue.
    value_ = static_cast<int>(std::trunc(scale_ * x));
    PaintNow();
}

double CEQ_G_2::GetValue() const {
    return scale_ != 0 ? double(value_) / scale_ : value_;
}

void CEQ_G_2::SetShown(bool shown) {
    shown_ = shown;
    if (initialised_) Invalidate();
}

void CEQ_G_2::SetInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    // Any drag ends here without a final report.
    dragThumb_ = dragLow_ = dragHigh_ = false;
    ReleaseCapture();
    Invalidate();
}

void CEQ_G_2::SetLowMarker(double x) {
    // Markers are in value_ units: truncated, not multiplied by scale_, and neither ordered nor
    // clamped here.
    lowMarker_ = static_cast<int>(std::trunc(x));
    Invalidate();
}

void CEQ_G_2::SetHighMarker(double x) {
    highMarker_ = static_cast<int>(std::trunc(x));
    Invalidate();
}

void CEQ_G_2::SetMarkersOn(bool on) {
    markersOn_ = on;
    Invalidate();
}

void CEQ_G_2::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    Invalidate();
}

void CEQ_G_2::SetScale(int scale) {
    scale_ = scale;
}
void CEQ_G_2::SetStep(double step) {
    step_ = step;
}
void CEQ_G_2::SetCoarseThreshold(int threshold) {
    coarseThreshold_ = threshold;
}

void CEQ_G_2::StepUp() {
    value_ = static_cast<int>(
        std::trunc(value_ < coarseThreshold_ ? value_ + step_ : value_ + 10 * step_));
}

void CEQ_G_2::StepDown() {
    value_ = static_cast<int>(
        std::trunc(value_ > coarseThreshold_ ? value_ - 10 * step_ : value_ - step_));
}

void CEQ_G_2::NotifyValue() {
    // Every reported value passes through here, so whatever stepped or dragged value_ it reaches
    // the parent in range; markers are not clamped.
    value_ = std::clamp(value_, minimum_, std::max(minimum_, maximum_));
    Notify(index_, value_);
}

void CEQ_G_2::LeftPress(const QPointF& point) {
    if (!CanTakeMouse()) return;
    setFocus(Qt::MouseFocusReason);
    const QRectF thumb = ThumbRect();
    if (thumb.contains(point)) {
        SetCapture();
        setCursor(Qt::PointingHandCursor);
        dragThumb_ = true;
        NotifyValue();
    } else if (markersOn_ &&
               (LowMarkerRect().contains(point) || HighMarkerRect().contains(point))) {
        const bool low = LowMarkerRect().contains(point);
        const bool high = HighMarkerRect().contains(point);
        // Overlapping handles: the one that can still move apart from the other is taken.
        const bool takeLow = low && (!high || lowMarker_ > maximum_ / 2);
        SetCapture();
        (takeLow ? dragLow_ : dragHigh_) = true;
        NotifyValue();
    } else if (point.x() >= thumb.left() && point.x() <= thumb.right()) {
        // Up reaches half a thumb beyond the maximum end, down stops at the minimum end; every
        // click in the thumb's column reports the value, stepped or not.
        const double maxEnd = kTrackMaxY * ScaleY() - thumb.height() / 2;
        const double minEnd = kTrackMinY * ScaleY();
        if (point.y() < thumb.top() && point.y() >= maxEnd) {
            StepUp();
        } else if (point.y() > thumb.bottom() && point.y() <= minEnd) {
            StepDown();
        }
        NotifyValue();
    }
    focused_ = true;
    Invalidate();
}

void CEQ_G_2::mouseMoveEvent(QMouseEvent* event) {
    if (!CanTakeMouse() || !(dragThumb_ || dragLow_ || dragHigh_)) return;
    const int at = ValueAt(event->position().y());
    if (dragThumb_) {
        // With markers on, the thumb cannot be dragged above the high marker.
        value_ = markersOn_ ? std::min(at, highMarker_) : at;
    } else if (dragLow_) {
        // Kept at or above the minimum as well: the owner stores the marker as a level.
        lowMarker_ = std::max(std::min(at, highMarker_), minimum_);
    } else {
        // The high marker stays between the low marker and maximum_, and pulls value_ down with
        // it.
        highMarker_ = std::min(std::max(at, lowMarker_), maximum_);
        value_ = std::min(value_, highMarker_);
    }
    PaintNow();
    NotifyValue();
}

void CEQ_G_2::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !CanTakeMouse()) return;
    // Each drag flag that is set releases the capture and reports; all are then cleared. Releases
    // of other buttons change nothing.
    for (bool* flag : {&dragThumb_, &dragLow_, &dragHigh_}) {
        if (!*flag) continue;
        ReleaseCapture();
        NotifyValue();
        Invalidate();
    }
    dragThumb_ = dragLow_ = dragHigh_ = false;
    unsetCursor();
}

void CEQ_G_2::wheelEvent(QWheelEvent* event) {
    const WheelDirection direction = VerticalWheelDirection(*event);
    if (direction == WheelDirection::Sideways) {
        event->ignore();
        return;
    }
    if (!CanTakeMouse()) return;
    // An event without a turn still reports the value, as a wheel message of delta 0 does.
    if (direction == WheelDirection::Up) StepUp();
    if (direction == WheelDirection::Down) StepDown();
    NotifyValue();
    Invalidate();
}

void CEQ_G_2::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
        SkinnedControl::keyPressEvent(event);
        return;
    }
    // Consumed either way; a hidden or disabled fader does not move.
    if (!CanTakeMouse()) return;
    event->key() == Qt::Key_Up ? StepUp() : StepDown();
    NotifyValue();
    PaintNow();
}

void CEQ_G_2::moveEvent(QMoveEvent* event) {
    SkinnedControl::moveEvent(event);
    update();
}

void CEQ_G_2::showEvent(QShowEvent* event) {
    Invalidate();
    SkinnedControl::showEvent(event);
}

void CEQ_G_2::DrawMarkers(QPainter& painter) const {
    painter.setFont(MakeFont(QStringLiteral("Arial"), 11 * ScaleY(), 1));
    painter.setPen(QColor(0xF0, 0xF0, 0xF0));
    auto draw = [&](int value, const skin::AtlasRect& part, bool dragged) {
        const QRectF handle = MarkerRect(value, part);
        DrawSkinPart(painter, part, handle);
        if (!dragged) return;
        // The value floats above the handle while it is moved.
        const QRectF label(0, handle.top() - handle.height(), width(), handle.height());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         QString::asprintf("%d", value));
    };
    draw(lowMarker_, skin::fader::kLowMarker, dragLow_);
    draw(highMarker_, skin::fader::kHighMarker, dragHigh_);
}

void CEQ_G_2::Compose(QPainter& painter) {
    // The track image, or its disabled version while input is off, fills the whole widget; the
    // thumb is drawn in either case, and the markers over it.
    DrawSkinPart(painter, inputEnabled_ ? skin::fader::kTrack : skin::fader::kTrackDisabled,
                 QRectF(0, 0, width(), height()));
    DrawSkinPart(painter, focused_ ? skin::fader::kThumbFocused : skin::fader::kThumb, ThumbRect());
    if (markersOn_) DrawMarkers(painter);
}

}  // namespace velto
