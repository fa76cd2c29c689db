/*
 * Routes every user change into the parameter table and the edit history, and plays back undo,
 * redo and A/B switches without recording them. Store writes the value and then records it with
 * the value it replaced. Replay sets replaying_ while it writes and shows a value, so any Store
 * that showing the value triggers is not recorded. Each public entry first calls
 * NoticeReplacedSettings, which compares the link's settingsReplaced counter with the last value
 * seen and drops the history when the counter has moved. Replace holds an imported mode in
 * heldMode_ until StoreHeldMode writes it. Anything that may alter undo, redo or the scene ends in
 * Changed.
 */
#include "app/edits/core/edit_session.h"

#include <utility>
#include <vector>

#include "link/link_state.h"

namespace velto {

// Starts from the counter's current value, so a replacement that happened before construction does
// not clear the new history.
EditSession::EditSession(EditPorts ports)
    : ports_(std::move(ports)),
      replacedSeen_(ports_.link.settingsReplaced.load(std::memory_order_acquire)) {}

void EditSession::Store(int slot, std::int32_t value) {
    if (!ParamTable::IsSlot(slot)) return;
    // Read before the store so the recorded step can restore it.
    const std::int32_t before = ports_.table.Value(slot);
    if (slot == kModeBitsSlot)
        ports_.storeMode(value);
    else
        ports_.table.SetParam(slot, value);
    // A control that reports while it shows an undone value is not a new step.
    if (replaying_) return;
    // The user's own mode wins over one an import still holds back.
    if (slot == kModeBitsSlot) heldMode_.reset();
    // Checked before recording, so a history made stale by a recall is cleared first and this
    // change begins the new one.
    NoticeReplacedSettings();
    const bool couldUndo = history_.CanUndo();
    const bool couldRedo = history_.CanRedo();
    history_.Record(slot, before, value);
    // Only a flip in either flag notifies. For example, the first Record into an empty history
    // makes CanUndo true and fires Changed, while a later Record that leaves both flags as they
    // were fires nothing.
    if (couldUndo != history_.CanUndo() || couldRedo != history_.CanRedo()) Changed();
}

void EditSession::Replay(int slot, std::int32_t value) {
    // Cleared only after show has run, because show is what can make a control report back through
    // Store.
    replaying_ = true;
    if (slot == kModeBitsSlot)
        ports_.storeMode(value);
    else
        ports_.table.SetParam(slot, value);
    ports_.show(slot);
    replaying_ = false;
}

bool EditSession::Undo() {
    return ReplayStep(Direction::Back);
}

bool EditSession::Redo() {
    return ReplayStep(Direction::Again);
}

bool EditSession::ReplayStep(Direction direction) {
    NoticeReplacedSettings();
    const bool back = direction == Direction::Back;
    // Copied: showing a value may run code that looks at the history.
    const std::span<const SlotEdit> step = back ? history_.Undo() : history_.Redo();
    std::vector<SlotValue> values;
    values.reserve(step.size());
    if (back) {
        // Undo writes the step's edits last to first, using their before values, so the earliest
        // before value wins. For example, edits 3→5 and then 5→7 on one slot write 5 and then 3.
        for (auto c = step.rbegin(); c != step.rend(); ++c)
            values.push_back({c->slot, c->before});
    } else {
        for (const SlotEdit& c : step)
            values.push_back({c.slot, c.after});
    }
    for (const SlotValue& v : values)
        Replay(v.slot, v.value);
    Changed();
    // False when there was no step to take, because an empty span gives no values; Changed has
    // still fired.
    return !values.empty();
}

int EditSession::SwitchScene() {
    NoticeReplacedSettings();
    // Its writes go through Replay, so a switch is never recorded as a step of its own.
    const std::vector<SlotValue> writes = scenes_.Switch(ports_.table, history_);
    for (const SlotValue& w : writes)
        Replay(w.slot, w.value);
    Changed();
    return static_cast<int>(writes.size());
}

void EditSession::Replace(std::span<const SlotValue> values) {
    NoticeReplacedSettings();
    // Cleared first, so a mode held by an earlier import does not outlive an import that carries
    // none.
    heldMode_.reset();
    for (const SlotValue& v : values) {
        if (!ParamTable::IsSlot(v.slot)) continue;
        if (v.slot == kModeBitsSlot)
            heldMode_ = v.value;
        else
            Replay(v.slot, v.value);
    }
    // Cleared after the writes: the old steps describe settings that are no longer live.
    history_.Clear();
    Changed();
}

void EditSession::StoreHeldMode() {
    NoticeReplacedSettings();
    if (!heldMode_) return;
    const std::int32_t mode = *heldMode_;
    // Reset before the store, so ModeHeld is already false while storeMode reloads.
    heldMode_.reset();
    Replay(kModeBitsSlot, mode);
}

void EditSession::NoticeReplacedSettings() {
    const std::uint32_t replaced = ports_.link.settingsReplaced.load(std::memory_order_acquire);
    // Only a difference counts, not a larger value, so any change of the counter clears.
    if (replaced == replacedSeen_) return;
    replacedSeen_ = replaced;
    history_.Clear();
    // A recall or an upload since an import: its mode no longer belongs to what is live.
    heldMode_.reset();
    Changed();
}

void EditSession::Changed() const {
    if (changed) changed();
}

}  // namespace velto
