// The restart after an update: the link is stopped first, then the new program takes this
// process's place; when it cannot be started the link is resumed and the checks go on.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "system/core/update_restarter.h"
#include "tests/update/install_folder.h"

namespace velto::test {
namespace {

using update::ExecRestarter;

TEST(RestartTest, StopsTheLinkThenBecomesTheNewProgram) {
    InstallFolder install;
    // The new program records that it ran, beside itself.
    TempPlaces::Write(install.Program(), "#!/bin/sh\necho ran > \"$0.ran\"\n");
    const auto stopped = install.Scratch("stopped");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ExecRestarter restarter([&] { std::ofstream(stopped) << "stopped"; }, [] {});
        restarter.RestartInto(install.Program());
        ::_exit(9);  // only when exec failed
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(TempPlaces::Read(stopped), "stopped");
    EXPECT_EQ(TempPlaces::Read(install.Program().string() + ".ran"), "ran\n");
}

TEST(RestartTest, AProgramThatCannotStartResumesTheLink) {
    InstallFolder install;
    std::string calls;
    ExecRestarter restarter([&] { calls += "stop "; }, [&] { calls += "resume"; });
    EXPECT_FALSE(restarter.RestartInto(install.Folder() / "missing"));
    EXPECT_EQ(calls, "stop resume");
}

}  // namespace
}  // namespace velto::test
