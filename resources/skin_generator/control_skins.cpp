#include "resources/skin_generator/control_skins.h"

#include <QFont>
#include <QPainterPath>
#include <algorithm>

#include "controls/skin_atlas.h"
#include "resources/skin_generator/skin_style.h"

namespace velto::skin {
namespace {

constexpr double D = kSkinDensity;

// The band strip's gain scale: a number and a tick every 6 dB beside the track, whose +12 dB
// end is at design row 51 and -24 dB end at row 142.  The numbers have the column between the
// type buttons (up to x 16) and the ticks (from x 39) to themselves.
constexpr int kScaleMarks[] = {12, 6, 0, -6, -12, -18, -24};
constexpr double kScaleFontSize = 10;
const QRectF kScaleColumn(17 * D, 45 * D, 21 * D, 103 * D);
const QColor kScaleText{0xB4, 0xBB, 0xC3};

double ScaleRow(int dB) {
    return (51 + (12.0 - dB) * (142 - 51) / 36.0) * D;
}

QRectF Rect(const AtlasRect& a) {
    return QRectF(a.x, a.y, a.w, a.h);
}

// A metal cap with a centre line; `accent` colours the line and the rim when focused.
void Cap(QPainter& p, const QRectF& r, bool vertical, bool focused) {
    Plate(p, r.adjusted(1, 1, -1, -1), QColor(0x8E, 0x97, 0xA1), QColor(0x3E, 0x45, 0x4D),
          r.width() * 0.18);
    // Grip ridges across the cap.
    QColor ridge(0, 0, 0, 70);
    p.setPen(QPen(ridge, 1));
    for (int i = -2; i <= 2; ++i) {
        if (i == 0) continue;
        if (vertical) {
            const double y = r.center().y() + i * r.height() * 0.14;
            p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
        } else {
            const double x = r.center().x() + i * r.width() * 0.16;
            p.drawLine(QPointF(x, r.top() + 3), QPointF(x, r.bottom() - 3));
        }
    }
    const QColor line = focused ? palette::kAccent : QColor(0xF4, 0xF6, 0xF8);
    p.setPen(QPen(line, vertical ? 2.2 : 2.4, Qt::SolidLine, Qt::RoundCap));
    if (vertical) {
        p.drawLine(QPointF(r.left() + 2, r.center().y()), QPointF(r.right() - 2, r.center().y()));
    } else {
        p.drawLine(QPointF(r.center().x(), r.top() + 3), QPointF(r.center().x(), r.bottom() - 3));
    }
    if (focused) Glow(p, r, palette::kFocus, r.width() * 0.2);
}

void Toggle(QPainter& p, const QRectF& r, bool on) {
    Plate(p, r.adjusted(1, 1, -1, -1), QColor(0x3A, 0x40, 0x47), QColor(0x1E, 0x22, 0x27), 5);
    Led(p, r.center(), r.width() * 0.2, palette::kAccent, on);
}

void DrawSliderStrip(QPainter& p, const QRectF& strip) {
    // The track runs from design x 10 to 159 at design row 24 (strip row 10).
    const double y = 10 * D;
    Well(p, QRectF(9 * D, y - 3 * D, 151 * D, 6 * D), 3 * D);
    QColor tick = palette::kTextDim;
    tick.setAlpha(140);
    p.setPen(QPen(tick, 1));
    for (int i = 0; i <= 10; ++i) {
        const double x = (10 + 149.0 * i / 10) * D;
        const double len = (i % 5 == 0) ? 3.5 * D : 2 * D;
        p.drawLine(QPointF(x, strip.bottom() - 1 - len), QPointF(x, strip.bottom() - 1));
    }
}

void DrawFaderTrack(QPainter& p, const QRectF& r, bool enabled) {
    // Slot at design x 32 from y 15 (maximum) to y 190 (minimum).
    const double x = r.left() + 32 * D;
    Well(p, QRectF(x - 3 * D, r.top() + 11 * D, 6 * D, 183 * D), 3 * D);
    if (!enabled) {
        // The disabled slot is veiled so the fader reads as out of use.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 64, 70, 150));
        p.drawRoundedRect(QRectF(x - 3 * D, r.top() + 11 * D, 6 * D, 183 * D), 3 * D, 3 * D);
    }
    // Ticks right of the slot, ending inside the part's 41 units (flat ends: a square cap
    // would reach past them).
    QColor tick = enabled ? palette::kTextDim : palette::kTextDim.darker(200);
    for (int i = 0; i <= 10; ++i) {
        const double y = r.top() + (190 - 175.0 * i / 10) * D;
        const double len = (i % 5 == 0) ? 4 * D : 2.5 * D;
        p.setPen(QPen(tick, i % 5 == 0 ? 1.6 : 1, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(x + 4.5 * D, y), QPointF(x + 4.5 * D + len, y));
    }
}

void Marker(QPainter& p, const QRectF& r, const QColor& colour) {
    // A pointer aimed at the track on its right.
    QPainterPath arrow;
    arrow.moveTo(r.left() + 2, r.top() + 3);
    arrow.lineTo(r.right() - r.height() * 0.45, r.top() + 3);
    arrow.lineTo(r.right() - 1, r.center().y());
    arrow.lineTo(r.right() - r.height() * 0.45, r.bottom() - 3);
    arrow.lineTo(r.left() + 2, r.bottom() - 3);
    arrow.closeSubpath();
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, colour.lighter(130));
    fill.setColorAt(1, colour.darker(140));
    p.setPen(QPen(palette::kEdgeDark, 1));
    p.setBrush(fill);
    p.drawPath(arrow);
}

void TypeColumn(QPainter& p, const QRectF& column, int lit) {
    // Buttons at column rows 0-17 (P), 42-59 (H) and 84-101 (L).
    static const char* const kLetters[3] = {"P", "H", "L"};
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(static_cast<int>(10 * D));
    p.setFont(font);
    for (int i = 0; i < 3; ++i) {
        const QRectF key(column.left() + 1, column.top() + 42 * i * D + 1, 16 * D - 2, 17 * D - 2);
        if (i == lit) {
            Plate(p, key, palette::kAccent.lighter(120), palette::kAccent.darker(120), 4);
        } else {
            Plate(p, key, QColor(0x3A, 0x40, 0x47), QColor(0x22, 0x26, 0x2B), 4);
        }
        p.setPen(i == lit ? QColor(0x14, 0x14, 0x14) : palette::kTextDim);
        p.drawText(key, Qt::AlignCenter, QString::fromLatin1(kLetters[i]));
    }
}

void BandStrip(QPainter& p, const QRectF& r) {
    auto box = [&](double l, double t, double rr, double b) {
        const QRectF frame(l * D, t * D, (rr - l) * D, (b - t) * D);
        p.setPen(QPen(palette::kEdgeDark, 1.5));
        p.setBrush(palette::kSlate);
        p.drawRoundedRect(frame.adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
    };
    // A faint plate behind the whole strip ties the band together.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 10));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
    box(4, 4, 46, 17);
    box(4, 160, 46, 174);
    box(4, 190, 46, 204);
    // Gain track at x 45: +12 dB at y 51, -24 dB at y 142, with a tick at every label.
    const double x = 45 * D;
    Well(p, QRectF(x - 2 * D, 49 * D, 4 * D, 95 * D), 2 * D);
    for (int dB : kScaleMarks) {
        p.setPen(QPen(dB == 0 ? palette::kText : palette::kTextDim, 1));
        p.drawLine(QPointF(x - 6 * D, ScaleRow(dB)), QPointF(x - 3 * D, ScaleRow(dB)));
    }
}

// The scale's numbers, right-aligned in the column between the type buttons and the ticks.
void ScaleLabels(QPainter& p) {
    const QRectF column = kScaleColumn;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(kScaleFontSize * D));
    p.setFont(font);
    for (int dB : kScaleMarks) {
        const double y = ScaleRow(dB);
        const QRectF cell(column.left(), y - kScaleFontSize / 2 * D - 1, column.width(),
                          kScaleFontSize * D + 2);
        p.setPen(dB == 0 ? palette::kText : kScaleText);
        p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, QString::number(dB < 0 ? -dB : dB));
    }
}

void ListFace(QPainter& p, const QRectF& r, const QRectF& button, bool focused) {
    // A backlit display face: the list text is dark grey.
    Plate(p, r.adjusted(1, 1, -1, -1), QColor(0xDD, 0xE1, 0xE5), QColor(0xB4, 0xBB, 0xC2), 5);
    Plate(p, button, QColor(0x4A, 0x51, 0x59), QColor(0x2A, 0x2F, 0x35), 4);
    if (focused) Glow(p, r.adjusted(1, 1, -1, -1), palette::kFocus, 5);
}

// A downward arrow sized to fit the plate both ways: the main window's list has a narrow one.
void ListArrow(QPainter& p, const QRectF& plate, const QColor& colour) {
    const double a = std::min(plate.height() * 0.2, plate.width() * 0.6 / 2.6);
    const QPointF c = plate.center();
    QPainterPath arrow;
    arrow.moveTo(c.x() - a * 1.3, c.y() - a * 0.6);
    arrow.lineTo(c.x() + a * 1.3, c.y() - a * 0.6);
    arrow.lineTo(c.x(), c.y() + a * 0.9);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(arrow);
}

}  // namespace

SkinDrawing SliderDrawing() {
    return {
        QSize(slider::kWidth, slider::kHeight),
        {
            {Rect(slider::kStrip), [](QPainter& p) { DrawSliderStrip(p, Rect(slider::kStrip)); }},
            {Rect(slider::kThumb), [](QPainter& p) { Cap(p, Rect(slider::kThumb), false, false); }},
            {Rect(slider::kThumbFocused),
             [](QPainter& p) { Cap(p, Rect(slider::kThumbFocused), false, true); }},
            {Rect(slider::kToggleOff),
             [](QPainter& p) { Toggle(p, Rect(slider::kToggleOff), false); }},
            {Rect(slider::kToggleOn),
             [](QPainter& p) { Toggle(p, Rect(slider::kToggleOn), true); }},
        }};
}

SkinDrawing FaderDrawing() {
    return {
        QSize(fader::kWidth, fader::kHeight),
        {
            {Rect(fader::kTrack),
             [](QPainter& p) { DrawFaderTrack(p, Rect(fader::kTrack), true); }},
            {Rect(fader::kTrackDisabled),
             [](QPainter& p) { DrawFaderTrack(p, Rect(fader::kTrackDisabled), false); }},
            {Rect(fader::kThumb), [](QPainter& p) { Cap(p, Rect(fader::kThumb), true, false); }},
            {Rect(fader::kThumbFocused),
             [](QPainter& p) { Cap(p, Rect(fader::kThumbFocused), true, true); }},
            {Rect(fader::kLowMarker),
             [](QPainter& p) { Marker(p, Rect(fader::kLowMarker), palette::kFocus); }},
            {Rect(fader::kHighMarker),
             [](QPainter& p) { Marker(p, Rect(fader::kHighMarker), QColor(0xEF, 0x53, 0x50)); }},
        }};
}

SkinDrawing BandStripDrawing() {
    using namespace band_strip;
    return {
        QSize(kWidth, kHeight),
        {
            {Rect(kStrip), [](QPainter& p) { BandStrip(p, Rect(kStrip)); }},
            {kScaleColumn, [](QPainter& p) { ScaleLabels(p); }},
            {Rect(kTypesPeak), [](QPainter& p) { TypeColumn(p, Rect(kTypesPeak), 0); }},
            {Rect(kTypesHighShelf), [](QPainter& p) { TypeColumn(p, Rect(kTypesHighShelf), 1); }},
            {Rect(kTypesLowShelf), [](QPainter& p) { TypeColumn(p, Rect(kTypesLowShelf), 2); }},
            {Rect(kThumb), [](QPainter& p) { Cap(p, Rect(kThumb), true, false); }},
            {Rect(kThumbFocused), [](QPainter& p) { Cap(p, Rect(kThumbFocused), true, true); }},
        }};
}

SkinDrawing ListDrawing(int width, int height, int arrowLeft) {
    const int fw = width * kSkinDensity;
    const int fh = height * kSkinDensity;
    SkinDrawing drawing{QSize(fw * list::kFrames, fh), {}};
    for (int frame = 0; frame < list::kFrames; ++frame) {
        const QRectF r(frame * fw, 0, fw, fh);
        const QRectF button(r.left() + arrowLeft * D + 2, r.top() + 3,
                            r.right() - 3 - (r.left() + arrowLeft * D + 2), fh - 6);
        const bool focused = frame == 1;
        drawing.parts.push_back(
            {r, [r, button, focused](QPainter& p) { ListFace(p, r, button, focused); }});
        drawing.parts.push_back({button, [button, focused](QPainter& p) {
                                     ListArrow(p, button,
                                               focused ? palette::kAccent : palette::kText);
                                 }});
    }
    return drawing;
}

}  // namespace velto::skin
