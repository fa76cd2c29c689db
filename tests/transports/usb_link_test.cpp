// The USB transport on the whole link, against the simulated processor's HID stand-in.

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "link/usb/usb_transport.h"
#include "sim/sim_hid_device.h"
#include "tests/transports/transport_link_fixture.h"

namespace velto::test {
namespace {

class UsbLinkTest : public TransportLinkTest {
  protected:
    // The raw pointer must be taken before `hid` is moved into the transport, because `hid` is
    // empty after the move; the tests use `device_` afterwards to unplug the device, inject
    // reports and read back what was written.
    void StartUsb(sim::SimHidOptions options = {}) {
        auto hid = std::make_unique<sim::SimHidDevice>(device, options);
        device_ = hid.get();
        transport = std::make_unique<UsbTransport>(std::move(hid));
        Start(*transport, kLinkUsb);
    }
    // The fixture's own teardown runs first, so whatever `Start` attached to `*transport` is shut
    // down before the transport, and the device it owns, are destroyed.
    void TearDown() override {
        TransportLinkTest::TearDown();
        transport.reset();
    }

    std::unique_ptr<UsbTransport> transport;
    // This pointer is valid only while `transport` lives; it dangles once TearDown resets the
    // transport.
    sim::SimHidDevice* device_ = nullptr;  // owned by the transport
};

TEST_F(UsbLinkTest, ConnectsAndReadsEverything) {
    StartUsb({.latencyMs = 1});
    ASSERT_TRUE(WaitForFullReads(1));
    EXPECT_TRUE(TableMatchesDevice());
    EXPECT_TRUE(transport->IsConnected());
    EXPECT_TRUE(WriteReachesDevice(300, 4321));
}

TEST_F(UsbLinkTest, ProbeIsTheFirstReportWritten) {
    StartUsb();
    ASSERT_TRUE(WaitForConnections(1));
    // The first written report is the one sent to find the processor, before any read or write of
    // values.
    const auto written = device_->WrittenReports();
    ASSERT_FALSE(written.empty());
    const uint8_t head[] = {0x00, 0xAE, 0x1E, 0x00, 0x07, 0xC8, 0x80,
                            0x05, 0x06, 0x00, 0x00, 0x13, 0xC5};
    // Only the first thirteen bytes must equal `head`.
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), written[0].begin()));
    // Every byte after the first thirteen, up to the full report size, must be zero.
    EXPECT_TRUE(
        std::all_of(written[0].begin() + 13, written[0].end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(UsbLinkTest, UnpluggedDeviceIsFoundAgainWhenPluggedBackIn) {
    StartUsb();
    ASSERT_TRUE(WaitForFullReads(1));
    // Unplugging makes the next report write fail, as the comment below describes.
    device_->SetPlugged(false);
    // The next report write fails: the link drops and the connect loop searches.
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeLinkState, kStateSearching) >= 1; }));
    ASSERT_TRUE(WaitFor([&] { return !transport->IsConnected(); }));
    // The count stays at 1: the drop must not announce a second connection before the device
    // returns.
    EXPECT_EQ(notifier.Count(kNoticeLinkState, kStateConnected), 1);
    // The value is changed while the device is unplugged, so reading 777 after the second full
    // read shows that the reconnection read the table again.
    device.SetValue(400, 777);
    device_->SetPlugged(true);
    ASSERT_TRUE(WaitForFullReads(2));
    EXPECT_EQ(link->Table().Value(400), 777);
    EXPECT_TRUE(WriteReachesDevice(401, 55));
}

TEST_F(UsbLinkTest, ReportsWithoutEnvelopeDoNotBreakTheLink) {
    StartUsb();
    ASSERT_TRUE(WaitForFullReads(1));
    // `stray` is zero-initialised; byte 0 stays 0 and every other byte becomes 0x80.
    HidReport stray{};
    std::fill(stray.begin() + 1, stray.end(), 0x80);
    device_->InjectReport(stray);
    // This report equals the probe's first seven bytes except bytes 3 and 4, which are 0xFF; it is
    // sent between two strays.
    HidReport hugeHeader{0, 0xAE, 0x1E, 0xFF, 0xFF, 0xC8, 0x80};
    device_->InjectReport(hugeHeader);
    device_->InjectReport(stray);
    EXPECT_TRUE(WriteReachesDevice(500, 1234));
    EXPECT_EQ(notifier.Count(kNoticeLinkState, kStateConnected), 1) << "the link never dropped";
}

TEST_F(UsbLinkTest, WithoutTheProcessorItKeepsSearching) {
    // The simulated device answers to product 0x1234, so the transport's search never counts an
    // open and never connects.
    StartUsb({.product = 0x1234});
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeLinkState, kStateSearching) >= 1; }));
    // This waits 100 ms so the search loop has time for further rounds before the counts are
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(device_->OpenCount(), 0);
    EXPECT_EQ(notifier.Count(kNoticeLinkState, kStateConnected), 0);
    EXPECT_TRUE(device.Received().empty());
}

// A silent processor accepts each open but never answers, so each probe times out and the device
// is closed and opened again. Three opens therefore means at least three probe rounds; clearing
// the faults lets the next round connect.
TEST_F(UsbLinkTest, SilentDeviceIsClosedAndReopenedForEachProbe) {
    sim::Faults silent;
    silent.silent = true;
    device.SetFaults(silent);
    StartUsb();
    ASSERT_TRUE(WaitFor([&] { return device_->OpenCount() >= 3; }));
    EXPECT_EQ(notifier.Count(kNoticeLinkState, kStateConnected), 0);
    device.SetFaults({});
    ASSERT_TRUE(WaitForFullReads(1));
    EXPECT_TRUE(TableMatchesDevice());
}

// A HID device whose report writes can be made to hang, as a write does that the kernel holds
// for a USB transfer that does not complete.
class WedgingDevice final : public UsbReportDevice {
  public:
    explicit WedgingDevice(sim::Processor& device) : inner_(device) {}

    bool Open(uint16_t vendor, uint16_t product) override { return inner_.Open(vendor, product); }
    void Close() override { inner_.Close(); }
    // While wedged, a write is counted and blocks on `released_` until `Wedge(false)`, then
    // returns false as a failed write. Otherwise the lock is dropped before forwarding, so a
    // normal write never holds `mutex_` and never blocks `Wedge`.
    bool WriteReport(std::span<const uint8_t, kReportSize> report) override {
        std::unique_lock lock(mutex_);
        if (wedged_) {
            ++held_;
            // The predicate form re-checks `wedged_`, so a spurious wake-up does not release the
            // write early.
            released_.wait(lock, [&] { return !wedged_; });
            return false;
        }
        lock.unlock();
        return inner_.WriteReport(report);
    }
    int ReadReport(std::span<uint8_t, kReportSize> report, int timeoutMs) override {
        return inner_.ReadReport(report, timeoutMs);
    }

    void Wedge(bool wedged) {
        std::lock_guard lock(mutex_);
        wedged_ = wedged;
        // `notify_all` releases every write held in `WriteReport`, not just one.
        released_.notify_all();
    }
    int Held() const {
        std::lock_guard lock(mutex_);
        return held_;
    }

  private:
    sim::SimHidDevice inner_;
    // The mutex is mutable so the const `Held` can lock it.
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool wedged_ = false;
    int held_ = 0;
};

// This test uses the base fixture because its transport wraps a WedgingDevice rather than a plain
// simulated device.
TEST_F(TransportLinkTest, AReportWriteThatNeverCompletesDropsTheLinkInsteadOfHangingIt) {
    auto owned = std::make_unique<WedgingDevice>(device);
    // The reference stays valid only while the local `transport`, which now owns the device,
    // exists.
    WedgingDevice& hid = *owned;
    UsbTransport transport(std::move(owned));
    Start(transport, kLinkUsb);
    ASSERT_TRUE(WaitForFullReads(1));
    hid.Wedge(true);
    // Changing a parameter makes the link send a report, and that write now hangs.
    link->Table().SetParam(300, 4321);
    // The send gives up after its time-out: the link counts as lost while the write still hangs.
    const bool dropped =
        WaitFor([&] { return !link->State().linkUp.load(); }, std::chrono::seconds(5));
    // Exactly one write is blocked while the link has already gone down.
    EXPECT_EQ(hid.Held(), 1);
    // The write is released before the ASSERT below, so a failed assertion cannot leave the link's
    // thread blocked forever in `WriteReport`.
    hid.Wedge(false);
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(WaitForFullReads(2));
    EXPECT_TRUE(WriteReachesDevice(300, 4321));
    // The link is destroyed here, before the local `transport` it uses goes out of scope at the
    // end of the test.
    link.reset();
}

}  // namespace
}  // namespace velto::test
