// The response display strokes and fills its curves with what can reach the plot's rows only.
// Every pixel must come out exactly as with the whole curve: steep filters throw their curves
// thousands of pixels beyond the plot, and the cut-off parts must leave no trace.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <random>

#include "controls/curve_paths.h"
#include "tests/ui/ui_test_support.h"

namespace velto {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 300;
const QRect kPlot(30, 10, kWidth - 48, kHeight - 28);  // rows 10 … 281
const RowBand kRows{10, 282};

// One point per column where the row changes, as the display merges them.  Kind 0 stays inside
// the plot, kind 1 dives and climbs far beyond it as steep crossovers do, kinds 2 and 3 wander
// across its last and its first row.
QVector<QPointF> RandomCurve(std::mt19937& random, int kind) {
    std::uniform_int_distribution<int> step(-3, 3);
    std::uniform_int_distribution<int> jump(-900, 900);
    std::uniform_int_distribution<int> percent(0, 99);
    QVector<QPointF> points;
    const int start[] = {100, 100, kPlot.bottom(), kPlot.top()};
    int y = start[kind % 4];
    for (int x = kPlot.left(); x < kPlot.right(); ++x) {
        y += kind % 4 == 1 && percent(random) < 4 ? jump(random) : step(random);
        if (kind % 4 >= 2) y = std::clamp(y, start[kind % 4] - 8, start[kind % 4] + 8);
        if (points.isEmpty() || points.back().y() != y || x == kPlot.right() - 1)
            points.append(QPointF(x, y));
    }
    return points;
}

QImage Blank() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(0xD3, 0xD8, 0xD5));
    return image;
}

QImage Stroked(const QVector<QPointF>& points) {
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(kPlot);
    painter.setPen(QPen(QColor::fromRgba(0xC8404850), 2));
    painter.drawPolyline(points);
    return image;
}

QImage StrokedInSlices(const QVector<QPointF>& points) {
    QImage image = Blank();
    StrokePolyline(image, kPlot, QPen(QColor::fromRgba(0xC8404850), 2), points);
    return image;
}

QImage Filled(const QPainterPath& path) {
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(kPlot);
    painter.fillPath(path, QColor::fromRgba(0x32FFFFFF));
    return image;
}

// The highlight's shapes: a PEQ band's area down to the zero line, a crossover's to far below.
QVector<QPointF> Area(QVector<QPointF> curve, bool crossover) {
    const double zero = 100;
    if (crossover) {
        curve.prepend(QPointF(kPlot.left(), 2.0 * kPlot.bottom()));
        curve.append(QPointF(kPlot.right(), zero));
        curve.append(QPointF(kPlot.right(), 2.0 * kPlot.bottom()));
    } else {
        curve.prepend(QPointF(kPlot.left(), zero));
        curve.append(QPointF(kPlot.right(), zero));
    }
    curve.append(curve.front());
    return curve;
}

// The number of pixels that differ.
int Differences(const QImage& a, const QImage& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            different += a.pixel(x, y) != b.pixel(x, y);
    }
    return different;
}

class CurvePathsTest : public testing::Test {
  protected:
    QApplication& app = test::App();
    std::mt19937 random{20240611};
};

TEST_F(CurvePathsTest, StrokesAreExactlyThoseOfTheWholeCurve) {
    int shortened = 0;
    for (int n = 0; n < 120; ++n) {
        SCOPED_TRACE(n);
        const QVector<QPointF> curve = RandomCurve(random, n);
        const QVector<QPointF> within = PolylineWithin(curve, kRows, 2);
        shortened += within.size() < curve.size();
        const QImage whole = Stroked(curve);
        ASSERT_EQ(Differences(Stroked(within), whole), 0);
        ASSERT_EQ(Differences(StrokedInSlices(curve), whole), 0);
        const QVector<QPointF> area = Area(curve, n % 3 == 1);
        ASSERT_EQ(Differences(Stroked(PolylineWithin(area, kRows, 2)), Stroked(area)), 0);
        ASSERT_EQ(Differences(StrokedInSlices(area), Stroked(area)), 0);
    }
    EXPECT_GT(shortened, 60);  // most curves did reach beyond the plot
}

TEST_F(CurvePathsTest, FillsAreExactlyThoseOfTheWholeSpline) {
    int shortened = 0;
    for (int n = 0; n < 120; ++n) {
        SCOPED_TRACE(n);
        const QVector<QPointF> area = Area(RandomCurve(random, n), n % 3 == 1);
        const QPainterPath whole = ClosedCardinalSpline(area, 0.5);
        const QPainterPath within = ClosedCardinalSpline(area, 0.5, kRows);
        shortened += within.elementCount() < whole.elementCount();
        ASSERT_EQ(Differences(Filled(within), Filled(whole)), 0);
    }
    EXPECT_GT(shortened, 60);
}

}  // namespace
}  // namespace velto
