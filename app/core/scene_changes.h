#pragma once
// What a scene changes: the slots where it differs from the device (or from another scene), and
// how each change reads, by name and unit ("music.peq[3].gain_db: 0.0 dB -> -3.0 dB").

#include <optional>
#include <string>
#include <vector>

#include "app/core/scene_file.h"

namespace velto {

// Whether a scene writes the slot.  Not written: the link's own slots (identity 0, current mode
// 913, preset control 914, keep-alive 915), since writing them would ask the processor for a
// recall or a preset name, and the key and system passwords (908, 910, 911), so that a shared
// scene never locks anyone out of their processor (written scenes carry them as 0).
bool SceneWritesSlot(int slot);

struct SlotChange {
    int slot;
    std::optional<int32_t> from;  // nothing: not set on that side (a partial scene)
    std::optional<int32_t> to;
    bool operator==(const SlotChange&) const = default;
};

// The slots the scene writes whose values differ from the device's, in slot order.
std::vector<SlotChange> SceneChanges(const Scene& scene, const SlotValues& device);
// The slots a scene writes where scene a and scene b differ, in slot order.
std::vector<SlotChange> SceneDifferences(const Scene& a, const Scene& b);

// A slot's value by its unit: "-3.0 dB", "peaking", "60 %, toggle on"; "raw 50000" for a
// value without a form in its unit or for a slot without a name; "(not set)" for nothing.
std::string SlotValueText(int slot, std::optional<int32_t> value);
// "music.peq[3].gain_db: 0.0 dB -> -3.0 dB"; an unnamed slot as "slot 800: raw 3 -> raw 4".
std::string ChangeText(const SlotChange& change);

}  // namespace velto
