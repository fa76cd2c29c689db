/*
 * Turns a --link choice into a working link. ForcedLinkKind maps the choice to a link kind.
 * PrepareLink checks a serial path or swaps a network host name for its address.
 * MakeChosenTransport then hands that prepared target to the transport options.
 */
#include "cli/link_choice.h"

#include "cli/net_host.h"
#include "cli/serial_path.h"
#include "link/link_timing.h"
#include "sim/sim_transport.h"

namespace velto::cli {

std::optional<int> ForcedLinkKind(LinkChoice choice) {
    switch (choice) {
        case LinkChoice::Usb:
        case LinkChoice::Sim:
            return kLinkUsb;
        case LinkChoice::Serial:
            return kLinkSerial;
        case LinkChoice::Network:
            return kLinkNetwork;
        case LinkChoice::Settings:
            // Settings forces nothing, so it falls through to nullopt and the saved settings
            // decide.
            break;
    }
    return std::nullopt;
}

std::string PrepareLink(LinkSpec& link) {
    if (link.choice == LinkChoice::Network && !link.target.empty()) {
        ResolvedTarget resolved = ResolveNetTarget(link.target);
        // A failed lookup leaves the target as it was and returns the resolver's reason.
        if (resolved.address.empty()) return resolved.error;
        link.target = resolved.address;
    }
    if (link.choice == LinkChoice::Serial && !link.target.empty()) {
        const std::string problem = SerialPathProblem(link.target);
        if (!problem.empty()) return "cannot open " + link.target + ": " + problem;
    }
    return {};
}

std::unique_ptr<Transport> MakeChosenTransport(const LinkSpec& link, int linkKind,
                                               TransportOptions options,
                                               sim::Processor* simulated) {
    // A simulated processor takes precedence over the choice; linkKind and options are then not
    // used.
    if (simulated) return std::make_unique<sim::SimTransport>(*simulated);
    if (link.choice == LinkChoice::Serial && !link.target.empty())
        options.serialPorts = {link.target};
    // Set even when target is empty, which replaces any address already in options.
    if (link.choice == LinkChoice::Network) options.networkAddress = link.target;
    return MakeTransport(linkKind, options);
}

}  // namespace velto::cli
