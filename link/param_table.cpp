/*
 * Implements the parameter mirror. Each ParamSlot packs its 32-bit value and write-pending flag
 * into one 64-bit atomic. Compare-exchange loops change that word, so a settle or a reported value
 * never overwrites a newer pending change. ParamTable wraps the 923 slots with bounds-checked
 * reads and whole-table resets. Its link-started flag decides whether a main-window store is
 * marked pending.
 */
#include "link/param_table.h"

#include <algorithm>

#include "link/default_image.h"

namespace velto {

void ParamSlot::Store(int32_t value) {
    uint64_t word = word_.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads word, so the next try keeps whatever pending flag
    // another thread set meanwhile.
    while (!word_.compare_exchange_weak(word, Word(value, PendingIn(word)),
                                        std::memory_order_acq_rel, std::memory_order_relaxed)) {
    }
}

void ParamSlot::SetWritePending(bool pending) {
    if (pending) {
        // fetch_or and fetch_and touch only bit 32, leaving the value bits as they are.
        word_.fetch_or(kPendingBit, std::memory_order_acq_rel);
    } else {
        word_.fetch_and(~kPendingBit, std::memory_order_acq_rel);
    }
}

bool ParamSlot::SettleIfHolding(int32_t value) {
    uint64_t word = word_.load(std::memory_order_acquire);
    // Example: the write pass sent 5 and the user then stored 7. The slot holds 7 with the flag,
    // the loop ends and 7 stays pending. A failed exchange reloads word, so the value is checked
    // again on each try.
    while (ValueOf(word) == value) {
        if (word_.compare_exchange_weak(word, Word(value, false), std::memory_order_acq_rel,
                                        std::memory_order_acquire))
            return true;
    }
    return false;
}

bool ParamSlot::StoreReported(int32_t value) {
    uint64_t word = word_.load(std::memory_order_acquire);
    // Stops as soon as the flag is seen set, even when it was set during the loop.
    while (!PendingIn(word)) {
        if (word_.compare_exchange_weak(word, Word(value, false), std::memory_order_acq_rel,
                                        std::memory_order_acquire))
            return true;
    }
    return false;
}

bool ParamSlot::StepRetry() {
    // Not an atomic increment; the counter runs 0..10, so ten calls return false and the eleventh
    // wraps to 0 and returns true.
    const uint8_t before = retry.load(std::memory_order_relaxed);
    if (before >= kRetryLimit) {
        retry.store(0, std::memory_order_relaxed);
        return true;
    }
    retry.store(static_cast<uint8_t>(before + 1), std::memory_order_relaxed);
    return false;
}

bool ParamTable::SetParam(int slot, int32_t value) {
    if (!IsSlot(slot)) return false;
    // Before the link starts, Store leaves the pending flag as it is instead of setting it.
    if (LinkStarted()) {
        slots_[slot].StoreAndMarkPending(value);
    } else {
        slots_[slot].Store(value);
    }
    return true;
}

bool ParamTable::StoreAndMarkPending(int slot, int32_t value) {
    if (!IsSlot(slot)) return false;
    slots_[slot].StoreAndMarkPending(value);
    return true;
}

int32_t ParamTable::Value(int slot) const {
    return IsSlot(slot) ? slots_[slot].Value() : 0;
}

bool ParamTable::Received(int slot) const {
    return IsSlot(slot) && slots_[slot].IsReceived();
}

bool ParamTable::WritePending(int slot) const {
    return IsSlot(slot) && slots_[slot].IsWritePending();
}

uint8_t ParamTable::Retry(int slot) const {
    return IsSlot(slot) ? slots_[slot].retry.load(std::memory_order_relaxed) : 0;
}

void ParamTable::LoadDefaultImage() {
    const auto& image = DefaultParamImage();
    // Each slot gets image[i]; retry and received are zeroed and the value is stored with no write
    // pending.
    for (int i = 0; i < kSlotCount; ++i) {
        ParamSlot& s = slots_[i];
        s.retry.store(0, std::memory_order_relaxed);
        s.received.store(0, std::memory_order_relaxed);
        s.StoreSettled(image[i]);
    }
}

void ParamTable::ClearReceived() {
    for (ParamSlot& s : slots_)
        s.received.store(0, std::memory_order_release);
}

void ParamTable::ClearWritePending() {
    for (ParamSlot& s : slots_)
        s.SetWritePending(false);
}

bool ParamTable::AnyWritePending() const {
    return std::ranges::any_of(slots_, [](const ParamSlot& slot) { return slot.IsWritePending(); });
}

// Each flag is loaded separately, so a count taken while other threads store may mix older and
// newer flags.
int ParamTable::CountReceived() const {
    int n = 0;
    for (const ParamSlot& s : slots_)
        n += s.IsReceived() ? 1 : 0;
    return n;
}

}  // namespace velto
