// Where every control of the Output and Effect pages sits at 1204 x 703 (the base canvas) and
// at 2408 x 703 (positions double horizontally, sizes stay, the display stretches), on every
// instance: one table per class.  Absent knobs keep their size and are lifted to the top -1000;
// absent labels and buttons are parked at (-1000, -1000, -900, -900).

#include <functional>

#include "hosted_page_fixture.h"
#include "pages/cwin_effect.h"
#include "pages/cwin_out.h"

namespace velto::test {
namespace {

// Edges holds left, top, right and bottom, with right and bottom exclusive, so the width is r - l
// and the height is b - t. The display's {19, 1, 895, 299} is therefore 876 x 298.
struct Edges {
    int l, t, r, b;
    // QRect(QPoint, QPoint) includes its bottom-right corner, so one is taken off each far edge to
    // keep the width at r - l.
    QRect Rect() const { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }
    // Keeps the horizontal edges and the height and moves the top to -1000. A knob at {373, 325,
    // 543, 358} lifts to {373, -1000, 543, -967}.
    Edges Lifted() const { return {l, -1000, r, -1000 + (b - t)}; }
};
// A 100 x 100 rectangle off the canvas, the same at both sizes.
constexpr Edges kParked{-1000, -1000, -900, -900};

// One control's expectation: a trace name, an accessor on the built page, the instance mask, and
// its rectangle at each size. The lifted flag picks how it sits when absent.
struct Place {
    std::string name;
    std::function<QWidget*(EqPage&)> control;
    // This mask is tested with & against InstanceOf(pageNumber), so 0 means absent on every
    // instance.
    int where;  // the instances that have it
    Edges base, wide;
    bool lifted = false;  // absent: lifted (knobs) rather than parked
};

// A knob's rectangles from its top-left corner.
Place KnobAt(int i, int where, int l, int t) {
    // Knobs are 170 x 33. The wide rectangle doubles only the left edge, so 553 gives {1106, t,
    // 1276, t + 33}. Absent knobs are lifted rather than parked.
    return {"knob " + std::to_string(i), [i](EqPage& p) { return p.Knob(i); }, where,
            {l, t, l + 170, t + 33},     {2 * l, t, 2 * l + 170, t + 33},      true};
}

// The mask 0 makes the control absent everywhere, and lifted keeps its default false, so every
// instance expects kParked. The name is the group text followed by the index, as "label 0".
Place Parked(const char* group, int i, std::function<QWidget*(EqPage&)> control) {
    return {group + std::to_string(i), std::move(control), 0, kParked, kParked};
}

// The display, the row labels and the band editors: the same on both classes.
std::vector<Place> SharedPlaces(int where, int bands) {
    // In the wide table the display doubles both horizontal edges (19 to 38, 895 to 1790) and so
    // stretches. Row labels double only the left edge and stay 40 wide.
    std::vector<Place> places = {
        {"display",
         [](EqPage& p) { return p.Display(); },
         where,
         {19, 1, 895, 299},
         {38, 1, 1790, 299}},
        {"row label 0",
         [](EqPage& p) { return p.RowLabel(0); },
         where,
         {27, 463, 67, 495},
         {54, 463, 94, 495}},
        {"row label 1",
         [](EqPage& p) { return p.RowLabel(1); },
         where,
         {27, 552, 67, 568},
         {54, 552, 94, 568}},
        {"row label 2",
         [](EqPage& p) { return p.RowLabel(2); },
         where,
         {27, 605, 67, 637},
         {54, 605, 94, 637}},
        {"row label 3",
         [](EqPage& p) { return p.RowLabel(3); },
         where,
         {27, 644, 67, 660},
         {54, 644, 94, 660}},
    };
    // Editors are 51 wide with a pitch of 79. Wide, the left edge doubles: k = 2 gives {251, 459,
    // 302, 669} at the base size and {502, 459, 553, 669} wide.
    for (int k = 0; k < bands; ++k) {
        places.push_back({"band editor " + std::to_string(k),
                          [k](EqPage& p) { return p.Editor(k); },
                          where,
                          {93 + 79 * k, 459, 144 + 79 * k, 669},
                          {186 + 158 * k, 459, 237 + 158 * k, 669}});
    }
    return places;
}

std::vector<Place> OutputPlaces() {
    // The shared controls are present on every Output instance, with eight band editors.
    std::vector<Place> places = SharedPlaces(kOutputs, 8);
    // Each knob's mask names the instances that have it, such as kSub, kStereo or kMono. Knobs 1
    // and 2 start at x 2353, and KnobAt doubles that to 4706 in the wide table.
    const std::vector<Place> own = {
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
        // Knobs that no instance has: the knob's size at the left edge, lifted.
        KnobAt(3, 0, 0, 0),
        KnobAt(13, 0, 0, 0),
        KnobAt(14, 0, 0, 0),
        KnobAt(15, 0, 0, 0),
        {"HPF Slope:",
         [](EqPage& p) { return p.Label(3); },
         kOutputs,
         {748, 457, 884, 473},
         {1496, 457, 1632, 473}},
        {"LPF Slope:",
         [](EqPage& p) { return p.Label(4); },
         kOutputs,
         {748, 500, 884, 516},
         {1496, 500, 1632, 516}},
        Parked("label ", 0, [](EqPage& p) { return p.Label(0); }),
        Parked("label ", 1, [](EqPage& p) { return p.Label(1); }),
        Parked("label ", 2, [](EqPage& p) { return p.Label(2); }),
        // Lists: the field, 19 design units high (the drop-down sizes itself).
        {"HPF type",
         [](EqPage& p) { return p.List(0); },
         kOutputs,
         {748, 474, 884, 493},
         {1496, 474, 1632, 493}},
        {"LPF type",
         [](EqPage& p) { return p.List(1); },
         kOutputs,
         {748, 517, 884, 536},
         {1496, 517, 1632, 536}},
        {"Left Mute",
         [](EqPage& p) { return p.Button(0); },
         kStereo,
         {748, 548, 823, 570},
         {1496, 548, 1571, 570}},
        {"Mute",
         [](EqPage& p) { return p.Button(1); },
         kMono,
         {748, 548, 823, 570},
         {1496, 548, 1571, 570}},
        {"Right Mute",
         [](EqPage& p) { return p.Button(2); },
         kStereo,
         {748, 579, 823, 601},
         {1496, 579, 1571, 601}},
        {"REST",
         [](EqPage& p) { return p.Button(3); },
         kOutputs,
         {748, 609, 823, 631},
         {1496, 609, 1571, 631}},
        {"EQ PASS",
         [](EqPage& p) { return p.Button(4); },
         kOutputs,
         {748, 642, 823, 664},
         {1496, 642, 1571, 664}},
    };
    // The page's own controls follow the shared ones. An ASSERT_NE on a null control ends the
    // check, so later entries go unchecked.
    places.insert(places.end(), own.begin(), own.end());
    return places;
}

std::vector<Place> EffectPlaces() {
    // The Effect page shares the same layout with five band editors.
    std::vector<Place> places = SharedPlaces(kEffects, 5);
    const std::vector<Place> own = {
        KnobAt(0, kEffects, 334, 325),  // effect level
        KnobAt(1, kEffects, 334, 359),  // direct level
        KnobAt(2, kEffects, 720, 325),  // HPF frequency
        KnobAt(3, kEffects, 720, 359),  // LPF frequency
        KnobAt(4, kEcho, 527, 325),     // echo pre-delay
        KnobAt(5, kEcho, 527, 359),     // echo delay time
        KnobAt(6, kEcho, 334, 393),     // repeat ratio
        KnobAt(7, kEcho, 527, 393),     // right pre-delay
        KnobAt(8, kEcho, 720, 393),     // right delay
        KnobAt(9, kReverb, 527, 325),   // reverb pre-delay
        KnobAt(10, kReverb, 527, 359),  // reverb time
        {"HPF Slope:",
         [](EqPage& p) { return p.Label(0); },
         kEffects,
         {493, 457, 629, 473},
         {986, 457, 1122, 473}},
        {"LPF Slope:",
         [](EqPage& p) { return p.Label(1); },
         kEffects,
         {493, 500, 629, 516},
         {986, 500, 1122, 516}},
        {"HPF type",
         [](EqPage& p) { return p.List(0); },
         kEffects,
         {493, 474, 629, 493},
         {986, 474, 1122, 493}},
        {"LPF type",
         [](EqPage& p) { return p.List(1); },
         kEffects,
         {493, 517, 629, 536},
         {986, 517, 1122, 536}},
        {"REST",
         [](EqPage& p) { return p.Button(3); },
         kEffects,
         {493, 553, 568, 575},
         {986, 553, 1061, 575}},
        {"EQ PASS",
         [](EqPage& p) { return p.Button(4); },
         kEffects,
         {493, 586, 568, 608},
         {986, 586, 1061, 608}},
    };
    places.insert(places.end(), own.begin(), own.end());
    // Buttons 3 and 4 (REST, EQ PASS) are placed above; every other button index is parked on all
    // Effect instances.
    for (int i : {0, 1, 2, 5, 6, 7, 8})
        places.push_back(Parked("button ", i, [i](EqPage& p) { return p.Button(i); }));
    return places;
}

// The fixture's Build and page give each check a freshly hosted Page.
template <typename Page>
class LayoutTest : public HostedPageTest<Page> {
  protected:
    void CheckEveryInstance(std::initializer_list<int> pageNumbers,
                            const std::vector<Place>& places) {
        // One canvas: the client width, the rectangle the page itself must take, and which table
        // column of each Place applies.
        struct Size {
            int width;
            Edges page;
            bool wide;
        };
        // The page starts at x 282, or 564 (doubled) wide, below a 27-high strip, and reaches the
        // client's right and bottom edges.
        const Size sizes[] = {{1204, {282, 27, 1204, 703}, false},
                              {2408, {564, 27, 2408, 703}, true}};
        for (int pageNumber : pageNumbers) {
            // Each instance is rebuilt at each width, since Build replaces the host.
            for (const Size& size : sizes) {
                SCOPED_TRACE(testing::Message() << "page " << pageNumber << " at " << size.width);
                this->Build(pageNumber, QSize(size.width, 703));
                EqPage& built = *this->page;
                EXPECT_EQ(built.geometry(), size.page.Rect());
                for (const Place& place : places) {
                    SCOPED_TRACE(place.name);
                    QWidget* control = place.control(built);
                    ASSERT_NE(control, nullptr);
                    // A control is present when its mask includes the built instance's bit.
                    const bool present = (place.where & InstanceOf(pageNumber)) != 0;
                    const Edges& rect = size.wide ? place.wide : place.base;
                    // Present controls take their table rectangle. Absent knobs take it lifted,
                    // and other absent controls are parked.
                    const Edges expected = present ? rect : place.lifted ? rect.Lifted() : kParked;
                    EXPECT_EQ(control->geometry(), expected.Rect());
                    // Presence is also checked as visibility: absent controls must be hidden.
                    EXPECT_EQ(control->isHidden(), !present);
                }
            }
        }
    }
};

using OutputLayoutTest = LayoutTest<CWinOut>;
using EffectLayoutTest = LayoutTest<CWinEffect>;

TEST_F(OutputLayoutTest, EveryControlAtItsRectangleOnEveryInstanceAtBothSizes) {
    // Every Output instance is checked against one table.
    CheckEveryInstance({kMainPage, kCenterPage, kSubPage, kRearPage}, OutputPlaces());
}

TEST_F(EffectLayoutTest, EveryControlAtItsRectangleOnEveryInstanceAtBothSizes) {
    // Both Effect instances are checked against one table.
    CheckEveryInstance({kEchoPage, kReverbPage}, EffectPlaces());
}

}  // namespace
}  // namespace velto::test
