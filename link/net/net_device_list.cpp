/*
 * Keeps the module addresses under one mutex. Every add, count or read first prunes entries older
 * than kLifetime, so callers only ever see live modules.
 */
#include "link/net/net_device_list.h"

#include <algorithm>

namespace velto {

void DiscoveredDevices::DropExpiredLocked() const {
    // With a 30 s lifetime, an entry last heard 31 s ago is erased. The entries are mutable, so
    // the const readers can prune too.
    const auto oldest = now_() - kLifetime;
    std::erase_if(entries_, [&](const Entry& e) { return e.heard < oldest; });
}

void DiscoveredDevices::Add(uint32_t address) {
    // Zero is never listed, so the 0 that At returns outside the list cannot be mistaken for a
    // module.
    if (address == 0) return;
    std::lock_guard lock(mutex_);
    // Pruning before the limit check frees room: with 16 listed and one expired, a new module
    // still gets in.
    DropExpiredLocked();
    const auto listed = std::find_if(entries_.begin(), entries_.end(),
                                     [&](const Entry& e) { return e.address == address; });
    if (listed != entries_.end()) {
        // Only the timestamp changes, so the module keeps its first-answer position.
        listed->heard = now_();
    } else if (entries_.size() < static_cast<size_t>(kLimit)) {
        entries_.push_back({address, now_()});
    }
}

void DiscoveredDevices::Remove(uint32_t address) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& e) { return e.address == address; });
}

int DiscoveredDevices::Count() const {
    std::lock_guard lock(mutex_);
    DropExpiredLocked();
    return static_cast<int>(entries_.size());
}

uint32_t DiscoveredDevices::At(int index) const {
    std::lock_guard lock(mutex_);
    DropExpiredLocked();
    // Each call prunes separately, so an index taken from an earlier Count may have shifted.
    // Addresses returns one consistent snapshot.
    if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return 0;
    return entries_[static_cast<size_t>(index)].address;
}

std::vector<uint32_t> DiscoveredDevices::Addresses() const {
    std::lock_guard lock(mutex_);
    DropExpiredLocked();
    std::vector<uint32_t> addresses;
    for (const Entry& e : entries_)
        addresses.push_back(e.address);
    return addresses;
}

void DiscoveredDevices::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace velto
