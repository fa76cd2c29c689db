#pragma once
// What a --link choice means for a link, shared by velto-cli and the application: the link
// kind it forces, the host and port checks that need the system, and the transport it makes.

#include <memory>
#include <optional>
#include <string>

#include "cli/cli_options.h"
#include "link/transport.h"
#include "platform/transport_factory.h"
#include "sim/processor.h"

namespace velto::cli {

// The link kind a choice forces (the simulated processor answers as a USB device); nullopt:
// the settings decide.
std::optional<int> ForcedLinkKind(LinkChoice choice);

// What could not be known from the command line alone: the module's host name (replaced by
// its address) and whether the one serial port named can be opened.  Empty when the link may
// start; otherwise why not, in one line.
std::string PrepareLink(LinkSpec& link);

// The transport of the chosen link for a link kind: the wire to `simulated` for --link sim,
// else the machine's transport with the chosen serial port or module address added to
// `options`.  nullptr when this build has none for the kind.
std::unique_ptr<Transport> MakeChosenTransport(const LinkSpec& link, int linkKind,
                                               TransportOptions options, sim::Processor* simulated);

}  // namespace velto::cli
