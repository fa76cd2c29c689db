/*
 * Holds the waiting A/B scene and trades it with the live parameter table slot by slot on each
 * switch, while EditHistory trades the undo stacks.
 */
#include "app/edits/core/ab_compare.h"

#include "app/core/slot_names.h"

namespace velto {
namespace {

constexpr int kKeyLockSlot = 909;

std::array<bool, kSlotCount> SceneSlots() {
    std::array<bool, kSlotCount> inScene{};
    for (int slot = 0; slot < kSlotCount; ++slot)
        inScene[slot] = slot != kModeBitsSlot && slot != kKeyLockSlot && !SlotName(slot).empty();
    return inScene;
}

}  // namespace

bool AbCompare::InScene(int slot) {
    // Built once, on first use, from the slot names; slots without a name are left out.
    static const std::array<bool, kSlotCount> inScene = SceneSlots();
    return ParamTable::IsSlot(slot) && inScene[slot];
}

std::vector<SlotValue> AbCompare::Switch(const ParamTable& live, EditHistory& history) {
    std::vector<SlotValue> writes;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!InScene(slot)) continue;
        const std::int32_t leaving = live.Value(slot);
        // Example: a slot live at 3 and stored at 7 gives the write {slot, 7} and stores 3; equal
        // values write nothing.
        if (otherFilled_ && other_[slot] != leaving) writes.push_back({slot, other_[slot]});
        other_[slot] = leaving;
    }
    otherFilled_ = true;
    history.ExchangeSteps(otherSteps_);
    active_ = active_ == Scene::A ? Scene::B : Scene::A;
    return writes;
}

}  // namespace velto
