// The generated skins: the controls cut multi-part skins apart by the parts' rectangles, so a
// stroke that runs over its part shows up as stray pixels in the neighbouring one.

#include <gtest/gtest.h>

#include <QRect>
#include <sstream>
#include <string>

#include "resources/skin_generator/skin_catalogue.h"
#include "tests/ui/ui_test_support.h"

namespace velto {
namespace {

// Antialiased curves that end on a part's edge leave a trace of coverage beyond it (the arcs'
// curve approximation overshoots by thousandths of a pixel); alpha below this is invisible.
constexpr int kVisibleAlpha = 4;

std::string Describe(const QRect& r) {
    std::ostringstream out;
    out << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
    return out.str();
}

TEST(SkinPartsTest, EveryPartOfEverySkinStaysInsideItsRectangle) {
    test::App();
    const auto files = skin::AllSkins();
    ASSERT_FALSE(files.empty());
    for (const skin::SkinFile& file : files) {
        const skin::SkinDrawing drawing = file.draw();
        const QRect image(QPoint(0, 0), drawing.size);
        for (size_t k = 0; k < drawing.parts.size(); ++k) {
            const skin::SkinPart& part = drawing.parts[k];
            const QRect inside = part.bounds.toAlignedRect();
            const std::string where =
                file.name.toStdString() + " part " + std::to_string(k) + " " + Describe(inside);
            EXPECT_TRUE(image.contains(inside)) << where;
            const QImage alone = skin::RenderPart(drawing, part);
            QRect spill;
            int ink = 0;
            for (int y = 0; y < alone.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(alone.constScanLine(y));
                for (int x = 0; x < alone.width(); ++x) {
                    if (qAlpha(row[x]) < kVisibleAlpha) continue;
                    ++ink;
                    if (!inside.contains(x, y)) spill |= QRect(x, y, 1, 1);
                }
            }
            EXPECT_GT(ink, 0) << where << " draws nothing";
            EXPECT_TRUE(spill.isEmpty()) << where << " draws outside, over " << Describe(spill);
        }
    }
}

}  // namespace
}  // namespace velto
