#pragma once
// Name resolution for the few places that take a host name.

#include <cstdint>
#include <optional>
#include <string>

namespace velto {

// The first IPv4 address of a host name or dotted address, in host order; nothing when the
// name does not resolve.  Blocks for as long as the system's resolver takes.
std::optional<uint32_t> ResolveIpv4(const std::string& host);

}  // namespace velto
