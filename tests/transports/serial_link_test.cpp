// The serial transport on the whole link, against the simulated processor on a pseudo-terminal.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <mutex>
#include <random>
#include <string>

#include "link/serial/serial_transport.h"
#include "platform/pty.h"
#include "platform/serial_port.h"
#include "sim/pty_server.h"
#include "tests/transports/transport_link_fixture.h"

namespace velto::test {
namespace {

std::string ScratchPath(const std::string& name) {
    return std::string(VELTO_TEST_SCRATCH) + "/" + name + "-" + std::to_string(::getpid());
}

class SerialLinkTest : public TransportLinkTest {
  protected:
    void SetUp() override { ASSERT_TRUE(server->Start()); }
    void TearDown() override {
        TransportLinkTest::TearDown();
        transport.reset();
        server->Stop();
    }
    void StartSerial(std::vector<std::string> ports, int kind = kLinkSerial,
                     double timeScale = kTimeScale) {
        transport = std::make_unique<SerialTransport>(SerialPortList::Fixed(std::move(ports)),
                                                      [this](const std::string& notice) {
                                                          std::lock_guard lock(noticesMutex_);
                                                          notices_.push_back(notice);
                                                      });
        Start(*transport, kind, timeScale);
    }
    std::vector<std::string> Notices() const {
        std::lock_guard lock(noticesMutex_);
        return notices_;
    }

    const std::string linePath = ScratchPath("velto-line");
    std::unique_ptr<sim::PtyServer> server =
        std::make_unique<sim::PtyServer>(device, sim::PtyServerOptions{.linkPath = linePath});
    std::unique_ptr<SerialTransport> transport;

  private:
    mutable std::mutex noticesMutex_;
    std::vector<std::string> notices_;
};

TEST_F(SerialLinkTest, ConnectsAndReadsEverything) {
    StartSerial({linePath});
    ASSERT_TRUE(WaitForFullReads(1));
    EXPECT_TRUE(TableMatchesDevice());
    EXPECT_TRUE(WriteReachesDevice(300, 4321));
}

TEST_F(SerialLinkTest, BluetoothUsesTheSameTransport) {
    StartSerial({linePath}, kLinkBluetooth);
    ASSERT_TRUE(WaitForFullReads(1));
    EXPECT_TRUE(TableMatchesDevice());
}

TEST_F(SerialLinkTest, PortsThatCannotOpenOrDoNotAnswerAreSkipped) {
    sim::Processor mute;
    sim::Faults silent;
    silent.silent = true;
    mute.SetFaults(silent);
    sim::PtyServer other(mute);
    ASSERT_TRUE(other.Start());
    StartSerial({ScratchPath("no-such-port"), other.Path(), linePath});
    ASSERT_TRUE(WaitForFullReads(1));
    EXPECT_TRUE(TableMatchesDevice());
    // The silent port got the probe and nothing else.
    const auto probes = mute.Received();
    ASSERT_FALSE(probes.empty());
    EXPECT_EQ(probes[0].command, static_cast<uint8_t>(Command::ReadParams));
}

TEST_F(SerialLinkTest, UnpluggedAdapterIsFoundAgainWhenPluggedBackIn) {
    StartSerial({linePath});
    ASSERT_TRUE(WaitForFullReads(1));
    server->Stop();
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeLinkState, kStateSearching) >= 2; }));
    ASSERT_TRUE(WaitFor([&] { return !transport->IsConnected(); }));
    device.SetValue(400, 777);
    server = std::make_unique<sim::PtyServer>(device, sim::PtyServerOptions{.linkPath = linePath});
    ASSERT_TRUE(server->Start());
    ASSERT_TRUE(WaitForFullReads(2));
    EXPECT_EQ(link->Table().Value(400), 777);
    EXPECT_TRUE(WriteReachesDevice(401, 55));
}

TEST_F(SerialLinkTest, GarbageOnTheLineIsSkipped) {
    // At the link's own pace, since this test holds it to never dropping and its silence limit
    // is wall-clock time.  A full read leaves the line quiet for about 770 of those 1500 ms (the
    // DumpAll stream is over at once, then the read's sleeps pass with nothing sent), so the
    // preset-name pass after it has about 730 ms for its first answer; at a tenth of the time
    // that is 73 ms, which a loaded machine can take to schedule the simulator's threads.
    StartSerial({linePath}, kLinkSerial, 1.0);
    ASSERT_TRUE(WaitForFullReads(1));
    std::mt19937 random(7);
    std::vector<uint8_t> noise(3000);
    for (uint8_t& b : noise)
        b = random() % 4 == 0 ? 0x80 : static_cast<uint8_t>(random());
    server->Inject(noise);
    EXPECT_TRUE(WriteReachesDevice(500, 1234));
    link->State().Raise(kRequestReload);
    ASSERT_TRUE(WaitForFullReads(2));
    EXPECT_TRUE(TableMatchesDevice());
    EXPECT_EQ(notifier.Count(kNoticeLinkState, kStateConnected), 1) << "the link never dropped";
}

TEST_F(SerialLinkTest, AStrayStartByteOnAQuietLineDoesNotDropTheLink) {
    StartSerial({linePath}, kLinkSerial, 0.25);
    ASSERT_TRUE(WaitForFullReads(1));
    auto keepAlives = [&] { return device.ReceivedWith(3).size(); };  // WriteParams frames
    // Into the steady cycle, where a quiet line carries only keep-alives and their echoes.
    const size_t atFullRead = keepAlives();
    ASSERT_TRUE(WaitFor([&] { return keepAlives() >= atFullRead + 2; }));
    // A start byte claiming 255 bytes: about 28 echoes would have to fill that claim, far
    // longer than the link waits for a quiet device.
    server->Inject({0x80, 0xFF});
    const size_t atNoise = keepAlives();
    ASSERT_TRUE(WaitFor([&] {
        return keepAlives() >= atNoise + 10 ||
               notifier.Count(kNoticeLinkState, kStateConnected) > 1;
    }));
    EXPECT_EQ(notifier.Count(kNoticeLinkState, kStateConnected), 1) << "the link never dropped";
    EXPECT_TRUE(WriteReachesDevice(600, 4321));
}

// How another program holds a port: with the advisory lock serial programs take, or in
// exclusive mode, which a privileged process could open anyway.
enum class Hold { Lock, Exclusive };

class SerialBusyPortTest : public SerialLinkTest, public ::testing::WithParamInterface<Hold> {};

TEST_P(SerialBusyPortTest, APortAnotherProgramHoldsIsSkippedWithANoticeUntilItIsFree) {
    const int holder = ::open(linePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    if (GetParam() == Hold::Lock) {
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    } else {
        ASSERT_EQ(::ioctl(holder, TIOCEXCL), 0);
    }
    StartSerial({linePath});
    // The connect loop comes back to the port every few milliseconds meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(server->BytesReceived(), 0u) << "nothing was written to the held port";
    EXPECT_EQ(notifier.Count(kNoticeLinkState, kStateConnected), 0);
    const std::vector<std::string> notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(linePath), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("in use"), std::string::npos) << notices[0];

    if (GetParam() == Hold::Exclusive) ::ioctl(holder, TIOCNXCL);
    ::close(holder);
    ASSERT_TRUE(WaitForFullReads(1));
    EXPECT_TRUE(WriteReachesDevice(300, 4321));
}

INSTANTIATE_TEST_SUITE_P(Holds, SerialBusyPortTest, ::testing::Values(Hold::Lock, Hold::Exclusive),
                         [](const auto& test) {
                             return test.param == Hold::Lock ? "Lock" : "Exclusive";
                         });

TEST(SerialPortTest, HoldsThePortExclusivelyUntilClosed) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Open());
    SerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath(), 128000), PortOpen::Opened);
    const int other = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    int exclusive = 0;
    ASSERT_EQ(::ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    SerialPort second;
    EXPECT_EQ(second.Open(pty.SlavePath(), 128000), PortOpen::Busy);

    port.Close();
    ASSERT_EQ(::ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

TEST(SerialPortTest, LineSettingsReadBackFromThePort) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Open());
    // Start from a cooked line with everything the processor's line must not have.
    termios cooked{};
    ASSERT_EQ(::tcgetattr(pty.MasterFd(), &cooked), 0);
    cooked.c_cflag = (cooked.c_cflag & ~CSIZE) | CS7 | PARENB | PARODD | CSTOPB | CRTSCTS;
    cooked.c_iflag |= IXON | IXOFF | ICRNL | ISTRIP | INPCK;
    cooked.c_oflag |= OPOST | ONLCR;
    cooked.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    ASSERT_EQ(::tcsetattr(pty.MasterFd(), TCSANOW, &cooked), 0);

    SerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath(), 128000), PortOpen::Opened);
    termios line{};
    ASSERT_EQ(::tcgetattr(pty.MasterFd(), &line), 0);
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u) << "no parity, one stop bit, no flow";
    EXPECT_EQ(line.c_cflag & (CREAD | CLOCAL), static_cast<tcflag_t>(CREAD | CLOCAL));
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP | INPCK), 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(line.c_cc[VMIN], 1);
    EXPECT_EQ(line.c_cc[VTIME], 0);
}

TEST(SerialPortTest, OpensRawAtTheRequestedRate) {
    sim::Processor device;
    sim::PtyServer server(device);
    ASSERT_TRUE(server.Start());
    SerialPort port;
    ASSERT_EQ(port.Open(server.Path(), 128000), PortOpen::Opened);
    // Bytes a cooked terminal would rewrite or swallow (CR, ^C, ^S) pass unchanged.
    const std::vector<uint8_t> frame = {0x80, 0x0D, 0x03, 0x13, 0x0A, 0x7F};
    server.Inject(frame);
    std::vector<uint8_t> got;
    std::array<uint8_t, 64> buffer{};
    ASSERT_TRUE(WaitFor([&] {
        if (port.WaitForInput(10) == PortWait::Readable) {
            const long n = port.ReadSome(buffer);
            if (n > 0) got.insert(got.end(), buffer.begin(), buffer.begin() + n);
        }
        return got.size() >= frame.size();
    }));
    EXPECT_EQ(got, frame);
    EXPECT_EQ(SerialPort().Open(ScratchPath("no-such-port"), 128000), PortOpen::Failed);
}

TEST(SerialPortTest, InterruptWakesAWait) {
    sim::Processor device;
    sim::PtyServer server(device);
    ASSERT_TRUE(server.Start());
    SerialPort port;
    ASSERT_EQ(port.Open(server.Path(), 128000), PortOpen::Opened);
    port.Interrupt();
    EXPECT_EQ(port.WaitForInput(10000), PortWait::Interrupted);
}

TEST(SerialPortTest, ClosedLineReportsTheSameAsAnUnpluggedAdapter) {
    sim::Processor device;
    sim::PtyServer server(device);
    ASSERT_TRUE(server.Start());
    SerialPort port;
    ASSERT_EQ(port.Open(server.Path(), 128000), PortOpen::Opened);
    server.Stop();
    std::array<uint8_t, 64> buffer{};
    EXPECT_TRUE(WaitFor([&] {
        switch (port.WaitForInput(10)) {
            case PortWait::Gone:
                return true;
            case PortWait::Readable:
                return port.ReadSome(buffer) < 0;
            default:
                return false;
        }
    }));
}

}  // namespace
}  // namespace velto::test
