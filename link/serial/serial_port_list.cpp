/*
 * Hands out ports one by one from a list refilled from its source. A new list starts empty, so
 * Next returns nothing until Refresh has read the source.
 */
#include "link/serial/serial_port_list.h"

#include <algorithm>

namespace velto {

SerialPortList SerialPortList::Fixed(std::vector<std::string> ports) {
    // The lambda returns a copy of the captured vector on each Refresh.
    return SerialPortList([ports = std::move(ports)] { return ports; });
}

std::optional<std::string> SerialPortList::Next() {
    if (AtEnd()) return std::nullopt;
    return ports_[next_++];
}

void SerialPortList::Refresh() {
    ports_.clear();
    next_ = 0;
    for (std::string& port : source_()) {
        // Of repeated names, the first one seen is kept.
        if (port.empty() || std::find(ports_.begin(), ports_.end(), port) != ports_.end()) continue;
        ports_.push_back(std::move(port));
    }
}

}  // namespace velto
