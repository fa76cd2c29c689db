#pragma once
// The modules that answered "Get_IP:" in the order they first answered, each listed once.  The
// list is bounded and forgets a module not heard for a while, so a flood of answers can neither
// grow it without end nor keep a stale module on offer.  The discovery thread and the frame
// decoder add; the link thread and the device choice read, remove and clear.

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace velto {

class DiscoveredDevices {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // A new module is turned away while this many are listed.
    static constexpr int kLimit = 16;
    // A module that has not answered again for this long is dropped.
    static constexpr std::chrono::seconds kLifetime{30};

    explicit DiscoveredDevices(Clock now = std::chrono::steady_clock::now) : now_(std::move(now)) {}

    // Lists a non-zero address, or notes that a listed one answered again.
    void Add(uint32_t address);
    void Remove(uint32_t address);
    int Count() const;
    // The address at index, or 0 outside the list.
    uint32_t At(int index) const;
    std::vector<uint32_t> Addresses() const;
    void Clear();

  private:
    struct Entry {
        uint32_t address;
        std::chrono::steady_clock::time_point heard;
    };
    void DropExpiredLocked() const;

    Clock now_;
    mutable std::mutex mutex_;
    mutable std::vector<Entry> entries_;
};

}  // namespace velto
