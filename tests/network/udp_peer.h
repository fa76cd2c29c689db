#pragma once
// A host on UDP for the network tests: it records every datagram that reaches it, byte for
// byte, and answers the texts it was told to, as a module, a dead module or an impostor would.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/udp_socket.h"

namespace velto::test {

class UdpPeer {
  public:
    ~UdpPeer() { Stop(); }

    // Binds address:port (port 0: a free one).  Call it inside the network namespace the
    // peer belongs to; the socket stays there.
    bool Bind(uint32_t address, uint16_t port) {
        return socket_.Open() && socket_.Bind(address, port) == 0;
    }
    uint16_t Port() const { return socket_.LocalPort(); }

    // Answers a datagram whose text (up to its first zero byte) is request, at most times times.
    void Answer(const std::string& request, const std::string& reply, int times = 1 << 30) {
        std::lock_guard lock(mutex_);
        answers_[request] = {reply, times};
    }
    void Start() {
        thread_ = std::thread([this] { Serve(); });
    }
    void Stop() {
        stop_.store(true);
        if (thread_.joinable()) thread_.join();
    }
    void SendTo(uint32_t address, uint16_t port, std::string_view bytes) {
        socket_.SendTo(address, port,
                       {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    }

    // Every datagram as it arrived, in order.
    std::vector<std::string> Received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // How many datagrams held exactly these bytes.
    int Count(std::string_view bytes) const {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const std::string& datagram : received_)
            count += datagram == bytes;
        return count;
    }
    // How many datagrams started with these bytes.
    int CountStarting(std::string_view prefix) const {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const std::string& datagram : received_)
            count += datagram.starts_with(prefix);
        return count;
    }

  private:
    struct Reply {
        std::string text;
        int left;
    };

    void Serve() {
        std::vector<uint8_t> buffer(2048);
        while (!stop_.load()) {
            const auto datagram = socket_.Receive(buffer, std::chrono::milliseconds(20));
            if (!datagram) continue;
            const std::string bytes(buffer.begin(), buffer.begin() + datagram->size);
            std::string reply;
            {
                std::lock_guard lock(mutex_);
                received_.push_back(bytes);
                const auto found = answers_.find(bytes.substr(0, bytes.find('\0')));
                if (found == answers_.end() || found->second.left <= 0) continue;
                --found->second.left;
                reply = found->second.text;
            }
            SendTo(datagram->from, datagram->fromPort, reply);
        }
    }

    UdpSocket socket_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> received_;
    std::map<std::string, Reply> answers_;
};

}  // namespace velto::test
