/*
 * Implements the check's waits on a scaled LinkClock and an atomic stop flag. Sleeps go through
 * the clock, which Stop interrupts. Socket waits run in slices of at most 20 ms, so a stop is seen
 * within one slice.
 */
#include "system/core/update_waits.h"

#include <algorithm>

#include "platform/socket_util.h"

namespace velto::update {
namespace {

// How often a socket wait looks whether the check was stopped.
constexpr auto kStopPoll = std::chrono::milliseconds(20);

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds Left(Clock::time_point deadline) {
    // Rounds up and never goes below zero: 0.3 ms left counts as 1 ms, so a wait does not end
    // before the deadline.
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()));
}

}  // namespace

bool UpdateWaits::Sleep(int ms) {
    clock_.SleepMs(ms);
    return !Stopped();
}

UpdateWaits::Deadline UpdateWaits::After(int ms) const {
    return Clock::now() + clock_.RealDuration(ms);
}

UpdateWaits::Readiness UpdateWaits::WaitReadable(int fd, Deadline deadline) {
    for (;;) {
        if (Stopped()) return Readiness::Stopped;
        const auto left = Left(deadline);
        if (velto::WaitReadable(fd, std::min(left, kStopPoll))) return Readiness::Ready;
        // With 50 ms left, the waits run 20 ms, 20 ms and then the last 10 ms, after which the
        // result is TimedOut.
        if (left <= kStopPoll) return Readiness::TimedOut;
    }
}

std::optional<size_t> UpdateWaits::ReceiveFrom(UdpSocket& socket, uint32_t address, uint16_t port,
                                               std::span<uint8_t> buffer, Deadline deadline) {
    while (!Stopped()) {
        const auto left = Left(deadline);
        const auto datagram = socket.Receive(buffer, std::min(left, kStopPoll));
        // Datagrams from any other sender are dropped, and the wait goes on.
        if (datagram && datagram->from == address && datagram->fromPort == port)
            return datagram->size;
        // Ends after one last zero-length receive once the deadline has passed.
        if (left.count() == 0) break;
    }
    return std::nullopt;
}

std::chrono::milliseconds UpdateWaits::Real(int ms) const {
    // At least 1 ms, so a tiny time scale never gives a zero timeout.
    return std::max(std::chrono::milliseconds(1),
                    std::chrono::ceil<std::chrono::milliseconds>(clock_.RealDuration(ms)));
}

void UpdateWaits::Stop() {
    // Release pairs with the acquire in Stopped; Interrupt wakes a sleep already in progress.
    stopped_.store(true, std::memory_order_release);
    clock_.Interrupt();
}

}  // namespace velto::update
