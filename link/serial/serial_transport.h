#pragma once
// The serial and Bluetooth serial link: tries the listed ports in turn until one answers the
// slot 0 probe, then carries frames unchanged; a receiving thread drains the port into the
// decoder.  Connected means a port is open and its receiving thread still hears it.  A port
// another program holds is skipped without being touched.

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "link/serial/serial_port_list.h"
#include "link/transport.h"
#include "platform/serial_port.h"

namespace velto {

class SerialTransport final : public Transport {
  public:
    explicit SerialTransport(SerialPortList ports, TransportNotices notices = {});
    ~SerialTransport() override;
    SerialTransport(const SerialTransport&) = delete;
    SerialTransport& operator=(const SerialTransport&) = delete;

    void ConnectLoop(LinkContext& link) override;
    bool IsConnected() const override { return connected_.load(std::memory_order_acquire); }
    void Close() override;
    void Send(std::span<const uint8_t> frame) override;

  private:
    bool Open(const std::string& path, LinkContext& link);
    // Says once that a port is held by another program, until it is seen free again.
    void NoteBusy(const std::string& path, bool busy);
    bool ProbePort(LinkContext& link);
    void CloseLocked();
    void ReceiverThread(LinkContext& link);
    // The port is gone or closing: the link is down and a waiting sender need not wait.
    void MarkDisconnected(LinkContext& link);

    SerialPortList ports_;  // link thread only
    TransportNotices notices_;
    std::set<std::string> busyPorts_;  // link thread only
    SerialPort port_;
    std::atomic<LinkContext*> link_{nullptr};
    std::mutex mutex_;  // open, close, the receiver's lifetime and writes
    std::thread receiver_;
    std::atomic<bool> connected_{false};
};

}  // namespace velto
