#pragma once
// The parameters a scene file names: for every slot of the parameter table its key (the
// slot's name followed by its unit, "music.peq[3].gain_db") and the scale of its value.  Slots
// without a name (the processor's own, the link's bookkeeping) are carried as raw values only.

#include <optional>
#include <string>
#include <string_view>

#include "app/core/scene_scales.h"

namespace velto {

struct SceneParameter {
    std::string key;                    // empty: the slot has no name
    const SceneScale* scale = nullptr;  // set exactly when key is
};

// Slot 0 … 922.
const SceneParameter& SceneParameterOf(int slot);
// The slot a key names.
std::optional<int> SceneSlotOf(std::string_view key);
// For a key that names nothing, the key that was probably meant: the one of the slot whose
// name it is without the unit, or with another unit ("music.peq[3].gain" → "...gain_db");
// empty when there is none.
std::string SceneKeyMeant(std::string_view key);

}  // namespace velto
