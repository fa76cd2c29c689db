/*
 * Shared base of the main window's pages. SetSkin, Place and resize events all lead to Layout,
 * which scales from the top-level client size and runs the page's Arrange. The first layout marks
 * the controls created, and after that the presence flags are frozen. Painting copies the skin
 * under the page into a surface the size of the top-level client, composes the children over it
 * and draws the page's part.
 */
#include "pages/page_window.h"

#include <QPaintEvent>
#include <QPainter>

namespace velto {

// Indices outside the arrays are dropped: With({0, 40}, {3}) marks knob 0 and button 3, and
// ignores 40 because there are 32 knobs.
PagePresence PagePresence::With(std::initializer_list<int> knobIndices,
                                std::initializer_list<int> buttonIndices) {
    PagePresence presence;
    for (int i : knobIndices)
        if (i >= 0 && i < int(presence.knobs.size())) presence.knobs[i] = 1;
    for (int i : buttonIndices)
        if (i >= 0 && i < int(presence.buttons.size())) presence.buttons[i] = 1;
    return presence;
}

// A widget that is already held has updates disabled, so a nested hold stores null and only the
// outermost hold enables updates again.
PaintingHeld::PaintingHeld(QWidget* widget)
    : widget_(widget && widget->isVisible() && widget->updatesEnabled() ? widget : nullptr) {
    if (widget_) widget_->setUpdatesEnabled(false);
}

PaintingHeld::~PaintingHeld() {
    // Enabling updates again schedules one update of the widget.
    if (widget_) widget_->setUpdatesEnabled(true);
}

PageWindow::PageWindow(PageOwner& owner, QWidget* parent) : MessageWindow(parent), owner_(owner) {}

void PageWindow::SetSkin(const CMemDcClass* skin) {
    skin_ = skin;
    Layout();
}

bool PageWindow::SetPresence(const PagePresence& presence) {
    if (created_) return false;
    presence_ = presence;
    return true;
}

void PageWindow::Place(const QRect& rect) {
    setGeometry(rect);
    Layout();
}

int PageWindow::GetCodeValue(int) {
    return 0;
}

void PageWindow::ApplyCodeValue(int code, int) {
    RefreshCodeText(code);
}

void PageWindow::RefreshCodeText(int) {}

QImage PageWindow::ComposedPicture() const {
    if (!surface_.IsValid()) return {};
    return surface_.Image().copy(InSurfacePixels(RectInTopLevel()));
}

void PageWindow::ReportControlChanged(int code) {
    owner_.SendPageMessage(kPageControlChanged, pageNumber_, code);
}

QRect PageWindow::RectInTopLevel() const {
    return QRect(mapTo(window(), QPoint(0, 0)), size());
}

void PageWindow::Layout() {
    // Without a skin nothing is created, so when the page was placed before its skin was set,
    // SetSkin's own call is what builds the controls.
    if (!skin_) return;
    const QSize client = window()->size();
    // Every size message lays out; a repeat of the same sizes (Place on a shown page also
    // brings a resize event) has nothing to move.
    if (created_ && client == laidOutFor_ && size() == laidOutPageSize_) return;
    scale_ = PageScale::ForClient(client.width(), client.height());
    Arrange(scale_);
    created_ = true;
    laidOutFor_ = client;
    laidOutPageSize_ = size();
    update();
}

void PageWindow::resizeEvent(QResizeEvent*) {
    Layout();
}

void PageWindow::paintEvent(QPaintEvent*) {
    if (!skin_) return;
    const QSize client = window()->size();
    if (surface_.Image().size() != client)
        surface_ = CMemDcClass(this, QRect(QPoint(0, 0), client));
    const QRect page = RectInTopLevel();
    // QRect's right and bottom are inclusive: a page at left 10 and 100 wide has right() 109, so
    // the copy ends at 110.
    surface_.CopyFrom(page.left(), page.top(), page.right() + 1, page.bottom() + 1, *skin_,
                      page.left(), page.top());
    ComposeChildren(surface_);
    QPainter painter(this);
    painter.drawImage(QRect(QPoint(0, 0), page.size()), surface_.Image(), InSurfacePixels(page));
}

// With a ratio of 2, the rect (10, 20, 100×50) becomes (20, 40, 200×100); toAlignedRect rounds
// fractional results outward.
QRect PageWindow::InSurfacePixels(const QRect& rect) const {
    // On a dense screen the surface holds more pixels than the window has units.
    const qreal ratio = surface_.PixelRatio();
    return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
}

void PageWindow::showEvent(QShowEvent*) {
    OnShowWindow(true);
}

void PageWindow::hideEvent(QHideEvent*) {
    OnShowWindow(false);
}

}  // namespace velto
