#pragma once
// The paths the response display draws its curves with.  The curves of steep filters run far
// above or below the plot; the painter's clip hides that, but stroking and filling it would
// still cost (hundreds of segments rasterised for nothing).  Given the rows the clip lets
// through, these paths leave out what cannot reach them, such that every pixel of those rows
// comes out exactly as it does with the whole curve: a rasteriser builds each row from the
// edges that cross it, and what is left out, or drawn instead, stays wholly above or below.

#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QVector>
#include <limits>

namespace velto {

// Rows top <= y < bottom.
struct RowBand {
    double top = -std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
};

// A polyline to stroke with a pen at most `penWidth` wide (square caps, bevel joins): of each
// run of points that all lie beyond the band on one side, by more than the pen can reach, only
// the first and the last remain.
QVector<QPointF> PolylineWithin(const QVector<QPointF>& points, const RowBand& band,
                                double penWidth);

// Strokes the polyline onto a 32-bit `image` inside `clip` (antialiased, square caps, bevel
// joins), to the pixel as QPainter::drawPolyline does, in slices of columns.  Qt's rasteriser
// starts with a small store of cells and starts over with a larger one whenever a row holds more
// than fit: a curve that runs across the plot near one row, the common case, cost several whole
// passes.  Each slice is painted on a view of its columns and given only the segments that can
// reach them.
void StrokePolyline(QImage& image, const QRect& clip, const QPen& pen,
                    const QVector<QPointF>& points);

// Closed cardinal splines as GDI+ fills them (FillClosedCurve): a Bezier segment between
// neighbouring points whose control points follow the tangent through the points around them.
// A run of segments whose control points all lie beyond the band on one side becomes one
// straight line there.
QPainterPath ClosedCardinalSpline(const QVector<QPointF>& points, double tension,
                                  const RowBand& band = {});

}  // namespace velto
