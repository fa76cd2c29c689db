#pragma once
// Links that serve the simulated WiFi module's requests, on either channel: WifiText frames of
// the steady cycle (USB and serial links) or UDP datagrams to the module on loopback (network
// link).  The links run on a quarter time scale.

#include <memory>
#include <string>

#include "app/core/link_text_table.h"
#include "link/link_engine.h"
#include "link/net/wifi_reply_parser.h"
#include "link/net/wifi_request_pass.h"
#include "sim/processor.h"
#include "sim/sim_transport.h"
#include "tests/network/net_link_harness.h"
#include "tests/support/link_recorders.h"

namespace velto::test {

class WifiChannel {
  public:
    virtual ~WifiChannel() = default;
    virtual WifiModuleState& Wifi() = 0;
    virtual sim::Processor& Device() = 0;
    // The address the module gives for itself on this channel.
    virtual std::string ModuleAddress() const = 0;
    // Connected and fully read.
    virtual bool Ready() const = 0;
    // How often the link showed a WiFi confirmation.
    virtual int Confirmations(const std::string& text) const = 0;
};

class FrameChannel final : public WifiChannel {
  public:
    FrameChannel() : wire_(device_), pass_(wifi_) {
        LinkPorts ports;
        ports.transportFor = [this](int) -> Transport* { return &wire_; };
        ports.notifier = &notifier_;
        ports.progress = &progress_;
        ports.messages = &messages_;
        ports.texts = &texts_;
        ports.wifiRequests = &pass_;
        link_ = std::make_unique<LinkEngine>(ports, kNetTimeScale);
        HookWifiReplies(link_->Codec(), wifi_);
        link_->StartLink();
        link_->Table().SetLinkStarted(true);
    }
    ~FrameChannel() override { link_->StopLink(); }

    WifiModuleState& Wifi() override { return wifi_; }
    sim::Processor& Device() override { return device_; }
    std::string ModuleAddress() const override { return "192.168.4.1"; }
    bool Ready() const override { return notifier_.Count(kNoticeRefreshedAfter) >= 1; }
    int Confirmations(const std::string& text) const override { return messages_.Count(text); }

  private:
    sim::Processor device_;
    sim::SimTransport wire_;
    WifiModuleState wifi_;
    FrameWifiRequestPass pass_;
    RecordingNotifier notifier_;
    RecordingProgress progress_;
    RecordingMessages messages_;
    LinkTextTable texts_;
    std::unique_ptr<LinkEngine> link_;
};

class UdpChannel final : public WifiChannel {
  public:
    UdpChannel() {
        sim::NetModuleOptions options;
        options.port = 0;
        server_ = std::make_unique<sim::NetModuleServer>(device_, options);
        if (!server_->Start()) return;
        NetOptions direct;
        direct.directAddress = options.address;
        direct.modulePort = server_->Port();
        direct.localUdpPort = 0;
        harness_ = std::make_unique<NetLinkHarness>(direct);
        harness_->Start();
    }
    ~UdpChannel() override { harness_.reset(); }  // the link stops before the module

    WifiModuleState& Wifi() override { return harness_->wifi; }
    sim::Processor& Device() override { return device_; }
    std::string ModuleAddress() const override { return "127.0.0.1"; }
    bool Ready() const override {
        return harness_ && harness_->notifier.Count(kNoticeRefreshedAfter) >= 1;
    }
    int Confirmations(const std::string& text) const override {
        return harness_->messages.Count(text);
    }

  private:
    sim::Processor device_;
    std::unique_ptr<sim::NetModuleServer> server_;
    std::unique_ptr<NetLinkHarness> harness_;
};

}  // namespace velto::test
