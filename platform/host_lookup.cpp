/*
 * Resolves a host name to its first IPv4 address through getaddrinfo, returned in host byte order.
 */
#include "platform/host_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

namespace velto {

std::optional<uint32_t> ResolveIpv4(const std::string& host) {
    if (host.empty()) return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // The datagram socket type keeps getaddrinfo from listing each address once per socket type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* results = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &results) != 0 || !results)
        return std::nullopt;
    const uint32_t address =
        ntohl(reinterpret_cast<const sockaddr_in*>(results->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(results);
    return address;
}

}  // namespace velto
