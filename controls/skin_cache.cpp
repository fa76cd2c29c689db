/*
 * Builds the captured background that every composed picture starts from. CaptureBackground cuts
 * the widget's piece out of the owner's skin surface. FindBase captures again lazily after Reset,
 * or when the size in device pixels changes, and discards the base layers drawn over the old
 * capture.
 */
#include "controls/skin_cache.h"

#include <QWidget>

namespace velto {

void SkinCache::SetBackground(const CMemDcClass* background) {
    background_ = background;
    Reset();
}

QPoint SkinCache::Origin(int root) const {
    if (root > 0) return widget_.mapTo(widget_.window(), QPoint(0, 0));
    return widget_.pos();
}

void SkinCache::CaptureBackground() {
    // Drawn at the screen's pixel density, so text and skins stay sharp on a dense screen.
    const QSize size = widget_.size().expandedTo(QSize(1, 1));
    const qreal ratio = widget_.devicePixelRatioF();
    background_image_ = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    background_image_.setDevicePixelRatio(ratio);
    background_image_.fill(CMemDcClass::kGrowFill);
    if (background_ && background_->IsValid()) {
        QPainter painter(&background_image_);
        // Source mode copies the skin's pixels, alpha included, instead of blending them over the
        // grey fill.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const qreal from = background_->PixelRatio();
        // The source rectangle is in the surface's own pixels: a widget at (10, 20) of size 30×40
        // over a surface of ratio 2 reads (20, 40) 60×80.
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), background_->Image(),
                          QRectF(QPointF(Origin(1)) * from, QSizeF(size) * from));
    }
    // The base layer with no drawing of its own is the background itself.
    bases_.assign(1, {kNoBase, background_image_});
    captured_ = true;
}

const QImage* SkinCache::FindBase(int key) {
    // Compared in device pixels, so a density change that alters the pixel size also triggers a
    // new capture.
    const QSize size = widget_.size().expandedTo(QSize(1, 1)) * widget_.devicePixelRatioF();
    if (!captured_ || background_image_.size() != size) {
        CaptureBackground();
    }
    for (const auto& [baseKey, image] : bases_) {
        if (baseKey == key) return &image;
    }
    return nullptr;
}

void SkinCache::PreparePainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

}  // namespace velto
