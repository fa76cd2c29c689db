// Discovery across a real interface: the simulated module and the link in two network
// namespaces joined by a veth pair, with the module's default port 1010.  Broadcast and sweep
// stay inside those namespaces; without root the tests are skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "link/net/net_address.h"
#include "platform/tcp_socket.h"
#include "tests/network/namespace_modules.h"
#include "tests/network/net_link_harness.h"
#include "tests/network/netns.h"
#include "tests/network/udp_peer.h"

namespace velto::test {
namespace {

constexpr uint32_t kSecondModuleAddress = 0x0AD50003;  // 10.213.0.3
constexpr uint32_t kOtherClientAddress = 0x0AD50009;   // 10.213.0.9, another computer
constexpr uint32_t kImpostorAddress = 0x0AD50007;      // 10.213.0.7, any host on the network
constexpr uint32_t kImpostorListener = 0x0AD50008;     // 10.213.0.8, where it would be reached

std::string GetIpReply(uint32_t address) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", address);
    return std::string("Get_IP:") + hex;
}

using Module = NamespaceModule;

class NetNamespaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string whyNot;
        network = TestNetwork::Create(whyNot);
        if (!network) GTEST_SKIP() << whyNot;
    }
    void TearDown() override {
        // Reverse order of construction, so each later piece is gone before whatever it relies on;
        // this runs after a skipped SetUp too, when every pointer is still empty.
        harness.reset();  // the link stops before the modules and the namespaces go
        peers.clear();
        modules.clear();
        network.reset();
    }

    Module& AddModule(uint32_t address) {
        // Each module sits behind its own unique_ptr, so the reference returned here stays valid
        // when the vector grows.
        modules.push_back(StartNamespaceModule(*network, address));
        return *modules.back();
    }

    NetOptions Discovery() const {
        NetOptions options;
        // Aims the sweep at the link's end of the veth pair, the only interface in the link
        // namespace that leads to the modules.
        options.sweepInterface = network->LinkInterface();
        return options;
    }
    void StartLink(NetOptions options) {
        harness = std::make_unique<NetLinkHarness>(std::move(options));
        // The harness starts on a thread inside the link namespace, so the sockets it opens there
        // belong to that namespace; a failed assertion here returns only from StartLink, not from
        // the test.
        ASSERT_TRUE(network->InLinkNamespace([&] { harness->Start(); }));
    }
    bool Connected() const {
        // True once any connected state notice has been recorded, so it stays true after a later
        // drop.
        return harness->notifier.Count(kNoticeLinkState, kStateConnected) > 0;
    }

    // A host on the module's side that answers as told and records what reaches it.
    UdpPeer& AddPeer(uint32_t address) {
        EXPECT_TRUE(network->AddModuleAddress(address));
        peers.push_back(std::make_unique<UdpPeer>());
        UdpPeer& peer = *peers.back();
        bool bound = false;
        // The bind must happen inside the module namespace; EXPECT rather than ASSERT lets the
        // peer be returned even when binding fails, and the test then fails later.
        EXPECT_TRUE(network->InModuleNamespace([&] { bound = peer.Bind(address, kModulePort); }));
        EXPECT_TRUE(bound);
        return peer;
    }
    uint32_t LinkSideAddress() const { return TestNetwork::kLinkAddress; }

    std::unique_ptr<TestNetwork> network;
    std::vector<std::unique_ptr<UdpPeer>> peers;
    std::vector<std::unique_ptr<Module>> modules;
    std::unique_ptr<NetLinkHarness> harness;
};

// Broadcast requests are counted apart from all Get_IP requests, so a total above the broadcast
// count shows the sweep also reached the module.
TEST_F(NetNamespaceTest, OneModuleIsFoundByBroadcastAndSweepAndConnected) {
    Module& module = AddModule(TestNetwork::kModuleAddress);
    StartLink(Discovery());
    ASSERT_TRUE(harness->WaitReady());
    EXPECT_TRUE(harness->Writes(module.device, 264, 520));
    EXPECT_EQ(harness->transport->DeviceAddress(), TestNetwork::kModuleAddress);
    // Both the broadcast and the sweep reached it, yet it is listed once and nobody was asked.
    EXPECT_GE(module.server->BroadcastRequests(), 1);
    EXPECT_GT(module.server->Requests("Get_IP:"), module.server->BroadcastRequests());
    EXPECT_EQ(harness->wifi.devices.Addresses(),
              std::vector<uint32_t>{TestNetwork::kModuleAddress});
    EXPECT_EQ(harness->notifier.Count(kNoticeSeveralDevices), 0);
    EXPECT_EQ(module.device.Wifi().Settings().linkAddress, TestNetwork::kLinkAddress);
}

TEST_F(NetNamespaceTest, TwoModulesAnsweringAskForAChoice) {
    // The second address must exist on the module side before its module can bind to it.
    ASSERT_TRUE(network->AddModuleAddress(kSecondModuleAddress));
    Module& first = AddModule(TestNetwork::kModuleAddress);
    Module& second = AddModule(kSecondModuleAddress);
    std::vector<uint32_t> offered;
    NetOptions options = Discovery();
    // Records the candidate list and picks the second module, so a connection to the first one
    // would show up as a failure.
    options.chooseDevice = [&](const std::vector<uint32_t>& addresses) {
        offered = addresses;
        return kSecondModuleAddress;
    };
    StartLink(options);
    ASSERT_TRUE(harness->WaitReady());
    const std::vector<Notice> notices = harness->notifier.Notices();
    // std::find yields end() when a notice is missing; a missing choice notice then compares as
    // not earlier than the connection and fails the check below.
    const auto choice =
        std::find(notices.begin(), notices.end(), Notice{kNoticeSeveralDevices, 2, true});
    const auto connected =
        std::find(notices.begin(), notices.end(), Notice{kNoticeLinkState, kStateConnected, true});
    EXPECT_LT(choice, connected);  // asked before the first connection
    // The order in which candidates are offered is not fixed, so the list is sorted before
    // comparing.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<uint32_t>{TestNetwork::kModuleAddress, kSecondModuleAddress}));
    EXPECT_TRUE(harness->Writes(second.device, 264, 530));
    // The first module never accepted a TCP connection, so discovery asked both but connected only
    // to the chosen one.
    EXPECT_EQ(first.server->Accepted(), 0);
    EXPECT_EQ(harness->transport->DeviceAddress(), kSecondModuleAddress);
}

TEST_F(NetNamespaceTest, AModuleServingAnotherComputerIsNotTakenOver) {
    // The other client needs its own source address on the link side so the module sees a second
    // host as its client.
    ASSERT_TRUE(network->AddLinkAddress(kOtherClientAddress));
    Module& module = AddModule(TestNetwork::kModuleAddress);
    TcpSocket otherComputer;
    int error = -1;
    ASSERT_TRUE(network->InLinkNamespace([&] {
        error = otherComputer.Connect(TestNetwork::kModuleAddress, kModulePort,
                                      std::chrono::seconds(5), kOtherClientAddress);
    }));
    ASSERT_EQ(error, 0);
    // Accepted() reaching 1 means the other computer holds the module's single connection before
    // the link starts.
    ASSERT_TRUE(WaitFor([&] { return module.server->Accepted() == 1; }));

    StartLink(Discovery());
    // The link keeps asking whom the module serves and stays away meanwhile.
    ASSERT_TRUE(WaitFor([&] { return module.server->Requests("Get_LinkIP:") >= 4; }));
    EXPECT_EQ(module.server->Accepted(), 1);
    EXPECT_FALSE(Connected());

    otherComputer.Close();  // the module is free again
    ASSERT_TRUE(harness->WaitReady());
    // Two accepts in all: the other computer's, then the link's once the module was free.
    EXPECT_EQ(module.server->Accepted(), 2);
    EXPECT_EQ(module.device.Wifi().Settings().linkAddress, TestNetwork::kLinkAddress);
}

TEST_F(NetNamespaceTest, ADroppedConnectionIsReprobed) {
    Module& module = AddModule(TestNetwork::kModuleAddress);
    StartLink(Discovery());
    // The drop-and-reprobe steps are shared with the other network tests through this helper.
    ExpectReprobeAfterDroppedConnection(*harness, *module.server, module.device);
}

TEST_F(NetNamespaceTest, AGetIpAnswerNamingAnotherHostIsIgnored) {
    UdpPeer& impostor = AddPeer(kImpostorAddress);
    ASSERT_TRUE(network->AddModuleAddress(kImpostorListener));
    TcpListener listener;
    int error = -1;
    ASSERT_TRUE(network->InModuleNamespace(
        [&] { error = listener.Listen(kImpostorListener, kModulePort); }));
    ASSERT_EQ(error, 0);
    // With 0x0AD50008 the reply reads "Get_IP:0AD50008", eight uppercase hex digits as GetIpReply
    // formats them.
    impostor.Answer("Get_IP:", GetIpReply(kImpostorListener));
    impostor.Answer("Get_LinkIP:", "Get_LinkIP:0");
    impostor.Start();

    StartLink(Discovery());
    // Discovery asks again and again: each answer was turned down.
    ASSERT_TRUE(WaitFor([&] { return impostor.Count("Get_IP:") >= 3; }));
    // Address 0 and an empty device list show every impostor answer was rejected.
    EXPECT_EQ(harness->transport->DeviceAddress(), 0u);
    EXPECT_EQ(harness->wifi.devices.Count(), 0);
    // Discovery's request goes out as its seven bytes, without a terminator.
    EXPECT_EQ(impostor.CountStarting("Get_IP:"), impostor.Count("Get_IP:"));

    // A genuine module appears only now; the link must still find it after the rejected answers.
    Module& module = AddModule(TestNetwork::kModuleAddress);
    ASSERT_TRUE(harness->WaitReady());
    EXPECT_TRUE(harness->Writes(module.device, 264, 520));
    // A zero timeout only checks for a connection already waiting, which would be one the link
    // made earlier.
    EXPECT_FALSE(listener.Accept(std::chrono::milliseconds(0))) << "the link reached the impostor";
}

TEST_F(NetNamespaceTest, WhileConnectedAnotherHostMovesNothingAndLearnsNoPassword) {
    Module& module = AddModule(TestNetwork::kModuleAddress);
    StartLink(Discovery());
    ASSERT_TRUE(harness->WaitReady());
    UdpPeer& impostor = AddPeer(kImpostorAddress);
    impostor.Start();
    // The forged datagrams are sent to the link's address on the module's port.
    const uint16_t linkPort = kModulePort;
    for (const std::string& text :
         {GetIpReply(kImpostorAddress), std::string("Get_WiFiMode:2"),
          std::string("Get_HotPW:stolen"), std::string("Get_LinkIP:0AD50063"),
          std::string("Set_HotSSID:"), std::string("Set_HotPW:")})
        impostor.SendTo(LinkSideAddress(), linkPort, text);
    // The module's reply to this request follows the impostor's datagrams on the same wire.
    harness->wifi.requests.SetRequest(kWifiGetRouteSsid, "Get_RouteSSID:");
    // Marking the request pending makes the link send it to the connected module.
    harness->wifi.requests.MarkPending(kWifiGetRouteSsid);
    ASSERT_TRUE(WaitFor([&] { return harness->wifi.requests.Answered(kWifiGetRouteSsid); }));

    EXPECT_EQ(harness->transport->DeviceAddress(), TestNetwork::kModuleAddress);
    EXPECT_EQ(harness->wifi.devices.Addresses(),
              std::vector<uint32_t>{TestNetwork::kModuleAddress});
    // Neither entry was requested, so the forged readings were not taken as answers.
    EXPECT_FALSE(harness->wifi.requests.Answered(kWifiGetMode));
    EXPECT_FALSE(harness->wifi.requests.Answered(kWifiGetHotPassword));
    EXPECT_TRUE(harness->Writes(module.device, 264, 530));

    // New hot-spot settings go to the module alone, and only its confirmation is shown.
    harness->wifi.requests.SetRequest(kWifiSetHotSsid, "Set_HotSSID:Party");
    harness->wifi.requests.SetRequest(kWifiSetHotPassword, "Set_HotPW:partytime");
    harness->wifi.requests.MarkPending(kWifiSetHotSsid);
    harness->wifi.requests.MarkPending(kWifiSetHotPassword);
    ASSERT_TRUE(WaitFor([&] { return harness->messages.Count("Set Hot:OK") == 1; }));
    EXPECT_EQ(module.device.Wifi().Settings().hotPassword, "partytime");
    // Nothing reached the impostor, neither requests nor the new password.
    EXPECT_EQ(impostor.Received().size(), 0u);
    // Still one accept: the forged datagrams never made the link reconnect.
    EXPECT_EQ(module.server->Accepted(), 1);
}

TEST_F(NetNamespaceTest, AModuleThatAnsweredAndDiedIsForgottenAndDiscoveryResumes) {
    const uint32_t deadAddress = kSecondModuleAddress;
    // The dead peer answers one Get_IP with its own address, then stays silent, so the link picks
    // it and then fails to connect.
    UdpPeer& dead = AddPeer(deadAddress);  // answers once, and has no TCP listener at all
    dead.Answer("Get_IP:", GetIpReply(deadAddress), 1);
    dead.Answer("Get_LinkIP:", "Get_LinkIP:0");
    dead.Start();
    StartLink(Discovery());
    ASSERT_TRUE(WaitFor([&] { return dead.Count("Get_IP:") >= 1; }));
    // Waiting for the link to take the dead address proves it did act on the single answer.
    ASSERT_TRUE(WaitFor([&] { return harness->transport->DeviceAddress() == deadAddress; }));

    Module& module = AddModule(TestNetwork::kModuleAddress);
    ASSERT_TRUE(harness->WaitReady());
    EXPECT_EQ(harness->transport->DeviceAddress(), TestNetwork::kModuleAddress);
    // No choice was asked, so the dead module was dropped from the list before the real one was
    // found.
    EXPECT_EQ(harness->notifier.Count(kNoticeSeveralDevices), 0);
    EXPECT_TRUE(harness->Writes(module.device, 264, 540));
}

}  // namespace
}  // namespace velto::test
