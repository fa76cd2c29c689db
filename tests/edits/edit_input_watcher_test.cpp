// The input watcher against real controls and real input events: a fader dragged, turned by
// the wheel and stepped by keys, and a skinned button whose posted click resets sixty slots.
// The owner stores the values the controls report, so each test compares the steps with what
// the controls actually did.

#include "app/edits/edit_input_watcher.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <map>

#include "controls/ceq_g_2.h"
#include "controls/cgdi_button.h"
#include "tests/edits/edit_printers.h"
#include "tests/ui/ui_test_support.h"

namespace velto {
namespace {

constexpr int kFaderId = 6034;
constexpr int kButtonId = 3024;
constexpr int kFaderSlot[] = {26, 24};

// An owner that stores what its controls report, as the main window's binding does: fader i
// into slot kFaderSlot[i], a click of the button into the sixty slots 250 … 309.
class StoringOwner : public test::RecordingOwner {
  public:
    explicit StoringOwner(EditHistory& history) : history_(history) {}
    std::map<int, int> stored;

  protected:
    LResult OnMessage(int message, WParam wParam, LParam lParam) override {
        if (message == kFaderId) Store(kFaderSlot[wParam], static_cast<int>(lParam));
        if (message == kButtonId)
            for (int slot = 250; slot < 310; ++slot)
                Store(slot, 500);
        return test::RecordingOwner::OnMessage(message, wParam, lParam);
    }

  private:
    void Store(int slot, int value) {
        history_.Record(slot, stored[slot], value);
        stored[slot] = value;
    }
    EditHistory& history_;
};

class EditInputWatcherTest : public ::testing::Test {
  protected:
    EditInputWatcherTest() {
        for (int i = 0; i < 2; ++i) {
            CEQ_G_2& fader = *faders[i];
            fader.SetControlId(kFaderId);
            fader.SetIndex(i);
            fader.setGeometry(20 + 100 * i, 20, 82, 410);
            fader.SetSkin(&owner.skin, 169, 0);
            fader.SetValue(50);
            fader.show();
        }
        button.SetControlId(kButtonId);
        button.setGeometry(300, 20, 132, 44);
        button.SetSkin(&owner.skin, 147);
        button.show();
        owner.stored = {{26, 50}, {24, 50}};
    }
    QPoint AtValue(int fader, int value) const {
        return QPoint(faders[fader]->ThumbRect().center().toPoint().x(),
                      static_cast<int>(faders[fader]->PositionOf(value)));
    }
    // Returns where the fader ended.
    int Drag(int fader, int from, int to) {
        QTest::mousePress(faders[fader], Qt::LeftButton, {}, AtValue(fader, from));
        for (int v = from; v != to; v += from < to ? 1 : -1)
            QTest::mouseMove(faders[fader], AtValue(fader, v));
        QTest::mouseRelease(faders[fader], Qt::LeftButton, {}, AtValue(fader, to));
        return faders[fader]->Value();
    }
    std::vector<EditStep> Steps() {
        std::vector<EditStep> steps;
        for (auto step = history.Undo(); !step.empty(); step = history.Undo())
            steps.insert(steps.begin(), EditStep(step.begin(), step.end()));
        return steps;
    }

    std::int64_t now = 0;
    EditHistory history;
    StoringOwner owner{history};
    CEQ_G_2 fader0{&owner};
    CEQ_G_2 fader1{&owner};
    CEQ_G_2* faders[2] = {&fader0, &fader1};
    CGDI_Button button{&owner};
    EditInputWatcher watcher{history, [this] { return now; }};
};

TEST_F(EditInputWatcherTest, ADragIsOneStepAndEachDragItsOwn) {
    const int first = Drag(0, 50, 70);
    const int second = Drag(0, first, 60);
    const int third = Drag(1, 50, 40);
    ASSERT_GT(first, 60);
    ASSERT_LT(third, 50);
    EXPECT_EQ(Steps(),
              (std::vector<EditStep>{{{26, 50, first}}, {{26, first, second}}, {{24, 50, third}}}));
}

TEST_F(EditInputWatcherTest, AButtonsPostedClickJoinsItsPress) {
    ASSERT_NE(Drag(0, 50, 55), 50);
    QTest::mouseClick(&button, Qt::LeftButton);
    owner.DrainPosted();
    const std::vector<EditStep> steps = Steps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].size(), 60u) << "the sixty slots of the click are one step";
}

TEST_F(EditInputWatcherTest, AWheelBurstOnOneFaderIsOneStep) {
    for (int turn = 0; turn < 5; ++turn, now += 100)
        test::Wheel(faders[0], +120, AtValue(0, 50 + turn));
    test::Wheel(faders[1], -120, AtValue(1, 50));  // another fader: another step
    now += 100;
    test::Wheel(faders[0], +120, AtValue(0, 55));  // back on the first: another again
    now += 2000;
    test::Wheel(faders[0], +120, AtValue(0, 56));  // after a pause: another again
    EXPECT_EQ(Steps(), (std::vector<EditStep>{
                           {{26, 50, 55}}, {{24, 50, 49}}, {{26, 55, 56}}, {{26, 56, 57}}}));
}

TEST_F(EditInputWatcherTest, RepeatedKeysAreOneStepAndShiftAloneCutsNothing) {
    faders[0]->setFocus();
    for (int i = 0; i < 3; ++i, now += 50)
        QTest::keyClick(faders[0], Qt::Key_Up);
    QTest::keyClick(faders[0], Qt::Key_Down);  // another key: another step
    faders[1]->setFocus();
    QTest::keyClick(faders[1], Qt::Key_Down);  // the same key on another control: another step
    // Shift pressed and repeated in the middle of a drag leaves it one step.
    QTest::mousePress(faders[1], Qt::LeftButton, {}, AtValue(1, 50));
    QTest::mouseMove(faders[1], AtValue(1, 48));
    QTest::keyPress(faders[1], Qt::Key_Shift);
    QTest::keyPress(faders[1], Qt::Key_Shift, Qt::ShiftModifier);
    QTest::mouseMove(faders[1], AtValue(1, 45));
    QTest::mouseRelease(faders[1], Qt::LeftButton, {}, AtValue(1, 45));
    EXPECT_EQ(Steps(), (std::vector<EditStep>{
                           {{26, 50, 53}}, {{26, 53, 52}}, {{24, 50, 49}}, {{24, 49, 45}}}));
}

// A window that eats a key before anyone else (the master faders' shortcuts) does not hide it
// from the watcher, which was installed later.
TEST_F(EditInputWatcherTest, AKeyEatenByAnEarlierFilterStillCounts) {
    struct Eater : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            return event->type() == QEvent::KeyPress;
        }
    };
    EditHistory own;
    Eater eater;
    qApp->installEventFilter(&eater);
    EditInputWatcher later(own, [this] { return now; });
    own.Record(26, 50, 51);
    QTest::keyClick(faders[0], Qt::Key_Q);
    own.Record(26, 51, 52);
    qApp->removeEventFilter(&eater);
    EXPECT_EQ(own.UndoCount(), 2u);
}

}  // namespace
}  // namespace velto
