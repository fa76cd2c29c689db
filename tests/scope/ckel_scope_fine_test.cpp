// Fine control on the response display: Shift makes marker and Q-handle drags ten times finer,
// and a double click on a marker opens a typed entry for its values.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "controls/core/response_tables.h"
#include "controls/value_entry.h"
#include "scope_input.h"
#include "scope_ui_fixture.h"

namespace velto {
namespace {

using test::Move;
using test::Press;
using test::Received;
using test::Release;
using test::ScopeUiTest;

constexpr int kId = test::kScopeId;
constexpr int kBand = 6;  // PEQ index 4

// Every test starts with band 6 at 500 Hz, 0 dB and Q 1.5, and tests call ResetBand again between
// drags so that each drag starts from the same place.
class ScopeFineTest : public ScopeUiTest {
  protected:
    void SetUp() override { ResetBand(); }
    void ResetBand() {
        scope.SetPeqFreq(kBand - kFirstPeqBand, 500);
        scope.SetPeqGain(kBand - kFirstPeqBand, 0);
        scope.SetPeqQ(kBand - kFirstPeqBand, 1.5);
    }
    // How far the marker has moved from `start` while the drag is still held.
    QPoint MarkerMovedDuringDrag(QPoint by, Qt::KeyboardModifiers modifiers) {
        const QPoint start = Marker(kBand);
        Press(&scope, start);
        for (int k = 1; k <= 10; ++k)
            Move(&scope, start + by * k / 10, Qt::LeftButton, modifiers);
        // Read before the release, because the release moves the marker to the column of its
        // snapped frequency.
        const QPoint moved = Marker(kBand) - start;
        Release(&scope, start + by, Qt::LeftButton, modifiers);
        return moved;
    }

    void DoubleClick(QPoint at) {
        // Sent through the window so that the scope receives a real double-click sequence, which
        // is what opens the entry.
        QTest::mouseDClick(owner.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           scope.mapTo(&owner, at));
    }
    // Null when no entry is open; tests use that to see whether typing closed it.
    ValueEntry* Entry() { return test::OpenEntry(&owner); }
    void Type(const QString& text, Qt::Key key = Qt::Key_Return) {
        // Return commits the text; Escape, passed as key, leaves the entry without a change.
        test::TypeIntoEntry(&owner, text, key);
    }
    void ExpectBand(double hz, double db, double q) {
        EXPECT_DOUBLE_EQ(scope.GetPeqFreq(kBand - kFirstPeqBand), hz);
        EXPECT_DOUBLE_EQ(scope.GetPeqGain(kBand - kFirstPeqBand), db);
        EXPECT_DOUBLE_EQ(scope.GetPeqQ(kBand - kFirstPeqBand), q);
    }
};

TEST_F(ScopeFineTest, ShiftDragMovesAMarkerATenthAsFarAsAPlainDrag) {
    const QPoint by(100, -60);
    // A plain drag moves the marker by exactly the mouse's (100, -60); with Shift it moves by (10,
    // -6).
    EXPECT_EQ(MarkerMovedDuringDrag(by, Qt::NoModifier), by);
    ResetBand();
    EXPECT_EQ(MarkerMovedDuringDrag(by, Qt::ShiftModifier), by / 10);
    // The values follow the marker: a tenth of the way in frequency steps and in gain.
    ResetBand();
    MarkerMovedDuringDrag(by, Qt::ShiftModifier);
    // The values follow the marker: above 500 Hz but under 560, and between 0.5 and 1.5 dB.
    EXPECT_GT(scope.GetPeqFreq(kBand - kFirstPeqBand), 500);
    EXPECT_LT(scope.GetPeqFreq(kBand - kFirstPeqBand), 560);
    EXPECT_GT(scope.GetPeqGain(kBand - kFirstPeqBand), 0.5);
    EXPECT_LT(scope.GetPeqGain(kBand - kFirstPeqBand), 1.5);
}

TEST_F(ScopeFineTest, LettingGoOfShiftDuringADragMovesOnWithoutAJump) {
    const QPoint start = Marker(kBand);
    Press(&scope, start);
    Move(&scope, start + QPoint(50, 0), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Marker(kBand).x() - start.x(), 5);
    // After the 5 px made with Shift, the next 10 px without it count in full, giving 15 px in all
    // rather than 60.
    Move(&scope, start + QPoint(60, 0), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(Marker(kBand).x() - start.x(), 15);
    Release(&scope, start + QPoint(60, 0));
}

TEST_F(ScopeFineTest, ShiftDragOfAQHandleStepsATenthAsFar) {
    Press(&scope, Marker(kBand));  // selects the band, whose Q handles appear
    Release(&scope, Marker(kBand));
    const IntRect handle = HandleRect(Model(), HandleSide::Left);
    const QPoint start((handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2);
    const int p = Model().Band(kBand).xOffset;
    // A plain drag 50 px left must give the Q of the point 50 px left; with Shift, the same mouse
    // path must give the Q of the point 5 px left.
    for (const auto& [modifiers, mx] :
         {std::pair{Qt::NoModifier, start.x() - 50}, std::pair{Qt::ShiftModifier, start.x() - 5}}) {
        scope.SetPeqQ(kBand - kFirstPeqBand, 1.5);
        Press(&scope, start);
        for (int k = 1; k <= 10; ++k)
            Move(&scope, start - QPoint(5 * k, 0), Qt::LeftButton, modifiers);
        EXPECT_DOUBLE_EQ(scope.GetPeqQ(kBand - kFirstPeqBand), QFromHandle(HandleSide::Left, p, mx))
            << (modifiers == Qt::ShiftModifier ? "Shift" : "plain");
        Release(&scope, start - QPoint(50, 0), Qt::LeftButton, modifiers);
    }
}

TEST_F(ScopeFineTest, ATypedEntryOnAMarkerSetsItsValuesAndTellsThePage) {
    DoubleClick(Marker(kBand));
    ASSERT_NE(Entry(), nullptr);
    // The entry opens with the band's current values as text.
    EXPECT_EQ(Entry()->Edit()->text(), "500 Hz  0.0 dB  Q 1.50");  // the values it has
    owner.messages.clear();
    Type("2.5k -3 dB Q 1.4");
    EXPECT_EQ(Entry(), nullptr);
    ExpectBand(2520, -3.0, 1.4);  // 2500 Hz onto the first frequency step not below it
    EXPECT_EQ(Notices(), (std::vector<Received>{{kId, 0, kBand - kFirstPeqBand}}));
    EXPECT_EQ(Model().Selected(), kBand);
    EXPECT_EQ(Marker(kBand).x(), Plot().left + Model().Geometry().XFromFreq(2520));

    DoubleClick(Marker(kBand));
    owner.messages.clear();
    Type("1k");  // a part alone changes that part
    ExpectBand(1000, -3.0, 1.4);
    // Again a single notice for the change.
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(ScopeFineTest, BadInputSaysWhyAndChangesNothing) {
    DoubleClick(Marker(kBand));
    owner.messages.clear();
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"2.5k -30 dB", "-30.0 dB is below the lowest value, -24.0 dB."},
        {"loud",
         "\"loud\" is not a value: type a number, for example 2.5k, 2500 Hz, -3 dB or Q "
         "1.4."},
        {"30k", "30000 Hz is above the highest value, 20600 Hz."},
        {"Q 200", "Q 200.00 is above the highest value, Q 128.00."},
        {"5 ms", "A band takes Hz, dB and Q, not ms."},
    };
    // Each bad text keeps the entry open with its message and changes nothing; the next text typed
    // replaces it.
    for (const auto& c : cases) {
        Type(c.typed);
        ASSERT_NE(Entry(), nullptr) << c.typed;
        EXPECT_EQ(Entry()->Message(), c.message);
    }
    ExpectBand(500, 0, 1.5);
    EXPECT_TRUE(Notices().empty());
    // Escape leaves the entry without a change.
    Type("1k", Qt::Key_Escape);
    EXPECT_EQ(Entry(), nullptr);
    ExpectBand(500, 0, 1.5);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(ScopeFineTest, ACrossoverMarkerTakesAFrequencyWithinItsLimits) {
    scope.SetXoverFreq(0, 100);
    DoubleClick(Marker(kHpfBand));
    // A crossover entry shows only its frequency.
    EXPECT_EQ(Entry()->Edit()->text(), "100 Hz");
    owner.messages.clear();
    Type("-3 dB");
    EXPECT_EQ(Entry()->Message(), "This marker takes a frequency only, not dB.");
    Type("400");  // the Music page's HPF ends at 303 Hz
    EXPECT_EQ(Entry()->Message(), "400 Hz is above the highest value, 303 Hz.");
    EXPECT_DOUBLE_EQ(scope.GetXoverFreq(0), 100);
    Type("150 Hz");
    EXPECT_EQ(Entry(), nullptr);
    // 150 Hz snaps to the first step not below it, 152, and one HPF notice is sent.
    EXPECT_DOUBLE_EQ(scope.GetXoverFreq(0), 152);
    EXPECT_EQ(Notices(), (std::vector<Received>{{kId, 1, 0}}));
}

}  // namespace
}  // namespace velto
