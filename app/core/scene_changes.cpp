/*
 * Lists the slot-by-slot differences between a scene and the device's values, or between two
 * scenes. Only slots that SceneWritesSlot allows are compared. Each difference can be rendered as
 * text with its scene key and unit.
 */
#include "app/core/scene_changes.h"

#include "app/core/scene_parameters.h"
#include "system/core/system_passwords.h"

namespace velto {

bool SceneWritesSlot(int slot) {
    switch (slot) {
        case kIdentitySlot:
        case kKeyPasswordSlot:
        case kSystemPasswordLowSlot:
        case kSystemPasswordHighSlot:
        case kCurrentModeSlot:
        case kPresetControlSlot:
        case kKeepAliveSlot:
            return false;
        default:
            // Any other slot is written only if ParamTable accepts it as a slot.
            return ParamTable::IsSlot(slot);
    }
}

std::vector<SlotChange> SceneChanges(const Scene& scene, const SlotValues& device) {
    std::vector<SlotChange> changes;
    // A slot the scene leaves unset is never a change, so the device side of each change is always
    // set.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (SceneWritesSlot(slot) && scene.slots[slot] && *scene.slots[slot] != device[slot])
            changes.push_back({slot, device[slot], scene.slots[slot]});
    return changes;
}

std::vector<SlotChange> SceneDifferences(const Scene& a, const Scene& b) {
    std::vector<SlotChange> changes;
    // The optionals are compared directly: a slot set on one side only counts as a difference, and
    // a slot unset on both sides does not.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (SceneWritesSlot(slot) && a.slots[slot] != b.slots[slot])
            changes.push_back({slot, a.slots[slot], b.slots[slot]});
    return changes;
}

std::string SlotValueText(int slot, std::optional<int32_t> value) {
    if (!value) return "(not set)";
    // Out-of-range slots and slots without a scene scale fall back to the raw form.
    const SceneScale* scale = ParamTable::IsSlot(slot) ? SceneParameterOf(slot).scale : nullptr;
    return scale ? scale->Text(*value) : "raw " + std::to_string(*value);
}

std::string ChangeText(const SlotChange& change) {
    // An unnamed slot has an empty key and is shown by its number instead.
    const std::string& key = SceneParameterOf(change.slot).key;
    return (key.empty() ? "slot " + std::to_string(change.slot) : key) + ": " +
           SlotValueText(change.slot, change.from) + " -> " + SlotValueText(change.slot, change.to);
}

}  // namespace velto
