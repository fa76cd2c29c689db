/*
 * Tests EditSession against a real ParamTable and LinkState, using ports that record each slot
 * shown together with the table's value at that moment, and that count each store through the mode
 * port. Each test opens a step with History().Press(), stores values through the session, and then
 * checks how undo, redo, scene switching and replacement write and show them. A recall is
 * simulated by bumping link.settingsReplaced, which makes the session drop the steps it holds. The
 * mode slot travels only through the mode port, in both directions.
 */
#include "app/edits/core/edit_session.h"

#include <gtest/gtest.h>

#include <vector>

#include "link/link_state.h"

#include "tests/edits/edit_printers.h"

namespace velto {
namespace {

class EditSessionTest : public ::testing::Test {
  protected:
    // The constructor body runs after every member is built, the session included.
    EditSessionTest() { table.SetLinkStarted(true); }

    // The show callback reads table.Value at call time, so each recorded pair holds the value the
    // session had just written before showing it.
    EditPorts Ports() {
        return {table, link,
                [this](int slot) {
                    shown.push_back({slot, table.Value(slot)});
                },
                [this](std::int32_t value) {
                    table.StoreAndMarkPending(kModeBitsSlot, value);
                    ++modeStores;
                }};
    }

    ParamTable table;
    LinkState link;
    std::vector<SlotValue> shown;
    int modeStores = 0;
    // Declared last, so table, link, shown and modeStores already exist when the session is built
    // and the callbacks first run.
    EditSession session{Ports()};
};

TEST_F(EditSessionTest, StoreWritesAndUndoRedoStoreAndShowTheValuesInTurn) {
    table.SetParam(26, 530);
    table.SetParam(264, 500);
    // One Press opens one step, so the three stores below are undone together and the second Undo
    // has nothing left.
    session.History().Press();
    session.Store(26, 540);
    session.Store(264, 510);
    session.Store(26, 545);
    EXPECT_EQ(table.Value(26), 545);
    EXPECT_TRUE(table.WritePending(264));
    EXPECT_TRUE(shown.empty()) << "a user change is already on its control";

    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(table.Value(26), 530);
    EXPECT_EQ(table.Value(264), 500);
    // Undo shows slot 264 before slot 26, and restores slot 26 to 530, its value before the first
    // store of the step, not to 540.
    EXPECT_EQ(shown, (std::vector<SlotValue>{{264, 500}, {26, 530}}));
    EXPECT_FALSE(session.Undo());

    shown.clear();
    ASSERT_TRUE(session.Redo());
    // Redo shows the slots in store order, with each slot's last stored value (545, not 540).
    EXPECT_EQ(shown, (std::vector<SlotValue>{{26, 545}, {264, 510}}));
    EXPECT_FALSE(session.CanRedo());
    EXPECT_TRUE(session.CanUndo());
}

// Showing an undone value may make a control report it again; that is no new step, and the
// undone step can still be redone.
TEST_F(EditSessionTest, AControlReportingTheValueItWasShownIsNotAStep) {
    EditPorts ports = Ports();
    EditSession* self = nullptr;
    // Showing now feeds the slot's current value back into Store, as a control would; self is
    // filled in after construction because the lambda holds it by reference.
    ports.show = [&](int slot) { self->Store(slot, table.Value(slot)); };
    EditSession reporting(ports);
    self = &reporting;
    table.SetParam(171, 500);
    reporting.History().Press();
    reporting.Store(171, 520);
    ASSERT_TRUE(reporting.Undo());
    EXPECT_EQ(table.Value(171), 500);
    EXPECT_FALSE(reporting.CanUndo());
    EXPECT_TRUE(reporting.CanRedo());
}

TEST_F(EditSessionTest, TheModeSlotGoesThroughTheModeButtonsStoreBothWays) {
    session.History().Press();
    session.Store(kModeBitsSlot, 2);
    // The same mode port is used on undo, so the count reaches 2 and the restored 0 is also shown.
    EXPECT_EQ(modeStores, 1);
    EXPECT_EQ(table.Value(kModeBitsSlot), 2);
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(modeStores, 2);
    EXPECT_EQ(table.Value(kModeBitsSlot), 0);
    EXPECT_EQ(shown, (std::vector<SlotValue>{{kModeBitsSlot, 0}}));
}

TEST_F(EditSessionTest, ARecallOrUploadForgetsTheLiveScenesSteps) {
    int changes = 0;
    session.changed = [&] { ++changes; };
    table.SetParam(26, 530);
    session.History().Press();
    session.Store(26, 540);
    // Bumping the counter stands for a recall, which the next Undo notices before it undoes
    // anything.
    link.settingsReplaced.fetch_add(1);
    table.SetParam(26, 600);  // the recalled value
    EXPECT_FALSE(session.Undo());
    EXPECT_EQ(table.Value(26), 600);
    EXPECT_GE(changes, 2);
    // Steps after the recall are kept.
    session.History().Press();
    session.Store(26, 610);
    // No new bump has happened since the last one was noticed, so the step stored after the recall
    // survives.
    session.NoticeReplacedSettings();
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(table.Value(26), 600);
}

TEST_F(EditSessionTest, ASwitchStoresAndShowsExactlyTheDifferingSlots) {
    table.SetParam(26, 530);
    table.SetParam(345, 480);
    // The first switch, from A to B, finds no differing slot; the second finds only slot 345,
    // because the mode slot is left out.
    EXPECT_EQ(session.SwitchScene(), 0);
    EXPECT_EQ(session.ActiveScene(), AbCompare::Scene::B);
    session.History().Press();
    session.Store(345, 470);
    session.Store(kModeBitsSlot, 2);
    EXPECT_EQ(session.SwitchScene(), 1);
    EXPECT_EQ(shown, (std::vector<SlotValue>{{345, 480}}));
    EXPECT_EQ(table.Value(kModeBitsSlot), 2) << "the mode is no part of a scene";
    EXPECT_EQ(session.ActiveScene(), AbCompare::Scene::A);
}

TEST_F(EditSessionTest, AReplacementIsStoredShownAndForgetsTheSteps) {
    table.SetParam(26, 530);
    session.History().Press();
    session.Store(26, 540);
    const std::vector<SlotValue> scene = {{26, 560}, {264, 480}, {kModeBitsSlot, 2}};
    // Slots 26 and 264 are stored and shown at once; the mode entry is held back and not shown.
    session.Replace(scene);
    EXPECT_EQ(table.Value(26), 560);
    EXPECT_EQ(table.Value(264), 480);
    EXPECT_TRUE(table.WritePending(264));
    EXPECT_EQ(shown, (std::vector<SlotValue>{{26, 560}, {264, 480}}));
    EXPECT_FALSE(session.CanUndo());
    EXPECT_FALSE(session.Undo());

    // The mode waits until the window stores it, then goes the mode buttons' way, once.
    EXPECT_TRUE(session.ModeHeld());
    EXPECT_EQ(modeStores, 0);
    EXPECT_EQ(table.Value(kModeBitsSlot), 0);
    // The second call finds nothing held, so modeStores stays at 1.
    session.StoreHeldMode();
    session.StoreHeldMode();
    EXPECT_EQ(modeStores, 1);
    EXPECT_EQ(table.Value(kModeBitsSlot), 2);
    EXPECT_FALSE(session.ModeHeld());
    EXPECT_FALSE(session.CanUndo()) << "the held mode is part of the replacement, not a step";
}

// A held mode must not override what came after it: the user's own mode choice, or a recall.
TEST_F(EditSessionTest, AHeldModeGivesWayToTheUsersModeOrARecall) {
    const std::vector<SlotValue> scene = {{kModeBitsSlot, 2}};
    session.Replace(scene);
    session.History().Press();
    // The user's own mode store drops the hold, so the later StoreHeldMode leaves the value at 1.
    session.Store(kModeBitsSlot, 1);
    EXPECT_FALSE(session.ModeHeld());
    session.StoreHeldMode();
    EXPECT_EQ(table.Value(kModeBitsSlot), 1);

    session.Replace(scene);
    EXPECT_TRUE(session.ModeHeld());
    // A recall after the replacement drops the held mode as well.
    link.settingsReplaced.fetch_add(1);
    session.StoreHeldMode();
    EXPECT_EQ(table.Value(kModeBitsSlot), 1);
    EXPECT_FALSE(session.ModeHeld());
}

}  // namespace
}  // namespace velto
