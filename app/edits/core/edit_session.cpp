#include "app/edits/core/edit_session.h"

#include <utility>
#include <vector>

namespace velto {

EditSession::EditSession(EditPorts ports)
    : ports_(std::move(ports)),
      replacedSeen_(ports_.link.settingsReplaced.load(std::memory_order_acquire)) {}

void EditSession::Store(int slot, std::int32_t value) {
    if (!ParamTable::IsSlot(slot)) return;
    const std::int32_t before = ports_.table.Value(slot);
    if (slot == kModeBitsSlot)
        ports_.storeMode(value);
    else
        ports_.table.SetParam(slot, value);
    // A control that reports while it shows an undone value is not a new step.
    if (replaying_) return;
    NoticeReplacedSettings();
    const bool couldUndo = history_.CanUndo();
    const bool couldRedo = history_.CanRedo();
    history_.Record(slot, before, value);
    if (couldUndo != history_.CanUndo() || couldRedo != history_.CanRedo()) Changed();
}

void EditSession::Replay(int slot, std::int32_t value) {
    replaying_ = true;
    if (slot == kModeBitsSlot)
        ports_.storeMode(value);
    else
        ports_.table.SetParam(slot, value);
    ports_.show(slot);
    replaying_ = false;
}

bool EditSession::Undo() {
    NoticeReplacedSettings();
    // Copied: showing a value may run code that looks at the history.
    const std::span<const SlotChange> step = history_.Undo();
    const std::vector<SlotChange> changes(step.rbegin(), step.rend());
    for (const SlotChange& c : changes)
        Replay(c.slot, c.before);
    Changed();
    return !changes.empty();
}

bool EditSession::Redo() {
    NoticeReplacedSettings();
    const std::span<const SlotChange> step = history_.Redo();
    const std::vector<SlotChange> changes(step.begin(), step.end());
    for (const SlotChange& c : changes)
        Replay(c.slot, c.after);
    Changed();
    return !changes.empty();
}

int EditSession::SwitchScene() {
    NoticeReplacedSettings();
    const std::vector<SlotValue> writes = scenes_.Switch(ports_.table, history_);
    for (const SlotValue& w : writes)
        Replay(w.slot, w.value);
    Changed();
    return static_cast<int>(writes.size());
}

void EditSession::NoticeReplacedSettings() {
    const std::uint32_t replaced = ports_.link.settingsReplaced.load(std::memory_order_acquire);
    if (replaced == replacedSeen_) return;
    replacedSeen_ = replaced;
    history_.Clear();
    Changed();
}

void EditSession::Changed() const {
    if (changed) changed();
}

}  // namespace velto
