/*
 * Turns a SkinDrawing into pixels. Render paints every part onto one blank canvas in order.
 * RenderPart paints a single part alone, so its pixels can be checked against its bounds.
 * WholeImage wraps a finished image as a one-part drawing.
 */
#include "resources/skin_generator/skin_drawing.h"

#include "resources/skin_generator/skin_style.h"

namespace velto::skin {
namespace {

// A new painter for each part keeps one part's pen, brush and font from carrying into the next.
void DrawPart(QImage& image, const SkinPart& part) {
    QPainter painter(&image);
    Prepare(painter);
    part.draw(painter);
}

}  // namespace

QImage Render(const SkinDrawing& drawing) {
    QImage image = Canvas(drawing.size.width(), drawing.size.height());
    for (const SkinPart& part : drawing.parts)
        DrawPart(image, part);
    return image;
}

QImage RenderPart(const SkinDrawing& drawing, const SkinPart& part) {
    QImage image = Canvas(drawing.size.width(), drawing.size.height());
    DrawPart(image, part);
    return image;
}

SkinDrawing WholeImage(const QImage& image) {
    return {image.size(),
            {{QRectF(image.rect()), [image](QPainter& p) { p.drawImage(0, 0, image); }}}};
}

}  // namespace velto::skin
