#pragma once
// What the device confirmed: the last value it echoed for each slot.  A write counts as done
// only when its echo carried the value written, whatever the link's write-pending flags say
// (a slot whose tries ran out looks just as settled as one the device confirmed).

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include "link/param_table.h"

namespace velto::cli {

class EchoLog {
  public:
    EchoLog() { Forget(); }

    // Receiving thread: one item of a WriteParams echo.
    void Record(int slot, int32_t value);
    // Forgets the echoes so far: only later ones count.
    void Forget();

    // How many echo items have arrived in all.
    uint64_t Count() const { return count_.load(std::memory_order_acquire); }
    // The value last echoed for the slot since Forget; nothing when none was.
    std::optional<int32_t> Last(int slot) const;

  private:
    static constexpr int32_t kNone = -1;
    std::array<std::atomic<int32_t>, kSlotCount> last_{};
    std::atomic<uint64_t> count_{0};
};

}  // namespace velto::cli
