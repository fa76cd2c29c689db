// CEQ_Kel0: typing, stepping and dragging in the band strip, and its notifications.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>

#include "controls/ceq_kel0.h"
#include "scope_input.h"
#include "tests/ui/ui_test_support.h"

namespace velto {
namespace {

using test::Received;

// Control id given to the strip; it is the first field of every Received notice the owner records
// in these tests.
constexpr int kId = 2027;
// Band index given to the strip; it comes back as the second field of each notice, and the third
// field names the box or value that changed.
constexpr int kIndex = 3;

// Fixture: the strip and a plain QLineEdit share the recording owner as parent, so moving the
// focus to the line edit is how a test makes a strip box lose it.
class EqKel0Test : public testing::Test {
  protected:
    // Members are built in declaration order, so app and owner exist before these two widgets are
    // built with owner as their parent.
    EqKel0Test() : strip(&owner), other(&owner) {
        strip.SetControlId(kId);
        strip.SetIndex(kIndex);
        // Three times the design size.
        strip.setGeometry(20, 20, 153, 630);
        strip.SetSkin(&owner.skin, 141, 2);
        strip.show();
        // Placed right of the strip's 20..173 column so the two widgets do not overlap.
        other.setGeometry(300, 20, 100, 20);
        other.show();
    }

    // Types into a box and leaves it, as a user does.
    void Type(int kind, const QString& text) {
        strip.Box(kind)->setFocus();
        strip.Box(kind)->setText(text);
        // Taking the focus away is what makes the strip normalise the typed text and notify;
        // without this step the box keeps the raw text.
        other.setFocus();
    }

    QApplication& app = test::App();  // before any widget
    test::RecordingOwner owner;
    CEQ_Kel0 strip;
    QLineEdit other;
};

// Kind selects the box as in the default test below: 0 gain in dB, 1 frequency in Hz, 2 Q. Shown
// is the box text after leaving it, and value is what GetValue returns.
struct TypedCase {
    int kind;
    const char* typed;
    const char* shown;
    double value;
};

class EqKel0TypingTest : public EqKel0Test, public testing::WithParamInterface<TypedCase> {};

TEST_P(EqKel0TypingTest, LeavingTheBoxNormalisesAndNotifies) {
    const TypedCase& c = GetParam();
    // Cleared so that back() can only be the notice produced by this typing.
    owner.messages.clear();
    Type(c.kind, c.typed);
    EXPECT_EQ(strip.BoxText(c.kind).toStdString(), c.shown);
    EXPECT_DOUBLE_EQ(strip.GetValue(c.kind), c.value);
    ASSERT_FALSE(owner.messages.empty());
    EXPECT_EQ(owner.messages.back(), (Received{kId, kIndex, c.kind}));
}

// Frequency moves to the first table step not below the typed one (1005 to 1020) and is clamped to
// 10.5 .. 20600, and text that is not a number ends at 10.5. Q 0.41 goes up to 0.42. Gain is
// clamped to -24 .. 12 and shown with one decimal, so 3 becomes 3.0.
INSTANTIATE_TEST_SUITE_P(
    Texts, EqKel0TypingTest,
    testing::Values(TypedCase{1, "1005", "1020", 1020}, TypedCase{1, "5", "10.5", 10.5},
                    TypedCase{1, "30000", "20600", 20600}, TypedCase{1, "abc", "10.5", 10.5},
                    TypedCase{2, "0.41", "0.42", 0.42}, TypedCase{2, "128", "128", 128},
                    TypedCase{0, "15", "12.0", 12.0}, TypedCase{0, "3", "3.0", 3.0},
                    TypedCase{0, "-30", "-24.0", -24.0}));

TEST_F(EqKel0Test, StartsAtZeroDecibelOneKilohertzAndQ040) {
    EXPECT_EQ(strip.BoxText(0), "0.0");
    EXPECT_EQ(strip.BoxText(1), "1000");
    EXPECT_EQ(strip.BoxText(2), "0.40");
    // Kind 3 is the type, read through GetValue rather than a box text; it starts at 7.
    EXPECT_EQ(strip.GetValue(3), 7);
}

TEST_F(EqKel0Test, ArrowKeysStepFrequencyAndGainAndStopAtTheTableEnds) {
    // SetValue does not notify, so the list checked at the end holds only the four key notices.
    strip.SetValue(1, 20600);
    owner.messages.clear();
    // Right at the top step leaves 20600 unchanged but still sends a notice.
    test::Key(&strip, Qt::Key_Right);
    EXPECT_EQ(strip.BoxText(1), "20600");
    // 1 Hz is clamped to the lowest step, 10.5, so Left has nowhere to go and Right moves to the
    // next step, 19.7.
    strip.SetValue(1, 1);
    test::Key(&strip, Qt::Key_Left);
    EXPECT_EQ(strip.BoxText(1), "10.5");
    test::Key(&strip, Qt::Key_Right);
    EXPECT_EQ(strip.BoxText(1), "19.7");
    // Up steps the gain box by 0.1 dB, from 0.0 to 0.1, and reports kind 0.
    test::Key(&strip, Qt::Key_Up);
    EXPECT_EQ(strip.BoxText(0), "0.1");
    EXPECT_EQ(owner.messages,
              (std::vector<Received>{
                  {kId, kIndex, 1}, {kId, kIndex, 1}, {kId, kIndex, 1}, {kId, kIndex, 0}}));
}

TEST_F(EqKel0Test, KeysInsideABoxGoToTheStrip) {
    strip.Box(1)->setFocus();
    // The arrow is handled by the strip, not as cursor movement in the line edit, so 1000 steps to
    // 1020.
    test::Key(strip.Box(1), Qt::Key_Right);
    EXPECT_EQ(strip.BoxText(1), "1020");
}

TEST_F(EqKel0Test, WheelStepsTheValueOfTheFocusedBox) {
    strip.SetValue(2, 128);
    strip.Box(2)->setFocus();
    owner.messages.clear();
    // One notch up at the top Q step leaves 128 but still notifies; a notch down moves to the step
    // below, 121.
    test::Wheel(&strip, +120);
    EXPECT_EQ(strip.BoxText(2), "128");
    EXPECT_EQ(owner.messages.back(), (Received{kId, kIndex, 2}));
    test::Wheel(&strip, -120);
    EXPECT_EQ(strip.BoxText(2), "121");

    strip.SetValue(0, -24);  // takes the focus: the wheel now moves the gain
    // At the lowest gain a notch down stays at -24.0 and still notifies.
    test::Wheel(&strip, -120);
    EXPECT_EQ(strip.BoxText(0), "-24.0");
    EXPECT_EQ(owner.messages.back(), (Received{kId, kIndex, 0}));
}

TEST_F(EqKel0Test, EnterNormalisesTheFocusedBox) {
    strip.Box(1)->setFocus();
    strip.Box(1)->setText("999");
    owner.messages.clear();
    // 999 is not a table step; Return snaps it to the first step not below it, 1000, and notifies.
    test::Key(strip.Box(1), Qt::Key_Return);
    EXPECT_EQ(strip.BoxText(1), "1000");
    EXPECT_EQ(owner.messages.back(), (Received{kId, kIndex, 1}));
}

TEST_F(EqKel0Test, TypeButtonsSetTheTypeAndNotify) {
    owner.messages.clear();
    // A press at the centre of a type button sets that type; the notice reports kind 3, the same
    // index GetValue uses for the type.
    test::Press(&strip, strip.TypeButtonRect(5).center().toPoint());
    EXPECT_EQ(strip.Type(), 5);
    EXPECT_EQ(owner.messages.front(), (Received{kId, kIndex, 3}));
    test::Press(&strip, strip.TypeButtonRect(6).center().toPoint());
    EXPECT_EQ(strip.GetValue(3), 6);
    test::Press(&strip, strip.TypeButtonRect(7).center().toPoint());
    EXPECT_EQ(strip.GetValue(3), 7);
}

TEST_F(EqKel0Test, ThumbDragReachesBothEndsAndTruncatesToTenths) {
    // A press on the thumb's centre starts a drag; the press itself notifies, as the five-notice
    // count at the end shows.
    const QPoint thumb = strip.ThumbRect().center().toPoint();
    owner.messages.clear();
    test::Press(&strip, thumb);
    ASSERT_TRUE(strip.IsDragging());
    // Row 0 lies above the track, so the gain is clamped to 12.0; row 629, the last row at height
    // 630, is clamped to -24.0.
    test::Move(&strip, {thumb.x(), 0});
    EXPECT_EQ(strip.BoxText(0), "12.0");
    test::Move(&strip, {thumb.x(), 629});
    EXPECT_EQ(strip.BoxText(0), "-24.0");
    // One pixel below the 0 dB row: a little under zero, truncated toward zero.
    const int zeroY = static_cast<int>(strip.GainY(0));
    test::Move(&strip, {thumb.x(), zeroY + 1});
    // Gain runs linearly over 36 dB between the 12 dB row and the -24 dB row; the expected value
    // is truncated to tenths toward zero, as the strip does.
    const double top = strip.GainY(12), bottom = strip.GainY(-24);
    const double v = 12 - 36 * (zeroY + 1 - top) / (bottom - top);
    EXPECT_DOUBLE_EQ(strip.Gain(), std::trunc(v * 10) / 10);
    test::Release(&strip, {thumb.x(), zeroY + 1});
    EXPECT_FALSE(strip.IsDragging());
    // Every notice from press to release names the gain, kind 0.
    for (const Received& m : owner.messages)
        EXPECT_EQ(m, (Received{kId, kIndex, 0}));
    EXPECT_EQ(owner.messages.size(), 5u);  // press, three moves, release
}

TEST_F(EqKel0Test, ShiftDragMovesTheGainATenthAsFar) {
    // Each drag starts from 0 dB at the thumb, moves straight up in ten equal steps and reads the
    // gain before the release, so the result does not depend on what the release does.
    const auto gainAfterDrag = [this](int up, Qt::KeyboardModifiers modifiers) {
        strip.SetValue(0, 0);
        const QPoint thumb = strip.ThumbRect().center().toPoint();
        test::Press(&strip, thumb);
        for (int k = 1; k <= 10; ++k)
            test::Move(&strip, thumb - QPoint(0, up * k / 10), Qt::LeftButton, modifiers);
        const double gain = strip.Gain();
        test::Release(&strip, thumb - QPoint(0, up), Qt::LeftButton, modifiers);
        return gain;
    };
    // 70 px with Shift go as far as 7 px without (at three times the design size, 9.2 dB
    // and 0.9 dB).
    EXPECT_GT(gainAfterDrag(70, Qt::NoModifier), 9);
    EXPECT_DOUBLE_EQ(gainAfterDrag(70, Qt::ShiftModifier), gainAfterDrag(7, Qt::NoModifier));
    // Even the short plain drag moves more than half a decibel, so the Shift comparison above is
    // not between two zeros.
    EXPECT_GT(gainAfterDrag(7, Qt::NoModifier), 0.5);
}

TEST_F(EqKel0Test, DragValuesFollowTheScaledTrackEndsAtAFractionalScale) {
    // At this height the track ends, 51 and 142 design rows scaled, fall between pixels.
    constexpr int kHeight = 227;
    strip.setGeometry(20, 20, 61, kHeight);
    // The design height is 210, since 630 is three times it and 252 is 1.2 times it. Here sy is
    // about 1.081, so the track runs from about 55.13 to 153.50.
    const double sy = kHeight / 210.0;
    const double top = 51 * sy;
    const double bottom = 142 * sy;
    const QPoint thumb = strip.ThumbRect().center().toPoint();
    test::Press(&strip, thumb);
    ASSERT_TRUE(strip.IsDragging());
    int zeroFromBelow = 0;
    for (int y = 0; y < kHeight; ++y) {
        test::Move(&strip, {thumb.x(), y});
        // For example, row 100 gives v = 12 - 36 * 44.87 / 98.37, about -4.42, which truncates to
        // -4.4. Rows above the top or below the bottom are clamped to 12 or -24.
        const double v = 12 - 36 * (y - top) / (bottom - top);
        const double expected = std::clamp(std::trunc(v * 10) / 10, -24.0, 12.0);
        EXPECT_DOUBLE_EQ(strip.Gain(), expected) << "row " << y;
        // Row 88 gives v of about -0.03, which truncates to -0.0. That compares equal to 0, so
        // such rows are counted here, and the box must not show a minus sign.
        if (v < 0 && expected == 0) {
            // Just below 0 dB the box shows no sign.
            EXPECT_EQ(strip.BoxText(0), "0.0") << "row " << y;
            ++zeroFromBelow;
        }
    }
    // At least one row must fall in that case, or the sign check above was never exercised.
    EXPECT_GT(zeroFromBelow, 0);
    test::Release(&strip, {thumb.x(), 0});
}

TEST_F(EqKel0Test, ClickBesideTheThumbSteps) {
    const QRectF thumb = strip.ThumbRect();
    // A press 10 px above the thumb steps the gain up by 0.1 instead of starting a drag.
    test::Press(&strip, QPoint(thumb.center().x(), thumb.top() - 10));
    EXPECT_EQ(strip.BoxText(0), "0.1");
    // The thumb rect is read again because the first step moved it; two presses below go from 0.1
    // through 0.0 to -0.1.
    test::Press(&strip, QPoint(thumb.center().x(), strip.ThumbRect().bottom() + 10));
    test::Press(&strip, QPoint(thumb.center().x(), strip.ThumbRect().bottom() + 10));
    EXPECT_EQ(strip.BoxText(0), "-0.1");
}

TEST_F(EqKel0Test, ADoubleClickActsAsTwoPressesNotThree) {
    // Through the window system, so the second press arrives as a press and a double click.
    const QRectF thumb = strip.ThumbRect();
    const QPoint above(static_cast<int>(thumb.center().x()), static_cast<int>(thumb.top()) - 10);
    owner.messages.clear();
    // The double-click event after the second press must not step a third time: two steps give 0.2
    // and two notices.
    QTest::mouseDClick(owner.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       strip.mapTo(&owner, above));
    EXPECT_EQ(strip.BoxText(0), "0.2");
    EXPECT_EQ(owner.messages.size(), 2u);
}

// Room QLineEdit leaves its text: the contents less its two-pixel side margins and the
// one-pixel cursor.
double TextRoom(QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = 0;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - 2 * 2 -
           1;
}

TEST_F(EqKel0Test, TheHighestFrequencyFitsItsBoxAtTheGallerySize) {
    strip.setGeometry(20, 20, 61, 252);  // 1.2 x the design size, as in the gallery
    strip.SetValue(1, 20600);
    QLineEdit* box = strip.Box(1);
    ASSERT_EQ(box->text(), "20600");
    // The widest frequency text must fit in the room the line edit leaves, measured with the box's
    // own font.
    EXPECT_LE(QFontMetricsF(box->font()).horizontalAdvance(box->text()), TextRoom(box));
    // Every box keeps the same font.
    EXPECT_EQ(strip.Box(0)->font(), box->font());
    EXPECT_EQ(strip.Box(2)->font(), box->font());
}

TEST_F(EqKel0Test, SetValueWhileVisibleTakesTheFocusWithoutNotifying) {
    strip.Box(0)->setFocus();
    owner.messages.clear();
    // 4.5 lies on the gain's 0.1 grid, so the box shows it unchanged.
    strip.SetValue(0, 4.5);
    EXPECT_EQ(QApplication::focusWidget(), &strip);
    EXPECT_TRUE(strip.IsFocused());
    EXPECT_EQ(strip.BoxText(0), "4.5");
    // Only the gain box, losing the focus, reports its (already normalised) value.
    for (const Received& m : owner.messages)
        EXPECT_EQ(m, (Received{kId, kIndex, 0}));
    owner.messages.clear();
    // SetValue snaps the frequency as typing does (1005 to 1020) and changes the type, yet neither
    // call sends a notice.
    strip.SetValue(1, 1005);
    EXPECT_EQ(strip.BoxText(1), "1020");
    strip.SetValue(3, 5);
    EXPECT_EQ(strip.Type(), 5);
    EXPECT_TRUE(owner.messages.empty());
}

}  // namespace
}  // namespace velto
