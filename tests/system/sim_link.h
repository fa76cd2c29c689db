#pragma once
// A link to an in-process simulated processor on a quarter time scale, with recording ports
// for the progress window and the link's message boxes, the WiFi module served on the frame
// channel, and the notifier and the file requests the test gives.

#include <memory>

#include "app/core/link_text_table.h"
#include "link/link_engine.h"
#include "link/net/wifi_reply_parser.h"
#include "link/net/wifi_request_pass.h"
#include "sim/processor.h"
#include "sim/sim_transport.h"
#include "tests/support/link_recorders.h"

namespace velto::test {

class SimLink {
  public:
    static constexpr double kTimeScale = 0.25;

    SimLink(sim::Processor& device, LinkNotifier& notifier, LinkFileRequests* files = nullptr)
        : wire(device), pass_(wifi) {
        LinkPorts ports;
        ports.transportFor = [this](int) -> Transport* { return &wire; };
        ports.notifier = &notifier;
        ports.progress = &progress;
        ports.messages = &messages;
        ports.texts = &texts_;
        ports.wifiRequests = &pass_;
        ports.fileRequests = files;
        link = std::make_unique<LinkEngine>(ports, kTimeScale);
        HookWifiReplies(link->Codec(), wifi);
        link->Table().LoadDefaultImage();
    }
    ~SimLink() { link->StopLink(); }
    SimLink(const SimLink&) = delete;
    SimLink& operator=(const SimLink&) = delete;

    void Start() {
        link->StartLink();
        link->Table().SetLinkStarted(true);
    }

    sim::SimTransport wire;
    WifiModuleState wifi;
    RecordingProgress progress;
    RecordingMessages messages;
    std::unique_ptr<LinkEngine> link;

  private:
    FrameWifiRequestPass pass_;
    LinkTextTable texts_;
};

}  // namespace velto::test
