// The network link's TCP and UDP channels against the simulated module on loopback, connected
// directly to its address (no broadcast or sweep leaves this computer).

#include <gtest/gtest.h>

#include <future>
#include <random>

#include "link/link_context.h"
#include "link/net/net_tcp_channel.h"
#include "platform/tcp_socket.h"
#include "platform/udp_socket.h"
#include "tests/network/net_link_harness.h"
#include "tests/network/udp_peer.h"

namespace velto::test {
namespace {

constexpr uint32_t kLoopback = 0x7F000001;
constexpr uint32_t kOtherLoopback = 0x7F000002;  // another host, as far as the link can tell

class NetLoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::NetModuleOptions options;
        options.port = 0;
        server = std::make_unique<sim::NetModuleServer>(device, options);
        ASSERT_TRUE(server->Start()) << server->Error();
    }

    NetOptions Direct() const {
        NetOptions options;
        options.directAddress = kLoopback;
        options.modulePort = server->Port();
        options.localUdpPort = 0;
        return options;
    }
    void StartLink(NetOptions options) {
        harness = std::make_unique<NetLinkHarness>(std::move(options));
        harness->Start();
    }
    void Request(int entry, const std::string& text) {
        harness->wifi.requests.SetRequest(entry, text);
        harness->wifi.requests.MarkPending(entry);
    }

    sim::Processor device;
    std::unique_ptr<sim::NetModuleServer> server;
    std::unique_ptr<NetLinkHarness> harness;  // stopped before the server
};

TEST_F(NetLoopbackTest, ConnectsReadsEverythingAndWrites) {
    device.SetValue(250, 777);
    StartLink(Direct());
    ASSERT_TRUE(harness->WaitReady());
    EXPECT_EQ(harness->link->Table().Value(250), 777);
    EXPECT_EQ(harness->notifier.Title(), "Velto-NET");
    EXPECT_TRUE(harness->Writes(device, 264, 540));
    EXPECT_EQ(server->Accepted(), 1);
    // The module now reports this computer as its client.
    EXPECT_EQ(device.Wifi().Settings().linkAddress, kLoopback);
}

TEST_F(NetLoopbackTest, WifiRequestsTravelOverUdpWithTheirTerminator) {
    StartLink(Direct());
    ASSERT_TRUE(harness->WaitReady());
    Request(kWifiGetMode, "Get_WiFiMode:");
    Request(kWifiSetHotSsid, "Set_HotSSID:Party");
    Request(kWifiSetHotPassword, "Set_HotPW:partytime");
    ASSERT_TRUE(WaitFor([&] { return harness->messages.Count("Set Hot:OK") == 1; }));
    EXPECT_TRUE(harness->wifi.requests.Answered(kWifiGetMode));
    EXPECT_EQ(harness->wifi.requests.Value(kWifiGetMode), 1);
    EXPECT_EQ(device.Wifi().Settings().hotSsid, "Party");
    EXPECT_EQ(harness->messages.Shown().back().caption, "WiFi");
    // The UDP channel, not WifiText frames, carried them.
    EXPECT_TRUE(device.ReceivedWith(87).empty());
}

TEST_F(NetLoopbackTest, ReprobesAfterTheModuleDropsTheConnection) {
    StartLink(Direct());
    ExpectReprobeAfterDroppedConnection(*harness, *server, device);
}

TEST_F(NetLoopbackTest, ATakenUdpPortFallsBackToAnEphemeralOneAndSaysSoOnce) {
    UdpSocket holder;
    ASSERT_TRUE(holder.Open());
    ASSERT_EQ(holder.Bind(0, 0), 0);
    NetOptions options = Direct();
    options.localUdpPort = holder.LocalPort();
    StartLink(options);
    ASSERT_TRUE(harness->WaitReady());
    Request(kWifiGetMode, "Get_WiFiMode:");
    ASSERT_TRUE(WaitFor([&] { return harness->wifi.requests.Answered(kWifiGetMode); }));
    EXPECT_NE(harness->transport->UdpPort(), holder.LocalPort());
    ASSERT_EQ(harness->Reports().size(), 1u);
    EXPECT_NE(harness->Reports()[0].find(std::to_string(holder.LocalPort())), std::string::npos);
}

TEST_F(NetLoopbackTest, RandomAndOverLongDatagramsAreSurvived) {
    StartLink(Direct());
    ASSERT_TRUE(harness->WaitReady());
    ASSERT_TRUE(WaitFor([&] { return harness->transport->UdpPort() != 0; }));
    const int lostBefore = harness->notifier.Count(kNoticeLinkState, kStateSearching);
    UdpSocket sender;
    ASSERT_TRUE(sender.Open());
    std::mt19937 random(7);
    std::vector<std::vector<uint8_t>> datagrams;
    for (int i = 0; i < 200; ++i) {
        std::vector<uint8_t> bytes(random() % 1600);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
        datagrams.push_back(std::move(bytes));
    }
    for (const std::string& text :
         {"Get_RouteSSID:" + std::string(4000, 'R'), "Get_HotPW:" + std::string(1490, 'p'),
          std::string("Get_"), "Set_WiFiMode:" + std::string(1600, '\0')})
        datagrams.emplace_back(text.begin(), text.end());
    for (const std::vector<uint8_t>& datagram : datagrams) {
        sender.SendTo(kLoopback, harness->transport->UdpPort(), datagram);
        sender.SendTo(kLoopback, server->Port(), datagram);
    }
    EXPECT_LE(harness->wifi.requests.Text(kWifiGetRouteSsid).size(), kWifiTextLimit);
    EXPECT_TRUE(harness->Writes(device, 400, 4321));
    Request(kWifiGetHotSsid, "Get_HotSSID:");
    ASSERT_TRUE(WaitFor([&] {
        return harness->wifi.requests.Text(kWifiGetHotSsid) ==
               "Get_HotSSID:" + device.Wifi().Settings().hotSsid;
    }));
    EXPECT_EQ(harness->notifier.Count(kNoticeLinkState, kStateSearching), lostBefore);
}

TEST_F(NetLoopbackTest, AGivenAddressIsNotMovedByDiscoveryAnswers) {
    StartLink(Direct());
    ASSERT_TRUE(harness->WaitReady());
    UdpPeer other;
    ASSERT_TRUE(other.Bind(kOtherLoopback, 0));
    // An honest answer from another host: it names its own address.
    other.SendTo(kLoopback, harness->transport->UdpPort(), "Get_IP:7F000002");
    Request(kWifiGetMode, "Get_WiFiMode:");
    ASSERT_TRUE(WaitFor([&] { return harness->wifi.requests.Answered(kWifiGetMode); }));
    EXPECT_EQ(harness->transport->DeviceAddress(), kLoopback);
    EXPECT_EQ(harness->wifi.devices.Count(), 0);
    EXPECT_TRUE(harness->Writes(device, 300, 0x4321));
    EXPECT_EQ(server->Accepted(), 1);
}

TEST_F(NetLoopbackTest, PasswordsWaitUntilTheModuleIsConnected) {
    sim::Faults silent;
    silent.silent = true;
    device.SetFaults(silent);  // the module answers over UDP, the processor not at all
    StartLink(Direct());
    Request(kWifiSetRouteSsid, "Set_RouteSSID:Studio");
    Request(kWifiSetRoutePassword, "Set_RoutePW:secret-2024");
    ASSERT_TRUE(WaitFor([&] { return server->Requests("Set_RouteSSID:Studio") >= 1; }));
    // Other requests keep going meanwhile.
    for (int round = 0; round < 3; ++round) {
        harness->wifi.requests.ClearAnswered(kWifiGetMode);
        Request(kWifiGetMode, "Get_WiFiMode:");
        ASSERT_TRUE(WaitFor([&] { return harness->wifi.requests.Answered(kWifiGetMode); }));
    }
    EXPECT_EQ(server->Requests("Set_RoutePW:secret-2024"), 0);

    device.SetFaults({});
    ASSERT_TRUE(harness->WaitReady());
    ASSERT_TRUE(WaitFor([&] { return harness->messages.Count("Set RouteS:OK") == 1; }));
    EXPECT_EQ(device.Wifi().Settings().routePassword, "secret-2024");
}

// The module as a bare UDP host at the given address: no TCP, so the link never connects and
// every request it sends stays visible byte for byte.
class NetRawModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(module.Bind(kLoopback, 0));
        module.Start();
    }
    void TearDown() override {
        harness.reset();
        module.Stop();
    }
    NetOptions Direct() const {
        NetOptions options;
        options.directAddress = kLoopback;
        options.modulePort = module.Port();
        options.localUdpPort = 0;
        options.connectTimeoutMs = 200;
        return options;
    }
    void StartLink() {
        harness = std::make_unique<NetLinkHarness>(Direct());
        harness->Start();
        ASSERT_TRUE(WaitFor([&] { return harness->transport->UdpPort() != 0; }));
    }
    void Request(int entry, const std::string& text) {
        harness->wifi.requests.SetRequest(entry, text);
        harness->wifi.requests.MarkPending(entry);
    }
    // Sends text to the link from the module and waits until the link has taken it in: a
    // reading nobody asked for still lands in the table.
    void FromModuleAndSettle(const std::string& text, int entry) {
        module.SendTo(kLoopback, harness->transport->UdpPort(), text);
        ASSERT_TRUE(WaitFor([&] { return harness->wifi.requests.Answered(entry); }));
    }

    UdpPeer module;
    std::unique_ptr<NetLinkHarness> harness;
};

TEST_F(NetRawModuleTest, RequestsEndWithAZeroByteOnTheWire) {
    StartLink();
    Request(kWifiGetMode, "Get_WiFiMode:");
    ASSERT_TRUE(WaitFor([&] { return module.Count(std::string("Get_WiFiMode:\0", 14)) >= 1; }));
    EXPECT_GE(module.Count(std::string("Get_LinkIP:\0", 12)), 1);
    // Nothing else: no request without its terminator, none with more after it.
    EXPECT_EQ(module.CountStarting("Get_WiFiMode:"),
              module.Count(std::string("Get_WiFiMode:\0", 14)));
    EXPECT_EQ(module.CountStarting("Get_LinkIP:"), module.Count(std::string("Get_LinkIP:\0", 12)));
}

TEST_F(NetRawModuleTest, OnlyTheModulesOwnRepliesCount) {
    StartLink();
    Request(kWifiSetHotSsid, "Set_HotSSID:Party");
    ASSERT_TRUE(WaitFor([&] { return module.CountStarting("Set_HotSSID:Party") >= 1; }));
    UdpPeer impostor;
    ASSERT_TRUE(impostor.Bind(kOtherLoopback, 0));
    for (const char* text : {"Set_HotSSID:", "Get_WiFiMode:2", "Get_HotPW:stolen", "Get_LinkIP:0"})
        impostor.SendTo(kLoopback, harness->transport->UdpPort(), text);
    // The module's own datagram comes after the impostor's, so once it is in, so are they.
    FromModuleAndSettle("Get_TCPPort:1010", kWifiGetTcpPort);
    EXPECT_TRUE(harness->wifi.requests.Pending(kWifiSetHotSsid));
    EXPECT_FALSE(harness->wifi.requests.Answered(kWifiSetHotSsid));
    EXPECT_FALSE(harness->wifi.requests.Answered(kWifiGetMode));
    EXPECT_FALSE(harness->wifi.requests.Answered(kWifiGetHotPassword));
    EXPECT_FALSE(harness->wifi.requests.Answered(kWifiGetLinkIp));

    FromModuleAndSettle("Get_WiFiMode:2", kWifiGetMode);
    module.SendTo(kLoopback, harness->transport->UdpPort(), "Set_HotSSID:");
    ASSERT_TRUE(WaitFor([&] { return !harness->wifi.requests.Pending(kWifiSetHotSsid); }));
}

TEST_F(NetRawModuleTest, StoppingDuringTheStartPauseEndsDiscovery) {
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
        ParamTable table;
        LinkState state;
        LinkClock clock;  // real time: the pause before discovery starts is 50 ms
        FrameCodec codec(table, state, clock);
        RecordingNotifier notifier;
        LinkContext link(table, state, codec, clock, notifier);
        NetTransport transport(Direct());
        std::thread connecting([&] { transport.ConnectLoop(link); });
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
        // What StopLink does.
        state.running.store(false);
        clock.Interrupt();
        transport.Close();
        connecting.join();
        // Whatever was under way has settled; from now on nothing may reach the module.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const size_t settled = module.Received().size();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ASSERT_EQ(module.Received().size(), settled) << "round " << round;
    }
}

// The frame channel against a peer that accepts the connection and never reads.
class NetTcpChannelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(listener.Listen(kLoopback, 0), 0);
        ASSERT_EQ(channel.Connect(kLoopback, listener.LocalPort(), std::chrono::seconds(2), link),
                  0);
        peer = listener.Accept(std::chrono::seconds(2));
        ASSERT_TRUE(peer);
    }
    // Sends until a send fails; sets done when it does.
    void FloodInBackground() {
        sender = std::thread([this] {
            const std::vector<uint8_t> chunk(64 * 1024, 0x55);
            while (channel.Send(chunk)) {
            }
            done.store(true);
        });
    }
    void TearDown() override {
        // Unblocks a sender still held by the peer: closing with unread data resets the line.
        if (peer) peer->Close();
        if (sender.joinable()) sender.join();
        channel.Close();
    }

    ParamTable table;
    LinkState state;
    LinkClock clock;
    FrameCodec codec{table, state, clock};
    RecordingNotifier notifier;
    LinkContext link{table, state, codec, clock, notifier};
    TcpListener listener;
    NetTcpChannel channel;
    std::optional<TcpSocket> peer;
    std::thread sender;
    std::atomic<bool> done{false};
};

TEST_F(NetTcpChannelTest, ASendToAPeerThatNeverReadsGivesUp) {
    FloodInBackground();
    EXPECT_TRUE(WaitFor([&] { return done.load(); }, std::chrono::seconds(8)));
}

TEST_F(NetTcpChannelTest, CloseIsNotHeldUpByASendThatCannotGoOn) {
    FloodInBackground();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the send now waits for room
    auto closing = std::async(std::launch::async, [&] { channel.Close(); });
    EXPECT_EQ(closing.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    peer->Close();
    closing.wait();
}

}  // namespace
}  // namespace velto::test
