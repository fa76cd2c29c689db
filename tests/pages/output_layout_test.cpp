// Where every control of the Output page sits at 1204 x 703 (the base canvas) and at
// 2408 x 703 (positions double horizontally, sizes stay, the display stretches), on all four
// instances.  Absent knobs keep their size and are lifted to the top -1000; absent labels and
// buttons are parked at (-1000, -1000, -900, -900).

#include <functional>

#include "hosted_page_fixture.h"
#include "pages/cwin_out.h"

namespace velto::test {
namespace {

struct Edges {
    int l, t, r, b;
    QRect Rect() const { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }
    Edges Lifted() const { return {l, -1000, r, -1000 + (b - t)}; }
};
constexpr Edges kParked{-1000, -1000, -900, -900};

struct Place {
    std::string name;
    std::function<QWidget*(CWinOut&)> control;
    int where;  // the instances that have it
    Edges base, wide;
    bool lifted = false;  // absent: lifted (knobs) rather than parked
};

// A knob's rectangles from its top-left corner.
Place KnobAt(int i, int where, int l, int t) {
    return {"knob " + std::to_string(i), [i](CWinOut& p) { return p.Knob(i); }, where,
            {l, t, l + 170, t + 33},     {2 * l, t, 2 * l + 170, t + 33},       true};
}

std::vector<Place> Places() {
    std::vector<Place> places = {
        {"display",
         [](CWinOut& p) { return p.Display(); },
         kOutputs,
         {19, 1, 895, 299},
         {38, 1, 1790, 299}},
        {"row label 0",
         [](CWinOut& p) { return p.RowLabel(0); },
         kOutputs,
         {27, 463, 67, 495},
         {54, 463, 94, 495}},
        {"row label 1",
         [](CWinOut& p) { return p.RowLabel(1); },
         kOutputs,
         {27, 552, 67, 568},
         {54, 552, 94, 568}},
        {"row label 2",
         [](CWinOut& p) { return p.RowLabel(2); },
         kOutputs,
         {27, 605, 67, 637},
         {54, 605, 94, 637}},
        {"row label 3",
         [](CWinOut& p) { return p.RowLabel(3); },
         kOutputs,
         {27, 644, 67, 660},
         {54, 644, 94, 660}},
        KnobAt(0, kOutputs, 373, 325),            // music level
        KnobAt(1, kSub, 2353, 359),               // HPF user Q, outside the canvas
        KnobAt(2, kSub, 2353, 393),               // LPF user Q
        KnobAt(4, kStereo, 553, 393),             // left delay
        KnobAt(5, kMono, 553, 393),               // delay
        KnobAt(6, kOutputs, 373, 359),            // threshold
        KnobAt(7, kOutputs, 373, 393),            // attack
        KnobAt(8, kOutputs, 553, 325),            // release
        KnobAt(9, kOutputs, 553, 359),            // ratio
        KnobAt(10, kStereo, 733, 393),            // right delay
        KnobAt(11, kOutputs, 733, 325),           // HPF frequency
        KnobAt(12, kOutputs, 733, 359),           // LPF frequency
        KnobAt(16, kOutputs, 193, 325),           // microphone direct
        KnobAt(17, kWithEffectLevels, 193, 359),  // echo
        KnobAt(18, kWithEffectLevels, 193, 393),  // reverb
        {"HPF Slope:",
         [](CWinOut& p) { return p.Label(3); },
         kOutputs,
         {748, 457, 884, 473},
         {1496, 457, 1632, 473}},
        {"LPF Slope:",
         [](CWinOut& p) { return p.Label(4); },
         kOutputs,
         {748, 500, 884, 516},
         {1496, 500, 1632, 516}},
        // Lists: the field, 19 design units high (the drop-down sizes itself).
        {"HPF type",
         [](CWinOut& p) { return p.List(0); },
         kOutputs,
         {748, 474, 884, 493},
         {1496, 474, 1632, 493}},
        {"LPF type",
         [](CWinOut& p) { return p.List(1); },
         kOutputs,
         {748, 517, 884, 536},
         {1496, 517, 1632, 536}},
        {"Left Mute",
         [](CWinOut& p) { return p.Button(0); },
         kStereo,
         {748, 548, 823, 570},
         {1496, 548, 1571, 570}},
        {"Mute",
         [](CWinOut& p) { return p.Button(1); },
         kMono,
         {748, 548, 823, 570},
         {1496, 548, 1571, 570}},
        {"Right Mute",
         [](CWinOut& p) { return p.Button(2); },
         kStereo,
         {748, 579, 823, 601},
         {1496, 579, 1571, 601}},
        {"REST",
         [](CWinOut& p) { return p.Button(3); },
         kOutputs,
         {748, 609, 823, 631},
         {1496, 609, 1571, 631}},
        {"EQ PASS",
         [](CWinOut& p) { return p.Button(4); },
         kOutputs,
         {748, 642, 823, 664},
         {1496, 642, 1571, 664}},
    };
    for (int k = 0; k < 8; ++k) {
        places.push_back({"band editor " + std::to_string(k),
                          [k](CWinOut& p) { return p.Editor(k); },
                          kOutputs,
                          {93 + 79 * k, 459, 144 + 79 * k, 669},
                          {186 + 158 * k, 459, 237 + 158 * k, 669}});
    }
    // Knobs that no instance has: the knob's size at the left edge, lifted.
    for (int i : {3, 13, 14, 15})
        places.push_back(KnobAt(i, 0, 0, 0));
    for (int i : {0, 1, 2})
        places.push_back({"label " + std::to_string(i), [i](CWinOut& p) { return p.Label(i); }, 0,
                          kParked, kParked});
    return places;
}

using OutputLayoutTest = HostedPageTest<CWinOut>;

TEST_F(OutputLayoutTest, EveryControlAtItsRectangleOnEveryInstanceAtBothSizes) {
    struct Size {
        int width;
        Edges page;
        bool wide;
    };
    const Size sizes[] = {{1204, {282, 27, 1204, 703}, false}, {2408, {564, 27, 2408, 703}, true}};
    for (int pageNumber : {kMainPage, kCenterPage, kSubPage, kRearPage}) {
        const int instance = InstanceOf(pageNumber);
        for (const Size& size : sizes) {
            SCOPED_TRACE(testing::Message() << "page " << pageNumber << " at " << size.width);
            Build(pageNumber, QSize(size.width, 703));
            EXPECT_EQ(page->geometry(), size.page.Rect());
            for (const Place& place : Places()) {
                SCOPED_TRACE(place.name);
                QWidget* control = place.control(*page);
                ASSERT_NE(control, nullptr);
                const bool present = (place.where & instance) != 0;
                const Edges& rect = size.wide ? place.wide : place.base;
                const Edges expected = present ? rect : place.lifted ? rect.Lifted() : kParked;
                EXPECT_EQ(control->geometry(), expected.Rect());
                EXPECT_EQ(control->isHidden(), !present);
            }
        }
    }
}

}  // namespace
}  // namespace velto::test
