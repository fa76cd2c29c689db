// Requests 1 and 11 against the simulated processor: saving the device to a mode file,
// uploading a mode, importing external data, and every refusal.  The link runs on a quarter
// time scale; each wait is a generous liveness deadline, not a timing assertion.

#include <gtest/gtest.h>

#include <set>

#include "app/core/language.h"
#include "app/core/link_text_table.h"
#include "app/core/text_vocabulary.h"
#include "app/core/zb_file_data.h"
#include "link/link_engine.h"
#include "sim/processor.h"
#include "sim/sim_transport.h"
#include "system/core/mode_file_requests.h"
#include "tests/files/temp_places.h"
#include "tests/support/link_recorders.h"

namespace velto::test {
namespace {

// Given to the LinkEngine in StartReady. Every wait below is sized for the link running at this
// scale.
constexpr double kTimeScale = 0.25;
// Command byte of the parameter-write frames whose payloads WrittenSlots and the import-order
// check read.
constexpr uint8_t kWriteParams = 3;

std::string English(const TextTriple& text) {
    return std::string(text.english);
}

class ModeFileRequestsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // English is forced so the captions and texts compared below are the English ones.
        // TearDown puts back the index saved in savedLanguage_.
        SetLanguageIndex(kEnglish);
        // Values of the device that differ from the default image.
        for (int slot = 24; slot < 900; ++slot)
            if (slot != kCurrentModeSlot) device.SetValue(slot, (slot * 37 + 11) & 0x7FFF);
    }
    void TearDown() override {
        // The link is stopped before the language is restored and before the members it was given
        // pointers to in StartReady are destroyed.
        if (link) link->StopLink();
        SetLanguageIndex(savedLanguage_);
    }

    // Connects the engine to the simulated device through wire for any port number. It waits for
    // the first refresh and for name 16, then clears the device's received frames, so later checks
    // see only what the request under test sent.
    void StartReady() {
        LinkPorts ports;
        ports.transportFor = [this](int) -> Transport* { return &wire; };
        ports.notifier = &notifier;
        ports.progress = &progress;
        ports.messages = &messages;
        ports.texts = &texts;
        ports.fileRequests = &requests;
        link = std::make_unique<LinkEngine>(ports, kTimeScale);
        link->StartLink();
        link->Table().SetLinkStarted(true);
        ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeRefreshedAfter) >= 1; }));
        ASSERT_TRUE(WaitFor([&] { return link->Codec().NameReceived(16); }));
        std::this_thread::sleep_for(
            std::chrono::milliseconds(400));  // the 1 s pause before the cycle
        device.ClearReceived();
    }

    // Values for a file: every slot different from the device's, slot 0 the identity.
    std::vector<int32_t> FileValues() const {
        // Adding 1000 + slot and masking to 16 bits makes the value differ from the device's: a
        // device value of 500 in slot 10 gives 1510.
        std::vector<int32_t> values(kSlotCount);
        for (int slot = 0; slot < kSlotCount; ++slot)
            values[slot] = (device.Value(slot) + 1000 + slot) & 0xFFFF;
        values[0] = kIdentityCode;
        return values;
    }
    void SaveFile(const std::string& name, const std::vector<int32_t>& values) {
        ASSERT_EQ(CZB_FileData(places.Places()).SaveValues(name, values), kFileOk);
    }
    // Encodes the values directly, so a test can pick any identity or password mark. The generator
    // is seeded with 1, so the bytes are the same on each run.
    void WriteEncoded(const std::string& name, const std::vector<int32_t>& values, int32_t identity,
                      uint8_t passwordMark = 0) {
        // Values are narrowed to 16 bits, as the file format holds them.
        std::vector<uint16_t> low(values.begin(), values.end());
        std::mt19937 random(1);
        const auto bytes = EncodeModeFile(low, identity, {}, random, passwordMark);
        TempPlaces::Write(places.Current() / name, std::string(bytes.begin(), bytes.end()));
    }

    // Slots the device was asked to write, leaving out the keep-alive slot.
    std::set<int> WrittenSlots() const {
        std::set<int> slots;
        for (const sim::ReceivedFrame& frame : device.ReceivedWith(kWriteParams))
            for (size_t i = 0; i + 4 <= frame.payload.size(); i += 4) {
                const int slot = frame.payload[i] << 8 | frame.payload[i + 1];
                if (slot != kKeepAliveSlot) slots.insert(slot);
            }
        return slots;
    }
    static std::set<int> Range(int first, int last) {
        std::set<int> slots;
        for (int slot = first; slot <= last; ++slot)
            slots.insert(slot);
        return slots;
    }
    bool DeviceHolds(const std::vector<int32_t>& values, int first, int last) const {
        // Starting at slot 1 or later means the identity in values[0] is never compared with the
        // device.
        for (int slot = std::max(first, 1); slot <= last; ++slot)
            if (device.Value(slot) != values[slot]) return false;
        return true;
    }
    bool Shown(const std::string& text) const {
        return WaitFor([&] { return messages.Count(text) > 0; });
    }
    // Lets a few steady cycles pass, so a wrongly raised follow-up request would have run.
    void LetCyclesRun() const { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

    TempPlaces places;
    sim::Processor device;
    sim::SimTransport wire{device};
    RecordingNotifier notifier;
    RecordingProgress progress;
    RecordingMessages messages;
    LinkTextTable texts;
    ModeFileRequests requests{places.Places()};
    std::unique_ptr<LinkEngine> link;

  private:
    // Captured when the fixture is built, before SetUp switches to English, so TearDown can
    // restore it.
    int savedLanguage_ = LanguageIndex();
};

TEST_F(ModeFileRequestsTest, SaveToFileStoresEveryValueOfAFreshRead) {
    StartReady();
    // This is set after StartReady, so only a save that reads the device again can store 4321.
    device.SetValue(300, 4321);  // changed after connecting: only a fresh read sees it
    ASSERT_TRUE(requests.RequestSaveToFile(link->State(), "saved"));
    const std::string path = (places.Current() / "saved.qvd").string();
    ASSERT_TRUE(Shown(path));
    const auto shown = messages.Shown();
    EXPECT_EQ(shown.back().caption, "Save successfully!");

    CZB_FileData file(places.Places());
    ASSERT_EQ(file.LoadValues("saved.qvd"), kFileOk);
    ASSERT_EQ(file.Values().size(), static_cast<size_t>(kSlotCount));
    EXPECT_EQ(file.Values()[300], 4321);
    // The file holds 16-bit values, so each other slot must match the device's value masked to 16
    // bits.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot == kPresetControlSlot || slot == kKeepAliveSlot) continue;
        EXPECT_EQ(file.Values()[slot], device.Value(slot) & 0xFFFF) << slot;
    }
}

TEST_F(ModeFileRequestsTest, SaveOfAnEncryptedModeFails) {
    // All bits are set, so the current mode reads as encrypted whatever its number.
    device.SetEncryptedModes(0xFFFFFFFF);
    StartReady();
    ASSERT_TRUE(link->Codec().Encrypted());
    requests.RequestSaveToFile(link->State(), "locked");
    ASSERT_TRUE(Shown("Save Failed!"));
    EXPECT_GE(messages.Count("Unable to read encrypted mode!"), 1);
    EXPECT_FALSE(std::filesystem::exists(places.Current() / "locked.qvd"));
}

TEST_F(ModeFileRequestsTest, ASaveThatCannotBeWrittenAnywhereFails) {
    // Both the current directory and the fallback hold a directory named taken.qvd, so neither
    // place can take the file.
    places.MakeFallback();
    std::filesystem::create_directory(places.Current() / "taken.qvd");
    std::filesystem::create_directory(places.FallbackDir() / "taken.qvd");
    StartReady();
    requests.RequestSaveToFile(link->State(), "taken");
    ASSERT_TRUE(Shown("Save Failed!"));
    EXPECT_EQ(messages.Count("Save successfully!"), 0);
}

TEST_F(ModeFileRequestsTest, ASaveWhoseTargetIsADirectoryGoesToTheFallback) {
    // Without MakeFallback, the save still reaches the fallback directory, and LoadValues finds it
    // there.
    std::filesystem::create_directory(places.Current() / "taken.qvd");
    StartReady();
    requests.RequestSaveToFile(link->State(), "taken");
    ASSERT_TRUE(Shown((places.FallbackDir() / "taken.qvd").string()));
    EXPECT_EQ(messages.Shown().back().caption, "Save successfully!");
    EXPECT_EQ(CZB_FileData(places.Places()).LoadValues("taken.qvd"), kFileOk);
}

TEST_F(ModeFileRequestsTest, SaveOfAReadThatMissedSlotsFails) {
    StartReady();
    // Faults are set after StartReady, so the connection's read succeeds. Only the save's own read
    // misses slots 900 onward, which gives kSlotCount - 900 missing slots.
    sim::Faults faults;
    for (int slot = 900; slot < kSlotCount; ++slot)
        faults.unreadSlots.insert(slot);
    device.SetFaults(faults);
    ASSERT_TRUE(requests.RequestSaveToFile(link->State(), "partial"));
    ASSERT_TRUE(WaitFor([&] { return !messages.Shown().empty(); }));
    EXPECT_EQ(messages.Shown().back().text, "Save Failed!");
    EXPECT_FALSE(std::filesystem::exists(places.Current() / "partial.qvd"));
    EXPECT_EQ(link->MissingSlots().size(), static_cast<size_t>(kSlotCount - 900));
}

TEST_F(ModeFileRequestsTest, UploadWritesExactlyTheModeSlots) {
    StartReady();
    const auto values = FileValues();
    SaveFile("mode.qvd", values);
    const int refreshed = notifier.Count(kNoticeRefreshed);
    ASSERT_TRUE(requests.RequestUpload(link->State(), "mode"));
    ASSERT_TRUE(WaitFor([&] { return notifier.Count(kNoticeRefreshed) >= refreshed + 2; }));

    // An upload writes slots 0 to 725 only. Slots from 726 keep the device's values, and no
    // StoreData is sent.
    EXPECT_EQ(WrittenSlots(), Range(0, 725));
    EXPECT_TRUE(DeviceHolds(values, 0, 725));
    for (int slot = 726; slot < kSlotCount; ++slot) {
        if (slot == kKeepAliveSlot) continue;
        EXPECT_NE(device.Value(slot), values[slot]) << slot;
    }
    EXPECT_EQ(device.StoreDataCount(), 0);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(link->State().settingsReplaced.load(), 1u);
    // The uploaded slots were handed to the main window.
    EXPECT_GE(notifier.Count(kNoticeSlotReceived, 725), 1);
    const auto calls = progress.Calls();
    // The caption is compared as its format string, with %5.0f left unformatted.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "caption Update Scene Data:%5.0f %%"),
              calls.end());
}

TEST_F(ModeFileRequestsTest, ImportWritesExactlyItsBlockThenStoresIt) {
    StartReady();
    const auto values = FileValues();
    SaveFile("data.PCE", values);
    // The path has no extension, yet the file saved as data.PCE is found. Only slots 726 to 894
    // are written, followed by one store.
    ASSERT_TRUE(requests.RequestImport(link->State(), (places.Current() / "data").string()));
    ASSERT_TRUE(Shown("Save successfully!"));

    EXPECT_EQ(WrittenSlots(), Range(726, 894));
    EXPECT_TRUE(DeviceHolds(values, 726, 894));
    EXPECT_EQ(device.StoreDataCount(), 1);
    EXPECT_EQ(link->State().settingsReplaced.load(), 1u);
    // StoreData came after the last write of the import.
    const auto frames = device.Received();
    // Keep-alive writes are left out, so one arriving after the store does not count as the
    // import's last write.
    size_t lastWrite = 0, storeData = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].command == kWriteParams && frames[i].payload.size() >= 2 &&
            (frames[i].payload[0] << 8 | frames[i].payload[1]) != kKeepAliveSlot)
            lastWrite = i;
        if (frames[i].command == 33) storeData = i;
    }
    EXPECT_GT(storeData, lastWrite);
}

// One refused file. The name becomes the test's suffix, and count is how many values are written;
// a count of 0 writes no file at all, which is the Missing case.
struct Refusal {
    const char* name;
    int32_t identity;
    uint8_t passwordMark;
    int count;  // values in the file
    const TextTriple* message;
};

class RefusedImportTest : public ModeFileRequestsTest,
                          public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedImportTest, StopsBeforeWritingOrStoring) {
    StartReady();
    auto values = FileValues();
    values.resize(GetParam().count);
    if (GetParam().count > 0)
        WriteEncoded("data.PCE", values, GetParam().identity, GetParam().passwordMark);
    requests.RequestImport(link->State(), (places.Current() / "data.PCE").string());
    ASSERT_TRUE(Shown(English(*GetParam().message)));
    // Waiting here means a write or store wrongly started despite the refusal would already show
    // in the checks below.
    LetCyclesRun();
    EXPECT_TRUE(WrittenSlots().empty());
    EXPECT_EQ(device.StoreDataCount(), 0);
    EXPECT_EQ(messages.Count("Save successfully!"), 0);
    EXPECT_EQ(link->State().settingsReplaced.load(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedImportTest,
    ::testing::Values(
        Refusal{"AnotherModel", 20006, 0, kSlotCount, &texts::link_files::kWrongFileVersion},
        Refusal{"TooFewValues", kIdentityCode, 0, 894, &texts::link_files::kWrongFileVersion},
        Refusal{"Locked", kIdentityCode, 1, kSlotCount, &texts::link_files::kDataHasPassword},
        Refusal{"Missing", kIdentityCode, 0, 0, &texts::link_files::kNoFiles}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ModeFileRequestsTest, RefusalAlsoCancelsAStoreDataRaisedAlongside) {
    StartReady();
    // Identity 20006 differs from kIdentityCode, so this file is refused as a wrong version.
    WriteEncoded("data.PCE", FileValues(), 20006);
    // Both cells set at once: the upload runs first in the cycle and cancels the store.
    link->State().SetFilePath((places.Current() / "data.PCE").string());
    link->State().Raise(kRequestStoreData);
    link->State().Raise(kRequestUploadFile);
    // The English text ends with the ideographic full stop U+3002.
    ASSERT_TRUE(Shown("Wrong file version\u3002"));
    LetCyclesRun();
    EXPECT_EQ(device.StoreDataCount(), 0);
}

TEST_F(ModeFileRequestsTest, CorruptFileIsRefusedAsMissing) {
    StartReady();
    SaveFile("mode.qvd", FileValues());
    std::string bytes = TempPlaces::Read(places.Current() / "mode.qvd");
    // Byte 1000 is replaced with byte 20, or with byte 21 when byte 1000 already equals byte 20.
    // The damaged file is refused with the same message as a missing one.
    bytes[1000] = bytes[1000] == bytes[20] ? bytes[21] : bytes[20];
    TempPlaces::Write(places.Current() / "mode.qvd", bytes);
    requests.RequestUpload(link->State(), "mode.qvd");
    ASSERT_TRUE(Shown("No files\u3002"));
    LetCyclesRun();
    EXPECT_TRUE(WrittenSlots().empty());
}

// Empty names make each request call return false and raise nothing. A request raised by hand with
// an empty path asks for a name, once for the upload and once for the save, which gives the count
// of 2.
TEST_F(ModeFileRequestsTest, EmptyNamesRaiseNothingAndAnEmptyPathAsksForOne) {
    StartReady();
    EXPECT_FALSE(requests.RequestUpload(link->State(), ""));
    EXPECT_FALSE(requests.RequestImport(link->State(), ""));
    EXPECT_FALSE(requests.RequestSaveToFile(link->State(), ""));
    EXPECT_FALSE(link->State().IsRaised(kRequestUploadFile));
    link->State().SetFilePath("");
    link->State().Raise(kRequestUploadFile);
    ASSERT_TRUE(Shown("Please enter the file name!"));
    link->State().Raise(kRequestSaveToFile);
    ASSERT_TRUE(WaitFor([&] { return messages.Count("Please enter the file name!") == 2; }));
}

TEST_F(ModeFileRequestsTest, LinkLostDuringAnImportShowsWriteFailedAndStoresNothing) {
    StartReady();
    SaveFile("data.PCE", FileValues());
    // A 5 ms latency per frame leaves time to unplug in the middle of the import. The wait for 48
    // written slots makes the cut fall after writing began, so fewer than the 169 slots from 726
    // to 894 arrive.
    wire.SetOptions({.latencyMs = 5, .chunkBytes = 0});
    requests.RequestImport(link->State(), (places.Current() / "data.PCE").string());
    ASSERT_TRUE(WaitFor([&] { return WrittenSlots().size() >= 48; }));
    wire.SetPlugged(false);
    ASSERT_TRUE(Shown("Write Data Failed!"));
    EXPECT_LT(WrittenSlots().size(), 169u);
    LetCyclesRun();
    // After the cycles have run, no store followed the failed write.
    EXPECT_EQ(device.StoreDataCount(), 0);
    EXPECT_EQ(messages.Count("Save successfully!"), 0);
}

}  // namespace
}  // namespace velto::test
