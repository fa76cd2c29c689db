// The main window's own surface: layout, paint and the mouse on the skin.

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

#include "app/core/text_vocabulary.h"
#include "app/marlo_dlg.h"
#include "controls/text_alignment.h"

namespace velto {
namespace {

// Font sizes are in the layout's base units; PlaceControls passes them through MainLayout::Font,
// so they scale with the window.
constexpr double kWindowButtonFont = 12;
constexpr double kTabFont = 13;
constexpr double kMusicInputFont = 14;
constexpr double kStatusFont = 20;
constexpr std::uint32_t kCaptionColor = 0xFFE8EAED;
constexpr std::uint32_t kTabColor = 0xFFD0D4D8;
constexpr std::uint32_t kSelectedColor = 0xFFFFFFFF;
constexpr std::uint32_t kLabelColor = 0xFFB8BEC6;
constexpr int kCentred = kAlignCentre | kAlignMiddle | kAlignNoWrap;
constexpr int kLeftMiddle = kAlignMiddle | kAlignNoWrap;
const QString kFontFamily = QStringLiteral("微软雅黑");

// Turns a layout rectangle (left, top and its width and height) into the widget's geometry in the
// parent's client coordinates.
void Place(QWidget* widget, const PageRect& r) {
    widget->setGeometry(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

// The base class handles the resize first; then every new client size re-runs the layout.
void CMarloDlg::resizeEvent(QResizeEvent* event) {
    MessageWindow::resizeEvent(event);
    Layout();
}

// Does nothing until the skin bitmap is loaded. It also keeps the previous placement when the new
// size gives no usable layout (Lays() false), so the controls stay where they were. The skin is
// rendered before the controls are placed, because each control takes its background from skin_;
// update() then repaints the whole window.
void CMarloDlg::Layout() {
    if (!skinLoaded_) return;
    const MainLayout placement = MainLayout::ForClient(width(), height());
    if (!placement.Lays()) return;
    placement_ = placement;
    RenderSkin();
    PlaceControls();
    update();
}

void CMarloDlg::RenderSkin() {
    // At the window's pixel density, which the controls copy their backgrounds at.
    skin_ = CMemDcClass(this, rect());
    const QRect source = skinSource_.Extent();
    // The whole source bitmap is stretched over the whole client area, without keeping its aspect
    // ratio.
    skin_.StretchFrom(0, 0, width(), height(), skinSource_, 0, 0, source.width(), source.height());
}

// Each control is moved, restyled at the scaled font and then told BackgroundChanged, so that it
// takes its background from skin_ at its new place; the master and edit sections lay out their own
// controls the same way.
void CMarloDlg::PlaceControls() {
    const MainLayout& k = placement_;
    for (int i = 0; i < kWindowButtonCount; ++i) {
        CGDI_Button* button = windowButtons_[i];
        Place(button, k.WindowButton(i));
        button->SetStyle(k.Font(kWindowButtonFont), kFontFamily, kCaptionColor, kCentred,
                         kSelectedColor);
        button->BackgroundChanged();
    }
    for (int i = 0; i < kTabCount; ++i) {
        Place(tabs_[i], k.Tab(i));
        tabs_[i]->SetStyle(k.Font(kTabFont), kFontFamily, kTabColor, kCentred, kSelectedColor);
        tabs_[i]->BackgroundChanged();
    }
    master_->Layout(k);
    edits_->Layout(k);
    Place(musicInputLabel_, k.MusicInputLabel());
    musicInputLabel_->SetFont(k.Font(kMusicInputFont), kFontFamily, kLabelColor, kLeftMiddle);
    musicInputLabel_->BackgroundChanged();
    Place(musicInput_, k.MusicInputList());
    musicInput_->BackgroundChanged();
    Place(status_, k.StatusLabel());
    status_->SetFont(k.Font(kStatusFont), kFontFamily, kCaptionColor, kLeftMiddle);
    status_->BackgroundChanged();
    // Every page gets the same page area; page numbers without a page class are skipped.
    const QRect pages = ToQRect(k.Pages());
    for (PageWindow* page : pages_)
        if (page) page->Place(pages);
}

// Composes the frame off screen: skin_, then the window buttons and the status label drawn into
// it, then one drawImage onto the window.
void CMarloDlg::paintEvent(QPaintEvent*) {
    if (!skinLoaded_) return;
    CMemDcClass frame(this, rect());
    frame.CopyFrom(0, 0, width(), height(), skin_, 0, 0);
    for (CGDI_Button* button : windowButtons_)
        button->PaintInto(frame, 1);
    status_->PaintInto(frame, 1);
    QPainter painter(this);
    // Once everything has been drawn, the pages keep their area to themselves.
    const bool anyPage =
        std::any_of(pages_.begin(), pages_.end(), [](const PageWindow* p) { return p; });
    // The first paint covers the whole window, page area included. Later paints leave the page
    // area out, but only when at least one page exists.
    if (firstPaintDone_ && anyPage) {
        const PageRect pages = placement_.Pages();
        painter.setClipRegion(QRegion(rect()).subtracted(
            QRegion(pages.left, pages.top, pages.Width(), pages.Height())));
    }
    painter.drawImage(QPoint(0, 0), frame.Image());
    firstPaintDone_ = true;
}

void CMarloDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLeftPress(event->position());
    MessageWindow::mousePressEvent(event);
}

void CMarloDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLeftPress(event->position());
    MessageWindow::mouseDoubleClickEvent(event);
}

// Walks from the deepest widget under the point up to this window. An enabled PageWindow on that
// path takes the press.
void CMarloDlg::OnLeftPress(const QPointF& point) {
    // A press a page left alone is the page's, not the window's surface; a disabled page's
    // presses are the window's.
    for (QWidget* child = childAt(point.toPoint()); child; child = child->parentWidget()) {
        if (child == this) break;
        if (qobject_cast<PageWindow*>(child) && child->isEnabled()) return;
    }
    // A press in the top strip of a window that is not maximized asks the platform to move the
    // window. When it cannot, the offset is kept for mouseMoveEvent; for example, a press at
    // (40,10) with the cursor later at global (540,310) moves the window to (500,300).
    if (point.y() < placement_.DragStripHeight() && !isMaximized()) {
        setCursor(Qt::PointingHandCursor);
        const bool platformMoves = windowHandle() && windowHandle()->startSystemMove();
        if (!platformMoves) dragOffset_ = point.toPoint();
        return;
    }
    // A press exactly on the strip's lower edge (y equal to DragStripHeight) leads to neither the
    // drag nor the notice.
    if (!outputPagesEnabled_ && point.y() > placement_.DragStripHeight())
        ShowNotice(texts::main_window::kAutoModeLocked);
}

void CMarloDlg::mouseMoveEvent(QMouseEvent* event) {
    if (dragOffset_) move(event->globalPosition().toPoint() - *dragOffset_);
    MessageWindow::mouseMoveEvent(event);
}

void CMarloDlg::mouseReleaseEvent(QMouseEvent* event) {
    // Any release ends a manual drag and drops the cursor set by the press.
    dragOffset_.reset();
    unsetCursor();
    MessageWindow::mouseReleaseEvent(event);
}

}  // namespace velto
