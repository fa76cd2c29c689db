/*
 * Builds the Transport for a link kind: USB over a HIDAPI device, the network transport, or a
 * serial transport for every other kind, including Bluetooth serial.
 */
#include "platform/transport_factory.h"

#include "link/link_timing.h"
#include "link/net/net_transport.h"
#include "link/serial/serial_transport.h"
#include "link/usb/usb_transport.h"
#include "platform/hid_device.h"
#include "platform/serial_ports.h"

namespace velto {
namespace {

// Builds the spec "net" or "net:ADDRESS"; when there is no shared WiFi state it leaves everything
// to MakeNetTransport, otherwise it parses the spec here so that NetTransport can be handed the
// shared state.
std::unique_ptr<Transport> MakeNetworkTransport(const TransportOptions& options) {
    const std::string spec =
        options.networkAddress.empty() ? "net" : "net:" + options.networkAddress;
    if (!options.wifi) return MakeNetTransport(spec, options.net);
    std::optional<NetOptions> net = ParseNetLinkSpec(spec, options.net);
    // An unparsable address gives nullptr.
    if (!net) return nullptr;
    return std::make_unique<NetTransport>(std::move(*net), *options.wifi, options.wifiMessages);
}

}  // namespace

std::unique_ptr<Transport> MakeTransport(int linkKind, const TransportOptions& options) {
    switch (linkKind) {
        case kLinkUsb:
            return std::make_unique<UsbTransport>(std::make_unique<HidapiReportDevice>());
        case kLinkNetwork:
            return MakeNetworkTransport(options);
        default: {
            // With no fixed ports, the list draws its ports from ListSerialPorts through a
            // callback instead of a fixed copy.
            SerialPortList ports = options.serialPorts.empty()
                                       ? SerialPortList([] { return ListSerialPorts(); })
                                       : SerialPortList::Fixed(options.serialPorts);
            return std::make_unique<SerialTransport>(std::move(ports), options.serialNotices);
        }
    }
}

}  // namespace velto
