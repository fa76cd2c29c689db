/*
 * Draws and drives a horizontal skinned slider: a text band over a strip that holds a glowing
 * track, a thumb and, in dual mode, a toggle box. Geometry is kept in design units and scaled
 * through ScaleX, ScaleY and ClientY, so drawing and hit tests follow the widget's size and layout
 * alike. Presses, drags, the wheel, Left/Right and the typed entry change value_ through Snap or
 * StepUp/StepDown, then NotifyValue reports it to the parent. ComposeBase draws the strip, which
 * does not change with the value; Compose draws everything that does.
 */
#include "controls/cea_kel2.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "controls/font_map.h"
#include "controls/printf_format.h"
#include "controls/value_entry.h"
#include "controls/wheel_direction.h"

namespace velto {
namespace {

// Style 0 geometry in design units.
constexpr double kDesignWidth = 170;
// Rows 0 to 14 hold the text band; without the full-height layout they lie above the widget, which
// is then 33 - 14 = 19 units high.
constexpr double kDesignHeight = 33;
constexpr double kTextBandBottom = 14;
constexpr double kTrackLeft = 10;
// The thumb's centre travels from x 10 to 159, so at the maximum the 18-wide thumb covers 150 to
// 168 and overlaps the toggle box.
constexpr double kTrackRight = 159;
constexpr double kTrackY = 24;
constexpr double kTrackThickness = 4;
constexpr double kThumbWidth = 18;
constexpr double kThumbHeight = 16;
const QRectF kToggleBox(QPointF(153, 16), QPointF(168, 31));

}  // namespace

CEA_Kel2::CEA_Kel2(QWidget* parent) : SkinnedControl(parent) {}

QSizeF CEA_Kel2::DesignSize() const {
    return fullHeight_ ? QSizeF(kDesignWidth, kDesignHeight)
                       : QSizeF(kDesignWidth, kDesignHeight - kTextBandBottom);
}

// In the short layout every row moves up by the band's 14 units: the track row 24 lands at 10 *
// ScaleY, and rows 0 to 14 land at negative y.
double CEA_Kel2::ClientY(double designY) const {
    return fullHeight_ ? designY * ScaleY() : (designY - kTextBandBottom) * ScaleY();
}

double CEA_Kel2::TrackLeft() const {
    return kTrackLeft * ScaleX();
}
double CEA_Kel2::TrackRight() const {
    return kTrackRight * ScaleX();
}

double CEA_Kel2::ThumbCentreX() const {
    // The ratio uses maximum_ alone, not minimum_: maximum_ 100 and value_ 50 at scale 1 put the
    // centre at 10 + 149 * 0.5 = 84.5; a zero maximum_ puts the thumb at the left end.
    const double ratio = maximum_ != 0 ? value_ / maximum_ : 0.0;
    return TrackLeft() + (TrackRight() - TrackLeft()) * ratio;
}

QRectF CEA_Kel2::ThumbRect() const {
    const double w = kThumbWidth * ScaleX();
    const double h = kThumbHeight * ScaleY();
    return QRectF(ThumbCentreX() - w / 2, ClientY(kTrackY) - h / 2, w, h);
}

QRectF CEA_Kel2::ToggleRect() const {
    return QRectF(QPointF(kToggleBox.left() * ScaleX(), ClientY(kToggleBox.top())),
                  QPointF(kToggleBox.right() * ScaleX(), ClientY(kToggleBox.bottom())));
}

double CEA_Kel2::Snap(double x) const {
    // Whole units round half up (12.5 gives 13); below the threshold 0.05 is added and the count
    // of tenths cut off, then multiplied by fineStep_, so 2.34 gives 23 tenths, 2.3. The upper
    // bound is never below minimum_, as std::clamp requires.
    const double snapped =
        x >= fineThreshold_ ? std::trunc(x + 0.5) : std::trunc((x + 0.05) / 0.1) * fineStep_;
    return std::clamp(snapped, minimum_, std::max(minimum_, maximum_));
}

void CEA_Kel2::StepUp() {
    // With threshold 10, value 10 steps up to 11, and 9.9 steps up to 10.0, which Snap rounds to
    // 10.
    value_ = Snap(value_ >= fineThreshold_ ? value_ + 1 : value_ + 0.1);
}

void CEA_Kel2::StepDown() {
    // Down compares strictly, so from the threshold itself the step is a tenth: with threshold 10,
    // value 10 goes to 9.9 and value 11 to 10.
    value_ = Snap(value_ > fineThreshold_ ? value_ - 1 : value_ - 0.1);
}

void CEA_Kel2::NotifyValue() {
    // The value is truncated toward zero, so a fine value such as 2.3 is reported as 2, and the
    // toggle offset is never included.
    Notify(index_, static_cast<LParam>(std::trunc(value_)));
}

void CEA_Kel2::SetValue(double x) {
    if (dualMode_) {
        toggleOffset_ = x >= toggleAmount_ ? toggleAmount_ : 0;
        x -= toggleOffset_;
    }
    value_ = x;
    Invalidate();
    // Only a visible slider is painted at once and takes the focus; focused_ selects the focused
    // thumb image in Compose.
    if (isVisible()) {
        focused_ = true;
        PaintNow();
        setFocus(Qt::OtherFocusReason);
    }
}

double CEA_Kel2::GetValue() const {
    return dualMode_ ? value_ + toggleOffset_ : value_;
}

void CEA_Kel2::SetMax(double maximum) {
    // Neither bound moves value_ here; a value outside the new bounds stays until the next Snap
    // clamps it.
    maximum_ = maximum;
    Invalidate();
}

void CEA_Kel2::SetMin(double minimum) {
    minimum_ = minimum;
    Invalidate();
}

void CEA_Kel2::SetFineThreshold(float threshold) {
    fineThreshold_ = threshold;
}

void CEA_Kel2::SetShown(bool shown) {
    shown_ = shown;
    if (!initialised_) return;
    ReleaseCapture();
    Invalidate();
}

void CEA_Kel2::SetInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    if (!initialised_) return;
    // Clearing dragging_ ends a drag without the final report, because mouseReleaseEvent returns
    // when no drag is running.
    focused_ = false;
    dragging_ = false;
    ReleaseCapture();
    Invalidate();
}

void CEA_Kel2::SetLabelText(const QString& text) {
    // The same text again changes nothing on the screen (a full read sets every text).
    if (text == text_) return;
    // Painted at once; when format_ is set, DrawText replaces this text with the formatted value
    // on that paint.
    text_ = text;
    PaintNow();
}

void CEA_Kel2::SetWindowText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    Invalidate();
}

void CEA_Kel2::SetDualMode(bool on) {
    dualMode_ = on;
    Invalidate();
}

void CEA_Kel2::SetFormat(const QString& format) {
    format_ = format;
    Invalidate();
}

void CEA_Kel2::SetTextColor(std::uint32_t argb) {
    textColor_ = argb;
    Invalidate();
}

void CEA_Kel2::SetFullHeightLayout(bool on) {
    fullHeight_ = on;
    // Every row depends on this flag through ClientY, so cache_ is reset before the widget is
    // updated.
    cache_.Reset();
    update();
}

void CEA_Kel2::LeftPress(const QPointF& point) {
    if (!CanTakeMouse()) return;
    setFocus(Qt::MouseFocusReason);
    // Tested in order: thumb, toggle box, then the thumb's row band. At the maximum the thumb
    // overlaps the toggle box, and a press there starts a drag instead of flipping the toggle.
    const QRectF thumb = ThumbRect();
    if (thumb.contains(point)) {
        SetCapture();
        dragging_ = true;
        drag_.Start(point.x());
        NotifyValue();
        setCursor(Qt::PointingHandCursor);
    } else if (dualMode_ && ToggleRect().contains(point)) {
        // Only the offset flips between 0 and toggleAmount_; value_ and the reported number stay
        // as they were.
        toggleOffset_ = toggleOffset_ == toggleAmount_ ? 0 : toggleAmount_;
        NotifyValue();
    } else if (point.y() >= thumb.top() && point.y() <= thumb.bottom()) {
        // Up only left of the toggle box's place, also when no box is shown; every click in
        // the thumb's band reports the value, stepped or not.
        if (point.x() > thumb.right() && point.x() < ToggleRect().left()) {
            // One step per click however far from the thumb; a click at or right of the toggle
            // box's left edge steps nothing but still reports.
            StepUp();
        } else if (point.x() < thumb.left()) {
            StepDown();
        }
        NotifyValue();
    }
    // A press that hits nothing still marks the slider focused.
    focused_ = true;
    Invalidate();
}

void CEA_Kel2::mouseMoveEvent(QMouseEvent* event) {
    if (!CanTakeMouse() || !dragging_) return;
    const double x = drag_.Follow(event->position().x(), event->modifiers() & Qt::ShiftModifier);
    const double span = TrackRight() - TrackLeft();
    const double ratio = span > 0 ? (x - TrackLeft()) / span : 0.0;
    // The track maps to 0 through maximum_, not minimum_ through maximum_: with maximum_ 100 at
    // scale 1, x 84.5 gives ratio 0.5 and value 50; left of the track the negative result is
    // clamped up to minimum_.
    value_ = Snap(maximum_ * ratio);
    PaintNow();
    NotifyValue();
}

void CEA_Kel2::mouseReleaseEvent(QMouseEvent* event) {
    // The typed entry opens only while no drag runs; a right release during a drag does nothing.
    if (event->button() == Qt::RightButton && CanTakeMouse() && !dragging_) {
        OpenEntry();
        return;
    }
    if (event->button() != Qt::LeftButton || !CanTakeMouse() || !dragging_) return;
    ReleaseCapture();
    NotifyValue();
    Invalidate();
    dragging_ = false;
    unsetCursor();
}

std::optional<Quantity> CEA_Kel2::Shown(double value) const {
    // The owner shows the value it reads, the toggle's amount included.
    if (shownQuantity_) return shownQuantity_(dualMode_ ? value + toggleOffset_ : value);
    // Without a callback the typed value is a plain number without a unit.
    return Quantity{value, ValueUnit::None};
}

void CEA_Kel2::OpenEntry() {
    const std::optional<Quantity> shown = Shown(value_);
    const QPoint at(static_cast<int>(ThumbRect().left()), height());
    // TakeEntry returns an empty string once the value is taken and a message otherwise.
    ValueEntry::Open(this, at, shown ? QString::fromStdString(FormatQuantity(*shown)) : QString(),
                     [this](const std::string& typed) { return TakeEntry(typed); });
}

std::string CEA_Kel2::TakeEntry(const std::string& text) {
    // Refused while CanTakeMouse is false or a drag runs, so typing cannot overwrite a value being
    // dragged.
    if (!CanTakeMouse() || dragging_) return "The slider is not taking input now.";
    const Checked<std::vector<Quantity>> typed = ParseQuantities(text);
    if (!typed.value) return typed.error;
    if (typed.value->size() != 1) return "Type one value.";
    // The slider's steps: tenths below the fine threshold, whole values from it on.
    std::vector<ShownValue> values;
    // The 1e-6 margins keep a bound that lands a hair off a whole tenth after multiplying from
    // losing that tenth. Example: minimum_ 0, maximum_ 12 and threshold 10 give tenths 0 to 120,
    // of which 0.0 to 9.9 and 10, 11, 12 are kept: 103 candidates.
    const auto top = static_cast<long>(std::floor(std::max(minimum_, maximum_) * 10 + 1e-6));
    for (auto tenths = static_cast<long>(std::ceil(minimum_ * 10 - 1e-6)); tenths <= top;
         ++tenths) {
        if (tenths / 10.0 >= fineThreshold_ && tenths % 10 != 0) continue;
        const double v = Snap(tenths / 10.0);  // the very values a drag gives
        // Values that the text shows as a word (nullopt) cannot be typed and are left out.
        if (const std::optional<Quantity> shown = Shown(v)) values.push_back({v, *shown});
    }
    const Checked<double> chosen = NearestShownValue(typed.value->front(), values);
    if (!chosen.value) return chosen.error;
    // The toggle offset is kept, so in dual mode the owner reads the chosen value plus the offset
    // it had.
    value_ = *chosen.value;
    focused_ = true;
    Invalidate();
    NotifyValue();
    return {};
}

void CEA_Kel2::wheelEvent(QWheelEvent* event) {
    const WheelDirection direction = VerticalWheelDirection(*event);
    if (direction == WheelDirection::Sideways) {
        // An ignored sideways turn goes on to the parent widget.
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

void CEA_Kel2::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            // A hidden or disabled slider must not change under a stray key press.
            if (CanTakeMouse()) {
                event->key() == Qt::Key_Right ? StepUp() : StepDown();
                NotifyValue();
                PaintNow();
            }
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            return;  // consumed without effect
        default:
            SkinnedControl::keyPressEvent(event);
    }
}

void CEA_Kel2::showEvent(QShowEvent* event) {
    Invalidate();
    SkinnedControl::showEvent(event);
}

void CEA_Kel2::DrawTrackGlow(QPainter& painter) const {
    const double x0 = TrackLeft();
    const double x1 = TrackRight();
    const double range = maximum_ - minimum_;
    // The glow's alpha follows the value across minimum_..maximum_ up to 230: minimum_ 0, maximum_
    // 100 and value_ 50 give 115; a zero range leaves the glow invisible.
    const int alpha =
        range != 0 ? std::clamp(static_cast<int>(230 * (value_ - minimum_) / range), 0, 255) : 0;
    QLinearGradient glow(QPointF(x0, 0), QPointF(x1, 0));
    glow.setColorAt(0.0, QColor(0, 0, 0, 0));
    glow.setColorAt(0.25, QColor(0x00, 0xFF, 0x00, alpha));
    glow.setColorAt(0.5, QColor(0xFF, 0xFF, 0x00, alpha));
    glow.setColorAt(0.75, QColor(0xFF, 0x00, 0x00, alpha));
    glow.setColorAt(1.0, QColor(0, 0, 0, 0));
    const double thickness = kTrackThickness * ScaleY();
    painter.fillRect(QRectF(x0, ClientY(kTrackY) - thickness / 2, x1 - x0, thickness), glow);
}

void CEA_Kel2::DrawText(QPainter& painter) {
    // With a format set the text is rebuilt from value_ on every paint, replacing any text set
    // through SetLabelText or SetWindowText.
    if (!format_.isEmpty()) text_ = FormatNumber(format_, value_);
    const int h = height();
    // A 33 px tall slider gets 33 - 20 - 1 = 12 px; the 19 px short layout gets 19 - 11 - 1 = 7
    // px.
    const int pixelSize = h - static_cast<int>(20.0 * h / kDesignHeight) - 1;
    painter.setFont(MakeFont(QStringLiteral("微软雅黑"), pixelSize));
    painter.setPen(QColor::fromRgba(textColor_));
    const QRectF band(0, ClientY(0), width(), ClientY(kTextBandBottom) - ClientY(0));
    const int flags = Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine;
    const int colon = text_.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        painter.drawText(band, flags | Qt::AlignLeft, text_);
        return;
    }
    // Only the first colon splits: "Gain:3.5" puts "Gain:" at the left edge and "3.5" at the
    // right.
    painter.drawText(band, flags | Qt::AlignLeft, text_.left(colon + 1));
    painter.drawText(band, flags | Qt::AlignRight, text_.mid(colon + 1));
}

void CEA_Kel2::ComposeBase(QPainter& painter) {
    DrawSkinPart(painter, skin::slider::kStrip,
                 QRectF(0, ClientY(kTextBandBottom), width(),
                        ClientY(kDesignHeight) - ClientY(kTextBandBottom)));
}

void CEA_Kel2::Compose(QPainter& painter) {
    DrawTrackGlow(painter);
    // Without input the thumb is not drawn at all; the text is drawn last, over track, thumb and
    // toggle.
    if (inputEnabled_) {
        DrawSkinPart(painter, focused_ ? skin::slider::kThumbFocused : skin::slider::kThumb,
                     ThumbRect());
    }
    if (dualMode_) {
        DrawSkinPart(painter, ToggleOn() ? skin::slider::kToggleOn : skin::slider::kToggleOff,
                     ToggleRect());
    }
    DrawText(painter);
}

}  // namespace velto
