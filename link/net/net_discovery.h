#pragma once
// The discovery thread of the network link: finds the WiFi module by broadcast and a sweep of
// the local subnet with "Get_IP:", learns which client the module serves ("Get_LinkIP:"), and
// serves the WiFi request table over UDP while the link runs.  Anyone may send to its port:
// an answer to discovery counts only when it names its sender, and only while the link is
// searching on its own; every other reply counts only from the module.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "link/link_context.h"
#include "link/net/net_address.h"
#include "link/net/net_options.h"
#include "link/net/wifi_confirmations.h"
#include "link/net/wifi_module_state.h"

namespace velto {

// What the discovery thread and the link thread share without locks.
struct NetAddresses {
    std::atomic<uint32_t> device{0};                  // the module to connect to; 0 = none known
    std::atomic<uint32_t> connected{0};               // the module the link is up with, or 0
    std::atomic<uint32_t> link{kUnknownLinkAddress};  // the client the module serves
    std::atomic<uint32_t> local{0};                   // our own address on the swept network
    std::atomic<uint16_t> udpPort{0};                 // our UDP socket's port once bound
};

class NetDiscovery {
  public:
    // wifi and the message sink must outlive the link (they live for the whole run).
    NetDiscovery(NetOptions options, WifiModuleState& wifi, WifiMessageSink showMessage,
                 std::shared_ptr<NetAddresses> addresses);
    ~NetDiscovery();
    NetDiscovery(const NetDiscovery&) = delete;
    NetDiscovery& operator=(const NetDiscovery&) = delete;

    // Stops an earlier thread, then starts a new one that sleeps on the link's time scale,
    // unless the link has been stopped meanwhile.
    void Start(const LinkContext& link);
    // Clears the thread's active flag and waits for the thread to end.
    void Stop();

  private:
    struct Run;
    void StopLocked();

    NetOptions options_;
    WifiModuleState& wifi_;
    WifiMessageSink showMessage_;
    std::shared_ptr<NetAddresses> addresses_;
    std::shared_ptr<std::atomic<bool>> portNoticeGiven_;
    std::mutex controlMutex_;  // Start on the link thread, Stop also from StopLink
    std::shared_ptr<Run> run_;
    std::thread thread_;
};

}  // namespace velto
