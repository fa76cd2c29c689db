/*
 * Keeps the last echoed value of each slot in its own atomic, so the receiving thread can record
 * while the session polls; kNone marks a slot with no echo since Forget, and the count is never
 * reset.
 */
#include "cli/echo_log.h"

namespace velto::cli {

void EchoLog::Record(int slot, int32_t value) {
    // Slots outside the table are dropped, neither stored nor counted.
    if (!ParamTable::IsSlot(slot)) return;
    last_[slot].store(value, std::memory_order_release);
    count_.fetch_add(1, std::memory_order_acq_rel);
}

void EchoLog::Forget() {
    for (std::atomic<int32_t>& value : last_)
        value.store(kNone, std::memory_order_release);
}

std::optional<int32_t> EchoLog::Last(int slot) const {
    if (!ParamTable::IsSlot(slot)) return std::nullopt;
    const int32_t value = last_[slot].load(std::memory_order_acquire);
    return value == kNone ? std::nullopt : std::optional<int32_t>(value);
}

}  // namespace velto::cli
