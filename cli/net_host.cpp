/*
 * Checks and resolves a HOST[:PORT] WiFi target, split at the first colon. CheckNetTarget judges
 * the text alone, without the network. ResolveNetTarget looks a host name up with getaddrinfo,
 * restricted to IPv4. It returns a dotted address with the original port text appended.
 */
#include "cli/net_host.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cctype>
#include <charconv>
#include <memory>
#include <optional>

#include "link/net/net_address.h"

namespace velto::cli {
namespace {

struct Split {
    std::string_view host;
    std::string_view port;  // empty when none was given
};

Split SplitTarget(std::string_view target) {
    // Only the first colon splits: "a:1:2" gives port "1:2", which from_chars stops short on and
    // CheckNetTarget refuses.
    const size_t colon = target.find(':');
    if (colon == std::string_view::npos) return {target, {}};
    return {target.substr(0, colon), target.substr(colon + 1)};
}

bool HostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

}  // namespace

std::string CheckNetTarget(std::string_view target) {
    const Split split = SplitTarget(target);
    if (split.host.empty()) return "the host is missing";
    for (const char c : split.host)
        if (!HostCharacter(c)) return "not a host name or IPv4 address: " + std::string(split.host);
    const std::optional<uint32_t> address = ParseIpv4(split.host);
    // The resolver would read "10.1" as 10.0.0.1: numbers must be a whole dotted address.
    const bool numeric = split.host.find_first_not_of("0123456789.") == std::string_view::npos;
    if (numeric && !address) return "not an IPv4 address: " + std::string(split.host);
    // Compares the optional with 0, which holds only when an address parsed and is zero, so host
    // names pass.
    if (address == 0u) return "0.0.0.0 is not a module's address";
    // Tests target rather than split.port, so "host:" with an empty port still reaches the port
    // check and is refused.
    if (target.find(':') == std::string_view::npos) return {};
    unsigned port = 0;
    const auto [end, error] =
        std::from_chars(split.port.data(), split.port.data() + split.port.size(), port);
    // from_chars must consume the whole port and takes no sign: "80x" and "+80" are refused, as
    // are 0 and anything above 65535.
    if (split.port.empty() || error != std::errc() ||
        end != split.port.data() + split.port.size() || port == 0 || port > 65535)
        return "the port must be 1..65535";
    return {};
}

ResolvedTarget ResolveNetTarget(std::string_view target) {
    const Split split = SplitTarget(target);
    const std::string suffix = split.port.empty() ? "" : ":" + std::string(split.port);
    // A dotted address needs no lookup and is returned as given, port included.
    if (ParseIpv4(split.host)) return {std::string(target), {}};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string host(split.host);
    if (const int error = ::getaddrinfo(host.c_str(), nullptr, &hints, &found); error != 0)
        return {{}, "cannot find the host " + host + ": " + ::gai_strerror(error)};
    // Owns the result only after a successful lookup and frees it on return.
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owned(found, ::freeaddrinfo);
    // Only the first result is used; the AF_INET hint is what makes the cast to sockaddr_in hold.
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    // ntohl gives the host-order value passed to FormatIpv4, and the port text is kept as typed.
    return {FormatIpv4(ntohl(ipv4->sin_addr.s_addr)) + suffix, {}};
}

}  // namespace velto::cli
