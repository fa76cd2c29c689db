#pragma once
// Simulated WiFi modules served on the module's side of a test network, each with its own
// processor, answering broadcasts as several modules on one network do.

#include <gtest/gtest.h>

#include <memory>

#include "sim/net_module_server.h"
#include "sim/processor.h"
#include "tests/network/netns.h"

namespace velto::test {

struct NamespaceModule {
    sim::Processor device;
    std::unique_ptr<sim::NetModuleServer> server;
};

// A module at `address` (already given to the module's side), serving on the module's port.
inline std::unique_ptr<NamespaceModule> StartNamespaceModule(const TestNetwork& network,
                                                             uint32_t address) {
    auto module = std::make_unique<NamespaceModule>();
    sim::NetModuleOptions options;
    options.address = address;
    options.hearBroadcasts = true;
    module->server = std::make_unique<sim::NetModuleServer>(module->device, options);
    bool started = false;
    EXPECT_TRUE(network.InModuleNamespace([&] { started = module->server->Start(); }));
    EXPECT_TRUE(started) << module->server->Error();
    return module;
}

}  // namespace velto::test
