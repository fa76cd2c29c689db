// The response display's mouse, wheel and key handling: marker drags, Q-handle drags, wheel
// and Up/Down steps, hover readout and the Copy/Paste popup, each reported to the page.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "controls/ckel_scope.h"
#include "controls/core/response_tables.h"
#include "controls/core/typed_value.h"
#include "controls/value_entry.h"
#include "controls/wheel_direction.h"

namespace velto {

namespace {

// Rounds the event's floating-point position to the whole pixels that MarkerAt, HandleRect and the
// popup test against.
QPoint Where(const QMouseEvent* event) {
    return event->position().toPoint();
}

}  // namespace

// Only left presses with mouse input enabled and bands built are acted on; every press still
// reaches the base class.
void CKel_Scope::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && model_.Options().mouseInput && model_.HasBands()) {
        LeftPress(Where(event).x(), Where(event).y());
    }
    MessageWindow::mousePressEvent(event);
}

void CKel_Scope::LeftPress(int x, int y) {
    // Focus lets Up/Down reach keyPressEvent after a click; the press point becomes the origin
    // DragPoint follows from.
    setFocus(Qt::MouseFocusReason);
    dragX_.Start(x);
    dragY_.Start(y);
    const int s = model_.Selected();
    // Handles exist only around a selected PEQ band; each is tested on its own, and the marker
    // test below still runs.
    if (model_.IsPeqBand(s)) {
        if (HandleRect(model_, HandleSide::Left).Contains(x, y)) {
            setCursor(Qt::PointingHandCursor);
            leftHandleDrag_ = true;
            SetCapture();
            UpdateOverlay();
        }
        if (HandleRect(model_, HandleSide::Right).Contains(x, y)) {
            setCursor(Qt::PointingHandCursor);
            rightHandleDrag_ = true;
            SetCapture();
            UpdateOverlay();
        }
    }
    // A marker hit makes its band selected and dragged and tells the page. It also recomposes the
    // whole frame, since the highlight follows the selection.
    const int b = MarkerAt(model_, x, y);
    if (b >= 0) {
        // The dragged band is stored one above its index; HandleDragTo stores 0.
        model_.SetDragged(b + 1);
        model_.SetSelected(b);
        setCursor(Qt::PointingHandCursor);
        Notify(NoticeForBand(b));
        model_.RecalcBand(b);
        Invalidate();
        SetCapture();
    }
    // Copy reaches the page as wParam 3 and Paste as 4; a press on no item notifies and repaints
    // nothing.
    if (copyPaste_ && popup_.IsOpen()) {
        const ScopePopup::Item item = popup_.Press(x, y);
        if (item == ScopePopup::kCopyItem) Notify(kCopyNotice);
        if (item == ScopePopup::kPasteItem) Notify(kPasteNotice);
        if (item != ScopePopup::kNoItem) UpdateOverlay();  // the animation repaints only its marker
    }
}

void CKel_Scope::mouseMoveEvent(QMouseEvent* event) {
    if (!model_.Options().mouseInput || !model_.HasBands()) {
        MessageWindow::mouseMoveEvent(event);
        return;
    }
    const QPoint p = Where(event);
    if (copyPaste_ && popup_.IsOpen()) {
        const int before = popup_.State();
        popup_.Hover(p.x(), p.y());
        // The overlay is redrawn only when the hot item changes.
        if (popup_.State() != before) UpdateOverlay();
    }
    const QPoint drag = DragPoint(event);
    // DragMarkerTo reports whether the band moved; only then is the page told and the frame
    // painted at once. A marker drag also drops both handle holds.
    if (model_.Dragging()) {
        if (DragMarkerTo(model_, drag.x(), drag.y())) {
            Notify(NoticeForBand(model_.Selected()));
            PaintNow();
        }
        leftHandleDrag_ = false;
        rightHandleDrag_ = false;
    } else {
        // Hover uses the raw point; leaving every marker restores the arrow cursor but keeps the
        // last readout.
        const int b = MarkerAt(model_, p.x(), p.y());
        if (b >= 0) {
            model_.SetReadout(b);
            UpdateOverlay();
            setCursor(Qt::PointingHandCursor);
        } else {
            setCursor(Qt::ArrowCursor);
        }
    }
    if (leftHandleDrag_) HandleDragTo(HandleSide::Left, drag.x());
    if (rightHandleDrag_) HandleDragTo(HandleSide::Right, drag.x());
    MessageWindow::mouseMoveEvent(event);
}

QPoint CKel_Scope::DragPoint(const QMouseEvent* event) {
    const QPoint p = Where(event);
    // With nothing held the raw point is returned, so hovering never goes through the FineDrag
    // followers.
    if (!model_.Dragging() && !leftHandleDrag_ && !rightHandleDrag_) return p;
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    return QPointF(dragX_.Follow(p.x(), fine), dragY_.Follow(p.y(), fine)).toPoint();
}

// Sets the selected band's Q from the handle side, the band's x offset and the mouse x, paints at
// once and reports the band. Outside a marker drag the readout moves to it and a full recompose
// follows.
void CKel_Scope::HandleDragTo(HandleSide side, int mx) {
    const int s = model_.Selected();
    if (!model_.IsBand(s)) return;
    model_.MutableBand(s).q = QFromHandle(side, model_.Band(s).xOffset, mx);
    PaintNow();
    if (!model_.Dragging()) {
        model_.SetReadout(s);
        model_.RecalcBand(s);
        Invalidate();
    }
    Notify(NoticeForBand(s));
    model_.SetDragged(0);
}

void CKel_Scope::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = Where(event);
    if (event->button() == Qt::LeftButton && model_.Options().mouseInput && model_.HasBands()) {
        const int s = model_.Selected();
        const QPoint drag = DragPoint(event);
        // The release sets Q once more and reports it; a marker drag ends silently.
        for (HandleSide side : {HandleSide::Left, HandleSide::Right}) {
            const bool held = side == HandleSide::Left ? leftHandleDrag_ : rightHandleDrag_;
            if (!held || !model_.IsBand(s)) continue;
            model_.MutableBand(s).q = QFromHandle(side, model_.Band(s).xOffset, drag.x());
            if (side == HandleSide::Right) PaintNow();
            if (!model_.Dragging()) {
                model_.SetReadout(s);
                model_.RecalcBand(s);
                Invalidate();
            }
            Notify(NoticeForBand(s));
        }
        // Every left release ends capture and both holds, then recomposes the whole frame.
        leftHandleDrag_ = false;
        rightHandleDrag_ = false;
        ReleaseCapture();
        if (model_.Dragging()) FinishMarkerDrag(model_);
        Invalidate();
    }
    // A right release opens the popup at the pointer whenever copy/paste is on, even with mouse
    // input off.
    if (event->button() == Qt::RightButton && copyPaste_) {
        popup_.OpenAt(p.x(), p.y());
        UpdateOverlay();
    }
    MessageWindow::mouseReleaseEvent(event);
}

void CKel_Scope::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on a marker opens its typed entry; anywhere else it is a press again.
    if (event->button() == Qt::LeftButton && model_.Options().mouseInput && model_.HasBands()) {
        const QPoint p = Where(event);
        if (const int b = MarkerAt(model_, p.x(), p.y()); b >= 0) {
            OpenBandEntry(b);
            return;
        }
    }
    MessageWindow::mouseDoubleClickEvent(event);
}

// Gain is kept in tenths of a dB, so a stored 35 shows as 3.5 dB; HPF and LPF show only frequency.
void CKel_Scope::OpenBandEntry(int b) {
    const ScopeBand& band = model_.Band(b);
    std::string text = FormatQuantity({band.freq, ValueUnit::Hz});
    if (model_.IsPeqBand(b)) {
        text += "  " + FormatQuantity({band.gain / 10.0, ValueUnit::Db}) + "  " +
                FormatQuantity({band.q, ValueUnit::Q});
    }
    // The callback's returned text is an error message, empty when the value was taken.
    ValueEntry::Open(this, QPoint(MarkerX(model_, b) - 9, MarkerY(model_, b) + 10),
                     QString::fromStdString(text),
                     [this, b](const std::string& typed) { return TakeBandEntry(b, typed); });
}

// PEQ bands take frequency within the PEQ limits, gain from -24 to +12 dB in 0.1 dB steps, and Q
// between kQSteps' ends. HPF and LPF take only a frequency within their own limits.
std::string CKel_Scope::TakeBandEntry(int b, const std::string& text) {
    if (!model_.IsBand(b) || model_.Dragging()) return "The band is being dragged.";
    const ScopeLimits& limits = model_.Limits();
    BandEntryRules rules;
    if (model_.IsPeqBand(b)) {
        rules.freq = {ValueUnit::Hz, limits.peqMin, limits.peqMax, kFreqSteps, 0};
        rules.gain = ValueSteps{ValueUnit::Db, -24, 12, {}, 0.1};
        rules.q = ValueSteps{ValueUnit::Q, kQSteps.front(), kQSteps.back(), kQSteps, 0};
    } else {
        const bool hpf = b == kHpfBand;
        rules.freq = {ValueUnit::Hz, hpf ? limits.hpfMin : limits.lpfMin,
                      hpf ? limits.hpfMax : limits.lpfMax, kFreqSteps, 0};
    }
    const Checked<BandEntry> entry = ParseBandEntry(text, rules);
    if (!entry.value) return entry.error;
    // The setters select the band; the notification lets the page read the new values, as
    // after a wheel step.
    const int i = b - kFirstPeqBand;
    if (entry.value->hz && model_.IsPeqBand(b)) model_.SetPeqFreq(i, *entry.value->hz);
    if (entry.value->hz && !model_.IsPeqBand(b)) model_.SetXoverFreq(b, *entry.value->hz);
    if (entry.value->db) model_.SetPeqGain(i, *entry.value->db);
    if (entry.value->q) model_.SetPeqQ(i, *entry.value->q);
    model_.SelectAndRefresh(b);
    Invalidate();
    Notify(NoticeForBand(b));
    return {};
}

void CKel_Scope::WheelStep(bool up) {
    if (!model_.HasBands()) return;
    // StepSelectedBand returns the band it changed, which is recomposed and reported like any
    // edit.
    const int s = StepSelectedBand(model_, up);
    Invalidate();
    Notify(NoticeForBand(s));
}

void CKel_Scope::wheelEvent(QWheelEvent* event) {
    const WheelDirection direction = VerticalWheelDirection(*event);
    // Neither sideways nor empty events step: "otherwise down" would turn a touchpad's
    // begin/end events into steps.
    if (direction == WheelDirection::Sideways || direction == WheelDirection::NoTurn) {
        // Ignored events go on to the parent widget.
        event->ignore();
        return;
    }
    WheelStep(direction == WheelDirection::Up);
    event->accept();
}

void CKel_Scope::keyPressEvent(QKeyEvent* event) {
    // Up and Down act as wheel steps; other keys go to the base class.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        WheelStep(event->key() == Qt::Key_Up);
        event->accept();
        return;
    }
    MessageWindow::keyPressEvent(event);
}

}  // namespace velto
