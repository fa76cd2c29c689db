#pragma once
// A/B compare: two scenes of the processor's settings held in memory, one of them live.  The
// live scene is the parameter table itself, so every edit goes to the active scene, whatever
// stores it; the other scene waits here.  Switching keeps the live values as the scene being
// left and hands back the other scene's values for exactly the slots where the two differ, to
// be stored the way a user change is stored.  Each scene keeps its own undo steps, so undo
// never mixes the two.
//
// A scene holds every slot the user edits through the pages and the master section, in both
// output banks and for both microphones, except two:
// - the mode slot (922): which bank the room uses and whether the processor runs in Auto mode
//   is the room's operating state, not a setting to compare; storing it also makes the main
//   window reload every slot.  Both banks are in each scene, so nothing is lost by leaving the
//   bank to the Sing/Dance buttons.
// - the panel key lock (909): an access setting, which a comparison by ear must not unlock.
// The processor's own slots and the link's bookkeeping are no part of a scene either.

#include <array>
#include <cstdint>
#include <vector>

#include "app/edits/core/edit_history.h"
#include "link/param_table.h"

namespace velto {

struct SlotValue {
    int slot;
    std::int32_t value;

    friend bool operator==(const SlotValue&, const SlotValue&) = default;
};

class AbCompare {
  public:
    enum class Scene { A, B };

    static bool InScene(int slot);

    Scene Active() const { return active_; }

    // Switches to the other scene.  `live` holds the active scene as it stands; `history` is the
    // active scene's undo history, which takes the other scene's steps.  The writes come in
    // slot order.  Until the first switch the other scene has never been filled: it starts as
    // a copy of the active one, so the first switch writes nothing.
    std::vector<SlotValue> Switch(const ParamTable& live, EditHistory& history);

  private:
    Scene active_ = Scene::A;
    bool otherFilled_ = false;
    std::array<std::int32_t, kSlotCount> other_{};
    EditHistory::Steps otherSteps_;
};

}  // namespace velto
