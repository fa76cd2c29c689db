/*
 * Small helpers over POSIX IPv4 sockets that convert byte order, set options on a descriptor,
 * query it, wait on it and close it.
 */
#include "platform/socket_util.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velto {

// Takes the address and port in host order and stores both in network order.
sockaddr_in Ipv4Endpoint(uint32_t address, uint16_t port) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_addr.s_addr = htonl(address);
    endpoint.sin_port = htons(port);
    return endpoint;
}

bool SetSocketFlag(int fd, int level, int option) {
    const int on = 1;
    return ::setsockopt(fd, level, option, &on, sizeof on) == 0;
}

// Returns 0 when getsockname fails; after binding to port 0, it gives the port the system chose.
uint16_t BoundPort(int fd) {
    sockaddr_in endpoint{};
    socklen_t size = sizeof endpoint;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&endpoint), &size) != 0) return 0;
    return ntohs(endpoint.sin_port);
}

bool WaitReadable(int fd, std::chrono::milliseconds timeout) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
}

void CloseSocket(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace velto
