#pragma once
// The undo history of the user's changes to the parameter slots.  A step is the list of slots
// one user action changed, each with its value before and after; undo hands back the step so
// that the caller stores the values before, redo so that it stores the values after, both the
// way a user change is stored.  Only the user's changes are recorded: values that arrive from
// the processor never make a step.
//
// What makes one step is decided by the input, not by the clock of the changes, so that a drag
// of a hundred moves, a "REST" that resets sixty slots or a paste of a whole EQ curve is one
// step however long it takes to handle:
// - a mouse press starts a new step; everything it causes until the next input belongs to it
//   (the moves of a drag, and the click a skinned button posts on release);
// - a wheel turn or a key press starts a new step unless it repeats the previous input's source
//   within the quiet interval: a wheel burst on one knob, a held or repeated key;
// - BeginGroup/EndGroup make everything in between one step, whatever input comes;
// - a change of the mode slot (922) is always a step of its own, even inside a group: storing
//   it makes the main window reload every slot from the processor, so it is undone alone,
//   through that path, and never races the writes of other slots.
// Time stamps come from the caller, so the grouping is deterministic and testable.
//
// A slot changed twice in one step keeps its first value before and its last value after; a
// step whose slots all end where they began is dropped.  A new step discards what was undone.
// The history keeps at most a fixed number of steps, dropping the oldest; a step lists every
// slot at most once, so its size is bounded by the 923 slots.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "link/param_table.h"

namespace velto {

struct SlotEdit {
    int slot;
    std::int32_t before;
    std::int32_t after;

    friend bool operator==(const SlotEdit&, const SlotEdit&) = default;
};
using EditStep = std::vector<SlotEdit>;

// What a wheel turn or a key press came from (a control, a key); equal sources continue a burst.
using InputSource = std::uint64_t;

class EditHistory {
  public:
    static constexpr std::size_t kDefaultStepLimit = 1000;
    static constexpr std::int64_t kDefaultQuietMs = 500;

    explicit EditHistory(std::size_t stepLimit = kDefaultStepLimit,
                         std::int64_t quietMs = kDefaultQuietMs);

    // ---- Input that delimits steps ----
    void Press();
    void Burst(InputSource source, std::int64_t nowMs);
    // Groups nest; the outermost pair makes one step.
    void BeginGroup();
    void EndGroup();
    // Ends the step being collected now, so that the next change starts another.
    void CloseStep();

    // ---- Changes ----
    // A user change of the slot; slots outside 0 … 922 are ignored.
    void Record(int slot, std::int32_t before, std::int32_t after);

    // The latest step, taken back (after closing the step being collected): store every
    // change's `before`, last change first.  Empty when there is nothing to undo.  The span
    // stays valid until the history changes again.
    std::span<const SlotEdit> Undo();
    // The latest undone step, again: store every change's `after`, first change first.
    std::span<const SlotEdit> Redo();

    bool CanUndo() const;
    // A change still being collected would discard the redo steps as soon as it is closed.
    bool CanRedo() const { return !redo_.empty() && !OpenStepChanges(); }
    std::size_t UndoCount() const;
    std::size_t RedoCount() const { return CanRedo() ? redo_.size() : 0; }

    // Forgets every step (a recall or an upload replaced the processor's settings).
    void Clear();

    // The steps of the other A/B scene: the open step is closed, then the stacks are swapped.
    // Input state (a held press, an open group) stays, as the input goes on.
    struct Steps {
        std::deque<EditStep> undo;
        std::vector<EditStep> redo;
    };
    void ExchangeSteps(Steps& other);

  private:
    struct BurstInput {
        InputSource source;
        std::int64_t atMs;
    };
    void Commit(EditStep step);
    bool OpenStepChanges() const;

    std::size_t stepLimit_;
    std::int64_t quietMs_;
    std::deque<EditStep> undo_;
    std::vector<EditStep> redo_;
    // The step being collected, and where each of its slots sits in it (-1: not in it).
    EditStep open_;
    std::array<std::int16_t, kSlotCount> openIndex_;
    int groupDepth_ = 0;
    std::optional<BurstInput> lastBurst_;
};

}  // namespace velto
