#pragma once
// Scenes: the whole parameter table as a JSON text people can read, diff, edit and share.
//
//   {
//     "velto_scene": 1,
//     "values": {
//       "music.peq[3].gain_db": -3.0,
//       "main.sing.delay_left_ms": 12.3,
//       "mode": "dance",
//       ...
//     },
//     "slots": [
//       20005, 0, 0, ...        all 923 raw values in slot order
//     ]
//   }
//
// "values" holds one line per named slot whose value has a form in its unit (its key is the
// slot's name and unit, see scene_parameters.h); "slots" carries every slot exactly, the
// unnamed ones included, so that a scene written and read back gives the same 923 values.
//
// Reading: a named value takes the control's range and steps, or else exactly the form the
// raw value of its slot has (a processor may hold values no control gives); where a named value
// and the raw value of its slot differ, the named value wins and the raw values fill the rest.
// Either part may be left out of a hand-written scene; slots in neither are not part of it.
// Everything is checked before anything is taken: a scene with one fault yields no values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/param_table.h"

namespace velto {

using SlotValues = std::array<int32_t, kSlotCount>;

// What a scene sets: a value for some or all slots.
struct Scene {
    std::array<std::optional<int32_t>, kSlotCount> slots{};
};

// The table's values as they stand.
SlotValues TableValues(const ParamTable& table);

// Whether a written scene carries the slot's value.  The key and system passwords (908, 910,
// 911) are written as 0: they are only nibble-encoded, and scenes are made to be shared.
bool SceneCarriesSlot(int slot);

// The scene text of 923 slot values.
std::string WriteScene(const SlotValues& values);

// Larger texts are refused without being parsed: a scene is about 40 KB.
inline constexpr size_t kLargestSceneText = 1 << 20;

struct SceneRead {
    Scene scene;  // empty when there are errors
    // One line each, naming the key or part at fault, in the order of the keys; past a hundred
    // the rest are counted in a last line.
    std::vector<std::string> errors;
};

SceneRead ReadScene(std::string_view text);

// The scene in a file; a file that cannot be read gives one error saying why ("no such file").
SceneRead ReadSceneFile(const std::string& path);
// The scene text of 923 slot values written to a file whole or not at all (a failed write
// leaves what was there); empty when written, else why not.
std::string WriteSceneFile(const std::string& path, const SlotValues& values);

}  // namespace velto
