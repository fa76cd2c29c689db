// Editing the response display with the mouse, the wheel and the keys, and the notifications
// the page receives.

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "controls/core/response_tables.h"
#include "scope_input.h"
#include "scope_ui_fixture.h"

namespace velto {

namespace {

using test::Key;
using test::Move;
using test::Press;
using test::Received;
using test::Release;
using test::ScopeUiTest;
using test::Wheel;

// Every notice from the display carries this id. The second field names the kind of change (0 a
// PEQ band, 1 the HPF, 2 the LPF, 3 and 4 the popup items), and the third field holds the PEQ
// index.
constexpr int kId = test::kScopeId;

TEST_F(ScopeUiTest, PeqMarkerDraggedToThePlotEdgesGivesTheAxisEnds) {
    // PEQ index 1 is drawn as band 3: in these tests marker numbers run two above the PEQ index.
    scope.SetPeqFreq(1, 1000);
    const QPoint start = Marker(3);
    Press(&scope, start);
    // The plot's top and bottom are the gain axis ends, 12 and -24 dB; the release leaves the
    // value where the last move put it.
    Move(&scope, {start.x(), Plot().top});
    EXPECT_DOUBLE_EQ(scope.GetPeqGain(1), 12.0);
    Move(&scope, {start.x(), Plot().bottom});
    EXPECT_DOUBLE_EQ(scope.GetPeqGain(1), -24.0);
    Release(&scope, {start.x(), Plot().bottom});
    EXPECT_DOUBLE_EQ(scope.GetPeqGain(1), -24.0);
}

TEST_F(ScopeUiTest, DragNotifiesAtThePressAndEveryMoveButNotAtTheRelease) {
    scope.SetPeqFreq(4, 500);
    const QPoint start = Marker(6);
    Press(&scope, start);
    // The press alone already notifies, with PEQ index 4 for band 6.
    EXPECT_EQ(Notices(), (std::vector<Received>{{kId, 0, 4}}));
    for (int dx = 10; dx <= 50; dx += 10)
        Move(&scope, start + QPoint(dx, -dx));
    // One notice at the press plus one for each of the five moves; the release adds none.
    EXPECT_EQ(Notices().size(), 6u);
    for (const Received& m : Notices())
        EXPECT_EQ(m, (Received{kId, 0, 4}));
    Release(&scope, start + QPoint(50, -50));
    EXPECT_EQ(Notices().size(), 6u);
    // The released marker jumps to the column of its snapped frequency.
    const ScopeBand& band = Model().Band(6);
    EXPECT_EQ(band.xOffset, Model().Geometry().XFromFreq(band.freq));
    EXPECT_FALSE(Model().Dragging());
    // The stored frequency is the table step for the release column, measured from the plot's left
    // edge.
    EXPECT_EQ(band.freq, SnapFreq(Model().Geometry().FreqFromX(start.x() + 50 - Plot().left)));
}

TEST_F(ScopeUiTest, PageSeesTheNewValuesWhenNotified) {
    // A page reads the getters inside its handler; the values must already be there.
    class ReadingOwner : public test::RecordingOwner {
      public:
        CKel_Scope* scope = nullptr;
        std::vector<double> gains;

      protected:
        LResult OnMessage(int message, WParam wParam, LParam lParam) override {
            // wParam 0 marks a PEQ notice and lParam holds its index, so the handler reads the
            // changed band's gain at the moment it is told.
            if (message == kId && wParam == 0) gains.push_back(scope->GetPeqGain(lParam));
            return RecordingOwner::OnMessage(message, wParam, lParam);
        }
    } page;
    CKel_Scope display(&page);
    display.SetControlId(kId);
    display.setGeometry(0, 0, 800, 300);
    display.InitBands(8);
    display.show();
    page.scope = &display;
    display.SetPeqFreq(0, 1000);
    const QPoint at(MarkerX(display.Model(), 2), MarkerY(display.Model(), 2));
    // The press notifies while the gain is still 0; the move to the plot top notifies with 12
    // already stored.
    Press(&display, at);
    Move(&display, {at.x(), display.Model().Geometry().Plot().top});
    ASSERT_EQ(page.gains.size(), 2u);
    EXPECT_EQ(page.gains[0], 0.0);
    EXPECT_EQ(page.gains[1], 12.0);
}

TEST_F(ScopeUiTest, OverlappingMarkersPickTheLowerBand) {
    // At gain 0 and the same frequency, PEQ 1, 3 and 7 (bands 3, 5 and 9) share one spot. A press
    // there selects band 3 and reports PEQ index 1, even though band 5's marker was aimed at.
    scope.SetPeqFreq(3, 1000);
    scope.SetPeqFreq(7, 1000);
    scope.SetPeqFreq(1, 1000);
    Press(&scope, Marker(5));
    EXPECT_EQ(Model().Selected(), 3);
    EXPECT_EQ(Notices().back(), (Received{kId, 0, 1}));
    Release(&scope, Marker(5));
}

TEST_F(ScopeUiTest, CrossoverDragStaysOnTheZeroLine) {
    scope.SetXoverFreq(1, 8000);
    const QPoint start = Marker(kLpfBand);
    Press(&scope, start);
    // The vertical part of the move is ignored: the LPF marker keeps y offset 0, and only the move
    // left lowers its frequency.
    Move(&scope, start + QPoint(-40, -100));
    EXPECT_EQ(Model().Band(kLpfBand).yOffset, 0);
    EXPECT_EQ(Notices().back(), (Received{kId, 2, 0}));
    EXPECT_LT(scope.GetXoverFreq(1), 8000);
    Release(&scope, start + QPoint(-40, -100));
}

TEST_F(ScopeUiTest, WheelStepsTheHpfThroughTheTable) {
    scope.SetXoverFreq(0, 19);
    // Clicking the marker selects the HPF so that the wheel acts on it.
    Click(Marker(kHpfBand));
    ASSERT_EQ(Model().Selected(), kHpfBand);
    owner.messages.clear();
    // A notch up at 19 Hz leaves it there, and a notch down moves to the next step, 19.7: on
    // frequencies a negative delta steps up the table. Both notches notify.
    Wheel(&scope, +120);
    EXPECT_EQ(scope.GetXoverFreq(0), 19.0);
    Wheel(&scope, -120);
    EXPECT_EQ(scope.GetXoverFreq(0), 19.7);
    EXPECT_EQ(Notices(), (std::vector<Received>{{kId, 1, 0}, {kId, 1, 0}}));
    scope.SetXoverFreq(0, 20600);  // clamped to the HPF maximum 303
    EXPECT_EQ(scope.GetXoverFreq(0), 303);
    Wheel(&scope, -120);
    EXPECT_EQ(scope.GetXoverFreq(0), 309);  // the wheel does not apply the page's limits
    EXPECT_EQ(scope.ReadoutText(kHpfBand), "F:309");
}

// With no click, the wheel acts on the LPF because the setter selected it; at 20600 there is no
// higher step, yet the page is still notified.
TEST_F(ScopeUiTest, WheelDownAtTheTopOfTheTableStays) {
    scope.SetXoverFreq(1, 20600);
    Wheel(&scope, -120);
    EXPECT_EQ(scope.GetXoverFreq(1), 20600);
    EXPECT_EQ(Notices().back(), (Received{kId, 2, 0}));
}

TEST_F(ScopeUiTest, WheelOnAPeqBandAtTheTopStillNotifies) {
    // The setter selects band 4. The model keeps gain in tenths of a dB, so 12 dB is 120, and a
    // notch up stays there but still notifies.
    scope.SetPeqGain(2, 12);
    Wheel(&scope, +120);
    EXPECT_EQ(Model().Band(4).gain, 120);
    EXPECT_EQ(Notices(), (std::vector<Received>{{kId, 0, 2}}));
}

TEST_F(ScopeUiTest, ArrowKeysStepOnlyOnceTheDisplayHasTheFocus) {
    scope.SetPeqGain(0, 0);
    // Before the display has the focus, Up goes to whatever widget holds it, if any, and the gain
    // stays 0.
    if (QWidget* focus = QApplication::focusWidget()) Key(focus, Qt::Key_Up);
    EXPECT_EQ(Model().Band(2).gain, 0);
    Click(Marker(2));
    ASSERT_EQ(QApplication::focusWidget(), &scope);
    owner.messages.clear();
    Key(QApplication::focusWidget(), Qt::Key_Up);
    Key(QApplication::focusWidget(), Qt::Key_Up);
    Key(QApplication::focusWidget(), Qt::Key_Down);
    // Up, Up, Down leaves one step of 0.1 dB, stored as 1 tenth, and each key notifies.
    EXPECT_EQ(Model().Band(2).gain, 1);
    EXPECT_EQ(Notices().size(), 3u);
}

TEST_F(ScopeUiTest, QHandleDragSetsQAndNotifiesOnEveryMoveAndAtTheRelease) {
    scope.SetPeqFreq(5, 1000);
    scope.SetPeqGain(5, 9);  // lifts the handles clear of the other markers on the zero line
    scope.SetPeqQ(5, 1.5);
    // Band 7 is PEQ index 5; its offset p is what QFromHandle measures the mouse against.
    const int b = 7;
    const IntRect right = HandleRect(Model(), HandleSide::Right);
    const QPoint grip((right.left + right.right) / 2, (right.top + right.bottom) / 2);
    owner.messages.clear();
    Press(&scope, grip);
    EXPECT_TRUE(scope.RightHandleHeld());
    // Grabbing a handle does not notify; each of the two moves and the release does, three notices
    // in all.
    EXPECT_TRUE(Notices().empty());
    Move(&scope, grip + QPoint(30, 0));
    const int p = Model().Band(b).xOffset;
    EXPECT_EQ(scope.GetPeqQ(5), QFromHandle(HandleSide::Right, p, grip.x() + 30));
    Move(&scope, grip + QPoint(-20, 0));
    EXPECT_EQ(scope.GetPeqQ(5), QFromHandle(HandleSide::Right, p, grip.x() - 20));
    Release(&scope, grip + QPoint(-25, 0));
    EXPECT_EQ(scope.GetPeqQ(5), QFromHandle(HandleSide::Right, p, grip.x() - 25));
    EXPECT_FALSE(scope.RightHandleHeld());
    EXPECT_EQ(Notices(), (std::vector<Received>(3, Received{kId, 0, 5})));
}

TEST_F(ScopeUiTest, LeftQHandleDragSetsQFromTheDistanceLeftOfTheMarker) {
    scope.SetPeqFreq(5, 1000);
    scope.SetPeqGain(5, 9);  // lifts the handles clear of the other markers on the zero line
    scope.SetPeqQ(5, 1.5);
    const int p = Model().Band(7).xOffset;
    // Q table index trunc(101 - (p - mx) * 1.01), within 0 .. 101; p is the marker's offset
    // from the plot's left edge, mx the mouse's client x.
    auto qAt = [p](int mx) { return kQSteps[std::clamp(int(101 - (p - mx) * 1.01), 0, 101)]; };
    const IntRect left = HandleRect(Model(), HandleSide::Left);
    const QPoint grip((left.left + left.right) / 2, (left.top + left.bottom) / 2);
    owner.messages.clear();
    Press(&scope, grip);
    EXPECT_TRUE(scope.LeftHandleHeld());
    EXPECT_FALSE(scope.RightHandleHeld());
    EXPECT_TRUE(Notices().empty());
    Move(&scope, grip + QPoint(-30, 0));
    const double wider = scope.GetPeqQ(5);
    EXPECT_EQ(wider, qAt(grip.x() - 30));
    Move(&scope, grip + QPoint(20, 0));
    EXPECT_EQ(scope.GetPeqQ(5), qAt(grip.x() + 20));
    EXPECT_GT(scope.GetPeqQ(5), wider);  // closer to the marker: narrower band
    Release(&scope, grip + QPoint(25, 0));
    EXPECT_EQ(scope.GetPeqQ(5), qAt(grip.x() + 25));
    EXPECT_FALSE(scope.LeftHandleHeld());
    EXPECT_EQ(Notices(), (std::vector<Received>(3, Received{kId, 0, 5})));
    // The handle drags leave the readout on band 7, the band the handle belongs to.
    EXPECT_EQ(Model().Readout(), 7);
}

TEST_F(ScopeUiTest, AMarkerDragThatStartsOnAHandleTakesOver) {
    scope.SetPeqFreq(7, 2000);
    scope.SetPeqGain(7, 9);
    scope.SetPeqFreq(5, 1000);
    scope.SetPeqGain(5, 9);  // band 7 selected, its left handle near band 9's marker
    scope.SetPeqQ(5, 1.5);
    ASSERT_EQ(Model().Selected(), 7);
    const IntRect handle = HandleRect(Model(), HandleSide::Left);
    // Band 9's marker where band 7's left handle is.
    const PlotGeometry& g = Model().Geometry();
    // FreqFromX takes a plot-relative x, so the plot's left edge is subtracted from the handle
    // centre before band 9 is moved there and its gain set again.
    scope.SetPeqFreq(7, g.FreqFromX((handle.left + handle.right) / 2 - Plot().left));
    scope.SetPeqGain(7, 9);
    scope.SetPeqFreq(5, 1000);  // select band 7 again
    const IntRect marker = MarkerRect(Model(), 9);
    // The centre of the overlap of the handle and marker rectangles, a point inside both.
    const QPoint both(
        (std::max(handle.left, marker.left) + std::min(handle.right, marker.right)) / 2,
        (std::max(handle.top, marker.top) + std::min(handle.bottom, marker.bottom)) / 2);
    ASSERT_TRUE(handle.Contains(both.x(), both.y()) && marker.Contains(both.x(), both.y()));
    const double q7 = scope.GetPeqQ(5);
    const double q9 = scope.GetPeqQ(7);
    owner.messages.clear();

    Press(&scope, both);
    // The press both grabs band 7's left handle and selects band 9, whose marker lies under it.
    EXPECT_TRUE(scope.LeftHandleHeld());
    EXPECT_EQ(Model().Selected(), 9);
    Move(&scope, both + QPoint(0, -30));
    // The marker drag took over: the handle is let go and no Q changed.
    EXPECT_FALSE(scope.LeftHandleHeld());
    EXPECT_EQ(scope.GetPeqQ(5), q7);
    EXPECT_EQ(scope.GetPeqQ(7), q9);
    EXPECT_GT(scope.GetPeqGain(7), 9);
    Release(&scope, both + QPoint(0, -30));
    // The press and the move notify for PEQ 7; the release, as with other marker drags, adds none.
    EXPECT_EQ(Notices(), (std::vector<Received>(2, Received{kId, 0, 7})));
}

TEST_F(ScopeUiTest, HoverChoosesTheReadoutBand) {
    scope.SetPeqFreq(9, 4000);
    scope.SetPeqGain(0, 3);
    // Hovering with no button sets only the readout band; the selection stays on band 2, chosen by
    // the last setter, and nothing is sent.
    Move(&scope, Marker(11), Qt::NoButton);
    EXPECT_EQ(Model().Readout(), 11);
    EXPECT_EQ(Model().Selected(), 2);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(ScopeUiTest, CopyPastePopupNeedsTheEnable) {
    // Without the enable, a right-button release opens no popup.
    Press(&scope, {300, 200}, Qt::RightButton);
    Release(&scope, {300, 200}, Qt::RightButton);
    EXPECT_FALSE(scope.Popup().IsOpen());

    scope.SetCopyPasteEnabled(1);
    // The popup opens on the right-button release alone, with copy hot at first; moving 25 px down
    // makes paste hot.
    Release(&scope, {300, 200}, Qt::RightButton);
    ASSERT_TRUE(scope.Popup().IsOpen());
    EXPECT_EQ(scope.Popup().State(), ScopePopup::kCopyHot);
    Move(&scope, {310, 225}, Qt::NoButton);
    EXPECT_EQ(scope.Popup().State(), ScopePopup::kPasteHot);
    scope.repaint();
    // The hot paste item and the copy item above it are painted in different colours.
    EXPECT_EQ(scope.LastFrame().pixel(302, 222), 0xFFFFFF32u);
    EXPECT_EQ(scope.LastFrame().pixel(302, 202), 0xFFFFFFFFu);
    owner.messages.clear();
    // A left press on the paste item closes the popup and sends kind 4; further down, a press just
    // beside where a second popup opened hits copy and sends kind 3.
    Press(&scope, {310, 225});
    EXPECT_FALSE(scope.Popup().IsOpen());
    EXPECT_EQ(Notices(), (std::vector<Received>{{kId, 4, 0}}));

    Release(&scope, {100, 100}, Qt::RightButton);
    Press(&scope, {105, 105});
    EXPECT_EQ(Notices().back(), (Received{kId, 3, 0}));
    Release(&scope, {500, 300}, Qt::RightButton);
    // After the mouse moves 60 px below where the third popup opened, the popup is no longer open.
    Move(&scope, {500, 360}, Qt::NoButton);
    EXPECT_FALSE(scope.Popup().IsOpen());
}

TEST_F(ScopeUiTest, SettersDuringADragStoreWithoutMovingTheSelection) {
    scope.SetPeqFreq(2, 700);
    Press(&scope, Marker(4));
    // PEQ 6 is band 8. Its gain is stored as 40 tenths while the selection stays on the dragged
    // band 4.
    scope.SetPeqGain(6, 4);
    EXPECT_EQ(Model().Band(8).gain, 40);
    EXPECT_EQ(Model().Selected(), 4);
    Release(&scope, Marker(4));
}

}  // namespace
}  // namespace velto
