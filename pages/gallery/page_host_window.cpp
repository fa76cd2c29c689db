/*
 * Stands in for the main window around one page. The constructor loads the default image into the
 * table, sizes the window and stretches the main skin bitmap over the client. Host stores the
 * page, hands it that skin and places it in the scaled pages rectangle. Each resize stretches the
 * skin again and places the page again. Sent messages are recorded with the page's current code
 * value for 22524. Posted messages are recorded with value 0.
 */
#include "pages/gallery/page_host_window.h"

#include <QPainter>

#include "controls/skin_atlas.h"
#include "pages/core/page_layout.h"

namespace velto {
namespace {

// The pages' rectangle in the main window's design canvas.
constexpr PageRect kPagesBase{282, 27, 1204, 703};

}  // namespace

PageHostWindow::PageHostWindow(QSize client) {
    setWindowTitle(QStringLiteral("Velto page"));
    table_.LoadDefaultImage();
    resize(client);
    StretchSkin();
}

void PageHostWindow::Host(PageWindow& page) {
    page_ = &page;
    page.SetSkin(&skin_);
    PlacePage();
}

std::vector<int> PageHostWindow::ReportedCodes() const {
    std::vector<int> codes;
    // Posted messages are left out even when they carry message 22524.
    for (const Message& m : messages)
        if (m.message == kPageControlChanged && !m.posted)
            codes.push_back(static_cast<int>(m.lParam));
    return codes;
}

LResult PageHostWindow::SendPageMessage(int message, WParam wParam, LParam lParam) {
    // The value is read at send time, so it is the page's value when it reported, not later.
    const int value =
        message == kPageControlChanged && page_ ? page_->GetCodeValue(static_cast<int>(lParam)) : 0;
    messages.push_back({message, wParam, lParam, value, false});
    // Every send reports success to the page, whatever the message.
    return 1;
}

void PageHostWindow::PostPageMessage(int message, WParam wParam, LParam lParam) {
    messages.push_back({message, wParam, lParam, 0, true});
}

QImage PageHostWindow::Render() {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    render(&image);
    return image;
}

void PageHostWindow::StretchSkin() {
    CMemDcClass bitmap;
    const QSize client = size();
    skin_ = CMemDcClass(this, QRect(QPoint(0, 0), client));
    // When the bitmap fails to load, the skin stays a blank surface of client size.
    if (bitmap.LoadBitmap(skin::kBitmapMainSkin, this)) {
        const QRect source = bitmap.Extent();
        skin_.StretchFrom(0, 0, client.width(), client.height(), bitmap, 0, 0, source.width(),
                          source.height());
    }
}

void PageHostWindow::PlacePage() {
    if (!page_) return;
    const PageScale scale = PageScale::ForClient(width(), height());
    page_->Place(ToQRect(
        scale.Stretched(kPagesBase.left, kPagesBase.top, kPagesBase.right, kPagesBase.bottom)));
}

void PageHostWindow::resizeEvent(QResizeEvent*) {
    StretchSkin();
    PlacePage();
}

void PageHostWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), skin_.Image());
}

}  // namespace velto
