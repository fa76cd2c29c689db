#pragma once
// A skin as the parts it is made of.  The controls cut multi-part skins apart again by the
// parts' rectangles, so whatever a part draws must stay inside its rectangle: a stroke that
// runs over shows up as stray pixels in the neighbouring part.  Keeping each part's drawing
// separate lets the build's tests check exactly that.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <functional>
#include <vector>

namespace velto::skin {

struct SkinPart {
    QRectF bounds;  // image pixels
    std::function<void(QPainter&)> draw;
};

struct SkinDrawing {
    QSize size;
    std::vector<SkinPart> parts;
};

// Draws the parts in order, each with a fresh painter.
QImage Render(const SkinDrawing& drawing);
// Draws one part alone on a transparent image of the skin's size.
QImage RenderPart(const SkinDrawing& drawing, const SkinPart& part);

// A picture with no parts of its own (a backdrop, a single-frame skin): one part, the whole.
SkinDrawing WholeImage(const QImage& image);

}  // namespace velto::skin
