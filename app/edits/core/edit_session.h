#pragma once
// The main window's undo, redo and A/B compare over the parameter table.  Every change the user
// makes (a page control, a master fader, the music input, a mode button) is stored through
// Store, the one recording point; undo, redo and an A/B switch store their values the same
// way a user change is stored (SetParam, the mode slot through the mode buttons' own path)
// and show each on its control the way a received value is shown, so the values reach the
// processor and the pages alike.  Values from the processor never pass through here.
//
// A recall or an upload replaces the processor's settings: the steps of the live scene no
// longer apply and are forgotten as soon as the session notices (LinkState::settingsReplaced),
// at the latest before the next undo, redo or switch.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "app/edits/core/ab_compare.h"
#include "app/edits/core/edit_history.h"
#include "app/edits/core/user_store.h"
#include "link/param_table.h"

namespace velto {

class LinkState;

struct EditPorts {
    ParamTable& table;
    const LinkState& link;
    // Shows the slot's value from the table on its control, as a received value is shown.
    std::function<void(int slot)> show;
    // Stores the mode slot as the mode buttons do (a direct store, then the reload).
    std::function<void(std::int32_t value)> storeMode;
};

class EditSession : public UserStore {
  public:
    explicit EditSession(EditPorts ports);

    // The recording point: the user changed the slot to value.  Stored with SetParam (the mode
    // slot with storeMode) and recorded as part of the step the input makes.
    void Store(int slot, std::int32_t value) override;

    // Each returns whether it stored anything.
    bool Undo();
    bool Redo();
    // Switches the A/B scene; returns the number of slots written.
    int SwitchScene();

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    AbCompare::Scene ActiveScene() const { return scenes_.Active(); }
    EditHistory& History() { return history_; }

    // Values that replace the live settings wholesale (an imported scene): stored and shown as
    // an undo's values are, and the live scene's steps forgotten, as after a recall.  A new mode
    // is held back: storing it makes the window reload every slot from the processor, which
    // would read back the other values before they have been written.  The window stores it
    // with StoreHeldMode once nothing else waits to be written.
    void Replace(std::span<const SlotValue> values);
    bool ModeHeld() const { return heldMode_.has_value(); }
    void StoreHeldMode();

    // Forgets the live scene's steps if a recall or an upload happened since the last look.
    void NoticeReplacedSettings();
    // Called after anything that may change what undo, redo or the scene show.
    std::function<void()> changed;

  private:
    enum class Direction { Back, Again };
    bool ReplayStep(Direction direction);
    void Replay(int slot, std::int32_t value);
    void Changed() const;

    EditPorts ports_;
    EditHistory history_;
    AbCompare scenes_;
    std::uint32_t replacedSeen_;
    bool replaying_ = false;
    std::optional<std::int32_t> heldMode_;
};

}  // namespace velto
