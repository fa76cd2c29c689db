#pragma once
// The update check's waits.  Every duration is given in update milliseconds; a time scale
// below 1 runs the whole check faster in real time (the tests use it) without changing any of
// its decisions.  Stop ends every wait at once, so that closing the program never waits for a
// 10 s sleep or a 30 s read to run out.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "link/link_clock.h"
#include "platform/udp_socket.h"

namespace velto::update {

class UpdateWaits {
  public:
    explicit UpdateWaits(double timeScale = 1.0) : clock_(timeScale) {}

    // False when the check was stopped.
    bool Sleep(int ms);
    using Deadline = std::chrono::steady_clock::time_point;
    // The moment ms update milliseconds from now.
    Deadline After(int ms) const;
    enum class Readiness { Ready, TimedOut, Stopped };
    // Waits until the socket has bytes (or the peer closed it).
    Readiness WaitReadable(int fd, Deadline deadline);
    // The first datagram from address:port before the deadline; others are ignored.
    std::optional<size_t> ReceiveFrom(UdpSocket& socket, uint32_t address, uint16_t port,
                                      std::span<uint8_t> buffer, Deadline deadline);
    std::chrono::milliseconds Real(int ms) const;

    void Stop();
    bool Stopped() const { return stopped_.load(std::memory_order_acquire); }

  private:
    LinkClock clock_;
    std::atomic<bool> stopped_{false};
};

}  // namespace velto::update
