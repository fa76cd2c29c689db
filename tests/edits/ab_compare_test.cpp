/*
 * Tests AbCompare, which keeps two scenes, A and B, of the slots a user edits. A table of cases
 * checks which slots belong to a scene. The other tests drive Switch with a ParamTable and an
 * EditHistory. They check that Switch returns exactly the writes that turn the current values into
 * the other scene's, and that each scene carries its own undo and redo steps. The tests store
 * Switch's writes in the table themselves before reading it back.
 */
#include "app/edits/core/ab_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/edits/edit_printers.h"

namespace velto {
namespace {

// One slot, whether a scene holds it, and the reason, which is printed when the check fails.
struct SceneSlotCase {
    int slot;
    bool inScene;
    const char* why;
};

// Covers the edges of the ranges a scene holds, such as 725 in and 726 out, and 903 in and 904
// out. It also covers slots just outside the table at -1 and 923.
const SceneSlotCase kSceneSlots[] = {
    {24, true, "MicA master volume"},
    {26, true, "Music master volume"},
    {28, true, "feedback eliminator, shared by both microphones"},
    {36, true, "MICA HPF frequency"},
    {44, true, "MICB HPF frequency"},
    {120, true, "MICB band 2 frequency"},
    {171, true, "Echo direct volume"},
    {240, true, "key shift"},
    {264, true, "Music band 3 gain"},
    {345, true, "Main band 3 gain, Sing bank"},
    {553, true, "Main band 3 gain, Dance bank"},
    {725, true, "last slot of the Dance bank"},
    {896, true, "MicA maximum volume"},
    {903, true, "Effect start volume"},
    {905, true, "music input"},
    {906, true, "noise gate"},
    {916, true, "noise gate time"},
    {921, true, "noise gate threshold"},
    {922, false, "the mode slot: bank and Auto mode stay the room's"},
    {909, false, "the panel key lock"},
    {0, false, "identity"},
    {23, false, "the processor's own"},
    {37, false, "MICA HPF gain, bound to nothing"},
    {726, false, "external data"},
    {894, false, "external data"},
    {904, false, "unbound"},
    {908, false, "key password"},
    {910, false, "system password"},
    {912, false, "bookkeeping"},
    {913, false, "current mode"},
    {914, false, "preset control"},
    {915, false, "keep-alive"},
    {-1, false, "outside the table"},
    {923, false, "outside the table"},
};

TEST(AbCompare, SceneHoldsTheSlotsTheUserEditsButNotTheModeOrTheKeyLock) {
    for (const SceneSlotCase& c : kSceneSlots)
        EXPECT_EQ(AbCompare::InScene(c.slot), c.inScene) << c.slot << ": " << c.why;
}

// Stores the writes in order, as a caller applying Switch's result would.
void Store(ParamTable& table, const std::vector<SlotValue>& writes) {
    for (const SlotValue& w : writes)
        table.SetParam(w.slot, w.value);
}

// At the first switch, B starts out as the table as it stands. No slot differs from A, so nothing
// is written.
TEST(AbCompare, TheFirstSwitchWritesNothingAndMakesBActive) {
    ParamTable table;
    Store(table, {{26, 530}, {345, 480}});
    EditHistory history;
    AbCompare ab;
    EXPECT_EQ(ab.Active(), AbCompare::Scene::A);
    EXPECT_TRUE(ab.Switch(table, history).empty());
    EXPECT_EQ(ab.Active(), AbCompare::Scene::B);
}

// Scene B is edited after the first switch; each later switch writes exactly the slots in
// which the scenes differ, with the values of the scene switched to.
TEST(AbCompare, SwitchingWritesExactlyTheSlotsThatDiffer) {
    ParamTable table;
    Store(table, {{26, 530}, {345, 480}, {553, 500}, {905, 1}, {922, 0}});
    EditHistory history;
    AbCompare ab;
    // B now holds 26=530, 345=480, 553=500, 905=1 and 922=0, the same as A.
    ab.Switch(table, history);
    // Edits in B, plus changes outside any scene.
    Store(table, {{26, 560}, {553, 470}, {905, 5}, {922, 2}, {909, 1}, {800, 7}});

    const std::vector<SlotValue> toA = ab.Switch(table, history);
    // 345 is still 480 in both scenes, so it is left out. The writes come in slot order.
    EXPECT_EQ(toA, (std::vector<SlotValue>{{26, 530}, {553, 500}, {905, 1}}));
    EXPECT_EQ(ab.Active(), AbCompare::Scene::A);
    Store(table, toA);

    const std::vector<SlotValue> toB = ab.Switch(table, history);
    EXPECT_EQ(toB, (std::vector<SlotValue>{{26, 560}, {553, 470}, {905, 5}}));
    EXPECT_EQ(ab.Active(), AbCompare::Scene::B);
    Store(table, toB);

    // An edit in B after switching back is what B holds next time.
    Store(table, {{345, 490}});
    // B now holds 345=490 against A's 480, so the switch to A writes 345 as well as the three
    // earlier slots.
    EXPECT_EQ(ab.Switch(table, history),
              (std::vector<SlotValue>{{26, 530}, {345, 480}, {553, 500}, {905, 1}}));
}

// After the first switch, A holds the table's starting values. Every slot is then set to slot+1,
// so each scene slot differs: slot 26 holds 27 in B, and the switch back writes 26=0. Slots
// outside a scene are never written.
TEST(AbCompare, EveryDifferingSceneSlotIsWrittenWhateverItHolds) {
    ParamTable table;
    EditHistory history;
    AbCompare ab;
    ab.Switch(table, history);
    int sceneSlots = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        table.SetParam(slot, slot + 1);
        sceneSlots += AbCompare::InScene(slot) ? 1 : 0;
    }
    const std::vector<SlotValue> writes = ab.Switch(table, history);
    ASSERT_EQ(static_cast<int>(writes.size()), sceneSlots);
    for (const SlotValue& w : writes) {
        EXPECT_TRUE(AbCompare::InScene(w.slot));
        EXPECT_EQ(w.value, 0);
    }
}

TEST(AbCompare, EachSceneKeepsItsOwnUndoSteps) {
    ParamTable table;
    Store(table, {{26, 530}, {27, 500}});
    EditHistory history;
    AbCompare ab;
    history.Press();
    // A step still being collected at the switch is kept with scene A, not left in B.
    history.Record(26, 530, 540);  // a drag in A, still being collected
    table.SetParam(26, 540);
    ab.Switch(table, history);
    EXPECT_FALSE(history.CanUndo()) << "B has no steps of its own yet";

    history.Press();
    history.Record(27, 500, 520);
    table.SetParam(27, 520);
    // Going back to A writes 27=500 and 26=540, A's values at the moment it was left.
    Store(table, ab.Switch(table, history));
    ASSERT_TRUE(history.CanUndo());
    EXPECT_EQ(table.Value(27), 500) << "back in A, B's edit is gone from the table";
    const std::span<const SlotEdit> step = history.Undo();
    EXPECT_EQ(std::vector(step.begin(), step.end()), (EditStep{{26, 530, 540}}));
    table.SetParam(26, 530);
    EXPECT_FALSE(history.CanUndo());

    // Going to B writes 26=540 and 27=520, B's values, and brings back B's own step.
    Store(table, ab.Switch(table, history));
    EXPECT_EQ(history.UndoCount(), 1u) << "B's own step is back";
    EXPECT_EQ(table.Value(26), 540) << "A's undo stayed in A";
    EXPECT_EQ(table.Value(27), 520);
    // A holds 26=530, the value after its undo, and keeps that undone step for redo.
    Store(table, ab.Switch(table, history));
    EXPECT_EQ(table.Value(26), 530);
    EXPECT_TRUE(history.CanRedo()) << "A's undone step can be redone in A";
}

}  // namespace
}  // namespace velto
