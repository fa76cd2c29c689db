#include "controls/curve_paths.h"

#include <QPainter>
#include <algorithm>
#include <array>

namespace velto {

namespace {

enum class Side { Within, Above, Below };

// Where a point lies with respect to the band widened by `margin` on both sides.
Side SideOf(const QPointF& p, const RowBand& band, double margin) {
    if (p.y() < band.top - margin) return Side::Above;
    if (p.y() >= band.bottom + margin) return Side::Below;
    return Side::Within;
}

// What lies within a pixel of the band may still touch its first or last row.
constexpr double kFillMargin = 1;
// Columns per slice of a stroke: few enough crossings per row for Qt's first store of cells.
constexpr int kSliceColumns = 128;

// Whether the stroke of segment a-b can reach the window, widened by `margin`.
bool Reaches(const QPointF& a, const QPointF& b, const QRectF& window, double margin) {
    return std::max(a.x(), b.x()) + margin >= window.left() &&
           std::min(a.x(), b.x()) - margin < window.right() &&
           std::max(a.y(), b.y()) + margin >= window.top() &&
           std::min(a.y(), b.y()) - margin < window.bottom();
}

}  // namespace

QVector<QPointF> PolylineWithin(const QVector<QPointF>& points, const RowBand& band,
                                double penWidth) {
    // Caps and joins reach at most half the pen width times the square root of two from their
    // point, the stroke of a segment half the width from it.
    const double margin = penWidth + kFillMargin;
    QVector<QPointF> kept;
    kept.reserve(points.size());
    const qsizetype n = points.size();
    for (qsizetype i = 0; i < n; ++i) {
        const Side side = SideOf(points[i], band, margin);
        // An inner point of a run beyond the band: its neighbours lie beyond on the same side.
        const bool inner = side != Side::Within && i > 0 && i + 1 < n &&
                           SideOf(points[i - 1], band, margin) == side &&
                           SideOf(points[i + 1], band, margin) == side;
        if (!inner) kept.append(points[i]);
    }
    return kept;
}

void StrokePolyline(QImage& image, const QRect& clip, const QPen& pen,
                    const QVector<QPointF>& points) {
    const QRect area = clip.intersected(image.rect());
    if (area.isEmpty() || points.size() < 2) return;
    const RowBand rows{static_cast<double>(area.top()), static_cast<double>(area.bottom() + 1)};
    const QVector<QPointF> kept = PolylineWithin(points, rows, pen.widthF());
    const double margin = pen.widthF() + kFillMargin;
    const qsizetype n = kept.size();
    for (int x0 = area.left(); x0 <= area.right(); x0 += kSliceColumns) {
        const int x1 = std::min(x0 + kSliceColumns, area.right() + 1);
        const QRectF window(x0, area.top(), x1 - x0, area.height());
        // The first and the last segment that can reach the slice, and all between them.
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i + 1 < n; ++i) {
            if (!Reaches(kept[i], kept[i + 1], window, margin)) continue;
            if (first < 0) first = i;
            last = i;
        }
        if (first < 0) continue;
        // A view of the slice's columns: the rasteriser keeps no cells beyond them.
        QImage view(image.bits() + x0 * (image.depth() / 8), x1 - x0, image.height(),
                    image.bytesPerLine(), image.format());
        QPainter painter(&view);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-x0, 0);
        painter.setClipRect(QRect(x0, area.top(), x1 - x0, area.height()));
        painter.setPen(pen);
        painter.drawPolyline(kept.constData() + first, static_cast<int>(last - first + 2));
    }
}

QPainterPath ClosedCardinalSpline(const QVector<QPointF>& points, double tension,
                                  const RowBand& band) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const qsizetype n = points.size();
    if (n == 0) return path;
    path.moveTo(points.front());
    const double k = tension / 3;
    // Segment i runs from point i to point i + 1 (the last one back to the first).
    bool skipping = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF& p0 = points[(i + n - 1) % n];
        const QPointF& p1 = points[i];
        const QPointF& p2 = points[(i + 1) % n];
        const QPointF& p3 = points[(i + 2) % n];
        const std::array<QPointF, 4> bezier{p1, p1 + (p2 - p0) * k, p2 - (p3 - p1) * k, p2};
        // A Bezier segment lies within the hull of its four points.
        const Side side = SideOf(bezier[0], band, kFillMargin);
        bool beyond = side != Side::Within;
        for (const QPointF& p : bezier)
            beyond = beyond && SideOf(p, band, kFillMargin) == side;
        if (beyond) {
            skipping = true;
        } else {
            if (skipping) path.lineTo(p1);
            skipping = false;
            path.cubicTo(bezier[1], bezier[2], bezier[3]);
        }
    }
    if (skipping) path.lineTo(points.front());
    path.closeSubpath();
    return path;
}

}  // namespace velto
