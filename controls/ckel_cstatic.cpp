/*
 * Draws a static label: an optional fill colour, an optional skin image stretched over the client,
 * and the text in the chosen font, colour and alignment.
 */
#include "controls/ckel_cstatic.h"

#include "controls/font_map.h"
#include "controls/skin_resources.h"
#include "controls/text_alignment.h"

namespace velto {

Ckel_CStatic::Ckel_CStatic(QWidget* parent) : SkinnedControl(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void Ckel_CStatic::SetSkin(const CMemDcClass* background, std::uint32_t backgroundArgb, int pngId) {
    backgroundColor_ = backgroundArgb;
    SkinnedControl::SetSkin(background, 0, 0);
    // The base class gets no skin; this control keeps its own image, and a pngId of 0 or below
    // means no image.
    skin_ = pngId > 0 ? LoadPngResource(pngId) : QImage();
    Invalidate();
}

void Ckel_CStatic::mousePressEvent(QMouseEvent* event) {
    // Skips SkinnedControl's press handling and goes straight to MessageWindow's.
    MessageWindow::mousePressEvent(event);
}

void Ckel_CStatic::SetText(const QString& text) {
    text_ = text;
    // Unlike SetWindowText, this repaints at once, and does so even when the text is unchanged.
    PaintNow();
}

void Ckel_CStatic::SetFont(double pixelSize, const QString& family, std::uint32_t argb,
                           int alignment) {
    fontSize_ = pixelSize;
    fontFamily_ = family;
    textColor_ = argb;
    alignment_ = alignment;
    Invalidate();
}

void Ckel_CStatic::SetFontStyle(int styleBits) {
    fontStyle_ = styleBits;
    Invalidate();
}

void Ckel_CStatic::SetShown(bool shown) {
    shown_ = shown;
    Invalidate();
}

void Ckel_CStatic::SetWindowText(const QString& text) {
    // The same text again changes nothing on the screen (the pages set every caption when the
    // language may have changed).
    if (text == text_) return;
    text_ = text;
    Invalidate();
}

QSizeF Ckel_CStatic::DesignSize() const {
    return QSizeF(width(), height());
}

void Ckel_CStatic::Compose(QPainter& painter) {
    const QRectF client(0, 0, width(), height());
    // A colour with zero alpha skips the fill entirely.
    if (qAlpha(backgroundColor_) != 0) painter.fillRect(client, QColor::fromRgba(backgroundColor_));
    if (!skin_.isNull()) painter.drawImage(client, skin_);
    painter.setFont(MakeFont(fontFamily_, fontSize_, fontStyle_));
    painter.setPen(QColor::fromRgba(textColor_));
    // Twice at the same place: the antialiased edges build up to a firmer stroke.
    for (int pass = 0; pass < 2; ++pass)
        painter.drawText(client, QtTextFlags(alignment_), text_);
}

}  // namespace velto
