#pragma once
// Links that serve the simulated WiFi module's requests, on either channel: WifiText frames of
// the steady cycle (USB and serial links) or UDP datagrams to the module on loopback (network
// link).  The links run on a quarter time scale.

#include <memory>
#include <string>

#include "tests/network/net_link_harness.h"
#include "tests/system/sim_link.h"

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
    FrameChannel() : sim_(device_, notifier_) { sim_.Start(); }

    WifiModuleState& Wifi() override { return sim_.wifi; }
    sim::Processor& Device() override { return device_; }
    std::string ModuleAddress() const override { return "192.168.4.1"; }
    bool Ready() const override { return notifier_.Count(kNoticeRefreshedAfter) >= 1; }
    int Confirmations(const std::string& text) const override { return sim_.messages.Count(text); }

  private:
    sim::Processor device_;
    RecordingNotifier notifier_;
    SimLink sim_;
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
