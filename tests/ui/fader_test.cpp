// CEQ_G_2: stepping, clamping and the range markers that limit the thumb.

#include <gtest/gtest.h>

#include <QTest>

#include "controls/ceq_g_2.h"
#include "tests/ui/ui_test_support.h"

namespace velto {
namespace {

// Every notification this fader sends must carry this id as its message.
constexpr int kId = 6034;

class FaderTest : public ::testing::Test {
  protected:
    // Index 2 becomes the `wParam` of every notification, which `LastNotified` checks.
    FaderTest() : fader(&owner) {
        fader.SetControlId(kId);
        fader.SetIndex(2);
        fader.setGeometry(20, 20, 82, 410);  // twice the design size
        fader.SetSkin(&owner.skin, 169, 0);
        fader.show();
    }
    // The x is the thumb's centre column; the y is the track coordinate that `PositionOf` gives
    // for `value`.
    QPoint AtValue(int value) const {
        return QPoint(fader.ThumbRect().center().toPoint().x(),
                      static_cast<int>(fader.PositionOf(value)));
    }
    // This checks that the newest recorded message came from this fader, with id `kId` and index
    // 2, and returns its `lParam`. It returns -1 when nothing was recorded, after the first EXPECT
    // has already failed.
    LParam LastNotified() const {
        EXPECT_FALSE(owner.messages.empty());
        if (owner.messages.empty()) return -1;
        EXPECT_EQ(owner.messages.back().message, kId);
        EXPECT_EQ(owner.messages.back().wParam, 2);
        return owner.messages.back().lParam;
    }

    test::RecordingOwner owner;
    CEQ_G_2 fader;
};

struct FaderStepCase {
    int start;
    int wheel;
    int expected;
};

TEST_F(FaderTest, WheelStepsAndNotifiesTheClampedValue) {
    // One notch (±120) moves the value by one. The last two cases show the value staying at 100
    // and at 0 when stepped past them, and the clamped value is what gets notified.
    const FaderStepCase cases[] = {{50, +120, 51}, {50, -120, 49}, {100, +120, 100}, {0, -120, 0}};
    for (const auto& c : cases) {
        fader.SetValue(c.start);
        test::Wheel(&fader, c.wheel, AtValue(c.start));
        EXPECT_EQ(fader.Value(), c.expected) << "from " << c.start;
        EXPECT_EQ(LastNotified(), c.expected);
    }
}

// Above the threshold of 500 a key steps by 10: 600 goes to 610, and 610 back to 600. Below it the
// step is 1: 400 goes to 399.
TEST_F(FaderTest, CoarseStepsAboveTheThreshold) {
    fader.SetRange(0, 1000);
    fader.SetCoarseThreshold(500);
    fader.SetValue(600);
    QTest::keyClick(&fader, Qt::Key_Up);
    EXPECT_EQ(fader.Value(), 610);
    QTest::keyClick(&fader, Qt::Key_Down);
    EXPECT_EQ(fader.Value(), 600);
    fader.SetValue(400);
    QTest::keyClick(&fader, Qt::Key_Down);
    EXPECT_EQ(fader.Value(), 399);
}

TEST_F(FaderTest, ScaleDividesWhatTheOwnerReads) {
    // With scale 10, `SetValue(4.56)` stores 45 (45.6 truncated), and `GetValue` returns 45 / 10 =
    // 4.5.
    fader.SetScale(10);
    fader.SetValue(4.56);
    EXPECT_EQ(fader.Value(), 45);
    EXPECT_DOUBLE_EQ(fader.GetValue(), 4.5);
}

TEST_F(FaderTest, DraggingTheThumbFollowsTheTrackUpToTheHighMarker) {
    fader.SetMarkersOn(true);
    fader.SetLowMarker(10);
    fader.SetHighMarker(70);
    fader.SetValue(50);
    QTest::mousePress(&fader, Qt::LeftButton, Qt::NoModifier, AtValue(50));
    QTest::mouseMove(&fader, AtValue(30));
    // ±1 allows for rounding between pixel and value.
    EXPECT_NEAR(fader.Value(), 30, 1);
    QTest::mouseMove(&fader, AtValue(95));
    // Dragging to 95, past the high marker, pins the value at 70.
    EXPECT_EQ(fader.Value(), 70);
    QTest::mouseRelease(&fader, Qt::LeftButton, Qt::NoModifier, AtValue(95));
    EXPECT_EQ(LastNotified(), 70);
}

TEST_F(FaderTest, DraggingTheHighMarkerBelowTheValuePullsTheValueDown) {
    fader.SetMarkersOn(true);
    fader.SetLowMarker(10);
    fader.SetHighMarker(90);
    fader.SetValue(60);
    const QPoint handle = fader.HighMarkerRect().center().toPoint();
    QTest::mousePress(&fader, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseMove(&fader, QPoint(handle.x(), static_cast<int>(fader.PositionOf(40))));
    QTest::mouseRelease(&fader, Qt::LeftButton, Qt::NoModifier,
                        QPoint(handle.x(), static_cast<int>(fader.PositionOf(40))));
    // Dragging the high marker from 90 to 40, below the value 60, drags the value down with it.
    EXPECT_NEAR(fader.HighMarker(), 40, 1);
    EXPECT_EQ(fader.Value(), fader.HighMarker());
    EXPECT_EQ(LastNotified(), fader.Value());
}

TEST_F(FaderTest, TheHighMarkerStaysAboveTheLowMarker) {
    fader.SetMarkersOn(true);
    fader.SetLowMarker(30);
    fader.SetHighMarker(90);
    const QPoint handle = fader.HighMarkerRect().center().toPoint();
    QTest::mousePress(&fader, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseMove(&fader, QPoint(handle.x(), static_cast<int>(fader.PositionOf(5))));
    // Dragging the high marker toward 5 stops it at the low marker, 30.
    EXPECT_EQ(fader.HighMarker(), 30);
    QTest::mouseRelease(&fader, Qt::LeftButton, Qt::NoModifier, handle);
}

TEST_F(FaderTest, ClickingAboveOrBelowTheThumbSteps) {
    fader.SetValue(50);
    // A click at 90, above the thumb at 50, steps up by one; the click at 5 below steps back down.
    QTest::mouseClick(&fader, Qt::LeftButton, Qt::NoModifier, AtValue(90));
    EXPECT_EQ(fader.Value(), 51);
    QTest::mouseClick(&fader, Qt::LeftButton, Qt::NoModifier, AtValue(5));
    EXPECT_EQ(fader.Value(), 50);
}

TEST_F(FaderTest, StepZonesReachHalfAThumbBeyondTheMaximumButStopAtTheMinimum) {
    fader.SetValue(50);
    const int x = fader.ThumbRect().center().toPoint().x();
    // The click points sit 2 pixels inside half a thumb beyond each end of the track.
    const double half = fader.ThumbRect().height() / 2;
    // Half a thumb beyond the maximum end still steps up.
    QTest::mouseClick(&fader, Qt::LeftButton, Qt::NoModifier,
                      QPoint(x, static_cast<int>(fader.PositionOf(100) - half + 2)));
    EXPECT_EQ(fader.Value(), 51);
    EXPECT_EQ(LastNotified(), 51);
    // Below the minimum end nothing steps; the click in the thumb's column still reports.
    owner.messages.clear();
    QTest::mouseClick(&fader, Qt::LeftButton, Qt::NoModifier,
                      QPoint(x, static_cast<int>(fader.PositionOf(0) + half - 2)));
    EXPECT_EQ(fader.Value(), 51);
    EXPECT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(LastNotified(), 51);
    // Right at the minimum end it steps down.
    QTest::mouseClick(&fader, Qt::LeftButton, Qt::NoModifier,
                      QPoint(x, static_cast<int>(fader.PositionOf(0))));
    EXPECT_EQ(fader.Value(), 50);
}

TEST_F(FaderTest, TheLowMarkerMovesBetweenTheMinimumAndTheHighMarker) {
    fader.SetMarkersOn(true);
    fader.SetLowMarker(20);
    fader.SetHighMarker(70);
    fader.SetValue(50);
    const int x = fader.LowMarkerRect().center().toPoint().x();
    QTest::mousePress(&fader, Qt::LeftButton, Qt::NoModifier,
                      fader.LowMarkerRect().center().toPoint());
    QTest::mouseMove(&fader, QPoint(x, static_cast<int>(fader.PositionOf(35))));
    EXPECT_NEAR(fader.LowMarker(), 35, 1);
    EXPECT_EQ(fader.HighMarker(), 70);
    QTest::mouseMove(&fader, QPoint(x, static_cast<int>(fader.PositionOf(90))));
    EXPECT_EQ(fader.LowMarker(), 70);
    // Below the track the marker stops at the minimum: the owner stores it as a level.
    QTest::mouseMove(&fader, QPoint(x, fader.height() - 1));
    EXPECT_EQ(fader.LowMarker(), 0);
    QTest::mouseRelease(&fader, Qt::LeftButton, Qt::NoModifier, QPoint(x, fader.height() - 1));
    // The press, three moves and the release each report the (unchanged) value.
    EXPECT_EQ(owner.messages, (std::vector<test::Received>(5, test::Received{kId, 2, 50})));
    EXPECT_EQ(fader.Value(), 50);
    // The release ended the drag: a move no longer changes the marker.
    QTest::mouseMove(&fader, QPoint(x, static_cast<int>(fader.PositionOf(40))));
    EXPECT_EQ(fader.LowMarker(), 0);
}

TEST_F(FaderTest, OverlappingHandlesGiveTheOneThatCanMoveApart) {
    fader.SetMarkersOn(true);
    struct Case {
        int low, high;
        bool lowTaken;
    };
    // The low marker is taken when it is above half of the maximum, else the high marker.
    for (const Case& c : {Case{60, 62, true}, Case{10, 12, false}, Case{50, 52, false}}) {
        fader.SetLowMarker(c.low);
        fader.SetHighMarker(c.high);
        // The value is set below the low marker, so the thumb stays clear of the overlapping
        // handles.
        fader.SetValue(c.low - 5);
        // The press point is the midpoint of both handle centres, asserted to lie inside both
        // handles so it hits the overlap.
        const QPointF both = (fader.LowMarkerRect().center() + fader.HighMarkerRect().center()) / 2;
        ASSERT_TRUE(fader.LowMarkerRect().contains(both) && fader.HighMarkerRect().contains(both));
        QTest::mousePress(&fader, Qt::LeftButton, Qt::NoModifier, both.toPoint());
        const int x = both.toPoint().x();
        // The target is 20 away in the only direction the taken handle can move: down for the low
        // marker, up for the high one.
        const QPoint target(x, static_cast<int>(c.lowTaken ? fader.PositionOf(c.low - 20)
                                                           : fader.PositionOf(c.high + 20)));
        QTest::mouseMove(&fader, target);
        QTest::mouseRelease(&fader, Qt::LeftButton, Qt::NoModifier, target);
        if (c.lowTaken) {
            EXPECT_NEAR(fader.LowMarker(), c.low - 20, 1) << c.low;
            EXPECT_EQ(fader.HighMarker(), c.high) << c.low;
        } else {
            EXPECT_EQ(fader.LowMarker(), c.low) << c.low;
            EXPECT_NEAR(fader.HighMarker(), c.high + 20, 1) << c.low;
        }
    }
}

TEST_F(FaderTest, DisabledFaderIgnoresInputAndDrawsTheDimTrack) {
    fader.SetValue(50);
    fader.repaint();
    const QImage enabled = fader.ComposedImage();
    // Once input is disabled, the wheel and the key below must neither change the value nor send
    // any message, and the repaint must differ from the enabled picture.
    fader.SetInputEnabled(false);
    test::Wheel(&fader, +120, AtValue(50));
    QTest::keyClick(&fader, Qt::Key_Up);
    EXPECT_EQ(fader.Value(), 50);
    EXPECT_TRUE(owner.messages.empty());
    fader.repaint();
    EXPECT_NE(fader.ComposedImage(), enabled);
}

}  // namespace
}  // namespace velto
