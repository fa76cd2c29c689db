/*
 * Provides an offscreen drawing surface measured in window units, held in a premultiplied ARGB
 * image at a device pixel ratio. extent_ is the size in window units and ratio_ the pixels per
 * unit. The copy methods first grow the surface to cover their target, keeping what was drawn and
 * filling the new area with kGrowFill. They then paint with Source composition, so copied pixels
 * replace the old ones, alpha included.
 */
#include "controls/mem_dc_class.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "controls/skin_resources.h"

namespace velto {
namespace {

QImage BlankSurface(int width, int height, qreal ratio) {
    // At least one pixel each way, so a 0x0 rect still gives a 1x1 image.
    QImage image(std::max(qRound(width * ratio), 1), std::max(qRound(height * ratio), 1),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(CMemDcClass::kGrowFill);
    return image;
}

// A rectangle of window units as the pixels of a surface with that ratio.
QRectF InPixels(const QRectF& rect, qreal ratio) {
    // Example: (3, 4, 10, 5) at ratio 2 becomes (6, 8, 20, 10). Source rectangles are given in
    // pixels, while the destination stays in units through the target's ratio.
    return QRectF(rect.topLeft() * ratio, rect.size() * ratio);
}

}  // namespace

CMemDcClass::CMemDcClass(QWidget* window, const QRect& rect)
    : image_(BlankSurface(rect.width(), rect.height(),
                          window ? window->devicePixelRatioF() : qreal(1))),
      extent_(0, 0, rect.width(), rect.height()),
      ratio_(image_.devicePixelRatio()) {}

bool CMemDcClass::LoadBitmap(int id, QWidget* window) {
    QImage bitmap = LoadBitmapResource(id, window ? window->devicePixelRatioF() : qreal(1));
    if (bitmap.isNull()) return false;
    image_ = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ratio_ = image_.devicePixelRatio();
    // A 200x100-pixel bitmap at ratio 2 gives an extent of 100x50.
    extent_ = QRect(QPoint(0, 0), (QSizeF(image_.size()) / ratio_).toSize());
    return true;
}

void CMemDcClass::GrowTo(int right, int bottom) {
    // Never shrinks. After Release the image is null, so the next growth builds a new surface at
    // ratio 1.
    if (!image_.isNull() && right <= extent_.width() && bottom <= extent_.height()) return;
    // Grown to cover both the old extent and the target; what was drawn before is kept, the
    // new area starts grey.
    QImage grown =
        BlankSurface(std::max(right, extent_.width()), std::max(bottom, extent_.height()), ratio_);
    if (!image_.isNull()) {
        QPainter painter(&grown);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), image_);
    }
    extent_ = QRect(0, 0, std::max(right, extent_.width()), std::max(bottom, extent_.height()));
    image_ = std::move(grown);
}

void CMemDcClass::CopyFrom(int left, int top, int right, int bottom, const CMemDcClass& source,
                           int sourceX, int sourceY) {
    // An empty or inverted target does nothing; it does not even grow the surface.
    if (right <= left || bottom <= top) return;
    GrowTo(right, bottom);
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(
        QRectF(left, top, right - left, bottom - top), source.image_,
        InPixels(QRectF(sourceX, sourceY, right - left, bottom - top), source.ratio_));
}

void CMemDcClass::StretchFrom(int left, int top, int right, int bottom, const CMemDcClass& source,
                              int sourceX, int sourceY, int sourceRight, int sourceBottom) {
    if (right <= left || bottom <= top) return;
    GrowTo(right, bottom);
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source rectangle runs from (sourceX, sourceY) to (sourceRight, sourceBottom) and is
    // scaled smoothly onto the target.
    painter.drawImage(
        QRectF(left, top, right - left, bottom - top), source.image_,
        InPixels(QRectF(sourceX, sourceY, sourceRight - sourceX, sourceBottom - sourceY),
                 source.ratio_));
}

void CMemDcClass::Release() {
    image_ = QImage();
    extent_ = QRect();
    ratio_ = 1;
}

}  // namespace velto
