/*
 * Collects user changes into an open step indexed by slot. The step is closed into the undo stack
 * when Press, Burst, a group boundary, an undo or redo, or a mode-slot change calls for it, and
 * undo and redo move whole steps between the two stacks.
 */
#include "app/edits/core/edit_history.h"

#include <algorithm>
#include <utility>

namespace velto {
namespace {

// Moves the newest step of one stack onto the other, where it stays while the span is used.
template <class From, class To>
std::span<const SlotEdit> MoveLatestStep(From& from, To& to) {
    if (from.empty()) return {};
    to.push_back(std::move(from.back()));
    from.pop_back();
    return to.back();
}

}  // namespace

EditHistory::EditHistory(std::size_t stepLimit, std::int64_t quietMs)
    : stepLimit_(std::max<std::size_t>(stepLimit, 1)), quietMs_(quietMs) {
    openIndex_.fill(-1);
}

void EditHistory::Press() {
    // Forgetting the last burst makes a later wheel turn or key press start a new step, even from
    // the same source.
    lastBurst_.reset();
    if (groupDepth_ == 0) CloseStep();
}

void EditHistory::Burst(InputSource source, std::int64_t nowMs) {
    const bool continues =
        lastBurst_ && lastBurst_->source == source && nowMs - lastBurst_->atMs <= quietMs_;
    lastBurst_ = BurstInput{source, nowMs};
    if (!continues && groupDepth_ == 0) CloseStep();
}

void EditHistory::BeginGroup() {
    if (groupDepth_++ == 0) CloseStep();
}

void EditHistory::EndGroup() {
    // An EndGroup without a matching BeginGroup is ignored.
    if (groupDepth_ == 0) return;
    if (--groupDepth_ == 0) CloseStep();
}

void EditHistory::Record(int slot, std::int32_t before, std::int32_t after) {
    if (!ParamTable::IsSlot(slot)) return;
    if (slot == kModeBitsSlot) {
        // Changes collected so far become a step of their own first, so the mode change is
        // committed alone.
        CloseStep();
        Commit(EditStep{{slot, before, after}});
        return;
    }
    std::int16_t& index = openIndex_[slot];
    if (index >= 0) {
        open_[index].after = after;
        return;
    }
    index = static_cast<std::int16_t>(open_.size());
    open_.push_back({slot, before, after});
}

void EditHistory::CloseStep() {
    for (const SlotEdit& change : open_)
        openIndex_[change.slot] = -1;
    Commit(std::exchange(open_, {}));
}

void EditHistory::Commit(EditStep step) {
    // No-op edits are dropped first, so a step that changes nothing leaves the redo steps alone.
    std::erase_if(step, [](const SlotEdit& c) { return c.before == c.after; });
    if (step.empty()) return;
    redo_.clear();
    undo_.push_back(std::move(step));
    if (undo_.size() > stepLimit_) undo_.pop_front();
}

std::span<const SlotEdit> EditHistory::Undo() {
    CloseStep();
    return MoveLatestStep(undo_, redo_);
}

std::span<const SlotEdit> EditHistory::Redo() {
    CloseStep();
    return MoveLatestStep(redo_, undo_);
}

bool EditHistory::OpenStepChanges() const {
    return std::any_of(open_.begin(), open_.end(),
                       [](const SlotEdit& c) { return c.before != c.after; });
}

bool EditHistory::CanUndo() const {
    return !undo_.empty() || OpenStepChanges();
}

std::size_t EditHistory::UndoCount() const {
    // Capped because closing the open step may push the oldest step out.
    return std::min(undo_.size() + (OpenStepChanges() ? 1 : 0), stepLimit_);
}

void EditHistory::Clear() {
    // Unlike CloseStep, this commits nothing; the group depth and the last burst are kept.
    for (const SlotEdit& change : open_)
        openIndex_[change.slot] = -1;
    open_.clear();
    undo_.clear();
    redo_.clear();
}

void EditHistory::ExchangeSteps(Steps& other) {
    CloseStep();
    std::swap(undo_, other.undo);
    std::swap(redo_, other.redo);
}

}  // namespace velto
