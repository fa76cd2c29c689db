#pragma once
// The main window's link: the engine wired to the transport the --link choice (or the
// settings) picks, with the WiFi module's state and request pass, built from the same pieces
// as velto-cli's.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "link/link_engine.h"
#include "link/net/wifi_confirmations.h"
#include "link/net/wifi_module_state.h"
#include "link/net/wifi_request_pass.h"

namespace velto {

struct LinkAssemblyPorts {
    LinkNotifier* notifier = nullptr;
    ProgressWindow* progress = nullptr;
    MessageBoxPort* messages = nullptr;
    const LinkTextSource* texts = nullptr;     // optional: English texts
    LinkFileRequests* fileRequests = nullptr;  // optional
    // Network link: where the discovery thread shows the WiFi confirmations, and which module
    // to take when several answered (0 keeps searching).
    WifiMessageSink wifiMessages;
    std::function<uint32_t(const std::vector<uint32_t>& addresses)> chooseDevice;
    // The simulated processor behind --link sim.
    sim::Processor* simulated = nullptr;
};

class LinkAssembly {
  public:
    LinkAssembly(const cli::LinkSpec& spec, LinkAssemblyPorts ports, double timeScale = 1.0);
    ~LinkAssembly();
    LinkAssembly(const LinkAssembly&) = delete;
    LinkAssembly& operator=(const LinkAssembly&) = delete;

    LinkEngine& Link() { return *link_; }
    WifiModuleState& Wifi() { return wifi_; }

  private:
    Transport* TransportFor(int linkKind);

    const cli::LinkSpec spec_;
    LinkAssemblyPorts ports_;
    cli::CliSettings settings_;
    // Shared by the frame decoder, the WiFi request pass and the network transport.
    WifiModuleState wifi_;
    FrameWifiRequestPass wifiPass_{wifi_};
    std::unique_ptr<Transport> transport_;  // made on the link thread, once per start
    std::unique_ptr<LinkEngine> link_;
};

}  // namespace velto
