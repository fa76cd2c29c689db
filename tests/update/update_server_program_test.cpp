// velto-update-server as a publisher uses it: make a key pair, sign a program, serve it; a
// program built with the public key installs it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "system/core/update_check.h"
#include "tests/support/link_recorders.h"
#include "tests/transports/child_process.h"
#include "tests/update/install_folder.h"
#include "tools/update-server/key_files.h"
#include "tools/update-server/server_options.h"

namespace velto::test {
namespace {

using namespace velto::update;

const std::string kServer = VELTO_UPDATE_SERVER_PROGRAM;

int RunServer(const std::vector<std::string>& args) {
    std::vector<std::string> argv{kServer};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess child(argv);
    return child.Wait(std::chrono::seconds(30));
}

class RecordingRestarter final : public UpdateRestarter {
  public:
    bool RestartInto(const std::filesystem::path&) override {
        restarts_.fetch_add(1);
        return true;
    }
    int Restarts() const { return restarts_.load(); }

  private:
    std::atomic<int> restarts_{0};
};

TEST(UpdateServerProgramTest, KeygenSignServeAndInstall) {
    InstallFolder install;
    const std::string key = install.Scratch("publisher").string();
    const std::string program = install.Scratch("velto-1.5").string();
    TempPlaces::Write(program, InstallFolder::StandIn("new"));

    ASSERT_EQ(RunServer({"keygen", key}), 0);
    EXPECT_EQ(std::filesystem::status(key + ".secret").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_NE(RunServer({"keygen", key}), 0) << "a key pair is never overwritten";
    ASSERT_EQ(RunServer({"sign", "--key", key + ".secret", program}), 0);
    const auto publicKey = ReadPublicKey(key + ".pub");
    ASSERT_TRUE(publicKey);

    ChildProcess server(
        {kServer, "serve", "--version", "1.5", "--address", "127.0.0.1", "--port", "0", program});
    const auto serving = server.WaitForLine(1, "serving ", std::chrono::seconds(20));
    ASSERT_TRUE(serving) << server.Err();
    const uint16_t port =
        static_cast<uint16_t>(std::stoi(serving->substr(serving->rfind(':') + 1)));

    RecordingMessages messages;
    RecordingProgress progress;
    RecordingRestarter restarter;
    UpdateCheck check({{"127.0.0.1", port}, *publicKey, install.Program(), {1, 4}, {}, 0.01},
                      {&messages, &progress, &restarter});
    check.Start();
    ASSERT_TRUE(WaitFor([&] { return check.End() == UpdateEnd::Restarted; }));
    EXPECT_EQ(TempPlaces::Read(install.Program()), InstallFolder::StandIn("new"));
    EXPECT_EQ(restarter.Restarts(), 1);
    EXPECT_TRUE(
        server.WaitForOutput(1, "report from 127.0.0.1: velto received", std::chrono::seconds(20)))
        << server.Out();
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(std::chrono::seconds(20)), 0);
}

TEST(UpdateServerProgramTest, CommandLineMistakesAreUsageErrors) {
    const std::vector<std::vector<std::string>> wrong = {
        {"serve", "prog"},
        {"serve", "--version", "1", "prog"},
        {"serve", "--version", "1.2", "--port", "70000", "prog"},
        {"serve", "--version", "1.2", "--address", "host", "prog"},
        {"serve", "--version", "1.2"},
        {"sign", "prog"},
        {"keygen"},
        {"publish"},
    };
    for (const auto& args : wrong)
        EXPECT_FALSE(ParseServerCommandLine(args).error.empty()) << args[0] << " " << args.back();
    const auto good = ParseServerCommandLine({"serve", "--version", "2.3.1", "--port", "0", "p"});
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(good.options.version, (VersionBytes{2, 3}));
    EXPECT_EQ(good.options.signature, "p.sig");
    EXPECT_EQ(RunServer({"publish"}), 2);
}

}  // namespace
}  // namespace velto::test
