/*
 * Checks PageScale against the 1204 x 703 base: ForClient gives sx = width / 1204, sy = height /
 * 703 and s as the smaller of the two. Rect and Corner place the top-left corner by sx and sy but
 * scale the size by s, Stretched scales every edge by its own axis, and results truncate.
 */
#include <gtest/gtest.h>

#include "pages/core/page_layout.h"

namespace velto {
namespace {

TEST(PageScaleTest, FactorsFollowEachAxisAndTheSmallerOne) {
    const PageScale base = PageScale::ForClient(1204, 703);
    EXPECT_DOUBLE_EQ(base.sx, 1);
    EXPECT_DOUBLE_EQ(base.sy, 1);
    EXPECT_DOUBLE_EQ(base.s, 1);
    const PageScale wide = PageScale::ForClient(2408, 703);
    EXPECT_DOUBLE_EQ(wide.sx, 2);
    EXPECT_DOUBLE_EQ(wide.s, 1);
    const PageScale tall = PageScale::ForClient(1204, 1406);
    EXPECT_DOUBLE_EQ(tall.sy, 2);
    EXPECT_DOUBLE_EQ(tall.s, 1);
    const PageScale small = PageScale::ForClient(602, 352);
    EXPECT_DOUBLE_EQ(small.s, 0.5);  // by width: 352 / 703 is a little more
}

struct RectCase {
    int width, height;
    PageRect rect, corner, stretched;
};

// Positions follow each axis, sizes keep their proportions by s, edges truncate.
TEST(PageScaleTest, RectanglesAtSeveralSizes) {
    // At 1000 x 600, sx is about 0.831 and sy about 0.853, so s = sx: Rect's left edge 18 × 0.831
    // = 14.95 truncates to 14 and its width 40 × 0.831 = 33.2 truncates to 33, giving a right edge
    // of 47.
    const RectCase cases[] = {
        {1204, 703, {18, 463, 58, 495}, {553, 333, 723, 366}, {19, 1, 895, 299}},
        {2408, 703, {36, 463, 76, 495}, {1106, 333, 1276, 366}, {38, 1, 1790, 299}},
        {2408, 1406, {36, 926, 116, 990}, {1106, 666, 1446, 732}, {38, 2, 1790, 598}},
        {1000, 600, {14, 395, 47, 421}, {459, 284, 600, 311}, {15, 0, 743, 255}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const PageScale scale = PageScale::ForClient(c.width, c.height);
        EXPECT_EQ(scale.Rect(18, 463, 58, 495), c.rect);
        EXPECT_EQ(scale.Corner(553, 333, 170, 33), c.corner);
        EXPECT_EQ(scale.Stretched(19, 1, 895, 299), c.stretched);
    }
}

TEST(PageScaleTest, LiftedKeepsTheSizeAtTopMinusThousand) {
    EXPECT_EQ(Lifted(PageRect{733, 393, 903, 426}), (PageRect{733, -1000, 903, -967}));
    EXPECT_EQ(kParkedRect, (PageRect{-1000, -1000, -900, -900}));
}

}  // namespace
}  // namespace velto
