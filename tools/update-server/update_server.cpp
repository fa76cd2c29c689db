/*
 * Runs the update service on two threads started by Start. One thread answers UDP queries; the
 * other accepts TCP connections and serves them one after another. A query from an older version
 * gets an offer that carries token_, 8 random bytes fixed for this server object. A TCP client
 * must send a download request holding that token before it is sent the start packet and the
 * program, after which the server waits for its report. Counters written by both threads and read
 * by Counts are guarded by mutex_, and stopping_ ends both loops. ServerFaults alter the program
 * or packets to imitate a broken server.
 */
#include "tools/update-server/update_server.h"

#include <array>
#include <chrono>
#include <cstring>
#include <random>
#include <span>

#include "link/net/net_address.h"
#include "platform/socket_util.h"

namespace velto::update {
namespace {

// Bounds each wait so the loops notice stopping_ within about 50 ms.
constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr auto kClientWait = std::chrono::seconds(30);
// Caps how much a client may send before the search gives up.
constexpr size_t kLargestRequestSearch = 16 * kLargestRead;

std::vector<uint8_t> RandomToken() {
    std::random_device random;
    std::vector<uint8_t> token(8);
    for (uint8_t& b : token)
        b = static_cast<uint8_t>(random());
    return token;
}

// Gathers what the client sends until find succeeds, the client stops, or 30 s pass.
template <typename Find>
auto AwaitPacket(TcpSocket& socket, const std::atomic<bool>& stopping, Find find)
    -> decltype(find(std::span<const uint8_t>())) {
    // find is re-run over everything gathered after each read, so a packet split across reads is
    // still found. The wait ends on stop, on peer close or error (n <= 0), at the size cap, or at
    // the 30 s deadline.
    std::vector<uint8_t> data;
    std::array<uint8_t, kLargestRead> buffer;
    const auto deadline = std::chrono::steady_clock::now() + kClientWait;
    while (!stopping && data.size() < kLargestRequestSearch &&
           std::chrono::steady_clock::now() < deadline) {
        if (!WaitReadable(socket.Fd(), kPoll)) continue;
        const ssize_t n = socket.Receive(buffer);
        if (n <= 0) break;
        data.insert(data.end(), buffer.begin(), buffer.begin() + n);
        if (auto found = find(data)) return found;
    }
    return std::nullopt;
}

// A span view lets ServeDownload send a prefix with first() without copying the program.
std::span<const uint8_t> Bytes(const std::vector<uint8_t>& v) {
    return v;
}

}  // namespace

UpdateServer::UpdateServer(ServedProgram program, ServerFaults faults, Log log)
    : program_(std::move(program)), faults_(faults), log_(std::move(log)), token_(RandomToken()) {
    // An index past the end is ignored. XOR with 0x01 flips the lowest bit, so 0x41 becomes 0x40.
    if (faults_.flipByte && *faults_.flipByte < program_.bytes.size())
        program_.bytes[*faults_.flipByte] ^= 0x01;
}

UpdateServer::~UpdateServer() {
    Stop();
}

std::string UpdateServer::Start(uint32_t address, uint16_t port) {
    // TCP is bound first, so with port 0 the port it gets is reused for UDP. If a later step
    // fails, tcp_ stays open until Stop or the destructor closes it.
    if (const int error = tcp_.Listen(address, port); error != 0)
        return "cannot listen on TCP " + FormatIpv4(address) + ":" + std::to_string(port) + ": " +
               std::strerror(error);
    port_ = tcp_.LocalPort();
    if (!udp_.Open()) return "cannot open a UDP socket";
    if (const int error = udp_.Bind(address, port_); error != 0)
        return "cannot bind UDP " + FormatIpv4(address) + ":" + std::to_string(port_) + ": " +
               std::strerror(error);
    // The threads start only after both sockets are ready.
    queryThread_ = std::thread([this] { ServeQueries(); });
    downloadThread_ = std::thread([this] { ServeDownloads(); });
    return {};
}

void UpdateServer::Stop() {
    // Set before the joins so both loops and any AwaitPacket in progress exit. Joins are skipped
    // for threads never started, so calling Stop again, or from the destructor, does not join
    // twice.
    stopping_ = true;
    if (queryThread_.joinable()) queryThread_.join();
    if (downloadThread_.joinable()) downloadThread_.join();
    udp_.Close();
    tcp_.Close();
}

ServerCounts UpdateServer::Counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

void UpdateServer::Note(const std::string& line) {
    if (log_) log_(line);
}

std::vector<uint8_t> UpdateServer::AnswerFor(const Query& query) {
    Answer answer;
    // Only a version below program_'s is offered. An equal version is treated as current.
    answer.offered = query.version < program_.version;
    answer.cpu = query.cpu;
    if (answer.offered) {
        // Different from the query's signature, which would tell the program to stop asking.
        for (uint8_t& b : answer.cpu)
            b = static_cast<uint8_t>(~b);
        answer.token = token_;
    }
    std::vector<uint8_t> packet = EncodeAnswer(answer);
    // Drops the last byte, so the answer's contents run past what arrives.
    if (faults_.answerPastArrival) packet.resize(packet.size() - 1);
    return packet;
}

void UpdateServer::ServeQueries() {
    std::array<uint8_t, kLargestRead> buffer;
    while (!stopping_) {
        const auto datagram = udp_.Receive(buffer, kPoll);
        if (!datagram) continue;
        // Only the received bytes are searched. A datagram with no query is dropped unanswered and
        // uncounted.
        const auto query = FindQuery(std::span(buffer).first(datagram->size));
        if (!query) continue;
        const std::vector<uint8_t> answer = AnswerFor(query->message);
        udp_.SendTo(datagram->from, datagram->fromPort, answer);
        {
            std::lock_guard lock(mutex_);
            ++counts_.queries;
        }
        const VersionBytes& v = query->message.version;
        Note("query from " + FormatIpv4(datagram->from) + " version " + std::to_string(v.major) +
             "." + std::to_string(v.minor) +
             (query->message.version < program_.version ? ": update offered" : ": up to date"));
    }
}

void UpdateServer::ServeDownloads() {
    while (!stopping_) {
        auto client = tcp_.Accept(kPoll);
        // Downloads are served on this thread one at a time, so a slow client delays the next
        // connection by up to 30 s per wait.
        if (client) ServeDownload(std::move(*client));
    }
}

void UpdateServer::ServeDownload(TcpSocket socket) {
    const std::string peer = FormatIpv4(socket.PeerAddress());
    const auto request = AwaitPacket(
        socket, stopping_, [](std::span<const uint8_t> data) { return FindDownloadRequest(data); });
    // A connection that sends no request within the wait, or sends a token other than this server
    // object's, is refused.
    if (!request || request->message != token_) {
        Note("download request from " + peer + " refused: no request with the current token");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Counted before sending, so a download the client breaks off still counts.
        ++counts_.downloads;
    }
    const std::vector<uint8_t>& bytes = program_.bytes;
    std::vector<uint8_t> start = EncodeDownloadStart({bytes.size(), program_.signature});
    if (faults_.garbageStart) start.assign(start.size(), 0xEE);
    // Raises byte 3 by 40, wrapping modulo 256.
    if (faults_.startPastArrival) start[3] = static_cast<uint8_t>(start[3] + 40);
    // The cut is clamped to the program size. cutAfter 100 on a 60-byte program sends all 60 bytes
    // and counts as a full download.
    const size_t send = faults_.cutAfter ? std::min(*faults_.cutAfter, bytes.size()) : bytes.size();
    if (!socket.SendAll(start) || !socket.SendAll(Bytes(bytes).first(send))) {
        Note("download by " + peer + " broken off by the client");
        return;
    }
    Note("download by " + peer + ": " + std::to_string(send) + " of " +
         std::to_string(bytes.size()) + " bytes sent");
    // After a deliberate cut, no report is awaited.
    if (send < bytes.size()) return;  // a cut connection, on purpose
    const auto report = AwaitPacket(
        socket, stopping_, [](std::span<const uint8_t> data) { return FindDownloadReport(data); });
    if (!report) return;
    {
        std::lock_guard lock(mutex_);
        ++counts_.reports;
        // Each report overwrites the previous one's bytes and name.
        counts_.lastReportedBytes = report->message.received;
        counts_.lastReportedName = report->message.name;
    }
    Note("report from " + peer + ": " + report->message.name + " received " +
         std::to_string(report->message.received) + " bytes");
}

}  // namespace velto::update
