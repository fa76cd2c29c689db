// The link thread against the simulated processor: connection, full read, writes, requests,
// faults and recovery.  The link runs on a quarter time scale to keep the suite quick; every
// wait below is a generous liveness deadline, not a timing assertion.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "link/link_engine.h"
#include "sim/processor.h"
#include "sim/sim_transport.h"
#include "tests/support/link_recorders.h"

namespace velto::test {
namespace {

// Passed to each LinkEngine as its time scale. StartReady's 400 ms sleep covers the 1 s pre-cycle
// pause scaled to 250 ms, with margin.
constexpr double kTimeScale = 0.25;
// These are the command bytes the simulated processor records with each received frame; the tests
// filter device.Received by them.
constexpr uint8_t kIdentify = 0, kRecall = 1, kPresetName = 4, kDumpAll = 240, kSavePreset = 16,
                  kStoreData = 33;

// Answers only the link-kind key; every other key reads as -1.
class FixedSettings final : public SettingsReader {
  public:
    explicit FixedSettings(int linkKind) : kind_(linkKind) {}
    int ReadSettingInt(const std::string&, const std::string& key) override {
        return key == "m_COM_MdoeIO" ? kind_ : -1;
    }

  private:
    int kind_;
};

class LinkEngineTest : public ::testing::Test {
  protected:
    // Fresh ports for each test. A test may replace messages or settings before calling Start,
    // which hands the ports to the engine.
    void SetUp() override { ports = MakePorts(); }

    LinkPorts MakePorts() {
        LinkPorts p;
        // Every link kind gets the same simulated wire, so the transport lookup always finds one.
        p.transportFor = [this](int) -> Transport* { return &wire; };
        p.notifier = &notifier;
        p.progress = &progress;
        p.messages = &messages;
        return p;
    }

    void Start() {
        link = std::make_unique<LinkEngine>(ports, kTimeScale);
        link->StartLink();
        // Marks the table as started, as the decoder tests do before expecting SetParam to leave a
        // write pending.
        link->Table().SetLinkStarted(true);
    }

    // Started, fully read, preset names in, steady cycle running.
    void StartReady() {
        Start();
        // The refreshed-after notice ends the full read's refresh. The name of preset 16 arriving
        // then marks the end of the preset-name pass.
        ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeRefreshedAfter) >= 1; }));
        ASSERT_TRUE(WaitFor([&] { return link->Codec().NameReceived(16); }));
        std::this_thread::sleep_for(
            std::chrono::milliseconds(400));  // the 1 s pause before the cycle
    }

    // Compares device and table slot by slot over the inclusive range [first, last], leaving out
    // the preset control and keep-alive slots.
    bool DeviceMatchesTable(int first, int last) {
        const auto values = device.Values();
        for (int slot = first; slot <= last; ++slot) {
            if (slot == kPresetControlSlot || slot == kKeepAliveSlot) continue;
            if (values[slot] != link->Table().Value(slot)) return false;
        }
        return true;
    }
    // Every slot but the keep-alive one must have no write pending for the link to count as
    // settled.
    bool NothingPending() {
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (slot != kKeepAliveSlot && link->Table().WritePending(slot)) return false;
        return true;
    }

    void TearDown() override {
        // Tests that never created a link leave it null, so there is nothing to stop.
        if (link) link->StopLink();
    }

    // Destroys the link before the test's own ports (declare it after them): stopping the
    // link closes its message box port.
    struct StopsLinkFirst {
        // Holds a reference to the fixture's pointer, so resetting it destroys the engine the
        // fixture owns.
        std::unique_ptr<LinkEngine>& link;
        // Declared as a local after a test's own message port, this object is destroyed before
        // that port, since locals are destroyed in reverse order. The link then stops while the
        // port it closes still exists; the fixture's TearDown would run too late.
        ~StopsLinkFirst() { link.reset(); }
    };

    // Members are built in declaration order. The device must come before the wire, whose
    // initializer takes it, and link comes last so it is destroyed before the recorders it reports
    // to.
    sim::Processor device;
    sim::SimTransport wire{device};
    RecordingNotifier notifier;
    RecordingProgress progress;
    RecordingMessages messages;
    LinkPorts ports;
    std::unique_ptr<LinkEngine> link;
};

// Checks the order of notices: two starting notices, searching, then connected, full read done,
// first slot received, refreshed, and refreshed-after immediately after refreshed.
TEST_F(LinkEngineTest, ConnectsAndMirrorsEverySlotAndPresetName) {
    StartReady();
    EXPECT_EQ(notifier.Title(), "Velto-USB");
    EXPECT_EQ(link->Codec().IdentityCode(), kIdentityCode);
    EXPECT_TRUE(DeviceMatchesTable(0, kSlotCount - 1));
    for (int n = 1; n <= kPresetCount; ++n)
        EXPECT_EQ(link->Codec().PresetNameUtf8(n), device.GetPreset(n).name);

    const auto notices = notifier.Notices();
    ASSERT_GE(notices.size(), 4u);
    EXPECT_EQ(notices[0], (Notice{kNoticeLinkState, kStateStarting, true}));
    EXPECT_EQ(notices[1], (Notice{kNoticeLinkState, kStateStarting, true}));
    EXPECT_EQ(notices[2], (Notice{kNoticeLinkState, kStateSearching, true}));
    auto at = [&](Notice n) {
        // A notice that is missing gets the index notices.size(), which makes the ordering checks
        // below fail.
        return std::find(notices.begin(), notices.end(), n) - notices.begin();
    };
    const auto connected = at({kNoticeLinkState, kStateConnected, true});
    const auto fullRead = at({kNoticeFullReadDone, 0, false});
    const auto firstSlot = at({kNoticeSlotReceived, 0, false});
    const auto refreshed = at({kNoticeRefreshed, 0, false});
    EXPECT_LT(connected, fullRead);
    EXPECT_LT(fullRead, firstSlot);
    EXPECT_LT(firstSlot, refreshed);
    EXPECT_EQ(notices[refreshed + 1], (Notice{kNoticeRefreshedAfter, 0, false}));
    // Every slot was handed to the main window once by the refresh.
    EXPECT_GE(notifier.Count(kNoticeSlotReceived), kSlotCount);
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(LinkEngineTest, MirrorsTheDeviceOverASlowWireDeliveringSingleBytes) {
    // One-byte chunks make the decoder reassemble every frame across many reads.
    wire.SetOptions({.latencyMs = 1, .chunkBytes = 1});
    StartReady();
    EXPECT_TRUE(DeviceMatchesTable(0, kSlotCount - 1));
    EXPECT_EQ(link->Codec().PresetNameUtf8(16), device.GetPreset(16).name);
}

TEST_F(LinkEngineTest, BurstOfChangesReachesTheDevice) {
    StartReady();
    std::mt19937 random(3);
    std::uniform_int_distribution<int> slot(24, 725), value(0, 65535);
    for (int i = 0; i < 200; ++i)
        link->Table().SetParam(slot(random), value(random));
    // The range 1..912 covers every slot the burst changed (24..725).
    ASSERT_TRUE(WaitFor([&] { return NothingPending() && DeviceMatchesTable(1, 912); }));
}

TEST_F(LinkEngineTest, ChangesConvergeWhileRepliesAreDroppedOrCorrupted) {
    StartReady();
    sim::Faults faults;
    // One reply in twenty is dropped and one in twenty corrupted, so writes converge only through
    // retries.
    faults.dropReplies = 0.05;
    faults.corruptReplies = 0.05;
    device.SetFaults(faults);
    // Meanwhile a dragged fader keeps changing a few slots of its own while their writes and
    // echoes are under way.
    std::atomic<bool> dragging{true};
    // Cycles slots 20, 21, 22 and 23 every 0.3 ms, so new values overlap echoes of older ones. An
    // echo clears a pending write only when its value matches the current one.
    std::thread fader([&] {
        for (int32_t step = 0; dragging.load(); ++step) {
            // The mask keeps each value within 16 bits, since a value outside 16 bits never
            // matches an echo.
            link->Table().SetParam(20 + step % 4, step & 0xFFFF);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    std::mt19937 random(11);
    std::uniform_int_distribution<int> slot(24, 725), value(0, 65535);
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 10; ++i)
            link->Table().SetParam(slot(random), value(random));
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    dragging = false;
    fader.join();
    // A 60 s deadline, because the faults make retries slow.
    ASSERT_TRUE(WaitFor([&] { return NothingPending() && DeviceMatchesTable(1, 912); },
                        std::chrono::seconds(60)));
}

TEST_F(LinkEngineTest, LateReadRepliesDoNotUndoAChangeBeforeItIsSent) {
    // Replies arrive 300 ms late: the DumpAll streams of the full read's later attempts are
    // still on their way when the read is done and the user changes some values.
    wire.SetOptions({.latencyMs = 300});
    auto changed = std::make_shared<std::atomic<bool>>(false);
    // Runs on the link thread. The exchange lets only the first full-read-done notice act, and the
    // shared_ptr keeps the flag owned by the callback itself.
    notifier.OnPost([this, changed](int code, int) {
        if (code != kNoticeFullReadDone || changed->exchange(true)) return;
        for (int slot = 300; slot < 310; ++slot)
            link->Table().SetParam(slot, 1000 + slot);
    });
    Start();
    ASSERT_TRUE(WaitFor(
        [&] {
            if (!*changed) return false;
            for (int slot = 300; slot < 310; ++slot)
                if (device.Value(slot) != 1000 + slot || link->Table().WritePending(slot))
                    return false;
            return true;
        },
        std::chrono::seconds(30)));
    // The late read reply for slot 305 did not replace the user's value, because a read reply
    // leaves a pending change alone.
    EXPECT_EQ(link->Table().Value(305), 1305);
}

// Counts the Identify frames (command 0) the device had received when the wrong-model message
// first appears; twelve attempts are expected.
TEST_F(LinkEngineTest, WrongModelIsReportedAfterTwelveHandshakeAttempts) {
    sim::Faults faults;
    faults.identity = 12345;
    device.SetFaults(faults);
    std::atomic<size_t> identifiesAtMessage{0};
    class CountingMessages final : public MessageBoxPort {
      public:
        CountingMessages(sim::Processor& d, std::atomic<size_t>& c) : device_(d), count_(c) {}
        int Show(const std::string& text, const std::string&, int, int) override {
            // Only the first wrong-model message records a count. Later boxes leave it unchanged.
            if (text == "Equipment model is wrong!" && count_ == 0)
                count_ = device_.ReceivedWith(0).size();
            return kResultOk;
        }

      private:
        sim::Processor& device_;
        std::atomic<size_t>& count_;
    } counting(device, identifiesAtMessage);
    ports.messages = &counting;
    // Declared after counting, so the link is destroyed before the message port it uses.
    const StopsLinkFirst stopsLinkFirst{link};
    Start();
    ASSERT_TRUE(WaitFor([&] { return identifiesAtMessage > 0; }));
    EXPECT_EQ(identifiesAtMessage.load(), 12u);
    // A wrong model never reaches the full read.
    EXPECT_EQ(notifier.Count(kNoticeFullReadDone), 0);
}

TEST_F(LinkEngineTest, SilentDeviceKeepsSearchingWithoutAMessageUntilItAnswers) {
    sim::Faults faults;
    faults.silent = true;
    device.SetFaults(faults);
    Start();
    // At least four searching notices show the link retrying, and none shows it connected.
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeLinkState, kStateSearching) >= 4; }));
    EXPECT_EQ(notifier.Count(kNoticeLinkState, kStateConnected), 0);
    device.SetFaults({});
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeFullReadDone) == 1; }));
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(LinkEngineTest, DeviceFallingSilentInTheCycleIsLostAndReconnected) {
    StartReady();
    const int searchingBefore = notifier.Count(kNoticeLinkState, kStateSearching);
    sim::Faults faults;
    faults.silent = true;
    device.SetFaults(faults);
    ASSERT_TRUE(WaitFor(
        [&] { return notifier.Count(kNoticeLinkState, kStateSearching) > searchingBefore; }));
    EXPECT_FALSE(link->State().linkUp.load());
    device.SetFaults({});
    // A second full-read-done notice shows the reconnect read the device again.
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeFullReadDone) == 2; }));
}

TEST_F(LinkEngineTest, UnpluggedDeviceIsLostAndChangesMadeMeanwhileAreWrittenAfterReconnecting) {
    StartReady();
    wire.SetPlugged(false);
    ASSERT_TRUE(WaitFor([&] { return !link->State().linkUp.load(); }));
    // The change is made while the link is down, and must still reach the device after the
    // reconnect.
    link->Table().SetParam(300, 4242);
    wire.SetPlugged(true);
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeFullReadDone) == 2; }));
    ASSERT_TRUE(
        WaitFor([&] { return device.Value(300) == 4242 && !link->Table().WritePending(300); }));
    EXPECT_EQ(link->Table().Value(300), 4242);
}

TEST_F(LinkEngineTest, ChangeMadeWhileAReconnectReReadsTheDeviceIsTheOneWritten) {
    StartReady();
    wire.SetPlugged(false);
    ASSERT_TRUE(WaitFor([&] { return !link->State().linkUp.load(); }));
    link->Table().SetParam(300, 4242);  // waits for the link to come back
    // The user moves the control again while the reconnect re-reads the device; from then on
    // every notice for the slot must show the newer value.
    struct Seen {
        std::atomic<bool> changed{false};
        std::mutex mutex;
        std::vector<int32_t> shown;
    };
    auto seen = std::make_shared<Seen>();
    // The first full-read-done notice of the reconnect sets 5151. From then on, the callback
    // records every value shown for slot 300.
    notifier.OnPost([this, seen](int code, int slot) {
        if (code == kNoticeFullReadDone && !seen->changed.exchange(true)) {
            link->Table().SetParam(300, 5151);
        } else if (code == kNoticeSlotReceived && slot == 300 && seen->changed) {
            std::lock_guard lock(seen->mutex);
            seen->shown.push_back(link->Table().Value(300));
        }
    });
    wire.SetPlugged(true);
    ASSERT_TRUE(
        WaitFor([&] { return seen->changed && notifier.Count(kNoticeRefreshedAfter) == 2; }));
    ASSERT_TRUE(
        WaitFor([&] { return device.Value(300) == 5151 && !link->Table().WritePending(300); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few steady cycles
    EXPECT_EQ(device.Value(300), 5151);
    EXPECT_EQ(link->Table().Value(300), 5151);
    std::lock_guard lock(seen->mutex);
    // No notice after the newer change may show 4242 or the device's older value.
    for (int32_t shown : seen->shown)
        EXPECT_EQ(shown, 5151);
}

TEST_F(LinkEngineTest, PauseHoldsWritesWhichGoOutAfterTheResumeReconnects) {
    StartReady();
    link->State().paused = true;
    // Gives the link thread time to see the pause before the change is made.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    link->Table().SetParam(400, 1234);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // While paused, the change stays in the table and is not sent.
    EXPECT_NE(device.Value(400), 1234);
    EXPECT_TRUE(link->Table().WritePending(400));
    // Ending a pause also drops the link, so the thread reconnects and re-reads.
    link->State().paused = false;
    link->State().linkUp = false;
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeFullReadDone) == 2; }));
    ASSERT_TRUE(WaitFor([&] { return device.Value(400) == 1234; }));
}

TEST_F(LinkEngineTest, EncryptedCurrentModeRefusesTheNextFullRead) {
    // Bit n of the mask marks mode n as encrypted, so 1u << 1 marks mode 1; the decoder tests use
    // 0b1000 for mode 3.
    device.SetEncryptedModes(1u << 1);  // mode 1, the current one
    StartReady();
    EXPECT_TRUE(link->Codec().Encrypted());
    // Clearing the device's record means the DumpAll check below sees only frames sent for this
    // reload.
    device.ClearReceived();
    link->State().Raise(kRequestReload);
    ASSERT_TRUE(WaitFor([&] { return messages.Count("Unable to read encrypted mode!") == 1; }));
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeRefreshedAfter) == 2; }));
    EXPECT_TRUE(device.ReceivedWith(kDumpAll).empty());
    EXPECT_EQ(notifier.Count(kNoticeFullReadDone), 1) << "nothing was read: no full read done";
    // Nothing was read, so every slot is listed as missing.
    EXPECT_EQ(link->MissingSlots().size(), static_cast<size_t>(kSlotCount));
}

TEST_F(LinkEngineTest, FullReadCutShortInItsBulkPhaseHidesTheProgressWindow) {
    sim::Faults faults;
    // Slot 0 still answers, so only the bulk DumpAll phase comes back empty.
    for (int slot = 1; slot < kSlotCount; ++slot)
        faults.unreadSlots.insert(slot);  // the DumpAll stream brings nothing
    device.SetFaults(faults);
    Start();
    // RecordingProgress logs the caption call with its unfilled format text, prefixed with
    // "caption ".
    const std::string caption = "caption Read Device Data:%5.0f %%";
    ASSERT_TRUE(WaitFor([&] {
        const auto calls = progress.Calls();
        return std::find(calls.begin(), calls.end(), caption) != calls.end();
    }));
    wire.SetPlugged(false);  // the bulk phase finds the transport gone
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeLinkState, kStateSearching) >= 2; }));
    const auto calls = progress.Calls();
    // Searches from the end for the last show or hide call. The window must end hidden.
    const auto lastShowOrHide = std::find_if(
        calls.rbegin(), calls.rend(), [](auto& call) { return call == "show" || call == "hide"; });
    ASSERT_NE(lastShowOrHide, calls.rend());
    EXPECT_EQ(*lastShowOrHide, "hide");
    EXPECT_GE(notifier.Count(kNoticeProgressHidden), 1);
    EXPECT_EQ(notifier.Count(kNoticeFullReadDone), 0);
    EXPECT_TRUE(messages.Shown().empty()) << "a cut link during the bulk phase has no message";
}

TEST_F(LinkEngineTest, RecallSwitchesTheDeviceAndReloadsItsValues) {
    StartReady();
    ASSERT_TRUE(link->State().RaiseRecall(5));
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeFullReadDone) == 2; }));
    ASSERT_TRUE(WaitFor([&] { return link->Table().Value(kCurrentModeSlot) == 5; }));
    EXPECT_EQ(device.CurrentMode(), 5);
    EXPECT_EQ(link->Table().Value(100), device.GetPreset(5).values[100]);
    EXPECT_FALSE(link->Table().WritePending(kPresetControlSlot));
    EXPECT_TRUE(messages.Shown().empty());
    // settingsReplaced counts one replacement for the single recall.
    EXPECT_EQ(link->State().settingsReplaced.load(), 1u);
}

TEST_F(LinkEngineTest, SavePresetAndStoreDataRunInAscendingOrderAndConfirm) {
    StartReady();
    // Zero-initialized, so the entries after the copied text stay NUL and end the name.
    PresetName name{};
    const std::u16string text = u"Karaoke A";
    std::copy(text.begin(), text.end(), name.begin());
    device.ClearReceived();
    link->State().Raise(kRequestStoreData);
    // Raised after StoreData, yet expected to run first: command 16 comes before 33 in the
    // received frames.
    link->State().RaiseSavePreset(7, name);
    ASSERT_TRUE(WaitFor([&] { return messages.Count("Save successfully!") == 2; }));
    EXPECT_EQ(device.GetPreset(7).name, "Karaoke A");
    EXPECT_EQ(device.StoreDataCount(), 1);
    const auto frames = device.Received();
    // A command that never arrived gets the index frames.size().
    auto index = [&](uint8_t command) {
        return std::find_if(frames.begin(), frames.end(),
                            [&](auto& f) { return f.command == command; }) -
               frames.begin();
    };
    EXPECT_LT(index(kSavePreset), index(kStoreData));
    EXPECT_TRUE(WaitFor([&] { return link->Codec().PresetNameUtf8(7) == "Karaoke A"; }));
}

// The name pass after a full read rewrites slot 914 and the name buffer with every reply; preset
// requests raised meanwhile must still act on the preset (and name) they were raised with.
TEST_F(LinkEngineTest, RecallAndNameRequestRaisedDuringTheNamePassKeepTheirPreset) {
    Start();
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeRefreshedAfter) >= 1; }));
    ASSERT_TRUE(link->State().RaiseRecall(7));
    ASSERT_TRUE(link->State().RaisePresetNameRequest(5));
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeFullReadDone) == 2; }));
    EXPECT_EQ(device.CurrentMode(), 7);
    const auto recalls = device.ReceivedWith(kRecall);
    ASSERT_FALSE(recalls.empty());
    // The last Recall sent carries preset 7, not a preset from the name pass.
    EXPECT_EQ(recalls.back().payload, std::vector<uint8_t>{7});
    ASSERT_TRUE(WaitFor([&] {
        const auto names = device.ReceivedWith(kPresetName);
        return !names.empty() && names.back().payload == std::vector<uint8_t>{5};
    }));
}

TEST_F(LinkEngineTest, SaveRaisedDuringTheNamePassKeepsItsPresetAndName) {
    Start();
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeRefreshedAfter) >= 1; }));
    PresetName name{};
    const std::u16string text = u"Karaoke A";
    std::copy(text.begin(), text.end(), name.begin());
    ASSERT_TRUE(link->State().RaiseSavePreset(7, name));
    ASSERT_TRUE(WaitFor([&] { return messages.Count("Save successfully!") == 1; }));
    EXPECT_EQ(device.GetPreset(7).name, "Karaoke A");
    // Preset 1 keeps its own name, so the save did not write to whichever preset the name pass was
    // on.
    EXPECT_EQ(device.GetPreset(1).name, "Room 1");
}

// Plain Raise refuses the three preset requests. The preset forms accept only 1..16, so 0 and 17
// are refused.
TEST(LinkStateTest, PresetRequestsAreRaisedOnlyWithAPresetInRange) {
    LinkState state;
    for (int request : {kRequestRecallPreset, kRequestPresetName, kRequestSavePreset}) {
        EXPECT_FALSE(state.Raise(request)) << request;
        EXPECT_FALSE(state.IsRaised(request)) << request;
    }
    EXPECT_FALSE(state.RaiseRecall(0));
    EXPECT_FALSE(state.RaisePresetNameRequest(17));
    EXPECT_FALSE(state.IsRaised(kRequestRecallPreset) || state.IsRaised(kRequestPresetName));
    PresetName name{u'A'};
    ASSERT_TRUE(state.RaiseSavePreset(16, name));
    EXPECT_TRUE(state.IsRaised(kRequestSavePreset));
    EXPECT_EQ(state.OrderOf(kRequestSavePreset).preset, 16);
    EXPECT_EQ(state.OrderOf(kRequestSavePreset).name, name);
    // Requests without a preset go through plain Raise.
    EXPECT_TRUE(state.Raise(kRequestReload));
}

TEST_F(LinkEngineTest, UnacknowledgedStoreDataReportsFailure) {
    StartReady();
    sim::Faults faults;
    faults.dropReplies = 1.0;
    device.SetFaults(faults);
    link->State().Raise(kRequestStoreData);
    ASSERT_TRUE(WaitFor([&] { return messages.Count("Save Failed!") == 1; }));
    // StoreData is sent three times without an acknowledgement before "Save Failed!" appears.
    EXPECT_EQ(device.ReceivedWith(kStoreData).size(), 3u);
}

TEST_F(LinkEngineTest, ReadMissingSlotsIsNotReportedAsDoneAndNamesThem) {
    std::vector<int> unread;
    sim::Faults faults;
    // Slots 900 to the end of the table never answer.
    for (int slot = 900; slot < kSlotCount; ++slot) {
        unread.push_back(slot);
        faults.unreadSlots.insert(slot);
    }
    device.SetFaults(faults);
    Start();
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeRefreshedAfter) == 1; }));
    EXPECT_EQ(notifier.Count(kNoticeFullReadDone), 0);
    EXPECT_EQ(link->MissingSlots(), unread);
    // What did arrive is still shown.
    EXPECT_EQ(notifier.Count(kNoticeSlotReceived), 900);

    device.SetFaults({});
    link->State().Raise(kRequestReload);
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeFullReadDone) == 1; }));
    EXPECT_TRUE(link->MissingSlots().empty());
}

// The network link kind sends no DumpAll, yet the table still mirrors every slot, and Identify is
// sent at least twice.
TEST_F(LinkEngineTest, NetworkLinkKindSkipsTheBulkPhase) {
    FixedSettings network(kLinkNetwork);
    ports.settings = &network;
    StartReady();
    EXPECT_EQ(notifier.Title(), "Velto-NET");
    EXPECT_TRUE(device.ReceivedWith(kDumpAll).empty());
    EXPECT_TRUE(DeviceMatchesTable(0, kSlotCount - 1));
    EXPECT_GE(device.ReceivedWith(kIdentify).size(), 2u);
}

// A message box that stays open until the link closes the port.
class BlockingMessages final : public MessageBoxPort {
  public:
    // Blocks until Close, counting each call before and after the wait, and reports a cancel.
    int Show(const std::string&, const std::string&, int, int) override {
        std::unique_lock lock(mutex_);
        ++opened_;
        // The predicate copes with spurious wakeups and with a Close that came before Show.
        cv_.wait(lock, [this] { return closed_; });
        ++returned_;
        return kResultCancel;
    }
    void Close() override {
        std::lock_guard lock(mutex_);
        closed_ = true;
        cv_.notify_all();
    }
    // Clearing the flag lets the next Show block again after the link restarts.
    void Reopen() override {
        std::lock_guard lock(mutex_);
        closed_ = false;
    }
    int Opened() const {
        std::lock_guard lock(mutex_);
        return opened_;
    }
    int Returned() const {
        std::lock_guard lock(mutex_);
        return returned_;
    }

  private:
    // Mutable so the const counters can lock it.
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool closed_ = false;
    int opened_ = 0;
    int returned_ = 0;
};

TEST_F(LinkEngineTest, StopLinkRightAfterStartLinkEndsTheThreadEveryTime) {
    link = std::make_unique<LinkEngine>(ports, kTimeScale);
    // Stops at every stage of the start: before the thread runs, in its first pause, while
    // connecting, in the handshake, during the full read.
    for (int pair = 0; pair < 24; ++pair) {
        link->StartLink();
        // Delays of 0..275 ms in 25 ms steps, each used twice, stop the link at each stage of its
        // start.
        std::this_thread::sleep_for(std::chrono::milliseconds(pair % 12 * 25));
        link->StopLink();
        const uint64_t sent = wire.FramesSent();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // No frame may be sent in the 30 ms after StopLink has returned.
        ASSERT_EQ(wire.FramesSent(), sent) << "frames after StopLink returned, pair " << pair;
    }
    EXPECT_TRUE(messages.Shown().empty()) << "a stopping link shows no message";
}

TEST_F(LinkEngineTest, StopLinkEndsTheWaitOfAnOpenMessageBox) {
    sim::Faults faults;
    faults.identity = 12345;  // "Equipment model is wrong!" after the handshake attempts
    device.SetFaults(faults);
    BlockingMessages box;
    ports.messages = &box;
    const StopsLinkFirst stopsLinkFirst{link};
    Start();
    ASSERT_TRUE(WaitFor([&] { return box.Opened() == 1; }));
    // StopLink returns only after the box it closed has returned.
    link->StopLink();
    EXPECT_EQ(box.Returned(), 1) << "the link thread was still waiting in the box";
    const uint64_t sent = wire.FramesSent();
    // Started again, the link shows its boxes again.
    link->StartLink();
    ASSERT_TRUE(WaitFor([&] { return box.Opened() == 2; }));
    EXPECT_GT(wire.FramesSent(), sent);
    link->StopLink();
    EXPECT_EQ(box.Returned(), 2);
}

TEST_F(LinkEngineTest, StopLinkEndsTheThreadWhileSearching) {
    wire.SetPlugged(false);
    Start();
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeLinkState, kStateSearching) >= 1; }));
    link->StopLink();
    const int before = notifier.Count(kNoticeLinkState);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Once stopped, the searching thread sends no more link-state notices.
    EXPECT_EQ(notifier.Count(kNoticeLinkState), before);
}

TEST_F(LinkEngineTest, StopLinkDuringThePresetNamePassEndsTheThread) {
    // Real time: the name pass and the pause after it last seconds unless stopping cuts the
    // link's sleeps short.
    link = std::make_unique<LinkEngine>(ports, 1.0);
    link->StartLink();
    // Command 4 is the preset-name request, so the name pass has begun.
    ASSERT_TRUE(WaitFor([&] { return !device.ReceivedWith(4).empty(); }));
    link->StopLink();
    const size_t framesAtStop = device.Received().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(device.Received().size(), framesAtStop) << "the link thread outlived StopLink";
}

}  // namespace
}  // namespace velto::test
