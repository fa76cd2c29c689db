/*
 * Draws a skinned push or toggle button from a horizontal strip of frames, and posts a message to
 * its parent when a left press is released over it. The state's frame is drawn first: normal, or
 * selected when the state is 2. The disabled or hover frame goes over it, then the caption. Hover
 * comes from mouse tracking and the leave event, both through TrackHover. A press arms pressed_,
 * and the release toggles states 1 and 2, clears the press and tracks hover again at the release
 * point.
 */
#include "controls/cgdi_button.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <algorithm>

#include "controls/font_map.h"
#include "controls/text_alignment.h"

namespace velto {
namespace {

// Frame indices into the skin strip; frame 0 is the normal look.
constexpr int kFrameSelected = 1;
constexpr int kFrameHover = 2;
constexpr int kFrameDisabled = 3;
// GDI+ text rendering hints below this one draw without antialiasing.
constexpr int kHintAntiAliasGridFit = 3;

}  // namespace

CGDI_Button::CGDI_Button(QWidget* parent) : SkinnedControl(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Moves arrive while the pointer is over the button, so hover follows it.
    setMouseTracking(true);
}

void CGDI_Button::SetSkin(const CMemDcClass* background, int pngId) {
    SkinnedControl::SetSkin(background, pngId, 0);
}

void CGDI_Button::SetStyle(double fontSize, const QString& family, std::uint32_t normalArgb,
                           int alignment, std::uint32_t toggledArgb) {
    fontSize_ = fontSize;
    fontFamily_ = family;
    normalColor_ = normalArgb;
    alignment_ = alignment;
    toggledColor_ = toggledArgb;
    Invalidate();
}

void CGDI_Button::SetState(int state) {
    state_ = state;
    Invalidate();
}

void CGDI_Button::SetShown(bool shown) {
    shown_ = shown;
    Invalidate();
}

void CGDI_Button::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Dropping hover and press here means a release after disabling finds pressed_ false, so it
    // neither toggles nor posts.
    hover_ = false;
    pressed_ = false;
    Invalidate();
}

void CGDI_Button::SetClickable(bool clickable) {
    clickable_ = clickable;
}

void CGDI_Button::SetTextRenderingHint(int hint) {
    renderingHint_ = hint;
    Invalidate();
}

void CGDI_Button::SetWindowText(const QString& text) {
    if (text == caption_) return;  // nothing to draw again
    caption_ = text;
    Invalidate();
}

QSizeF CGDI_Button::DesignSize() const {
    // Without a skin the design size is simply the widget's own size.
    if (skin_.isNull()) return QSizeF(width(), height());
    // One frame's width: with frames_ at 4, for example, a 400 x 30 strip gives a 100 x 30 design
    // size.
    return QSizeF(double(skin_.width()) / frames_, skin_.height());
}

QRectF CGDI_Button::ActiveRect() const {
    // The active rectangle is the whole frame, kept 1 px inside the client.
    const QRectF scaled = Scaled(QRectF(QPointF(0, 0), DesignSize()));
    // For a 100 x 30 client the inset rectangle is (1, 1, 98, 28), so the (-1, -1) that leaveEvent
    // passes is outside it.
    return scaled.intersected(QRectF(1, 1, width() - 2, height() - 2));
}

void CGDI_Button::TrackHover(const QPointF& point) {
    // While pressed, hover is frozen; the release clears it and tracks again.
    if (pressed_) return;
    if (ActiveRect().contains(point)) {
        if (!hover_) {
            hover_ = true;
            Invalidate();
        }
        // The cursor is set on every move inside, but is reset only when hover ends.
        setCursor(Qt::PointingHandCursor);
    } else if (hover_) {
        hover_ = false;
        Invalidate();
        unsetCursor();
    }
}

void CGDI_Button::LeftPress(const QPointF& point) {
    if (!TakesClicks() || !ActiveRect().contains(point)) return;
    pressed_ = true;
    setCursor(Qt::PointingHandCursor);
    Invalidate();
}

void CGDI_Button::mouseMoveEvent(QMouseEvent* event) {
    if (shown_ && enabled_) TrackHover(event->position());
}

void CGDI_Button::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !TakesClicks() || !pressed_) return;
    // States 1 and 2 swap (3 - 1 = 2, 3 - 2 = 1); any other state is left alone, so a plain button
    // posts without toggling.
    if (state_ == 1 || state_ == 2) state_ = 3 - state_;
    pressed_ = false;
    hover_ = false;
    Invalidate();
    PostMessageTo(parentWidget(), ControlId(), index_, index_);
    // Hover was cleared above; tracking the release point sets it again if the pointer is still
    // over the button.
    TrackHover(event->position());
}

void CGDI_Button::leaveEvent(QEvent* event) {
    // Leaving is a move to a point outside.
    if (shown_ && enabled_) TrackHover(QPointF(-1, -1));
    SkinnedControl::leaveEvent(event);
}

void CGDI_Button::focusOutEvent(QFocusEvent* event) {
    hover_ = false;
    SkinnedControl::focusOutEvent(event);
}

void CGDI_Button::DrawFrame(QPainter& painter, int frame) const {
    if (skin_.isNull()) return;
    const double frameWidth = double(skin_.width()) / frames_;
    painter.drawImage(QRectF(0, 0, width(), height()), skin_,
                      QRectF(frame * frameWidth, 0, frameWidth, skin_.height()));
}

void CGDI_Button::DrawCaption(QPainter& painter) const {
    if (caption_.isEmpty()) return;
    const QFont font = MakeFont(fontFamily_, fontSize_, fontStyle_);
    painter.setFont(font);
    // Hints 0 to 2 draw aliased text; 3 and above draw antialiased text.
    painter.setRenderHint(QPainter::TextAntialiasing, renderingHint_ >= kHintAntiAliasGridFit);
    // State 2 (toggled on) takes the second colour.
    painter.setPen(QColor::fromRgba(state_ == 2 ? toggledColor_ : normalColor_));
    const QRectF active = ActiveRect();
    QRectF box = active;
    // Without the no-wrap flag, the whole active rectangle goes to Qt with the mapped flags,
    // below.
    if (alignment_ & kAlignNoWrap) {
        // One line placed by its measured size, as the layout flags ask.
        const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, caption_);
        if (alignment_ & kAlignMiddle) {
            // Vertical centring: a 28 px high active rectangle with 16 px text puts the top 6 px
            // below the active top.
            box.setTop(active.top() + (active.height() - size.height()) / 2);
        } else if (alignment_ & kAlignBottom) {
            box.setTop(active.bottom() - size.height());
        }
        if (alignment_ & kAlignCentre)
            box.setLeft(active.left() + (active.width() - size.width()) / 2);
        // With top and left fixed, the box takes exactly the measured text size.
        box.setSize(size.expandedTo(QSizeF(0, 0)));
        const int flags = Qt::TextDontClip | Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop;
        // Right alignment applies only when centre is not set; the box is moved so its right edge
        // meets the active right edge.
        if (!(alignment_ & kAlignCentre) && (alignment_ & kAlignRight)) {
            box = QRectF(active.right() - size.width(), box.top(), size.width(), size.height());
        }
        for (int pass = 0; pass < 2; ++pass)
            painter.drawText(box, flags, caption_);
        return;
    }
    for (int pass = 0; pass < 2; ++pass)
        painter.drawText(active, QtTextFlags(alignment_), caption_);
}

void CGDI_Button::Compose(QPainter& painter) {
    // The selected frame replaces frame 0, and the disabled or hover frame is drawn over it;
    // disabled wins over hover.
    DrawFrame(painter, state_ == 2 ? kFrameSelected : 0);
    if (!enabled_) {
        DrawFrame(painter, kFrameDisabled);
    } else if (hover_) {
        DrawFrame(painter, kFrameHover);
    }
    DrawCaption(painter);
}

}  // namespace velto
