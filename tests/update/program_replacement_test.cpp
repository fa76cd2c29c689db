// Replacing the program file: only a committed file takes the program's place, executable and
// with the program's permissions; everything else leaves the folder as it was.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/program_replacement.h"
#include "tests/update/install_folder.h"

namespace velto::test {
namespace {

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(ProgramReplacementTest, CommitRenamesAnExecutableCopyOverTheProgram) {
    InstallFolder install;
    ::chmod(install.Program().c_str(), 0750);
    auto replacement = ProgramReplacement::Begin(install.Program());
    ASSERT_TRUE(replacement);
    const std::string temporary = replacement->TemporaryPath().filename().string();
    EXPECT_EQ(temporary.rfind(".velto.update-", 0), 0u) << temporary;
    ASSERT_TRUE(replacement->Write(Bytes(InstallFolder::StandIn("new"))));
    // Until the commit the program is the old one and the new file is not executable.
    EXPECT_EQ(TempPlaces::Read(install.Program()), InstallFolder::StandIn("old"));
    EXPECT_NE(::access(replacement->TemporaryPath().c_str(), X_OK), 0);

    ASSERT_TRUE(replacement->Commit());
    EXPECT_EQ(TempPlaces::Read(install.Program()), InstallFolder::StandIn("new"));
    EXPECT_EQ(install.ProgramMode(), 0750u);
    EXPECT_EQ(install.Entries(), std::vector<std::string>{"velto"});
}

TEST(ProgramReplacementTest, AProgramWithoutExecuteBitsBecomesRunnableByItsOwner) {
    InstallFolder install;
    ::chmod(install.Program().c_str(), 04644);  // set-user-ID never carries over
    auto replacement = ProgramReplacement::Begin(install.Program());
    ASSERT_TRUE(replacement && replacement->Write(Bytes("x")) && replacement->Commit());
    EXPECT_EQ(install.ProgramMode(), 0744u);
}

TEST(ProgramReplacementTest, DiscardAndDestructionLeaveOnlyTheOldProgram) {
    InstallFolder install;
    {
        auto dropped = ProgramReplacement::Begin(install.Program());
        ASSERT_TRUE(dropped && dropped->Write(Bytes("half")));
        dropped->Discard();
        auto forgotten = ProgramReplacement::Begin(install.Program());
        ASSERT_TRUE(forgotten && forgotten->Write(Bytes("half")));
        EXPECT_EQ(install.Entries().size(), 2u);
    }
    EXPECT_EQ(install.Entries(), std::vector<std::string>{"velto"});
    EXPECT_EQ(TempPlaces::Read(install.Program()), InstallFolder::StandIn("old"));
}

TEST(ProgramReplacementTest, ASystemFolderIsNotTheUsersToReplace) {
    InstallFolder install;
    EXPECT_TRUE(CanReplaceProgram(install.Program()));
    // A folder owned by someone else and not writable by others, as the program sees it when
    // installed from the package; checked as an ordinary user (root may write anywhere).
    ::chmod(install.Folder().c_str(), 0755);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool dropped = ::geteuid() == 0 ? ::setgid(65534) == 0 && ::setuid(65534) == 0
                                              : ::chmod(install.Folder().c_str(), 0555) == 0;
        if (!dropped) ::_exit(3);
        ::_exit(CanReplaceProgram(install.Program()) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(install.Folder().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace velto::test
