// The main window's layout rules as arithmetic: the design size, a wide window, the rounding
// of the window buttons' heights and the size below which nothing is laid out.

#include <gtest/gtest.h>

#include "app/core/main_layout.h"

namespace velto {
namespace {

TEST(MainLayoutTest, DesignSizeGivesTheDesignRectangles) {
    const MainLayout k = MainLayout::ForClient(1204, 703);
    EXPECT_EQ(k.WindowButton(0), (PageRect{1116, 6, 1132, 22}));
    EXPECT_EQ(k.WindowButton(8), (PageRect{180, 376, 246, 398}));
    EXPECT_EQ(k.Tab(3), (PageRect{0, 163, 278, 189}));
    EXPECT_EQ(k.Fader(2, true), (PageRect{157, 475, 198, 680}));
    EXPECT_EQ(k.Fader(4, false).left, -1000);
    EXPECT_EQ(k.FaderNameLabel(1, true), (PageRect{87, 425, 128, 445}));
    EXPECT_EQ(k.FaderValueLabel(1, true), (PageRect{87, 455, 128, 475}));
    EXPECT_EQ(k.MusicInputLabel(), (PageRect{28, 346, 112, 366}));
    EXPECT_EQ(k.MusicInputList(), (PageRect{117, 346, 246, 368}));
    EXPECT_EQ(k.StatusLabel(), (PageRect{20, 16, 220, 49}));
    EXPECT_EQ(k.Pages(), (PageRect{282, 27, 1204, 703}));
}

TEST(MainLayoutTest, WideWindowStretchesPositionsButKeepsProportions) {
    const MainLayout k = MainLayout::ForClient(2408, 703);  // sx 2, sy 1, s 1
    EXPECT_DOUBLE_EQ(k.scale.s, 1.0);
    EXPECT_EQ(k.Tab(0), (PageRect{0, 82, 556, 108}));  // tabs double in width
    for (int i = 0; i < 4; ++i) {
        const PageRect fader = k.Fader(i, true);
        EXPECT_EQ(fader.Width(), 41);
        EXPECT_EQ(fader.Height(), 205);
        EXPECT_EQ(fader.left, static_cast<int>(69.5 * 2 * i + 18));
    }
    // The window buttons widen with the window, their heights stay.
    EXPECT_EQ(k.WindowButton(3), (PageRect{22, 60, 192, 77}));
    EXPECT_EQ(k.WindowButton(0).Height(), 16);
}

TEST(MainLayoutTest, WindowButtonHeightsScaleBySAndRound) {
    // 903 wide: s = 0.75; the heights 16 and 17 become 12 and 12.75, rounded to 12 and 13,
    // however tall the window is.
    for (const int height : {528, 703, 1400}) {
        const MainLayout k = MainLayout::ForClient(903, height);
        EXPECT_EQ(k.WindowButton(0).Height(), 12) << height;
        EXPECT_EQ(k.WindowButton(3).Height(), 13) << height;
        EXPECT_EQ(k.WindowButton(3).top, static_cast<int>(60 * k.scale.sy)) << height;
    }
}

TEST(MainLayoutTest, BelowHalfTheDesignSizeNothingIsLaidOut) {
    struct Case {
        int width, height;
        bool lays;
    };
    const Case cases[] = {
        {1204, 703, true},
        {602, 352, true},   // s = 0.5 exactly (602 / 1204; 352 / 703 is just above)
        {602, 351, false},  // 351 / 703 < 0.5
        {601, 703, false},
        {4000, 300, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainLayout::ForClient(c.width, c.height).Lays(), c.lays)
            << c.width << " x " << c.height;
}

}  // namespace
}  // namespace velto
