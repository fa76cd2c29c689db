#pragma once
// The application's mirror of the processor's 923 parameter slots, with the bookkeeping the
// link needs to keep mirror and processor in step.  Shared by the user-interface thread, the
// link thread and the transport's receiving thread without a lock: every field is an atomic
// word; the received flag is stored after the value (release) and loaded first (acquire).

#include <array>
#include <atomic>
#include <cstdint>

namespace velto {

inline constexpr int kSlotCount = 923;
inline constexpr int kIdentitySlot = 0;
inline constexpr int kCurrentModeSlot = 913;
inline constexpr int kPresetControlSlot = 914;
inline constexpr int kKeepAliveSlot = 915;
inline constexpr int kModeBitsSlot = 922;
inline constexpr int32_t kIdentityCode = 20005;
inline constexpr uint8_t kRetryLimit = 10;

// One slot.  The value and its write-pending flag share one atomic word, so that a change and
// its flag always move together: the decoder and the write pass settle a slot only while it
// still holds the value they settle it for, and a change stored meanwhile stays pending.
class ParamSlot {
  public:
    std::atomic<uint8_t> retry{0};
    std::atomic<int32_t> received{0};

    bool IsReceived() const { return received.load(std::memory_order_acquire) > 0; }
    int32_t Value() const { return ValueOf(word_.load(std::memory_order_acquire)); }
    bool IsWritePending() const { return PendingIn(word_.load(std::memory_order_acquire)); }

    // The value, keeping the write-pending flag as it is.
    void Store(int32_t value);
    // A change to be written: the value and the write-pending flag together.
    void StoreAndMarkPending(int32_t value) {
        word_.store(Word(value, true), std::memory_order_release);
    }
    // The value, with nothing left to write.
    void StoreSettled(int32_t value) { word_.store(Word(value, false), std::memory_order_release); }
    void SetWritePending(bool pending);
    // Clears the write-pending flag if the slot still holds value (its write is settled) and
    // returns true; a slot changed to another value keeps its flag and returns false.
    bool SettleIfHolding(int32_t value);
    // A value the processor reported, stored unless the slot is write-pending: a change not yet
    // written is newer than anything the processor can report.  Returns whether it was stored.
    bool StoreReported(int32_t value);

    // One more send of this slot.  From kRetryLimit the counter wraps to 0 and the call
    // returns true: that send was the slot's last try.
    bool StepRetry();

  private:
    static constexpr uint64_t kPendingBit = uint64_t{1} << 32;
    static constexpr uint64_t Word(int32_t value, bool pending) {
        return static_cast<uint32_t>(value) | (pending ? kPendingBit : 0);
    }
    static constexpr int32_t ValueOf(uint64_t word) {
        return static_cast<int32_t>(static_cast<uint32_t>(word));
    }
    static constexpr bool PendingIn(uint64_t word) { return (word & kPendingBit) != 0; }

    std::atomic<uint64_t> word_{0};
    static_assert(std::atomic<uint64_t>::is_always_lock_free);
};

class ParamTable {
  public:
    static constexpr bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

    // The main window's store: value, then write-pending once the link has been started.
    // A slot outside 0..922 is refused (returns false) and nothing is touched.
    bool SetParam(int slot, int32_t value);
    // A store that marks the slot write-pending whether or not the link has been started.
    bool StoreAndMarkPending(int slot, int32_t value);

    void SetLinkStarted(bool on) { linkStarted_.store(on, std::memory_order_release); }
    bool LinkStarted() const { return linkStarted_.load(std::memory_order_acquire); }

    // Reads; a slot outside 0..922 reads as 0 / false.
    int32_t Value(int slot) const;
    bool Received(int slot) const;
    bool WritePending(int slot) const;
    uint8_t Retry(int slot) const;

    // Bounds-checked access for link code; nullptr outside 0..922.
    ParamSlot* Find(int slot) { return IsSlot(slot) ? &slots_[slot] : nullptr; }
    // Whole-table access for loops over every slot.
    std::array<ParamSlot, kSlotCount>& Slots() { return slots_; }
    const std::array<ParamSlot, kSlotCount>& Slots() const { return slots_; }

    // Zeroes every field of every slot, then loads the default image into the values.
    void LoadDefaultImage();
    void ClearReceived();
    void ClearWritePending();
    int CountReceived() const;
    bool AnyWritePending() const;

  private:
    std::array<ParamSlot, kSlotCount> slots_{};
    std::atomic<bool> linkStarted_{false};
};

}  // namespace velto
