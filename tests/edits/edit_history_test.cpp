/*
 * Tests EditHistory, which groups changes to slots into undo steps. Each test builds a script of
 * Events and plays it into the history with Play. The test then reads the steps back with StepsOf,
 * or checks undo and redo directly. The parameterized cases cover how presses, wheel bursts,
 * groups and the mode slot split or join changes. A final test checks undo and redo against a
 * model that records a snapshot after every step.
 */
#include "app/edits/core/edit_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/edits/edit_printers.h"

namespace velto {
namespace {

// One line of an input script: what the user's input and the binding tell the history.
struct Event {
    // Each kind maps to one EditHistory call in Play: Burst to Burst, Change to Record, Begin and
    // End to the group calls, and Close to CloseStep.
    enum Kind { Press, Burst, Change, Begin, End, Close } kind;
    int a = 0;  // Burst: the source; Change: the slot
    int b = 0;  // Burst: the time in ms; Change: the value before
    int c = 0;  // Change: the value after
};
Event Press() {
    return {Event::Press};
}
// Builds a Burst event. The source is any number that names the input, so a knob index or a key
// character such as 'Q' both work.
Event Wheel(int source, int atMs) {
    return {Event::Burst, source, atMs};
}
Event Change(int slot, int before, int after) {
    return {Event::Change, slot, before, after};
}
Event Begin() {
    return {Event::Begin};
}
Event End() {
    return {Event::End};
}

// Feeds the events to the history one by one, in script order, so grouping depends on the order of
// the list.
void Play(EditHistory& history, const std::vector<Event>& script) {
    for (const Event& e : script) {
        switch (e.kind) {
            case Event::Press:
                history.Press();
                break;
            case Event::Burst:
                history.Burst(static_cast<InputSource>(e.a), e.b);
                break;
            case Event::Change:
                history.Record(e.a, e.b, e.c);
                break;
            case Event::Begin:
                history.BeginGroup();
                break;
            case Event::End:
                history.EndGroup();
                break;
            case Event::Close:
                history.CloseStep();
                break;
        }
    }
}

// Every step of the history, oldest first, taken by undoing all of them.
std::vector<EditStep> StepsOf(EditHistory& history) {
    // Undo returns an empty span once nothing is left, which ends the loop. The history is left
    // fully undone, with every step waiting for redo, so calling this twice does not give the same
    // result.
    std::vector<EditStep> steps;
    for (auto step = history.Undo(); !step.empty(); step = history.Undo())
        steps.emplace_back(step.begin(), step.end());
    std::reverse(steps.begin(), steps.end());
    return steps;
}

// A drag, a REST-like burst of slots from one click, and so on: the steps they make.
struct GroupingCase {
    std::string name;
    std::vector<Event> script;
    std::vector<EditStep> steps;
};

// One press followed by sixty changes, slots 250 to 309 each from 600 to 500, as a reset posts
// them.
std::vector<Event> RestOfSixtySlots() {
    std::vector<Event> script{Press()};
    for (int slot = 250; slot < 310; ++slot)
        script.push_back(Change(slot, 600, 500));
    return script;
}
EditStep SixtySlotsReset() {
    EditStep step;
    for (int slot = 250; slot < 310; ++slot)
        step.push_back({slot, 600, 500});
    return step;
}

// Worked from the wheel case: the turns at 0, 300 and 800 ms join into one step, and the turn at
// 1301 ms, 501 ms after the last, starts a new one. In the last case, slots -1 and 923 are dropped
// while slot 0 is kept. The mode slot 922 always makes a step of its own, and a change from 2 to 2
// leaves no step at all.
const GroupingCase kGroupingCases[] = {
    {"a drag is one step, first value before and last value after",
     {Press(), Change(264, 500, 510), Change(264, 510, 530), Change(264, 530, 525)},
     {{{264, 500, 525}}}},
    {"each press starts a step",
     {Press(), Change(264, 500, 510), Press(), Change(264, 510, 520)},
     {{{264, 500, 510}}, {{264, 510, 520}}}},
    {"a click's posted work joins the press: sixty slots of a REST",
     RestOfSixtySlots(),
     {SixtySlotsReset()}},
    {"the master fader's three slots, in the order they were stored",
     {Press(), Change(901, 0, 0), Change(900, 100, 100), Change(26, 530, 540),
      Change(26, 540, 560)},
     {{{26, 530, 560}}}},
    {"a wheel burst on one knob is one step while the turns come within the quiet interval",
     {Wheel(7, 0), Change(171, 500, 501), Wheel(7, 300), Change(171, 501, 502), Wheel(7, 800),
      Change(171, 502, 503), Wheel(7, 1301), Change(171, 503, 504)},
     {{{171, 500, 503}}, {{171, 503, 504}}}},
    {"a wheel turned on another knob starts a step",
     {Wheel(7, 0), Change(171, 500, 501), Wheel(8, 100), Change(172, 600, 601), Wheel(7, 200),
      Change(171, 501, 502)},
     {{{171, 500, 501}}, {{172, 600, 601}}, {{171, 501, 502}}}},
    {"a repeated key is one step; a press in between splits it",
     {Wheel('Q', 0), Change(26, 530, 531), Wheel('Q', 30), Change(26, 531, 532), Press(),
      Wheel('Q', 60), Change(26, 532, 533)},
     {{{26, 530, 532}}, {{26, 532, 533}}}},
    {"changes before any input are one step until the first input",
     {Change(905, 1, 2), Change(241, 0, 1), Press(), Change(241, 1, 0)},
     {{{905, 1, 2}, {241, 0, 1}}, {{241, 1, 0}}}},
    {"a group is one step whatever input comes inside it",
     {Press(), Change(30, 100, 110), Begin(), Change(200, 7, 8), Press(), Change(201, 9, 10),
      Wheel(3, 0), Change(202, 500, 510), Begin(), Change(203, 1, 2), End(), Change(204, 3, 4),
      End(), Change(205, 5, 6)},
     {{{30, 100, 110}},
      {{200, 7, 8}, {201, 9, 10}, {202, 500, 510}, {203, 1, 2}, {204, 3, 4}},
      {{205, 5, 6}}}},
    {"an end without a begin changes nothing",
     {End(), Press(), Change(30, 100, 110), End(), Change(31, 1, 2)},
     {{{30, 100, 110}, {31, 1, 2}}}},
    {"the mode slot is a step of its own, even inside a press or a group",
     {Press(), Change(345, 500, 510), Change(922, 0, 2), Change(346, 100, 90), Begin(),
      Change(347, 1, 2), Change(922, 2, 3), Change(348, 4, 5), End()},
     {{{345, 500, 510}},
      {{922, 0, 2}},
      {{346, 100, 90}},
      {{347, 1, 2}},
      {{922, 2, 3}},
      {{348, 4, 5}}}},
    {"a step whose slots end where they began is dropped",
     {Press(), Change(264, 500, 540), Change(264, 540, 500), Press(), Change(922, 2, 2)},
     {}},
    {"only the slots that moved stay in a step",
     {Press(), Change(901, 0, 0), Change(900, 100, 100), Change(26, 530, 531), Change(27, 5, 6),
      Change(27, 6, 5)},
     {{{26, 530, 531}}}},
    {"slots outside the table are ignored",
     {Press(), Change(-1, 0, 1), Change(923, 0, 1), Change(0, 20005, 1), Press()},
     {{{0, 20005, 1}}}},
};

class Grouping : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(Grouping, MakesTheSteps) {
    EditHistory history;
    Play(history, GetParam().script);
    EXPECT_EQ(StepsOf(history), GetParam().steps);
}

// Case names are sentences with spaces, which gtest does not accept as test names, so each case is
// named by its index.
INSTANTIATE_TEST_SUITE_P(EditHistory, Grouping, ::testing::ValuesIn(kGroupingCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

// Copies the span into a vector so it can be compared with an EditStep.
std::vector<SlotEdit> Taken(std::span<const SlotEdit> step) {
    return {step.begin(), step.end()};
}

// Undo returns the newest step first and redo returns the oldest undone step first. With nothing
// left, both return an empty span and leave the counts as they are.
TEST(EditHistory, UndoAndRedoHandBackTheStepInTurn) {
    EditHistory history;
    Play(history,
         {Press(), Change(264, 500, 510), Change(30, 100, 140), Press(), Change(905, 1, 3)});
    ASSERT_EQ(history.UndoCount(), 2u);
    EXPECT_EQ(Taken(history.Undo()), (EditStep{{905, 1, 3}}));
    EXPECT_EQ(Taken(history.Undo()), (EditStep{{264, 500, 510}, {30, 100, 140}}));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.Undo().empty());
    EXPECT_EQ(history.RedoCount(), 2u);
    EXPECT_EQ(Taken(history.Redo()), (EditStep{{264, 500, 510}, {30, 100, 140}}));
    EXPECT_EQ(Taken(history.Redo()), (EditStep{{905, 1, 3}}));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.Redo().empty());
    EXPECT_EQ(history.UndoCount(), 2u);
}

TEST(EditHistory, ANewStepDiscardsWhatWasUndoneButANoChangeDoesNot) {
    EditHistory history;
    Play(history, {Press(), Change(26, 530, 540), Press(), Change(26, 540, 550)});
    history.Undo();
    // A change from 500 to 500 makes no step, so the redo step survives.
    Play(history, {Press(), Change(27, 500, 500)});
    EXPECT_TRUE(history.CanRedo()) << "a press that changed nothing keeps the redo step";
    // The redo step goes as soon as a real change is recorded, before its step is closed.
    Play(history, {Press(), Change(27, 500, 505)});
    EXPECT_FALSE(history.CanRedo()) << "a change still being collected will discard it";
    EXPECT_EQ(history.RedoCount(), 0u);
    EXPECT_TRUE(history.Redo().empty());
    EXPECT_EQ(StepsOf(history), (std::vector<EditStep>{{{26, 530, 540}}, {{27, 500, 505}}}));
}

TEST(EditHistory, UndoDuringADragTakesBackWhatTheDragDidSoFar) {
    EditHistory history;
    // The second press's step is still open, yet UndoCount already counts it as 2.
    Play(history, {Press(), Change(26, 530, 540), Press(), Change(264, 500, 505)});
    EXPECT_TRUE(history.CanUndo());
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_EQ(Taken(history.Undo()), (EditStep{{264, 500, 505}}));
    // The drag goes on after the undo: a step of its own, which discards the undone one.
    Play(history, {Change(264, 500, 507)});
    EXPECT_EQ(StepsOf(history), (std::vector<EditStep>{{{26, 530, 540}}, {{264, 500, 507}}}));
}

TEST(EditHistory, KeepsTheNewestStepsUpToItsLimit) {
    // With a limit of 3, the five steps leave only the last three, 532 to 535. The steps from 530
    // to 531 and from 531 to 532 are dropped.
    EditHistory history(3);
    for (int i = 0; i < 5; ++i)
        Play(history, {Press(), Change(26, 530 + i, 531 + i)});
    EXPECT_EQ(history.UndoCount(), 3u);
    EXPECT_EQ(StepsOf(history),
              (std::vector<EditStep>{{{26, 532, 533}}, {{26, 533, 534}}, {{26, 534, 535}}}));
}

TEST(EditHistory, ClearForgetsEveryStepAndTheOneBeingCollected) {
    EditHistory history;
    Play(history,
         {Press(), Change(26, 530, 540), Press(), Change(27, 1, 2), Press(), Change(28, 3, 4)});
    history.Undo();
    Play(history, {Press(), Change(264, 500, 505)});
    // Clears the undo steps, the redo step and the open step for slot 264 alike.
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    // The slot that was in the collected step is free again: a new change starts clean.
    Play(history, {Change(264, 505, 506)});
    EXPECT_EQ(StepsOf(history), (std::vector<EditStep>{{{264, 505, 506}}}));
}

TEST(EditHistory, ExchangeStepsSwapsTheStacksAndKeepsAGroupOpen) {
    EditHistory history;
    EditHistory::Steps other;
    other.undo.push_back({{171, 1, 2}});
    Play(history, {Press(), Change(26, 530, 540), Begin(), Change(27, 500, 510)});
    // The open group step moves into other, after its one step. Other's step {171, 1, 2} comes
    // into the history.
    history.ExchangeSteps(other);
    ASSERT_EQ(other.undo.size(), 2u) << "the open step went with its scene";
    EXPECT_EQ(other.undo.back(), (EditStep{{27, 500, 510}}));
    // The group is still open: both changes after the exchange are one step.
    Play(history, {Press(), Change(28, 1, 2), Change(29, 3, 4), End()});
    EXPECT_EQ(StepsOf(history), (std::vector<EditStep>{{{171, 1, 2}}, {{28, 1, 2}, {29, 3, 4}}}));
}

// A long run of random edits, undos and redos against a model that keeps a snapshot of the
// slots after every step: after each undo and redo, storing what the history hands back
// gives exactly the snapshot of that point.
TEST(EditHistory, UndoAndRedoAlwaysRestoreTheStateOfThatPoint) {
    constexpr int kSlots = 12;  // slots 24 … 35: few, so that steps overlap
    using State = std::array<int, kSlots>;
    // A fixed seed makes a failure repeat at the same round.
    std::mt19937 random(16);
    // The history keeps 40 steps, so the model keeps 41 snapshots: the starting state plus 40.
    EditHistory history(40);
    State state{};
    std::vector<State> snapshots{state};  // snapshots[k]: after k steps
    std::size_t at = 0;                   // the model's position in snapshots
    // A batch that left every slot as it was makes no step in the history either, so the model
    // adds nothing. Otherwise it drops the snapshots that could be redone, appends the new one and
    // forgets the oldest beyond 41, just as the history drops its oldest step.
    auto endBatch = [&] {
        if (state == snapshots[at]) return;
        snapshots.resize(at + 1);
        snapshots.push_back(state);
        if (snapshots.size() > 41) snapshots.erase(snapshots.begin());
        at = snapshots.size() - 1;
    };
    for (int round = 0; round < 3000; ++round) {
        const int action = static_cast<int>(random() % 10);
        // Six rounds in ten edit, two undo and two redo.
        if (action < 6) {  // a press and a few changes, some back to where they were
            history.Press();
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                const int k = static_cast<int>(random() % kSlots);
                // Values are drawn from 0 to 2 only, so changes often return a slot to where it
                // was.
                const int value = static_cast<int>(random() % 3);
                history.Record(24 + k, state[k], value);
                state[k] = value;
            }
            // Closes the batch as a finished step before the counts are compared with the model.
            history.CloseStep();
            endBatch();
        } else if (action < 8) {
            const std::span<const SlotEdit> step = history.Undo();
            // The changes are undone newest first, restoring each slot's value before.
            for (auto c = step.rbegin(); c != step.rend(); ++c)
                state[c->slot - 24] = c->before;
        } else {
            for (const SlotEdit& c : history.Redo())
                state[c.slot - 24] = c.after;
        }
        // The model moves only when there was a step to undo or redo. An undo or redo on an empty
        // stack returns an empty span and changes nothing.
        if (action >= 6 && action < 8 && at > 0) --at;
        if (action >= 8 && at + 1 < snapshots.size()) ++at;
        ASSERT_EQ(state, snapshots[at]) << "round " << round;
        // The history's counts must agree with the model's position: `at` steps to undo and the
        // rest to redo.
        ASSERT_EQ(history.UndoCount(), at) << "round " << round;
        ASSERT_EQ(history.RedoCount(), snapshots.size() - 1 - at) << "round " << round;
    }
}

}  // namespace
}  // namespace velto
