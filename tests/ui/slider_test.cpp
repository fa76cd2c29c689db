// CEA_Kel2: value rules (snapping, stepping, dual mode) and input (drag, clicks, wheel, keys).

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <cmath>

#include "controls/cea_kel2.h"
#include "controls/value_entry.h"
#include "tests/ui/ui_test_support.h"

namespace velto {
namespace {

using test::Received;

constexpr int kId = 3030;
constexpr int kIndex = 7;

// Each test gets a fresh owner window and slider. `owner` is declared before `slider`, so it is
// built first and the slider's constructor can take `&owner` as its parent; it is destroyed last,
// after the slider.
class SliderTest : public ::testing::Test {
  protected:
    SliderTest() : slider(&owner) {
        slider.SetControlId(kId);
        slider.SetIndex(kIndex);
        slider.SetFullHeightLayout(true);
        // Four times the design size: track from x 40 to 636, so the middle and the quarter
        // fall on whole pixels.
        slider.setGeometry(10, 10, 680, 132);
        slider.SetSkin(&owner.skin, 142, 0);
        slider.show();
    }
    // Rounds the thumb's centre to a whole pixel; a left press there lands on the thumb and starts
    // a drag, as `IsDragging` confirms in the drag test.
    QPoint ThumbCentre() const { return slider.ThumbRect().center().toPoint(); }
    // Maps a fraction of the track to a pixel, truncating x, on the thumb's row so clicks fall in
    // the thumb's band. With the track from 40 to 636: 0.5 gives 40 + 596 × 0.5 = 338, and 0.8
    // gives 40 + 476.8, truncated to 516.
    QPoint TrackPoint(double fraction) const {
        const double x = slider.TrackLeft() + (slider.TrackRight() - slider.TrackLeft()) * fraction;
        return QPoint(static_cast<int>(x), ThumbCentre().y());
    }
    // Returns the lParams in the order they arrived and checks that every recorded message came
    // from this slider. It does not clear `owner.messages`, so tests clear it themselves between
    // steps.
    std::vector<LParam> Notified() const {
        std::vector<LParam> values;
        for (const auto& m : owner.messages) {
            EXPECT_EQ(m.message, kId);
            EXPECT_EQ(m.wParam, kIndex);
            values.push_back(m.lParam);
        }
        return values;
    }

    // The value while the thumb is held after a drag by `by` pixels in ten moves.
    double ValueAfterDragBy(int by, Qt::KeyboardModifiers modifiers) {
        const QPoint start = ThumbCentre();
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, start);
        for (int k = 1; k <= 10; ++k) {
            const QPointF at = start + QPoint(by * k / 10, 0);
            QMouseEvent move(QEvent::MouseMove, at, slider.mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, modifiers);
            QApplication::sendEvent(&slider, &move);
        }
        const double value = slider.Value();
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, start + QPoint(by, 0));
        return value;
    }
    // Returns nullptr when no entry is visible, which is how the tests see that an entry has
    // closed.
    ValueEntry* Entry() { return test::OpenEntry(&owner); }
    void Type(const QString& text, Qt::Key key = Qt::Key_Return) {
        test::TypeIntoEntry(&owner, text, key);
    }

    test::RecordingOwner owner;
    CEA_Kel2 slider;
};

// A fine threshold of 100 puts the whole range in tenths, so the shift drag's small result is not
// rounded to a whole value. A plain 120-pixel drag over the 596-pixel track is 120 / 596 × 100 ≈
// 20.1, which passes the check against 19. The shift drag should give about 2.0.
TEST_F(SliderTest, ShiftDragMovesTheThumbATenthAsFar) {
    slider.SetFineThreshold(100);  // tenths over the whole range
    slider.SetValue(20);
    const double plain = ValueAfterDragBy(120, Qt::NoModifier) - 20;
    slider.SetValue(20);
    const double fine = ValueAfterDragBy(120, Qt::ShiftModifier) - 20;
    EXPECT_GT(plain, 19);
    EXPECT_NEAR(fine, plain / 10, 0.1);
}

TEST_F(SliderTest, ARightClickTypesAValueOnTheStepsWithinTheRange) {
    slider.SetFineThreshold(50);
    slider.SetValue(20);
    QTest::mouseClick(&slider, Qt::RightButton, Qt::NoModifier, ThumbCentre());
    ASSERT_NE(Entry(), nullptr);
    EXPECT_EQ(Entry()->Edit()->text(), "20");
    Type("12.34");  // below the fine threshold: tenths
    EXPECT_EQ(Entry(), nullptr);
    EXPECT_DOUBLE_EQ(slider.Value(), 12.3);
    QTest::mouseClick(&slider, Qt::RightButton, Qt::NoModifier, ThumbCentre());
    Type("66.6");  // from it on: whole values
    EXPECT_DOUBLE_EQ(slider.Value(), 67);
    EXPECT_EQ(Notified(), (std::vector<LParam>{12, 67}));

    // Cleared so that the emptiness check at the end covers only the refused values and the
    // cancelled entry.
    owner.messages.clear();
    QTest::mouseClick(&slider, Qt::RightButton, Qt::NoModifier, ThumbCentre());
    const struct {
        const char* typed;
        const char* message;
    } refused[] = {
        {"150", "150 is above the highest value, 100."},
        {"-1", "-1 is below the lowest value, 0."},
        {"5 ms", "This takes a plain number, not ms."},
        {"1 2", "Type one value."},
        {"x", "\"x\" is not a value: type a number, for example 2.5k, 2500 Hz, -3 dB or Q 1.4."},
    };
    // The same entry stays open after each refusal. `Type` selects all first, so each typed value
    // replaces the previous one rather than adding to it.
    for (const auto& c : refused) {
        Type(c.typed);
        ASSERT_NE(Entry(), nullptr) << c.typed;
        EXPECT_EQ(Entry()->Message(), c.message);
    }
    // Escape closes the entry without applying the "30" typed before it, so the value stays 67 and
    // nothing is notified.
    Type("30", Qt::Key_Escape);
    EXPECT_EQ(Entry(), nullptr);
    EXPECT_DOUBLE_EQ(slider.Value(), 67);
    EXPECT_TRUE(owner.messages.empty());
}

// The slider starts at 0 here, which shows as "OFF", so the entry opens empty. Typing "2k" means
// 2000 Hz, and p = 100 × log₁₀₀₀(2000 / 20) = 66.67, which becomes 67 with whole steps. The 25 kHz
// value is refused because position 100 is 20 × 1000 = 20000 Hz.
TEST_F(SliderTest, ATypedValueIsTakenInTheUnitTheSliderShows) {
    // Positions 0 … 100 shown as 20 Hz … 20 kHz on a logarithmic scale, and 0 as "OFF".
    slider.SetFineThreshold(0);
    slider.SetShownQuantity([](double p) -> std::optional<Quantity> {
        if (p == 0) return std::nullopt;
        return Quantity{20 * std::pow(1000, p / 100), ValueUnit::Hz};
    });
    QTest::mouseClick(&slider, Qt::RightButton, Qt::NoModifier, ThumbCentre());
    EXPECT_EQ(Entry()->Edit()->text(), "");  // "OFF" is no quantity
    Type("2k");
    EXPECT_DOUBLE_EQ(slider.Value(), 67);  // 20 x 1000^0.67 = 2047 Hz, the nearest step
    EXPECT_EQ(Notified(), std::vector<LParam>{67});
    QTest::mouseClick(&slider, Qt::RightButton, Qt::NoModifier, ThumbCentre());
    EXPECT_EQ(Entry()->Edit()->text(), "2047 Hz");
    Type("-3 dB");
    EXPECT_EQ(Entry()->Message(), "This takes Hz, not dB.");
    Type("25k");
    EXPECT_EQ(Entry()->Message(), "25000 Hz is above the highest value, 20000 Hz.");
    EXPECT_DOUBLE_EQ(slider.Value(), 67);
}

struct SnapCase {
    float threshold;
    double x;
    double expected;
};

// The range is 0 to 100 in every case, and values outside it are clamped: −3 becomes 0 and 150
// becomes 100. With a threshold of 50, 49.96 rounds to the tenth 50.0 and 50.4 to the whole 50.
// With a threshold of 0, 99.5 rounds up to 100.
TEST_F(SliderTest, SnapsWholeAboveTheFineThresholdAndToTenthsBelow) {
    const SnapCase cases[] = {
        {50, 12.34, 12.3}, {50, -3, 0},   {0, 12.34, 12}, {50, 50.4, 50},
        {50, 49.96, 50.0}, {0, 150, 100}, {0, 99.5, 100}, {50, 0.04, 0.0},
    };
    for (const auto& c : cases) {
        slider.SetFineThreshold(c.threshold);
        EXPECT_NEAR(slider.Snap(c.x), c.expected, 1e-9)
            << "threshold " << c.threshold << " x " << c.x;
    }
}

struct StepCase {
    float threshold;
    double start;
    int wheel;
    double expected;
};

// One wheel notch is ±120. From 50, stepping up is whole (51) and stepping down is a tenth (49.9).
// With whole steps, 7.6 ends at 9, not 8.6. The lParam is the truncated value: 49.9 is reported as
// 49.
TEST_F(SliderTest, WheelStepsWholeOrTenthAndNotifiesTheTruncatedValue) {
    const StepCase cases[] = {
        {50, 49.9, +120, 50.0}, {50, 50, +120, 51},  {50, 50, -120, 49.9}, {50, 51, -120, 50},
        {0, 0, -120, 0},        {0, 100, +120, 100}, {0, 10, 0, 10},       {0, 7.6, +120, 9},
    };
    for (const auto& c : cases) {
        owner.messages.clear();
        slider.SetFineThreshold(c.threshold);
        slider.SetValue(c.start);
        // Exactly one notification is expected even when the value stays put: clamped at 0 or 100,
        // or after a wheel delta of 0.
        test::Wheel(&slider, c.wheel, ThumbCentre());
        EXPECT_NEAR(slider.Value(), c.expected, 1e-9) << "from " << c.start << " wheel " << c.wheel;
        EXPECT_EQ(Notified(), std::vector<LParam>{static_cast<LParam>(std::trunc(c.expected))});
    }
}

// The press notifies the unchanged 0, each move notifies its snapped value, and the release
// repeats the last one.
TEST_F(SliderTest, DraggingTheThumbSnapsToWholeOrFineValues) {
    slider.SetFineThreshold(50);
    slider.SetValue(0);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, ThumbCentre());
    EXPECT_TRUE(slider.IsDragging());
    QTest::mouseMove(&slider, TrackPoint(0.5));
    EXPECT_NEAR(slider.Value(), 50, 1e-9);
    QTest::mouseMove(&slider, TrackPoint(0.25));
    EXPECT_NEAR(slider.Value(), 25.0, 1e-9);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, TrackPoint(0.25));
    EXPECT_FALSE(slider.IsDragging());
    // Press, two moves and the release each notify.
    EXPECT_EQ(Notified(), (std::vector<LParam>{0, 50, 25, 25}));
}

// A raised minimum holds the wheel, a drag to the track's start and snapping at it.
TEST_F(SliderTest, ARaisedMinimumHoldsEveryInputAtIt) {
    // The maximum is raised before the minimum is set. The first wheel step from 2 reaches 1 and
    // the second stays there. In the notifications, the 100 is the press on the thumb; `SetValue`
    // and `Snap` notify nothing.
    slider.SetMax(362);
    slider.SetMin(1);
    slider.SetValue(2);
    test::Wheel(&slider, -120, ThumbCentre());
    test::Wheel(&slider, -120, ThumbCentre());
    EXPECT_EQ(slider.Value(), 1);
    slider.SetValue(100);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, ThumbCentre());
    QTest::mouseMove(&slider, TrackPoint(0));
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, TrackPoint(0));
    EXPECT_EQ(slider.Value(), 1);
    EXPECT_EQ(slider.Snap(-5), 1);
    EXPECT_EQ(Notified(), (std::vector<LParam>{1, 1, 100, 1, 1}));
}

// A click beside the thumb moves it one step towards the click, however far away the click is. So
// 0.8 gives only 41, and two clicks at 0.1 give 40 and then 39.
TEST_F(SliderTest, ClickingBesideTheThumbStepsTowardsTheClick) {
    slider.SetValue(40);
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, TrackPoint(0.8));
    EXPECT_EQ(slider.Value(), 41);
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, TrackPoint(0.1));
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, TrackPoint(0.1));
    EXPECT_EQ(slider.Value(), 39);
    EXPECT_EQ(Notified(), (std::vector<LParam>{41, 40, 39}));
}

TEST_F(SliderTest, OnlyTheTrackLeftOfTheToggleBoxStepsUpEvenWithoutTheBox) {
    slider.SetValue(40);
    const int y = ThumbCentre().y();
    // Between the toggle box's left edge and the track's end: no step, but the click is in
    // the thumb's band and reports the value.
    const int pastTheBox = static_cast<int>((slider.ToggleRect().left() + slider.TrackRight()) / 2);
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(pastTheBox, y));
    EXPECT_EQ(slider.Value(), 40);
    EXPECT_EQ(Notified(), std::vector<LParam>{40});
    // Just left of the box it steps.
    owner.messages.clear();
    const int beforeTheBox = static_cast<int>(slider.ToggleRect().left()) - 2;
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(beforeTheBox, y));
    EXPECT_EQ(slider.Value(), 41);
    EXPECT_EQ(Notified(), std::vector<LParam>{41});
    // Above the thumb's band nothing happens at all.
    owner.messages.clear();
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier,
                      QPoint(beforeTheBox, static_cast<int>(slider.ThumbRect().top()) - 3));
    EXPECT_EQ(slider.Value(), 41);
    EXPECT_TRUE(owner.messages.empty());
}

// The double click is sent to the window at coordinates mapped into the owner, so it passes
// through the window system. The first press steps to 41 and the double click steps to 42.
TEST_F(SliderTest, ADoubleClickBesideTheThumbStepsTwice) {
    slider.SetValue(40);
    // Through the window system: the second press arrives only as the double click.
    QTest::mouseDClick(owner.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       slider.mapTo(&owner, TrackPoint(0.8)));
    EXPECT_EQ(slider.Value(), 42);
    EXPECT_EQ(Notified(), (std::vector<LParam>{41, 42}));
}

// By these numbers, 512 reads as the toggle on plus a value of 12, and `GetValue` reports both
// together. A wheel step notifies only 13, without the toggle. Clicking the box turns the toggle
// off, leaving 13. Setting 499 leaves the toggle off.
TEST_F(SliderTest, DualModeSplitsOffTheToggleAndReportsWithoutIt) {
    slider.SetDualMode(true);
    slider.SetValue(512);
    EXPECT_TRUE(slider.ToggleOn());
    EXPECT_EQ(slider.Value(), 12);
    EXPECT_EQ(slider.GetValue(), 512);

    test::Wheel(&slider, +120, ThumbCentre());
    EXPECT_EQ(Notified(), std::vector<LParam>{13});
    EXPECT_EQ(slider.GetValue(), 513);

    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier,
                      slider.ToggleRect().center().toPoint());
    EXPECT_FALSE(slider.ToggleOn());
    EXPECT_EQ(slider.GetValue(), 13);

    slider.SetValue(499);
    EXPECT_FALSE(slider.ToggleOn());
    EXPECT_EQ(slider.GetValue(), 499);
}

// Only the horizontal keys step. Up and Down leave the value unchanged and send no notification.
TEST_F(SliderTest, LeftAndRightStepWhileUpAndDownDoNothing) {
    slider.SetValue(20);
    QTest::keyClick(&slider, Qt::Key_Up);
    QTest::keyClick(&slider, Qt::Key_Down);
    EXPECT_EQ(slider.Value(), 20);
    EXPECT_TRUE(owner.messages.empty());
    QTest::keyClick(&slider, Qt::Key_Right);
    QTest::keyClick(&slider, Qt::Key_Right);
    QTest::keyClick(&slider, Qt::Key_Left);
    EXPECT_EQ(slider.Value(), 21);
    EXPECT_EQ(Notified(), (std::vector<LParam>{21, 22, 21}));
}

TEST_F(SliderTest, SetValueOnAVisibleSliderTakesTheKeyboardFocus) {
    owner.setFocus();
    ASSERT_FALSE(slider.hasFocus());
    slider.SetValue(30);
    EXPECT_TRUE(slider.hasFocus());
    EXPECT_TRUE(slider.IsFocused());

    // A second slider is built inside the test, hidden. `SetValue` on it must not take the focus
    // from the visible slider. It is destroyed at the end of the test, before the fixture.
    CEA_Kel2 hidden(&owner);
    hidden.SetSkin(&owner.skin, 142, 0);
    hidden.hide();
    hidden.SetValue(30);
    EXPECT_FALSE(hidden.hasFocus());
    EXPECT_TRUE(slider.hasFocus());
}

// Each kind of input is tried while input is disabled, then the wheel is tried while the slider is
// not shown. No input changes the value or sends a message.
TEST_F(SliderTest, HiddenOrDisabledSliderIgnoresInput) {
    slider.SetValue(20);
    slider.SetInputEnabled(false);
    test::Wheel(&slider, +120, ThumbCentre());
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, TrackPoint(0.8));
    QTest::keyClick(&slider, Qt::Key_Right);
    slider.SetInputEnabled(true);
    slider.SetShown(false);
    test::Wheel(&slider, +120, ThumbCentre());
    EXPECT_EQ(slider.Value(), 20);
    EXPECT_TRUE(owner.messages.empty());
}

// `repaint` paints at once, so `ComposedImage` shows the new value. The pixel sampled is the
// middle of the track.
TEST_F(SliderTest, TrackGlowsMoreStronglyAsTheValueRises) {
    const QPoint middle = TrackPoint(0.5);
    slider.SetValue(0);
    slider.repaint();
    const QColor low = slider.ComposedImage().pixelColor(middle.x(), middle.y());
    slider.SetValue(100);
    slider.repaint();
    const QColor high = slider.ComposedImage().pixelColor(middle.x(), middle.y());
    // Yellow sits at the middle of the gradient: red and green rise together.
    EXPECT_GT(high.red(), low.red() + 100);
    EXPECT_GT(high.green(), low.green() + 100);
}

// The text is read after a repaint. `%5.1f` pads 12.5 to a width of five, which gives " 12.5"
// after the colon.
TEST_F(SliderTest, FormatRebuildsTheTextFromTheValue) {
    slider.SetFormat(QStringLiteral("Delay:%5.1fms"));
    slider.SetValue(12.5);
    slider.repaint();
    EXPECT_EQ(slider.Text(), QStringLiteral("Delay: 12.5ms"));
}

}  // namespace
}  // namespace velto
