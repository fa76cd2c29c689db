/*
 * Builds the main window's link engine by copying the window's ports into the engine's, adding its
 * own settings and WiFi request pass; the engine asks back for each transport through
 * TransportFor.
 */
#include "app/link_assembly.h"

#include "cli/link_choice.h"
#include "link/net/wifi_reply_parser.h"

namespace velto {

LinkAssembly::LinkAssembly(const cli::LinkSpec& spec, LinkAssemblyPorts ports, double timeScale)
    : spec_(spec), ports_(std::move(ports)), settings_(cli::ForcedLinkKind(spec.choice)) {
    LinkPorts link;
    link.transportFor = [this](int kind) { return TransportFor(kind); };
    link.notifier = ports_.notifier;
    link.progress = ports_.progress;
    link.messages = ports_.messages;
    link.texts = ports_.texts;
    link.settings = &settings_;
    link.wifiRequests = &wifiPass_;
    link.fileRequests = ports_.fileRequests;
    link_ = std::make_unique<LinkEngine>(link, timeScale);
    HookWifiReplies(link_->Codec(), wifi_);
}

// Stopping in the body runs while every member still exists, and the engine's transport callback
// reaches spec_, ports_ and wifi_ through this.
LinkAssembly::~LinkAssembly() {
    link_->StopLink();
}

Transport* LinkAssembly::TransportFor(int linkKind) {
    TransportOptions options;
    options.wifi = &wifi_;
    options.wifiMessages = ports_.wifiMessages;
    options.net.chooseDevice = ports_.chooseDevice;
    // Each start replaces transport_, destroying the one made for the previous start.
    transport_ = cli::MakeChosenTransport(spec_, linkKind, std::move(options), ports_.simulated);
    return transport_.get();
}

}  // namespace velto
