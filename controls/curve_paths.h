#pragma once
// The paths the response display draws its curves with.  The curves of steep filters run far
// above or below the plot; the painter's clip hides that, but stroking and filling it would
// still cost (hundreds of segments rasterised for nothing).  Given the rows the clip lets
// through, these paths leave out what cannot reach them, such that every pixel of those rows
// comes out exactly as it does with the whole curve: a rasteriser builds each row from the
// edges that cross it, and what is left out, or drawn instead, stays wholly above or below.

#include <QPainterPath>
#include <QPointF>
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

// Closed cardinal splines as GDI+ fills them (FillClosedCurve): a Bezier segment between
// neighbouring points whose control points follow the tangent through the points around them.
// A run of segments whose control points all lie beyond the band on one side becomes one
// straight line there.
QPainterPath ClosedCardinalSpline(const QVector<QPointF>& points, double tension,
                                  const RowBand& band = {});

}  // namespace velto
