#pragma once
// The update service's server side: answers queries over UDP and hands out one signed program
// over TCP, on one address and port.  velto-update-server runs it for publishers; the tests run
// it in-process on loopback, some with faults a broken or hostile server would show.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/tcp_socket.h"
#include "platform/udp_socket.h"
#include "system/core/update_messages.h"

namespace velto::update {

struct ServedProgram {
    std::vector<uint8_t> bytes;
    Signature signature{};
    VersionBytes version;  // programs older than this are offered the update
};

// What a broken or hostile server does; all off for a proper one.
struct ServerFaults {
    std::optional<size_t> flipByte{};  // serve the program with this byte changed
    std::optional<size_t> cutAfter{};  // close the connection after this many program bytes
    bool garbageStart = false;         // send bytes that hold no download-start packet
    bool startPastArrival = false;     // a start packet whose length runs past what is sent
    bool answerPastArrival = false;    // the same for the UDP answer
};

struct ServerCounts {
    int queries = 0;
    int downloads = 0;  // download requests with the right token
    int reports = 0;
    uint64_t lastReportedBytes = 0;
    std::string lastReportedName;
};

class UpdateServer {
  public:
    using Log = std::function<void(const std::string&)>;

    UpdateServer(ServedProgram program, ServerFaults faults = {}, Log log = {});
    ~UpdateServer();
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // Binds UDP and TCP on address:port (port 0: any free port, the same for both) and starts
    // serving.  Returns an error text, empty on success.
    std::string Start(uint32_t address, uint16_t port);
    void Stop();
    uint16_t Port() const { return port_; }
    ServerCounts Counts() const;

  private:
    void ServeQueries();
    void ServeDownloads();
    void ServeDownload(TcpSocket socket);
    std::vector<uint8_t> AnswerFor(const Query& query);
    void Note(const std::string& line);

    ServedProgram program_;
    ServerFaults faults_;
    Log log_;
    std::vector<uint8_t> token_;
    UdpSocket udp_;
    TcpListener tcp_;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread queryThread_;
    std::thread downloadThread_;
    mutable std::mutex mutex_;
    ServerCounts counts_;
};

}  // namespace velto::update
