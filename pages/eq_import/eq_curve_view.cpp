/*
 * Draws the import preview chart: a log-frequency grid from the response tables, gain lines every
 * 6 dB, the page curve solid with the file curve dashed over it, and a legend above the plot's
 * right end. SetCurves stores both curves and chooses the gain range. Plot derives the drawing
 * rectangle from the widget's size and fixed margins, and At maps a frequency and gain into it.
 * paintEvent draws everything through At, so any change to the range or the margins moves grid,
 * curves and labels together.
 */
#include "pages/eq_import/eq_curve_view.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "controls/core/response_tables.h"
#include "pages/eq_import/core/eq_curves.h"

namespace velto {
namespace {

// The response display's colours: background, grid, sum curve; the file's curve in a blue that
// stands apart from them.
const QColor kBackground = QColor::fromRgba(0xFFD3D8D5);
const QColor kGrid = QColor::fromRgba(0xFF857577);
const QColor kPageCurve = QColor::fromRgba(0xFAEE9F49);
const QColor kFileCurve = QColor::fromRgba(0xFF1E4FA0);
const QColor kText = QColor::fromRgba(0xFA000000);
// The gain axis moves in kStepDb steps. Its range never narrows below ±kLeastDb and never widens
// past ±kMostDb.
constexpr double kStepDb = 6;
constexpr double kLeastDb = 12;
constexpr double kMostDb = 48;
constexpr int kMarginLeft = 34, kMarginTop = 26, kMarginRight = 22, kMarginBottom = 20;

}  // namespace

EqCurveView::EqCurveView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(480, 200);
}

void EqCurveView::SetCurves(std::vector<double> file, std::vector<double> page,
                            const QString& fileLegend, const QString& pageLegend) {
    file_ = std::move(file);
    page_ = std::move(page);
    fileLegend_ = fileLegend;
    pageLegend_ = pageLegend;
    // Starting at ±12 dB means curves that stay within ±12 dB still get the full minimum axis.
    double low = -kLeastDb, high = kLeastDb;
    for (const std::vector<double>* curve : {&file_, &page_}) {
        for (const double db : *curve) {
            low = std::min(low, db);
            high = std::max(high, db);
        }
    }
    // Each end is rounded outward to a 6 dB step and then capped. A lowest point of -13.2 gives
    // floor(-2.2) × 6 = -18. A highest point of 50 gives ceil(8.33) × 6 = 54, capped to 48. Points
    // beyond the cap are pinned to the edge by At.
    lowDb_ = std::max(-kMostDb, std::floor(low / kStepDb) * kStepDb);
    highDb_ = std::min(kMostDb, std::ceil(high / kStepDb) * kStepDb);
    // Schedules a repaint so paintEvent picks up the new curves and range.
    update();
}

QRectF EqCurveView::Plot() const {
    return QRectF(kMarginLeft, kMarginTop, width() - kMarginLeft - kMarginRight,
                  height() - kMarginTop - kMarginBottom);
}

QPointF EqCurveView::At(double freq, double db) const {
    const QRectF plot = Plot();
    // x runs from 0 at kEqGridLowHz to 1 at kEqGridHighHz on a log scale, so the geometric middle
    // of the two lands halfway across. Frequencies outside that span fall outside 0 … 1.
    const double x = std::log(freq / kEqGridLowHz) / std::log(kEqGridHighHz / kEqGridLowHz);
    // The clamp pins gains beyond the axis to the top or bottom edge. y is 0 at highDb_ because
    // screen y grows downward. The range is at least 24 dB, so the division never sees zero.
    const double y = (highDb_ - std::clamp(db, lowDb_, highDb_)) / (highDb_ - lowDb_);
    return {plot.left() + x * plot.width(), plot.top() + y * plot.height()};
}

void EqCurveView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), kBackground);
    const QRectF plot = Plot();
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);

    painter.setPen(QPen(kGrid, 1));
    // The grid table ends at the entry whose frequency is 0. Lines start at kFirstGridLine.
    for (int i = kFirstGridLine; kGridTable[i].freq != 0; ++i) {
        // Grid frequencies outside the chart's span are drawn on its left or right edge.
        const double f = std::clamp(kGridTable[i].freq, kEqGridLowHz, kEqGridHighHz);
        const double x = At(f, 0).x();
        // The pen is set again on every pass because drawing a label switched it to the text
        // colour.
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        // An entry with an empty label draws its line only.
        if (*kGridTable[i].label != '\0') {
            painter.setPen(kText);
            painter.drawText(QRectF(x - 30, plot.bottom() + 2, 60, kMarginBottom - 2),
                             Qt::AlignHCenter | Qt::AlignTop,
                             QString::fromLatin1(kGridTable[i].label).trimmed());
        }
    }
    // The 1e-9 slack keeps the top line (highDb_) in the loop despite rounding in the sum. The 0
    // dB line is drawn 2 px wide.
    for (double db = lowDb_; db <= highDb_ + 1e-9; db += kStepDb) {
        const double y = At(kEqGridLowHz, db).y();
        painter.setPen(QPen(kGrid, db == 0 ? 2 : 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(kText);
        // The lowest label sits above its line, clear of the frequencies under the plot.
        const bool lowest = db < lowDb_ + 1e-9;
        painter.drawText(QRectF(0, lowest ? y - 16 : y - 8, kMarginLeft - 4, 16),
                         Qt::AlignRight | (lowest ? Qt::AlignBottom : Qt::AlignVCenter),
                         db > 0 ? QStringLiteral("+%1").arg(db) : QString::number(db));
    }

    const std::span<const double> freqs = EqGridFrequencies();
    auto path = [&](const std::vector<double>& curve) {
        QPainterPath p;
        // Stops at the shorter of the curve and the grid, so extra points on either side are not
        // drawn.
        for (std::size_t i = 0; i < curve.size() && i < freqs.size(); ++i) {
            const QPointF point = At(freqs[i], curve[i]);
            if (i == 0)
                p.moveTo(point);
            else
                p.lineTo(point);
        }
        return p;
    };
    // Clipping keeps curve segments that reach past the plot, such as points outside the frequency
    // span, out of the margins and labels.
    painter.setClipRect(plot);
    // The page curve is drawn first so that the dashed file curve lies on top of it.
    painter.setPen(QPen(kPageCurve, 3));
    painter.drawPath(path(page_));
    QPen dashed(kFileCurve, 2);
    dashed.setStyle(Qt::DashLine);
    painter.setPen(dashed);
    painter.drawPath(path(file_));

    // The legend above the plot, at its right end.
    painter.setClipping(false);
    const QFontMetricsF metrics(font);
    constexpr double kLine = 24, kGap = 6, kSpace = 18;
    const double fileWidth = kLine + kGap + metrics.horizontalAdvance(fileLegend_);
    const double pageWidth = kLine + kGap + metrics.horizontalAdvance(pageLegend_);
    // The legend sits halfway down the top margin.
    const double y = kMarginTop / 2.0;
    auto legend = [&](double x, const QPen& pen, const QString& text) {
        painter.setPen(pen);
        painter.drawLine(QPointF(x, y), QPointF(x + kLine, y));
        painter.setPen(kText);
        painter.drawText(QRectF(x + kLine + kGap, y - 8, metrics.horizontalAdvance(text) + 2, 16),
                         Qt::AlignVCenter, text);
    };
    // The page entry ends at the plot's right edge, and the file entry sits kSpace to its left.
    const double pageX = plot.right() - pageWidth;
    legend(pageX - kSpace - fileWidth, dashed, fileLegend_);
    legend(pageX, QPen(kPageCurve, 3), pageLegend_);
}

}  // namespace velto
