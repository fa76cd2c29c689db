// The whole update check on loopback against the update server, into a temporary install
// folder, with every wait a hundredth of its length.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/core/language.h"
#include "platform/udp_socket.h"
#include "system/core/update_check.h"
#include "system/core/update_start.h"
#include "tests/support/link_recorders.h"
#include "tests/update/install_folder.h"
#include "tools/update-server/update_server.h"

namespace velto::test {
namespace {

using namespace velto::update;

constexpr uint32_t kLoopback = 0x7F000001;
constexpr VersionBytes kRunning{1, 4};
constexpr CpuBytes kCpu{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
constexpr double kTimeScale = 0.01;

// Starts the installed program the way the restart would, and records that it did.
class SpawningRestarter final : public UpdateRestarter {
  public:
    explicit SpawningRestarter(std::filesystem::path marker) : marker_(std::move(marker)) {}

    bool RestartInto(const std::filesystem::path& program) override {
        std::lock_guard lock(mutex_);
        ++restarts_;
        const std::string path = program.string();
        const std::string marker = marker_.string();
        char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(marker.c_str()),
                        nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    int Restarts() const {
        std::lock_guard lock(mutex_);
        return restarts_;
    }

  private:
    std::filesystem::path marker_;
    mutable std::mutex mutex_;
    int restarts_ = 0;
};

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

bool NeverReplaceable(const std::filesystem::path&) {
    return false;
}

class UpdateFlowTest : public ::testing::Test {
  protected:
    void SetUp() override { SetLanguageIndex(kEnglish); }
    // The check is destroyed before the server, so its thread has stopped before the server goes
    // away. The language saved at construction is then restored.
    void TearDown() override {
        check_.reset();
        server_.reset();
        SetLanguageIndex(savedLanguage_);
    }

    // Serves the new stand-in program, signed with `signer`'s key, as version `version`.
    void Serve(const KeyPair& signer, VersionBytes version = {1, 5}, ServerFaults faults = {}) {
        ServedProgram program;
        program.bytes = Bytes(newProgram_);
        StreamingSignature signing;
        signing.Add(program.bytes);
        program.signature = signing.Sign(signer.secretKey);
        program.version = version;
        server_ = std::make_unique<UpdateServer>(std::move(program), faults);
        ASSERT_EQ(server_->Start(kLoopback, 0), "");
        port_ = server_->Port();
    }

    // Assigning a new check destroys the previous one first. Passing `canReplace` lets a test make
    // the folder look managed by the package manager.
    UpdateCheck& StartCheck(bool (*canReplace)(const std::filesystem::path&) = CanReplaceProgram) {
        UpdateCheckConfig config{
            {"127.0.0.1", port_}, key_.publicKey, install_.Program(), kRunning, kCpu,
            kTimeScale,           canReplace};
        check_ =
            std::make_unique<UpdateCheck>(config, UpdatePorts{&messages_, &progress_, &restarter_});
        check_->Start();
        return *check_;
    }

    // Polls through `WaitFor` and returns false if the check never reaches `end`.
    bool Ends(UpdateEnd end) {
        return WaitFor([&] { return check_->End() == end; });
    }
    // Stops the check and waits for its thread, so that nothing changes the folder any more.
    void Finish() { check_.reset(); }
    void ExpectOldProgramAlone() {
        EXPECT_EQ(install_.Entries(), std::vector<std::string>{"velto"});
        EXPECT_EQ(TempPlaces::Read(install_.Program()), InstallFolder::StandIn("old"));
        EXPECT_EQ(restarter_.Restarts(), 0);
    }

    InstallFolder install_;
    const std::string newProgram_ = InstallFolder::StandIn("new");
    KeyPair key_ = GenerateKeyPair();
    RecordingMessages messages_;
    RecordingProgress progress_;
    // The marker lives in the scratch folder, outside the install folder, so `Entries` can expect
    // "velto" alone.
    SpawningRestarter restarter_{install_.Scratch("ran")};
    std::unique_ptr<UpdateServer> server_;
    std::unique_ptr<UpdateCheck> check_;
    uint16_t port_ = 0;
    // Read at construction, before `SetUp` switches to English.
    int savedLanguage_ = LanguageIndex();
};

// Progress is expected to run: the program's size as the maximum, the caption, show, and hide. The
// last position must equal the full size. The marker holding "new\n" proves that the installed new
// program actually ran.
TEST_F(UpdateFlowTest, ASignedUpdateIsAskedForInstalledAndStarted) {
    Serve(key_);
    StartCheck();
    ASSERT_TRUE(Ends(UpdateEnd::Restarted));

    ASSERT_EQ(messages_.Shown().size(), 1u);
    EXPECT_EQ(messages_.Shown()[0].text, "Software update,Whether to update!");
    EXPECT_EQ(messages_.Shown()[0].caption, "Tip!");
    EXPECT_EQ(messages_.Shown()[0].languageId, 1033);
    EXPECT_EQ(progress_.Calls(),
              (std::vector<std::string>{"max " + std::to_string(newProgram_.size()),
                                        "caption Onling_Update:%5.0f %%", "show", "hide"}));
    EXPECT_EQ(progress_.LastPosition(), static_cast<int>(newProgram_.size()));

    EXPECT_EQ(install_.Entries(), std::vector<std::string>{"velto"});
    EXPECT_EQ(TempPlaces::Read(install_.Program()), newProgram_);
    EXPECT_EQ(install_.ProgramMode(), 0755u);
    EXPECT_EQ(restarter_.Restarts(), 1);
    EXPECT_EQ(TempPlaces::Read(install_.Scratch("ran")), "new\n");
    // The server hears how much arrived, and under which name.
    ASSERT_TRUE(WaitFor([&] { return server_->Counts().reports == 1; }));
    EXPECT_EQ(server_->Counts().lastReportedBytes, newProgram_.size());
    EXPECT_EQ(server_->Counts().lastReportedName, "velto");
}

struct BrokenDownload {
    const char* name;
    ServerFaults faults;
    bool strangerSigns;
    friend void PrintTo(const BrokenDownload& c, std::ostream* out) { *out << c.name; }
};

class BrokenDownloadTest : public UpdateFlowTest,
                           public ::testing::WithParamInterface<BrokenDownload> {};

// Each fault must fail verification or the download itself. A second download request shows the
// check retried rather than installing or stopping.
TEST_P(BrokenDownloadTest, LeavesTheOldProgramAloneAndTriesAgain) {
    const KeyPair stranger = GenerateKeyPair();
    Serve(GetParam().strangerSigns ? stranger : key_, {1, 5}, GetParam().faults);
    StartCheck();
    // A second download request means the first one failed and the checks went on.
    ASSERT_TRUE(WaitFor([&] { return server_->Counts().downloads >= 2; }));
    EXPECT_EQ(check_->End(), UpdateEnd::Running);
    Finish();
    ExpectOldProgramAlone();
    EXPECT_FALSE(std::filesystem::exists(install_.Scratch("ran")));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenDownloadTest,
    ::testing::Values(BrokenDownload{"OneChangedByte", {.flipByte = 12}, false},
                      BrokenDownload{"WrongKey", {}, true},
                      BrokenDownload{"CutHalfway", {.cutAfter = 13}, false},
                      BrokenDownload{"GarbageInsteadOfTheStart", {.garbageStart = true}, false},
                      BrokenDownload{
                          "StartLengthPastWhatArrived", {.startPastArrival = true}, false}),
    [](const auto& test) { return std::string(test.param.name); });

// At least three queries show the check kept going after ignoring each answer. No question was
// asked and nothing was downloaded.
TEST_F(UpdateFlowTest, AnAnswerLongerThanWhatArrivedIsIgnoredQuietly) {
    Serve(key_, {1, 5}, {.answerPastArrival = true});
    StartCheck();
    ASSERT_TRUE(WaitFor([&] { return server_->Counts().queries >= 3; }));
    Finish();
    EXPECT_TRUE(messages_.Shown().empty());
    EXPECT_EQ(server_->Counts().downloads, 0);
    ExpectOldProgramAlone();
}

// Cancelling the question ends the checks after one attempt. No progress is shown and nothing is
// downloaded.
TEST_F(UpdateFlowTest, ADeclinedQuestionEndsTheChecksWithNothingFetched) {
    messages_.Answer(kResultCancel);
    Serve(key_);
    auto& check = StartCheck();
    ASSERT_TRUE(Ends(UpdateEnd::Declined));
    EXPECT_EQ(check.Attempts(), 1);
    EXPECT_EQ(messages_.Shown().size(), 1u);
    EXPECT_TRUE(progress_.Calls().empty());
    EXPECT_EQ(server_->Counts().downloads, 0);
    ExpectOldProgramAlone();
}

// Serving the running version makes the server echo the CPU signature. That ends the checks after
// one query without asking anything.
TEST_F(UpdateFlowTest, AnAnswerWithOurCpuSignatureEndsTheChecksWithoutAsking) {
    Serve(key_, kRunning);  // nothing newer: the server echoes the signature
    auto& check = StartCheck();
    ASSERT_TRUE(Ends(UpdateEnd::UpToDate));
    EXPECT_EQ(check.Attempts(), 1);
    EXPECT_EQ(server_->Counts().queries, 1);
    EXPECT_TRUE(messages_.Shown().empty());
    ExpectOldProgramAlone();
}

TEST_F(UpdateFlowTest, WhereOnlyThePackageManagerMayReplaceTheUserIsToldOnce) {
    Serve(key_);
    StartCheck(NeverReplaceable);
    ASSERT_TRUE(Ends(UpdateEnd::PackageManaged));
    ASSERT_EQ(messages_.Shown().size(), 1u);
    EXPECT_EQ(messages_.Shown()[0].text,
              "A newer version is available,\nplease update it with the package manager!");
    EXPECT_EQ(messages_.Shown()[0].caption, "Tip!");
    EXPECT_EQ(server_->Counts().downloads, 0);
    EXPECT_TRUE(progress_.Calls().empty());
    ExpectOldProgramAlone();
}

// The probe socket is closed at the closing brace, so nothing listens on its port and every query
// goes unanswered. After three attempts the check is still running until `Stop`.
TEST_F(UpdateFlowTest, WithoutAServerTheChecksGoOnQuietlyAndStopAtOnce) {
    {
        UdpSocket probe;  // a port nothing listens on
        ASSERT_TRUE(probe.Open() && probe.Bind(kLoopback, 0) == 0);
        port_ = probe.LocalPort();
    }
    auto& check = StartCheck();
    ASSERT_TRUE(WaitFor([&] { return check.Attempts() >= 3; }));
    EXPECT_EQ(check.End(), UpdateEnd::Running);
    check.Stop();
    ASSERT_TRUE(Ends(UpdateEnd::Stopped));
    EXPECT_TRUE(messages_.Shown().empty());
    EXPECT_TRUE(progress_.Calls().empty());
    ExpectOldProgramAlone();
}

// With no port given, 24502 is used. An empty host or port, a port of 0 or above 65535, and
// non-digits in the port are all refused.
TEST(UpdateStartTest, ServerSettingIsHostAndOptionalPort) {
    struct Case {
        const char* text;
        bool valid;
        const char* host;
        uint16_t port;
    };
    const Case cases[] = {
        {"updates.example", true, "updates.example", 24502},
        {"10.1.2.3:4000", true, "10.1.2.3", 4000},
        {"", false, "", 0},
        {":4000", false, "", 0},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:12x", false, "", 0},
    };
    for (const Case& c : cases) {
        const auto server = ParseUpdateServer(c.text);
        ASSERT_EQ(server.has_value(), c.valid) << c.text;
        if (!server) continue;
        EXPECT_EQ(server->host, c.host);
        EXPECT_EQ(server->port, c.port);
    }
}

// With no Update.ini there is no check at all. Once an Update.ini names a server, a check starts
// only if the build has an update key.
TEST(UpdateStartTest, NoServerSettingMeansNoCheckAtAll) {
    TempPlaces places;  // an empty current and fallback directory
    RecordingMessages messages;
    RecordingProgress progress;
    SpawningRestarter restarter(places.FallbackDir() / "ran");
    EXPECT_EQ(StartUpdateCheck({&messages, &progress, &restarter}, places.Places()), nullptr);
    // With a server named, only a program built with an update key checks.
    TempPlaces::Write(places.Current() / "Update.ini", "[CP950]\r\nServer=127.0.0.1:9\r\n");
    const auto check = StartUpdateCheck({&messages, &progress, &restarter}, places.Places());
    EXPECT_EQ(check != nullptr, BuiltInUpdateKey().has_value());
}

}  // namespace
}  // namespace velto::test
