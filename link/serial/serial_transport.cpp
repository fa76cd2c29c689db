/*
 * Connects to the first listed port that answers a read of slot 0, then lets a receiving thread
 * feed its bytes to the decoder. ConnectLoop runs on the link thread and walks the port list.
 * Before each try it closes the previous port and clears the decoder's buffer, and it refreshes
 * the list when the list runs out. mutex_ orders opening, closing, joining the receiver and
 * writing. connected_ drops when the port closes, fails a read or disappears, which also releases
 * a waiting sender.
 */
#include "link/serial/serial_transport.h"

#include <array>

#include "link/link_context.h"

namespace velto {
namespace {

constexpr int kAnswerMs = 100;  // what a port gets to answer the probe
constexpr int kProbeWaitMs = 500;
constexpr int kBetweenPortsMs = 10;
constexpr int kAfterRefreshMs = 100;
constexpr int kWriteTimeoutMs = 500;
constexpr int kIdleWaitMs = 10000;
constexpr size_t kReadChunk = 4096;

}  // namespace

SerialTransport::SerialTransport(SerialPortList ports, TransportNotices notices)
    : ports_(std::move(ports)), notices_(std::move(notices)) {}

SerialTransport::~SerialTransport() {
    Close();
}

void SerialTransport::ConnectLoop(LinkContext& link) {
    // Stored so that CloseLocked, whoever calls it, can mark this link down.
    link_.store(&link, std::memory_order_release);
    if (!link.Running()) return;
    link.ReportState(kStateSearching);
    for (;;) {
        link.clock.SleepMs(kBetweenPortsMs);
        // On the first pass the list is still empty, so port is nothing and AtEnd below refreshes
        // it.
        const std::optional<std::string> port = ports_.Next();
        // The previous port's receiving thread must be gone before its bytes are dropped.
        Close();
        link.codec.ResetReceiveBuffer();
        // The state is reported only after the probe answers; a port that opens but stays silent
        // is closed on the next pass.
        if (port && Open(*port, link) && ProbePort(link)) {
            link.ReportState(kStateConnected);
            return;
        }
        if (ports_.AtEnd()) {
            ports_.Refresh();
            link.clock.SleepMs(kAfterRefreshMs);
        }
        // Checked after each try, so clearing the running flag ends the loop once the try in
        // progress finishes, with no state reported.
        if (!link.Running()) return;
    }
}

bool SerialTransport::ProbePort(LinkContext& link) {
    // Cleared first so that a slot 0 answer from an earlier port does not count for this one.
    link.table.Slots()[kIdentitySlot].received.store(0, std::memory_order_release);
    // Released up front, the wait below returns at once: the port gets kAnswerMs to answer.
    link.codec.ReleaseWaiter();
    link.codec.SetWaiting(true);
    link.codec.ReadSlot(kIdentitySlot);
    link.clock.SleepMs(kAnswerMs);
    // The result comes from the received flag, not from the wait's return value.
    link.codec.WaitForReply(kProbeWaitMs, IsConnected());
    link.codec.SetWaiting(false);
    return link.table.Received(kIdentitySlot);
}

bool SerialTransport::Open(const std::string& path, LinkContext& link) {
    std::lock_guard lock(mutex_);
    // A port still open from before is closed, and its receiver joined, before the new one opens.
    CloseLocked();
    const PortOpen opened = port_.Open(path, link.state.baudRate.load());
    NoteBusy(path, opened == PortOpen::Busy);
    if (opened != PortOpen::Opened) return false;
    // Set before the thread starts, so a Gone or failed read seen at once can clear it.
    connected_.store(true, std::memory_order_release);
    receiver_ = std::thread([this, &link] { ReceiverThread(link); });
    return true;
}

void SerialTransport::NoteBusy(const std::string& path, bool busy) {
    if (!busy) {
        busyPorts_.erase(path);
    } else if (busyPorts_.insert(path).second) {
        GiveNotice(notices_, "serial port " + path + " is in use by another program; skipped");
    }
}

void SerialTransport::Close() {
    std::lock_guard lock(mutex_);
    CloseLocked();
}

void SerialTransport::CloseLocked() {
    if (receiver_.joinable()) {
        // Interrupt lets the receiver's wait end with Interrupted so join returns; the port is
        // closed only after the join.
        port_.Interrupt();
        receiver_.join();
    }
    LinkContext* link = link_.load(std::memory_order_acquire);
    // Only a link that was connected is marked down.
    if (link && connected_.load(std::memory_order_acquire)) MarkDisconnected(*link);
    port_.Close();
}

void SerialTransport::MarkDisconnected(LinkContext& link) {
    connected_.store(false, std::memory_order_release);
    link.SetLinkUp(false);
    link.codec.ReleaseWaiter();
}

void SerialTransport::Send(std::span<const uint8_t> frame) {
    std::lock_guard lock(mutex_);
    // A frame sent while not connected is dropped without notice.
    if (connected_.load(std::memory_order_acquire)) port_.WriteAll(frame, kWriteTimeoutMs);
}

void SerialTransport::ReceiverThread(LinkContext& link) {
    std::array<uint8_t, kReadChunk> buffer{};
    for (;;) {
        // A timeout only repeats the wait.
        switch (port_.WaitForInput(kIdleWaitMs)) {
            case PortWait::Interrupted:
                return;
            case PortWait::TimedOut:
                continue;
            case PortWait::Readable:
                break;
            case PortWait::Gone:
                MarkDisconnected(link);
                return;
        }
        for (;;) {
            const long count = port_.ReadSome(buffer);
            // Drains the port until a read returns no bytes; a negative count ends the thread as a
            // lost port.
            if (count == 0) break;
            if (count < 0) {
                MarkDisconnected(link);
                return;
            }
            link.codec.DecodeBytes(buffer.data(), static_cast<size_t>(count));
        }
    }
}

}  // namespace velto
