/*
 * Gives every skinned control one paint path. Both paintEvent and PaintInto go through
 * ComposeIfNeeded, which has the SkinCache rebuild the picture from the derived class's
 * ComposeBase and Compose. The rebuild happens only after Invalidate, Reset, or a size, move,
 * focus or background change.
 */
#include "controls/skinned_control.h"

#include <QMouseEvent>
#include <QPaintEvent>

#include "controls/skin_resources.h"

namespace velto {

SkinnedControl::SkinnedControl(QWidget* parent) : MessageWindow(parent), cache_(*this) {
    // Click focus only: Tab does not land on the control, but a click delivers the focus events
    // that set the highlighted look.
    setFocusPolicy(Qt::ClickFocus);
}

void SkinnedControl::SetSkin(const CMemDcClass* background, int pngId, int style) {
    skin_ = LoadPngResource(pngId);
    cache_.SetBackground(background);
    style_ = style;
    // Set before UpdateGeometry and before the paint that update schedules; until now resizeEvent
    // skips UpdateGeometry.
    initialised_ = true;
    UpdateGeometry();
    update();
}

void SkinnedControl::PaintInto(CMemDcClass& target, int root) {
    const QImage& picture = ComposeIfNeeded();
    // Composing happens even when the target is invalid, so the control's own picture stays
    // current.
    if (!target.IsValid()) return;
    QPainter painter(&target.Image());
    painter.drawImage(cache_.Origin(root), picture);
}

double SkinnedControl::ScaleX() const {
    const QSizeF design = DesignSize();
    // A design width of 150 shown 300 wide gives 2.0; a zero or negative design width gives 1
    // instead of a division by zero.
    return design.width() > 0 ? width() / design.width() : 1.0;
}

double SkinnedControl::ScaleY() const {
    const QSizeF design = DesignSize();
    return design.height() > 0 ? height() / design.height() : 1.0;
}

QRectF SkinnedControl::Scaled(const QRectF& design) const {
    const double sx = ScaleX();
    const double sy = ScaleY();
    return QRectF(design.x() * sx, design.y() * sy, design.width() * sx, design.height() * sy);
}

void SkinnedControl::DrawSkinPart(QPainter& painter, const skin::AtlasRect& part,
                                  const QRectF& target) const {
    if (skin_.isNull()) return;
    painter.drawImage(target, skin_, QRectF(part.x, part.y, part.w, part.h));
}

void SkinnedControl::SetFocusedFlag(bool focused) {
    focused_ = focused;
    Invalidate();
}

void SkinnedControl::BackgroundChanged() {
    cache_.Reset();
    update();
}

void SkinnedControl::Notify(WParam wParam, LParam lParam) {
    SendMessageTo(parentWidget(), ControlId(), wParam, lParam);
}

void SkinnedControl::Invalidate() {
    cache_.Invalidate();
    update();
}

void SkinnedControl::PaintNow() {
    cache_.Invalidate();
    repaint();
}

const QImage& SkinnedControl::ComposeIfNeeded() {
    // Before SetSkin, or while hidden, the picture is only the captured background, so over the
    // owner's skin the control looks absent.
    if (!initialised_ || !shown_) return cache_.Compose([](QPainter&) {});
    return cache_.Compose(
        BaseKey(), [this](QPainter& painter) { ComposeBase(painter); },
        [this](QPainter& painter) { Compose(painter); });
}

void SkinnedControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) LeftPress(event->position());
}

void SkinnedControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), ComposeIfNeeded());
}

void SkinnedControl::resizeEvent(QResizeEvent*) {
    // The captured background belongs to the old size; the geometry is derived only once SetSkin
    // has given a style.
    cache_.Reset();
    if (initialised_) UpdateGeometry();
}

void SkinnedControl::moveEvent(QMoveEvent*) {
    // A move changes which part of the owner's skin lies under the control.
    cache_.Reset();
}

void SkinnedControl::focusInEvent(QFocusEvent*) {
    focused_ = true;
    Invalidate();
}

void SkinnedControl::focusOutEvent(QFocusEvent*) {
    focused_ = false;
    Invalidate();
}

}  // namespace velto
