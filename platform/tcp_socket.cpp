/*
 * Wraps POSIX IPv4 TCP in two owners of a single descriptor, each -1 when closed and released
 * through CloseSocket. TcpSocket::Connect runs a non-blocking connect bounded by poll, then puts
 * the socket back into blocking mode for SendAll and Receive, both of which retry on EINTR.
 * TcpListener binds and listens, and Accept polls with a timeout before accept4, wrapping the new
 * descriptor in a TcpSocket. Every failure path closes the descriptor and returns the errno it
 * saved.
 */
#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/socket_util.h"

namespace velto {
namespace {

// Reads the current status flags and sets or clears only O_NONBLOCK, keeping every other flag;
// returns the F_SETFL result.
int SetBlocking(int fd, bool blocking) {
    const int flags = ::fcntl(fd, F_GETFL);
    return ::fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

// Finishes a non-blocking connect: 0, or the errno that ended it.
int AwaitConnect(int fd, std::chrono::milliseconds timeout) {
    // POLLOUT marks the end of a non-blocking connect whether it succeeded or failed, so the
    // outcome is read from SO_ERROR afterwards.
    pollfd entry{fd, POLLOUT, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(timeout.count()));
    // No ready descriptor means the timeout ran out; it is reported as ETIMEDOUT so callers get an
    // errno like any other failure.
    if (ready == 0) return ETIMEDOUT;
    if (ready < 0) return errno;
    int error = 0;
    socklen_t size = sizeof error;
    // SO_ERROR holds the connect's pending error: 0 means connected.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
}

}  // namespace

// The self-check keeps Close from shutting the descriptor about to be kept; other is set to -1 so
// its destructor does not close the descriptor this object now owns.
TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

int TcpSocket::Connect(uint32_t address, uint16_t port, std::chrono::milliseconds timeout,
                       uint32_t fromAddress) {
    // A reused object drops any earlier connection first.
    Close();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return errno;
    // The TCP_NODELAY result is not checked; the connect goes on either way.
    SetSocketFlag(fd_, IPPROTO_TCP, TCP_NODELAY);
    if (fromAddress != 0) {
        // Port 0 lets the kernel choose the local port; only the address is fixed.
        const sockaddr_in local = Ipv4Endpoint(fromAddress, 0);
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
            // errno is saved before Close, which may overwrite it.
            const int error = errno;
            Close();
            return error;
        }
    }
    // Non-blocking, so connect returns EINPROGRESS instead of waiting out the kernel's own connect
    // time-out; the caller's timeout then applies through AwaitConnect.
    SetBlocking(fd_, false);
    const sockaddr_in remote = Ipv4Endpoint(address, port);
    int error = 0;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0)
        error = errno == EINPROGRESS ? AwaitConnect(fd_, timeout) : errno;
    if (error != 0) {
        Close();
        return error;
    }
    // Back to blocking for SendAll and Receive; SetSendTimeout is what bounds sends.
    SetBlocking(fd_, true);
    return 0;
}

bool TcpSocket::SetSendTimeout(std::chrono::milliseconds timeout) {
    // Example: 2500 ms becomes 2500000 µs, so tv_sec is 2 and tv_usec is 500000.
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(timeout).count();
    const timeval limit{static_cast<time_t>(micro / 1000000),
                        static_cast<suseconds_t>(micro % 1000000)};
    return ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0;
}

bool TcpSocket::SendAll(std::span<const uint8_t> bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE,
        // which ends the process by default; a partial send moves the offset forward.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

ssize_t TcpSocket::Receive(std::span<uint8_t> buffer) {
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
        if (n >= 0 || errno != EINTR) return n;
    }
}

void TcpSocket::Shutdown() {
    // shutdown rather than close keeps the descriptor number valid while another thread is still
    // blocked on it.
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

void TcpSocket::Close() {
    CloseSocket(fd_);
}

uint32_t TcpSocket::PeerAddress() const {
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    // Fails on an unconnected or closed socket, giving 0; ntohl returns the address in host order.
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return 0;
    return ntohl(peer.sin_addr.s_addr);
}

int TcpListener::Listen(uint32_t address, uint16_t port) {
    Close();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return errno;
    // Lets a restarted listener bind the port again while old connections still linger in
    // TIME_WAIT.
    SetSocketFlag(fd_, SOL_SOCKET, SO_REUSEADDR);
    const sockaddr_in endpoint = Ipv4Endpoint(address, port);
    // bind and listen share one error path; the backlog allows 4 pending connections.
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) != 0 ||
        ::listen(fd_, 4) != 0) {
        const int error = errno;
        Close();
        return error;
    }
    return 0;
}

uint16_t TcpListener::LocalPort() const {
    return BoundPort(fd_);
}

std::optional<TcpSocket> TcpListener::Accept(std::chrono::milliseconds timeout) {
    pollfd entry{fd_, POLLIN, 0};
    // A timeout and a poll error both give nullopt.
    if (::poll(&entry, 1, static_cast<int>(timeout.count())) <= 0) return std::nullopt;
    // The peer address is not collected here; PeerAddress reads it later.
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return std::nullopt;
    SetSocketFlag(client, IPPROTO_TCP, TCP_NODELAY);
    return TcpSocket(client);
}

void TcpListener::Close() {
    CloseSocket(fd_);
}

}  // namespace velto
