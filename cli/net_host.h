#pragma once
// The WiFi module named on the command line: HOST or HOST:PORT, where HOST is a dotted IPv4
// address or a host name that is looked up when the link starts.

#include <string>
#include <string_view>

namespace velto::cli {

// Why target is not HOST[:PORT]; empty when it is.
std::string CheckNetTarget(std::string_view target);

struct ResolvedTarget {
    std::string address;  // "a.b.c.d" or "a.b.c.d:PORT"; empty when the lookup failed
    std::string error;    // why the host could not be found
};

// The target with its host turned into an IPv4 address.
ResolvedTarget ResolveNetTarget(std::string_view target);

}  // namespace velto::cli
