// Where every control of the Input page sits at 1204 x 703 (the base canvas) and at 2408 x 703
// (positions double horizontally, sizes stay, the display stretches), on both instances.

#include <functional>

#include "input_page_fixture.h"

namespace velto::test {
namespace {

// Bit flags: kBoth is kMusicOnly | kMicOnly, and a place is present on a page when its mask shares
// a bit with that page's flag.
enum Pages { kMusicOnly = 1, kMicOnly = 2, kBoth = 3 };

// Edges are exclusive on the right and bottom. Rect() subtracts one because QRect(QPoint, QPoint)
// includes both corners, so the display's {19, 1, 895, 299} becomes x 19, y 1, 876 wide and 298
// high.
struct Edges {
    int l, t, r, b;
    QRect Rect() const { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }
};
// Absent controls are expected here, as a 100 by 100 square far off the page, and hidden.
constexpr Edges kParked{-1000, -1000, -900, -900};

// control fetches the widget from a built page; pages is 0 for controls that are never present.
struct Place {
    std::string name;
    std::function<QWidget*(CWinIn&)> control;
    int pages;  // where it is present; parked elsewhere
    Edges base, wide;
};

// Release and key shift share one rectangle but belong to different pages, so they never show
// together.
std::vector<Place> Places() {
    // From base to wide, x positions double while widths stay the same: threshold 193..363 becomes
    // 386..556, 170 wide in both. The display's right edge also doubles, 895 to 1790, so the
    // display stretches.
    std::vector<Place> places = {
        {"display",
         [](CWinIn& p) { return p.Display(); },
         kBoth,
         {19, 1, 895, 299},
         {38, 1, 1790, 299}},
        {"row label 0",
         [](CWinIn& p) { return p.RowLabel(0); },
         kBoth,
         {18, 463, 58, 495},
         {36, 463, 76, 495}},
        {"row label 1",
         [](CWinIn& p) { return p.RowLabel(1); },
         kBoth,
         {18, 552, 58, 568},
         {36, 552, 76, 568}},
        {"row label 2",
         [](CWinIn& p) { return p.RowLabel(2); },
         kBoth,
         {18, 605, 58, 637},
         {36, 605, 76, 637}},
        {"row label 3",
         [](CWinIn& p) { return p.RowLabel(3); },
         kBoth,
         {18, 637, 58, 653},
         {36, 637, 76, 653}},
        {"threshold",
         [](CWinIn& p) { return p.Knob(9); },
         kMicOnly,
         {193, 333, 363, 366},
         {386, 333, 556, 366}},
        {"attack",
         [](CWinIn& p) { return p.Knob(10); },
         kMicOnly,
         {193, 376, 363, 409},
         {386, 376, 556, 409}},
        {"release",
         [](CWinIn& p) { return p.Knob(11); },
         kMicOnly,
         {373, 333, 543, 366},
         {746, 333, 916, 366}},
        {"ratio",
         [](CWinIn& p) { return p.Knob(12); },
         kMicOnly,
         {373, 376, 543, 409},
         {746, 376, 916, 409}},
        {"HPF frequency",
         [](CWinIn& p) { return p.Knob(14); },
         kBoth,
         {553, 333, 723, 366},
         {1106, 333, 1276, 366}},
        {"LPF frequency",
         [](CWinIn& p) { return p.Knob(15); },
         kBoth,
         {553, 376, 723, 409},
         {1106, 376, 1276, 409}},
        {"key shift",
         [](CWinIn& p) { return p.Knob(16); },
         kMusicOnly,
         {373, 333, 543, 366},
         {746, 333, 916, 366}},
        {"HPF Slope:",
         [](CWinIn& p) { return p.Label(3); },
         kBoth,
         {733, 325, 903, 341},
         {1466, 325, 1636, 341}},
        {"LPF Slope:",
         [](CWinIn& p) { return p.Label(4); },
         kBoth,
         {733, 367, 903, 383},
         {1466, 367, 1636, 383}},
        {" MIC_FBE:",
         [](CWinIn& p) { return p.Label(5); },
         kMicOnly,
         {13, 325, 183, 341},
         {26, 325, 196, 341}},
        // Lists: the field, 19 design units high (the drop-down sizes itself).
        {"HPF type",
         [](CWinIn& p) { return p.List(0); },
         kBoth,
         {733, 342, 869, 361},
         {1466, 342, 1602, 361}},
        {"LPF type",
         [](CWinIn& p) { return p.List(1); },
         kBoth,
         {733, 384, 869, 403},
         {1466, 384, 1602, 403}},
        {"feedback eliminator",
         [](CWinIn& p) { return p.List(2); },
         kMicOnly,
         {13, 342, 149, 361},
         {26, 342, 162, 361}},
        {"REST",
         [](CWinIn& p) { return p.Button(3); },
         kBoth,
         {733, 413, 808, 435},
         {1466, 413, 1541, 435}},
        {"EQ PASS",
         [](CWinIn& p) { return p.Button(4); },
         kBoth,
         {823, 413, 898, 435},
         {1646, 413, 1721, 435}},
        {"MICA",
         [](CWinIn& p) { return p.Button(5); },
         kMicOnly,
         {13, 376, 88, 398},
         {26, 376, 101, 398}},
        {"MICB",
         [](CWinIn& p) { return p.Button(6); },
         kMicOnly,
         {103, 376, 178, 398},
         {206, 376, 281, 398}},
    };
    // Editor k is 51 wide at 74 + 56k. At the wide size the step doubles to 112 and the start to
    // 148, so editor 14 sits at 1716..1767.
    for (int k = 0; k < 15; ++k) {
        places.push_back({"band editor " + std::to_string(k),
                          [k](CWinIn& p) { return p.Editor(k); },
                          kBoth,
                          {74 + 56 * k, 459, 125 + 56 * k, 669},
                          {148 + 112 * k, 459, 199 + 112 * k, 669}});
    }
    // Knobs, labels and buttons with these indices are parked and hidden on both pages.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 17, 18, 19, 20, 21}) {
        places.push_back({"knob " + std::to_string(i), [i](CWinIn& p) { return p.Knob(i); }, 0,
                          kParked, kParked});
    }
    for (int i : {0, 1, 2})
        places.push_back({"label " + std::to_string(i), [i](CWinIn& p) { return p.Label(i); }, 0,
                          kParked, kParked});
    for (int i : {0, 1, 2, 7, 8, 9})
        places.push_back({"button " + std::to_string(i), [i](CWinIn& p) { return p.Button(i); }, 0,
                          kParked, kParked});
    return places;
}

// One canvas width, the page rectangle expected in that canvas, and whether the wide edges apply.
struct Size {
    int width;
    Edges page;
    bool wide;
};

TEST_F(InputPageTest, EveryControlAtItsRectangleAtBothSizes) {
    // The page starts 282 from the left at the base size and 564 at the wide size, 27 from the
    // top, and fills to the canvas's right and bottom edges.
    const Size sizes[] = {{1204, {282, 27, 1204, 703}, false}, {2408, {564, 27, 2408, 703}, true}};
    for (int pageNumber : {kMusicPage, kMicPage}) {
        const int mask = pageNumber == kMicPage ? kMicOnly : kMusicOnly;
        for (const Size& size : sizes) {
            SCOPED_TRACE(testing::Message() << "page " << pageNumber << " at " << size.width);
            Build(pageNumber, QSize(size.width, 703));
            EXPECT_EQ(page->geometry(), size.page.Rect());
            for (const Place& place : Places()) {
                SCOPED_TRACE(place.name);
                QWidget* control = place.control(*page);
                ASSERT_NE(control, nullptr);
                const bool present = (place.pages & mask) != 0;
                // Present controls must sit at their base or wide rectangle and be shown; absent
                // ones must sit at kParked and be hidden.
                const Edges& expected = !present ? kParked : (size.wide ? place.wide : place.base);
                EXPECT_EQ(control->geometry(), expected.Rect());
                EXPECT_EQ(control->isHidden(), !present);
            }
        }
    }
}

// A page laid out at one size and then moved to the other ends where a page built there does.
TEST_F(InputPageTest, ResizingMovesEveryControlToItsNewRectangle) {
    Build(kMicPage);
    // processEvents runs before the geometry is read, so the page has handled the resize. The
    // expected page is the wide one: 2408 - 564 = 1844 wide and 703 - 27 = 676 high.
    host->resize(2408, 703);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->geometry(), QRect(564, 27, 1844, 676));
    EXPECT_EQ(page->Display()->geometry(), (Edges{38, 1, 1790, 299}.Rect()));
    EXPECT_EQ(page->Editor(14)->geometry(), (Edges{1716, 459, 1767, 669}.Rect()));
    EXPECT_EQ(page->Button(6)->geometry(), (Edges{206, 376, 281, 398}.Rect()));
    EXPECT_EQ(page->Knob(0)->geometry(), kParked.Rect());
}

}  // namespace
}  // namespace velto::test
