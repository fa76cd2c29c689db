/*
 * Paints the large skin bitmaps with QPainter: the main window backdrop in a 1204 by 703 design
 * space scaled by a pixel ratio, the empty and full progress bars, and the 256-pixel application
 * icon. Each picture is built in layers, so later calls paint over earlier ones: a base fill or
 * plate, brushed streaks, recessed panels, captions and screws. Brush, Screw, Recess and Caption
 * are the local helpers; Canvas, Prepare, Plate and Well come from the shared skin style.
 */
#include "resources/skin_generator/backdrop_skins.h"

#include <QPainterPath>
#include <QRandomGenerator>

#include "controls/skin_atlas.h"
#include "resources/skin_generator/skin_style.h"

namespace velto::skin {
namespace {

// Fine horizontal streaks give the chassis a brushed-metal finish; fixed seed, same every build.
void Brush(QPainter& p, const QRectF& r, int alpha) {
    // The generator is recreated on each call, so the chassis and the page area both start from
    // the same sequence.
    QRandomGenerator random(1204703);
    for (int y = static_cast<int>(r.top()); y < r.bottom(); ++y) {
        // shade falls between -alpha and alpha: with alpha 6, bounded(13) gives 0..12, minus 6
        // gives -6..6. A positive shade lightens with white at that alpha, a negative one darkens
        // with black, and 0 leaves the row as it is.
        const int shade = static_cast<int>(random.bounded(2 * alpha + 1)) - alpha;
        p.setPen(shade > 0 ? QColor(255, 255, 255, shade) : QColor(0, 0, 0, -shade));
        // The 0.5 offset puts the one-unit line on the centre of a pixel row, so it covers a
        // single row.
        p.drawLine(QPointF(r.left(), y + 0.5), QPointF(r.right(), y + 0.5));
    }
}

void Screw(QPainter& p, const QPointF& c) {
    // The gradient centre sits 1 unit up and to the left and its radius of 4 is a little larger
    // than the 3.2 head, so the light falls from the top left.
    QRadialGradient g(c - QPointF(1, 1), 4);
    g.setColorAt(0, QColor(0x9A, 0xA2, 0xAB));
    g.setColorAt(1, QColor(0x3A, 0x40, 0x47));
    p.setPen(QPen(palette::kEdgeDark, 0.8));
    p.setBrush(g);
    p.drawEllipse(c, 3.2, 3.2);
    p.setPen(QPen(QColor(0x20, 0x24, 0x29), 1));
    // A short diagonal across the head draws the slot.
    p.drawLine(c + QPointF(-2, 1), c + QPointF(2, -1));
}

// A sunken panel with a thin light rim at the bottom edge.
void Recess(QPainter& p, const QRectF& r, const QColor& fill, double radius) {
    p.setPen(QPen(palette::kEdgeDark, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    // The rim is drawn one unit below the bottom edge and inset by the radius so it does not run
    // past the rounded corners.
    QColor rim = palette::kEdgeLight;
    rim.setAlpha(70);
    p.setPen(QPen(rim, 1));
    p.drawLine(QPointF(r.left() + radius, r.bottom() + 1),
               QPointF(r.right() - radius, r.bottom() + 1));
}

void Caption(QPainter& p, const QRectF& r, const QString& text, int pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size, not a point size, so the caption measures the same in design units on any
    // screen; the painter's device pixel ratio scales it.
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(font);
    p.setPen(palette::kTextDim);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace

QImage MainWindowSkin(int ratio) {
    const QRectF all(0, 0, 1204, 703);
    // The image has ratio times the design pixels, and the device pixel ratio keeps every later
    // coordinate in design units: with ratio 2 the image is 2408 by 1406 and the point (1204, 703)
    // is its far corner.
    QImage image = Canvas(1204 * ratio, 703 * ratio);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    Prepare(p);
    QLinearGradient chassis(all.topLeft(), all.bottomLeft());
    chassis.setColorAt(0, QColor(0x22, 0x26, 0x2B));
    chassis.setColorAt(1, palette::kCase);
    p.fillRect(all, chassis);
    Brush(p, all, 6);

    // Title strip across the top and the brand plate at the top left.
    p.fillRect(QRectF(0, 0, 1204, 27), QColor(0x10, 0x12, 0x15));
    p.setPen(QPen(QColor(0x3A, 0x40, 0x47), 1));
    // The line starts at 282, where the page area begins, so it does not cross the brand plate.
    p.drawLine(QPointF(282, 27.5), QPointF(1204, 27.5));
    // The plate reaches from 4 to 54, over the title strip and below it.
    Plate(p, QRectF(6, 4, 266, 50), QColor(0x2E, 0x33, 0x39), QColor(0x1A, 0x1D, 0x21), 6);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kAccent);
    p.drawRoundedRect(QRectF(12, 14, 4, 30), 2, 2);
    Screw(p, QPointF(258, 15));
    Screw(p, QPointF(258, 43));

    // Left column: link status row, page tabs, input selector and mode keys, master faders.
    Recess(p, QRectF(8, 57, 262, 23), QColor(0x12, 0x14, 0x17), 4);
    Recess(p, QRectF(4, 81, 270, 247), QColor(0x15, 0x18, 0x1B), 5);
    Caption(p, QRectF(16, 330, 250, 14), QStringLiteral("INPUT  /  MODE"), 9);
    Recess(p, QRectF(22, 343, 236, 59), QColor(0x15, 0x18, 0x1B), 5);
    Caption(p, QRectF(16, 405, 250, 14), QStringLiteral("MASTER"), 9);
    Recess(p, QRectF(8, 420, 262, 275), QColor(0x13, 0x15, 0x18), 6);
    // Three dividers split the master recess into four lanes 69.5 apart: i = 1 gives x = 18 + 69.5
    // - 7 = 80.5, and i = 3 gives 219.5.
    for (int i = 1; i < 4; ++i) {
        const double x = 18 + 69.5 * i - 7;
        p.setPen(QPen(QColor(0x2A, 0x2F, 0x35), 1));
        p.drawLine(QPointF(x, 428), QPointF(x, 688));
    }

    // The page area: a slate face with a darker bay for the response display.
    const QRectF page(282, 27, 922, 676);
    QLinearGradient face(page.topLeft(), page.bottomLeft());
    face.setColorAt(0, QColor(0x2A, 0x2F, 0x34));
    face.setColorAt(1, QColor(0x1F, 0x23, 0x27));
    p.fillRect(page, face);
    Brush(p, page, 4);
    p.setPen(QPen(palette::kEdgeDark, 2));
    p.drawLine(QPointF(282, 27), QPointF(282, 703));
    // The response bay spans x 297 to 1181 and y 28 to 330.
    Recess(p, QRectF(282 + 15, 27 + 1, 884, 302), QColor(0x0E, 0x10, 0x13), 6);
    QColor rule = palette::kEdgeLight;
    rule.setAlpha(50);
    p.setPen(QPen(rule, 1));
    // Rules at page offsets 312.5 and 450.5, that is y 339.5 and 477.5, inset 12 from each side.
    p.drawLine(QPointF(282 + 12, 27 + 312.5), QPointF(1204 - 12, 27 + 312.5));
    p.drawLine(QPointF(282 + 12, 27 + 450.5), QPointF(1204 - 12, 27 + 450.5));
    Screw(p, QPointF(1196, 35));
    Screw(p, QPointF(1196, 695));
    Screw(p, QPointF(290, 695));
    // Painting ends before the pixel ratio is reset and the image is returned.
    p.end();
    image.setDevicePixelRatio(1);  // the file holds plain pixels
    return image;
}

// Both states share the plate, well and segment marks; only full adds the fill and the gloss, and
// the marks come last so they show over the fill.
QImage ProgressSkin(bool full) {
    QImage image = Canvas(kProgressWidth, kProgressHeight);
    QPainter p(&image);
    Prepare(p);
    const QRectF all(0, 0, kProgressWidth, kProgressHeight);
    Plate(p, all, QColor(0x30, 0x35, 0x3B), QColor(0x15, 0x18, 0x1B), 10);
    p.fillRect(QRectF(10, 30, kProgressWidth - 20, 1), QColor(0x3A, 0x40, 0x47));
    const QRectF bar(kProgressBarLeft, 48, kProgressBarLength, 30);
    Well(p, bar, 6);
    if (full) {
        QLinearGradient glow(bar.topLeft(), bar.topRight());
        glow.setColorAt(0, QColor(0x2E, 0x9B, 0xD6));
        glow.setColorAt(1, palette::kFocus.lighter(115));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        // Inset 2 inside the well so the well's edge still frames the fill.
        p.drawRoundedRect(bar.adjusted(2, 2, -2, -2), 5, 5);
        // The gloss lies over the fill: bright at the top, fading to a slight shadow at the
        // bottom.
        QLinearGradient gloss(bar.topLeft(), bar.bottomLeft());
        gloss.setColorAt(0, QColor(255, 255, 255, 110));
        gloss.setColorAt(0.5, QColor(255, 255, 255, 10));
        gloss.setColorAt(1, QColor(0, 0, 0, 40));
        p.setBrush(gloss);
        p.drawRoundedRect(bar.adjusted(2, 2, -2, -2), 5, 5);
    }
    // Segment marks every tenth, like a level meter.
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    for (int i = 1; i < 10; ++i) {
        // Nine marks split the bar into ten segments: i = 5 lands at bar.left() + width / 2.
        const double x = bar.left() + bar.width() * i / 10.0;
        p.drawLine(QPointF(x, bar.top() + 3), QPointF(x, bar.bottom() - 3));
    }
    return image;
}

QImage AppIconImage() {
    QImage image = Canvas(256, 256);
    QPainter p(&image);
    Prepare(p);
    Plate(p, QRectF(8, 8, 240, 240), QColor(0x3A, 0x40, 0x47), QColor(0x14, 0x17, 0x1A), 44);
    // Three fader caps at different heights under an EQ curve.
    for (int i = 0; i < 3; ++i) {
        // The fader slots sit at x 72, 128 and 184.
        const double x = 72 + i * 56;
        Well(p, QRectF(x - 5, 70, 10, 140), 5);
        // The caps sit at y 170, 134 and, for i = 2, 98 + 50 = 148.
        const double y = 170 - i * 36 + (i == 2 ? 50 : 0);
        Plate(p, QRectF(x - 20, y - 12, 40, 24), QColor(0xE4, 0xE7, 0xEA), QColor(0x9A, 0xA2, 0xAB),
              6);
        p.setPen(QPen(palette::kAccent, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x - 13, y), QPointF(x + 13, y));
    }
    // The curve is drawn last, over the caps; NoBrush keeps the path from being filled.
    QPainterPath curve(QPointF(36, 120));
    curve.cubicTo(QPointF(90, 40), QPointF(150, 190), QPointF(220, 90));
    p.setPen(QPen(palette::kFocus, 9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    return image;
}

}  // namespace velto::skin
