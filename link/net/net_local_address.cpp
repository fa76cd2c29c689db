/*
 * Finds this computer's IPv4 address, in host byte order, either from its host name or by walking
 * the getifaddrs list. FirstInterfaceAddress returns the first IPv4 entry a predicate accepts;
 * InterfaceAddress matches on the name, and HostAddress falls back to it when the host name gives
 * nothing or a 127.x address. Every failure gives 0.
 */
#include "link/net/net_local_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <climits>

namespace velto {
namespace {

bool IsLoopback(uint32_t address) {
    return address >> 24 == 127;
}

// The first IPv4 address of an interface that matches.
template <typename Match>
uint32_t FirstInterfaceAddress(Match match) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return 0;
    uint32_t found = 0;
    for (const ifaddrs* entry = list; entry && found == 0; entry = entry->ifa_next) {
        // Entries without an address, or with a non-IPv4 one, are skipped.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        const uint32_t address =
            ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        if (match(*entry, address)) found = address;
    }
    ::freeifaddrs(list);
    return found;
}

uint32_t HostNameAddress() {
    char name[HOST_NAME_MAX + 1] = {};
    // Passing one byte less than the buffer keeps its zeroed last byte, so the name stays
    // terminated even if it is truncated.
    if (::gethostname(name, sizeof name - 1) != 0) return 0;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* results = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &results) != 0) return 0;
    // Only the first result is used.
    const uint32_t address =
        results ? ntohl(reinterpret_cast<const sockaddr_in*>(results->ai_addr)->sin_addr.s_addr)
                : 0;
    ::freeaddrinfo(results);
    return address;
}

}  // namespace

uint32_t InterfaceAddress(const std::string& interfaceName) {
    return FirstInterfaceAddress(
        [&](const ifaddrs& entry, uint32_t) { return interfaceName == entry.ifa_name; });
}

uint32_t HostAddress() {
    const uint32_t address = HostNameAddress();
    if (address != 0 && !IsLoopback(address)) return address;
    return FirstInterfaceAddress([](const ifaddrs& entry, uint32_t found) {
        return (entry.ifa_flags & IFF_UP) && !(entry.ifa_flags & IFF_LOOPBACK) &&
               !IsLoopback(found);
    });
}

}  // namespace velto
