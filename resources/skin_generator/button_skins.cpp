/*
 * Builds SkinDrawing descriptions for strips of four button frames laid side by side: frame 0 is
 * the face unselected, frame 1 the face selected, frame 2 a light wash with a focus glow, and
 * frame 3 a dark translucent tint. Window buttons, keys and page tabs each supply a face callback
 * that FourFrames calls for the first two frames; keys choose a dark, silver or LED face, and the
 * glyph and tab-icon helpers draw on top of the face. Frame sizes are design sizes multiplied by
 * kSkinDensity.
 */
#include "resources/skin_generator/button_skins.h"

#include <QPainterPath>
#include <functional>

#include "controls/skin_atlas.h"
#include "resources/skin_generator/skin_style.h"

namespace velto::skin {
namespace {

using FaceFn = std::function<void(QPainter&, const QRectF&, bool selected)>;

// Lays out the four frames; the overlays only tint, so the state underneath stays visible.
SkinDrawing FourFrames(int width, int height, double radius, const FaceFn& face) {
    // Frame size in pixels is the design size times kSkinDensity, and frame k starts k frame
    // widths to the right.
    const int fw = width * kSkinDensity;
    const int fh = height * kSkinDensity;
    const QRectF frame(0, 0, fw, fh);
    auto at = [&](int k) { return frame.translated(k * fw, 0); };
    return {QSize(fw * button::kFrames, fh),
            {
                {at(0), [face, r = at(0)](QPainter& p) { face(p, r, false); }},
                {at(1), [face, r = at(1)](QPainter& p) { face(p, r, true); }},
                {at(2),
                 [radius, r = at(2).adjusted(1, 1, -1, -1)](QPainter& p) {
                     p.setPen(Qt::NoPen);
                     p.setBrush(QColor(255, 255, 255, 34));
                     p.drawRoundedRect(r, radius, radius);
                     Glow(p, r, palette::kFocus, radius);
                 }},
                {at(3),
                 [radius, r = at(3).adjusted(0.5, 0.5, -0.5, -0.5)](QPainter& p) {
                     p.setPen(Qt::NoPen);
                     p.setBrush(QColor(14, 16, 19, 160));
                     p.drawRoundedRect(r, radius, radius);
                 }},
            }};
}

void DarkFace(QPainter& painter, const QRectF& r, bool selected, double radius) {
    if (selected) {
        Plate(painter, r, QColor(0x4A, 0x51, 0x59), QColor(0x2C, 0x31, 0x37), radius);
        // An amber strip along the bottom edge marks the engaged key.
        QRectF strip(r.left() + radius, r.bottom() - r.height() * 0.16 - 1, r.width() - 2 * radius,
                     r.height() * 0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::kAccent);
        // A corner radius of half the height makes the strip a pill.
        painter.drawRoundedRect(strip, strip.height() / 2, strip.height() / 2);
        Glow(painter, r.adjusted(1, 1, -1, -1), palette::kAccent, radius);
    } else {
        Plate(painter, r, QColor(0x3A, 0x40, 0x47), QColor(0x22, 0x26, 0x2B), radius);
    }
}

void SilverFace(QPainter& painter, const QRectF& r, bool selected, double radius) {
    if (selected) {
        // A selected silver key takes the accent colour, lightened at the top and darkened at the
        // bottom.
        Plate(painter, r, palette::kAccent.lighter(125), palette::kAccent.darker(115), radius);
    } else {
        Plate(painter, r, QColor(0xE4, 0xE7, 0xEA), QColor(0xA9, 0xB0, 0xB7), radius);
    }
}

void LedFace(QPainter& painter, const QRectF& r, bool selected, double radius) {
    Plate(painter, r, QColor(0x33, 0x39, 0x40), QColor(0x1E, 0x22, 0x27), radius);
    // The LED radius is 17% of the height and its centre is 45% of the height in from the left
    // edge, so it keeps to the left whatever the key's width.
    const double led = r.height() * 0.17;
    Led(painter, QPointF(r.left() + r.height() * 0.45, r.center().y()), led, palette::kLedGreen,
        selected);
}

void DrawGlyph(QPainter& painter, const QRectF& r, WindowGlyph glyph, const QColor& colour) {
    // Both the glyph half-size d and the pen width scale with the button: a 32-wide rectangle
    // gives d = 7.04 and a 2.88 pen.
    const double d = r.width() * 0.22;
    const QPointF c = r.center();
    painter.setPen(QPen(colour, r.width() * 0.09, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    switch (glyph) {
        case WindowGlyph::Hide:
            // Hide is a single bar placed 0.6 d below the centre.
            painter.drawLine(QPointF(c.x() - d, c.y() + d * 0.6),
                             QPointF(c.x() + d, c.y() + d * 0.6));
            break;
        case WindowGlyph::Maximise:
            painter.drawRect(QRectF(c.x() - d, c.y() - d, 2 * d, 2 * d));
            break;
        case WindowGlyph::Close:
            // Close draws two diagonals that cross at the centre.
            painter.drawLine(QPointF(c.x() - d, c.y() - d), QPointF(c.x() + d, c.y() + d));
            painter.drawLine(QPointF(c.x() + d, c.y() - d), QPointF(c.x() - d, c.y() + d));
            break;
    }
}

// Small line icons for the page tabs, drawn in a square.
void DrawTabIcon(QPainter& painter, const QRectF& box, TabIcon icon, const QColor& colour) {
    // The icon is drawn on a 12 by 12 grid; P maps grid points into the box, so for a 24-wide box
    // u = 2 and P(6, 6) is its centre.
    const double u = box.width() / 12.0;
    const QPointF o = box.topLeft();
    auto P = [&](double x, double y) { return o + QPointF(x * u, y * u); };
    painter.setPen(QPen(colour, 1.1 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (icon) {
        case TabIcon::Music: {
            painter.drawLine(P(4.5, 9), P(4.5, 2.5));
            painter.drawLine(P(4.5, 2.5), P(10, 1.5));
            painter.drawLine(P(10, 1.5), P(10, 8));
            // The brush is set only after the stems so that only the note heads are filled.
            painter.setBrush(colour);
            painter.drawEllipse(P(3.2, 9.2), 1.4 * u, 1.1 * u);
            painter.drawEllipse(P(8.7, 8.2), 1.4 * u, 1.1 * u);
            break;
        }
        case TabIcon::Mic:
            painter.drawRoundedRect(QRectF(P(4.2, 1), P(7.8, 7.2)), 1.8 * u, 1.8 * u);
            // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock:
            // starting at 180° and sweeping 180° gives the lower half, the cradle under the
            // capsule.
            painter.drawArc(QRectF(P(2.6, 3.5), P(9.4, 9)), 180 * 16, 180 * 16);
            painter.drawLine(P(6, 9), P(6, 11));
            break;
        case TabIcon::Echo:
            // Three arcs, each 2.2 further right, fade through alpha 1, 0.7 and 0.4; the -60° to
            // +60° sweep opens to the right.
            for (int i = 0; i < 3; ++i) {
                QColor c = colour;
                c.setAlphaF(1.0 - i * 0.3);
                painter.setPen(QPen(c, 1.1 * u, Qt::SolidLine, Qt::RoundCap));
                painter.drawArc(QRectF(P(1 + i * 2.2, 3), P(5 + i * 2.2, 9)), -60 * 16, 120 * 16);
            }
            break;
        case TabIcon::Reverb: {
            QPainterPath wave(P(1, 6));
            for (int i = 0; i < 5; ++i) {
                // The amplitude falls 4, 3.25, 2.5, 1.75, 1, so the wave decays; each pass adds
                // one crest and one trough, ending at x = 3.2 + 4 × 2.2 = 12.
                const double amp = 4.0 - i * 0.75;
                wave.quadTo(P(1.5 + i * 2.2, 6 - amp), P(2.1 + i * 2.2, 6));
                wave.quadTo(P(2.6 + i * 2.2, 6 + amp), P(3.2 + i * 2.2, 6));
            }
            painter.drawPath(wave);
            break;
        }
        case TabIcon::Main:
        case TabIcon::Center:
        case TabIcon::Rear: {
            // A speaker cone; the variants add their own mark.
            QPainterPath cone(P(2, 4.5));
            cone.lineTo(P(4.5, 4.5));
            cone.lineTo(P(7.5, 2));
            cone.lineTo(P(7.5, 10));
            cone.lineTo(P(4.5, 7.5));
            cone.lineTo(P(2, 7.5));
            cone.closeSubpath();
            painter.drawPath(cone);
            if (icon == TabIcon::Main) {
                // Main adds two arcs on the right as sound waves; Center adds a dot and Rear a
                // right-pointing chevron.
                painter.drawArc(QRectF(P(6.5, 3.5), P(10, 8.5)), -50 * 16, 100 * 16);
                painter.drawArc(QRectF(P(6.5, 1.8), P(11.8, 10.2)), -50 * 16, 100 * 16);
            } else if (icon == TabIcon::Center) {
                painter.setBrush(colour);
                painter.drawEllipse(P(10, 6), 0.9 * u, 0.9 * u);
            } else {
                painter.drawLine(P(9, 4), P(11, 6));
                painter.drawLine(P(11, 6), P(9, 8));
            }
            break;
        }
        case TabIcon::Sub:
            // The two rings stay outlines because the brush is set only for the centre dot.
            painter.drawEllipse(P(6, 6), 4.6 * u, 4.6 * u);
            painter.drawEllipse(P(6, 6), 2.4 * u, 2.4 * u);
            painter.setBrush(colour);
            painter.drawEllipse(P(6, 6), 0.8 * u, 0.8 * u);
            break;
        case TabIcon::System:
            for (int i = 0; i < 3; ++i) {
                // Slider rows at y 2.5, 6 and 9.5, with knobs at x 8, 3.5 and 5.5; the brush goes
                // back to none after each knob.
                const double y = 2.5 + i * 3.5;
                painter.drawLine(P(1.5, y), P(10.5, y));
                painter.setBrush(colour);
                const double knob = (i == 1) ? 3.5 : (i == 0 ? 8 : 5.5);
                painter.drawEllipse(P(knob, y), 1.2 * u, 1.2 * u);
                painter.setBrush(Qt::NoBrush);
            }
            break;
    }
}

}  // namespace

SkinDrawing WindowButtonDrawing(WindowGlyph glyph) {
    // Only the close button turns red when selected, and its glyph is red-tinted in both states.
    return FourFrames(16, 16, 6, [glyph](QPainter& p, const QRectF& r, bool selected) {
        const bool close = glyph == WindowGlyph::Close;
        Plate(p, r.adjusted(1, 1, -1, -1), QColor(0x3A, 0x40, 0x47),
              close && selected ? QColor(0x8A, 0x22, 0x22) : QColor(0x20, 0x24, 0x29), 6);
        DrawGlyph(p, r, glyph, close ? QColor(0xFF, 0x8A, 0x80) : palette::kText);
    });
}

SkinDrawing KeyDrawing(int width, int height, KeyLook look) {
    // The radius is 22% of the shorter side in pixels: a 40 by 20 key gets 20 × kSkinDensity ×
    // 0.22 = 4.4 × kSkinDensity.
    const double radius = std::min(width, height) * kSkinDensity * 0.22;
    return FourFrames(width, height, radius, [look, radius](QPainter& p, const QRectF& r, bool s) {
        switch (look) {
            case KeyLook::Dark:
                DarkFace(p, r, s, radius);
                break;
            case KeyLook::Silver:
                SilverFace(p, r, s, radius);
                break;
            case KeyLook::Led:
                LedFace(p, r, s, radius);
                break;
        }
    });
}

SkinDrawing TabDrawing(TabIcon icon) {
    return FourFrames(278, 26, 4, [icon](QPainter& p, const QRectF& r, bool selected) {
        // The body is inset 10 on the left, 6 on the right and 3 at top and bottom; the left
        // margin holds the accent bar drawn at r.left() + 2, 6 wide.
        const QRectF body = r.adjusted(10, 3, -6, -3);
        if (selected) {
            Plate(p, body, QColor(0x47, 0x4F, 0x58), QColor(0x30, 0x36, 0x3D), 4);
            p.setPen(Qt::NoPen);
            p.setBrush(palette::kAccent);
            p.drawRoundedRect(QRectF(r.left() + 2, body.top() + 4, 6, body.height() - 8), 3, 3);
        } else {
            Plate(p, body, QColor(0x2C, 0x31, 0x37), QColor(0x1F, 0x23, 0x28), 4);
        }
        // The icon box is a square 62% of the body's height, vertically centred and set in from
        // the body's left edge by 45% of that height.
        const double side = body.height() * 0.62;
        const QRectF box(body.left() + body.height() * 0.45, body.center().y() - side / 2, side,
                         side);
        DrawTabIcon(p, box, icon, selected ? palette::kAccent : palette::kTextDim);
    });
}

}  // namespace velto::skin
