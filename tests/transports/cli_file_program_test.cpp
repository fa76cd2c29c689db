// velto-cli's mode-file commands as programs: files written, described and written back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "cli/exit_codes.h"
#include "system/core/mode_file_codec.h"
#include "tests/transports/cli_programs.h"

namespace velto::cli {
namespace {

using test::ChildProcess;
using test::Cli;
using test::kSimLink;
using test::Lines;
using test::ScratchFile;
using test::SimProgram;
using namespace std::chrono_literals;

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// A file of values (a full one by default) for the device of the given identity.
std::string WriteModeFile(const std::string& name, int32_t identity, size_t count = 923,
                          uint8_t passwordMark = 0) {
    std::mt19937 random(7);
    const std::vector<uint16_t> values(count, 3);
    const std::string path = ScratchFile(name);
    WriteFile(path, EncodeModeFile(values, identity, {2024, 5, 6, 7, 8, 9}, random, passwordMark));
    return path;
}

// The file with one stored byte of its encoded part changed to another valid symbol.
void BreakCrc(const std::string& path) {
    std::vector<uint8_t> bytes = ReadFile(path);
    bytes[1000] = bytes[1000] == bytes[20] ? bytes[21] : bytes[20];
    WriteFile(path, bytes);
}

// Saving over the simulator link appends ".qvd" to the name given. The path then appears alone on
// standard output, while the device's own message goes to standard error.
TEST(CliFileProgramTest, SaveDescribeAndUploadAgainstTheSimulator) {
    const std::string name = ScratchFile("saved");
    ChildProcess save(Cli(kSimLink, {"save-mode", name}));
    ASSERT_EQ(save.Wait(), kExitOk) << save.Err();
    EXPECT_EQ(save.Out(), name + ".qvd\n");
    EXPECT_NE(save.Err().find("Save successfully!: " + name + ".qvd"), std::string::npos)
        << save.Err();

    // mode-info names no link, so it reads the file alone; the program is run directly rather than
    // through Cli.
    ChildProcess info({VELTO_CLI_PROGRAM, "mode-info", name + ".qvd"});
    ASSERT_EQ(info.Wait(), kExitOk) << info.Err();
    const auto lines = Lines(info.Out());
    ASSERT_EQ(lines.size(), 6u) << info.Out();
    EXPECT_EQ(lines[0], "identity: 20005");
    EXPECT_EQ(lines[1], "values: 923");
    EXPECT_EQ(lines[4], "password: none");
    EXPECT_EQ(lines[5], "crc: holds");

    // The name is passed without ".qvd", as save-mode was given it, and upload still finds the
    // saved file.
    ChildProcess upload(Cli(kSimLink, {"upload", name}));
    EXPECT_EQ(upload.Wait(), kExitOk) << upload.Err();
    // 726 slots are slots 0 to 725, the range the TooShort refusal below says an upload needs.
    EXPECT_NE(upload.Err().find("writing 726 slots...\nwriting 726 slots: done\n"),
              std::string::npos)
        << upload.Err();
}

// One running simulator serves every command here, so a value set by one command is still there
// for the commands after it.
TEST(CliFileProgramTest, UploadBringsBackTheSavedValues) {
    SimProgram sim;
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    const std::string name = ScratchFile("before.qvd");
    ChildProcess save(sim.SerialCli({"save-mode", name}));
    ASSERT_EQ(save.Wait(), kExitOk) << save.Err();
    // The slot values are read before anything is changed, so the check after the upload compares
    // against what the file actually holds.
    ChildProcess original(sim.SerialCli({"get", "300", "800"}));
    ASSERT_EQ(original.Wait(), kExitOk) << original.Err();

    ChildProcess set(sim.SerialCli({"set", "300=4321", "800=4321"}));
    ASSERT_EQ(set.Wait(), kExitOk) << set.Err();
    ChildProcess upload(sim.SerialCli({"upload", name}));
    ASSERT_EQ(upload.Wait(), kExitOk) << upload.Err();

    // Slot 300 is a page slot and comes back; slot 800 lies in the import block and stays.
    ChildProcess after(sim.SerialCli({"get", "300", "800"}));
    ASSERT_EQ(after.Wait(), kExitOk) << after.Err();
    const auto before = Lines(original.Out());
    ASSERT_EQ(before.size(), 2u);
    // before[0] is slot 300's line from before the set, in the same "SLOT VALUE" form as "800
    // 4321".
    EXPECT_EQ(Lines(after.Out()), (std::vector<std::string>{before[0], "800 4321"}));
}

TEST(CliFileProgramTest, ImportWritesTheBlockAndStoresIt) {
    // The identity 20005 matches the simulator, so the import passes the model check that the
    // AnotherModel case fails.
    const std::string path = WriteModeFile("block.PCE", 20005);
    ChildProcess cli(Cli(kSimLink, {"import", path}));
    EXPECT_EQ(cli.Wait(), kExitOk) << cli.Err();
    EXPECT_NE(cli.Err().find("device: Save successfully!"), std::string::npos) << cli.Err();
}

// The device takes every value but echoes two of them back wrong: the upload is not done.
TEST(CliFileProgramTest, UploadSucceedsOnlyWhenEverySlotIsEchoedWithItsValue) {
    const std::string path = WriteModeFile("echoed.qvd", 20005);
    // Slots 100 and 700 are named again, in order and comma-separated, in the expected error.
    SimProgram sim({"--echo-wrong", "100", "--echo-wrong", "700"});
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    // --quiet removes the progress lines, so standard error holds only the one error line compared
    // below.
    ChildProcess upload(sim.SerialCli({"--quiet", "upload", path}));
    EXPECT_EQ(upload.Wait(), kExitFailed) << upload.Err();
    EXPECT_EQ(upload.Err(), "velto-cli: the device echoed other values for slots 100, 700\n");
}

// At 9600 bit/s an echo takes longer than the link waits for it, and the device answers the
// upload's writes and reads for many seconds after the link has what it needs.  The command
// ends only once the line is quiet, so the next command finds the device at once.
TEST(CliFileProgramTest, ASlowLineIsQuietWhenAnUploadEnds) {
    const std::string path = WriteModeFile("slow.qvd", 20005);
    SimProgram sim({"--line-rate", "9600"});
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    ChildProcess upload(sim.SerialCli({"--quiet", "upload", path}));
    // The wait is given 120 s instead of the default 60 s because of the 9600 bit/s line.
    EXPECT_EQ(upload.Wait(120s), kExitOk) << upload.Err();
    ChildProcess next(sim.SerialCli({"--quiet", "identify"}));
    EXPECT_EQ(next.Wait(), kExitOk) << next.Err();
}

TEST(CliFileProgramTest, ImportTakesAFileThatHasItsOwnExtension) {
    const std::string path = WriteModeFile("m1.qvd", 20005);
    ChildProcess cli(Cli(kSimLink, {"import", path}));
    EXPECT_EQ(cli.Wait(), kExitOk) << cli.Err();
    // An import writes 169 slots, against the upload's 726, even though the file holds all 923
    // values.
    EXPECT_NE(cli.Err().find("writing 169 slots...\nwriting 169 slots: done\n"), std::string::npos)
        << cli.Err();
    EXPECT_NE(cli.Err().find("device: Save successfully!"), std::string::npos) << cli.Err();
}

// One case of a file the CLI must refuse. name becomes the test's suffix, command is the CLI
// command run, write makes the file and returns its path, and error is the expected text that
// follows that path.
struct RefusedFile {
    const char* name;
    const char* command;
    std::function<std::string()> write;  // the file's path
    std::string error;                   // after the path
};

class CliRefusedFileTest : public ::testing::TestWithParam<RefusedFile> {};

// Refused from the file alone: the port named does not exist, so a refusal that first looked
// for the device would end in "cannot open".
TEST_P(CliRefusedFileTest, RefusedBeforeAnyDeviceIsAsked) {
    // The file is made inside the test rather than when the case is built, so each case's file
    // exists only for its own run.
    const std::string path = GetParam().write();
    ChildProcess cli(
        {VELTO_CLI_PROGRAM, "--link", "serial:/nonexistent/tty", GetParam().command, path});
    // kExitFileRefused differs from the code a failed port open would give, which is what shows no
    // device was tried.
    EXPECT_EQ(cli.Wait(), kExitFileRefused) << cli.Err();
    // Every refusal shares one form: "velto-cli: " followed by the path, the case's text and ";
    // nothing was written to the device".
    EXPECT_EQ(cli.Err(),
              "velto-cli: " + path + GetParam().error + "; nothing was written to the device\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefusedFileTest,
    ::testing::Values(
        RefusedFile{"Missing", "upload", [] { return ScratchFile("never-written.qvd"); },
                    ": cannot be read"},
        RefusedFile{"Broken", "upload",
                    [] {
                        const std::string path = WriteModeFile("broken.qvd", 20005);
                        BreakCrc(path);
                        return path;
                    },
                    " is not a sound mode file (see mode-info)"},
        RefusedFile{"Locked", "upload", [] { return WriteModeFile("locked.qvd", 20005, 923, 1); },
                    " is locked with a password"},
        RefusedFile{"AnotherModel", "import", [] { return WriteModeFile("other.PCE", 12345); },
                    " holds the data of another device model (identity 12345)"},
        RefusedFile{"TooShort", "upload", [] { return WriteModeFile("short.qvd", 20005, 700); },
                    " holds 700 values; slots up to 725 are needed"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(CliFileProgramTest, ModeInfoOfABrokenFileFails) {
    const std::string path = WriteModeFile("broken.qvd", 20005);
    BreakCrc(path);
    ChildProcess info({VELTO_CLI_PROGRAM, "mode-info", path});
    EXPECT_EQ(info.Wait(), kExitFileRefused) << info.Err();
    // Even while failing, mode-info still prints the file's description on standard output, which
    // here reports the CRC mismatch.
    EXPECT_NE(info.Out().find("crc: mismatch"), std::string::npos) << info.Out();
    EXPECT_NE(info.Err().find("not a sound mode file"), std::string::npos) << info.Err();

    ChildProcess missing({VELTO_CLI_PROGRAM, "mode-info", ScratchFile("no-such.qvd")});
    EXPECT_EQ(missing.Wait(), kExitFileRefused) << missing.Err();
    EXPECT_NE(missing.Err().find("cannot read"), std::string::npos) << missing.Err();
}

TEST(CliFileProgramTest, ModeInfoNamesFilesAsUploadDoes) {
    const std::string path = WriteModeFile("named.qvd", 20005);
    // The name is given without its extension and resolves to named.qvd, just as upload resolves
    // names.
    ChildProcess info({VELTO_CLI_PROGRAM, "mode-info", ScratchFile("named")});
    ASSERT_EQ(info.Wait(), kExitOk) << info.Err();
    EXPECT_EQ(Lines(info.Out())[0], "identity: 20005");
}

TEST(CliFileProgramTest, ModeInfoDoesNotReadAFileTooLargeToLoad) {
    const std::string path = ScratchFile("huge.qvd");
    std::ofstream(path).close();
    // The empty file is grown to 2^20 + 1 = 1048577 bytes, one past 1 MiB. The empty standard
    // output shows that nothing of it was described.
    std::filesystem::resize_file(path, (1 << 20) + 1);
    ChildProcess info({VELTO_CLI_PROGRAM, "mode-info", path});
    EXPECT_EQ(info.Wait(), kExitFileRefused) << info.Err();
    EXPECT_EQ(info.Err(), "velto-cli: " + path +
                              " is 1048577 bytes, larger than any mode file; it is not read\n");
    EXPECT_EQ(info.Out(), "");
}

TEST(CliFileProgramTest, ModeInfoOfRandomBytesShowsNoNegativeNumbers) {
    // The fixed seed makes the 20 random files the same on every run, so a failure can be
    // repeated.
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
        std::vector<uint8_t> bytes(4468);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
        const std::string path = ScratchFile("random.qvd");
        WriteFile(path, bytes);
        ChildProcess info({VELTO_CLI_PROGRAM, "mode-info", path});
        EXPECT_EQ(info.Wait(), kExitFileRefused) << info.Err();
        for (const std::string& line : Lines(info.Out()))
            EXPECT_EQ(line.find('-'), std::string::npos) << line;
    }
}

// Bytes after the CRC are not read by the loader: the file loads, and mode-info says so.
TEST(CliFileProgramTest, ModeInfoSaysWhenBytesFollowTheValues) {
    const std::string path = WriteModeFile("longer.qvd", 20005);
    std::vector<uint8_t> bytes = ReadFile(path);
    // Eleven 0x41 bytes are appended, and that count of 11 is what mode-info must report.
    bytes.resize(bytes.size() + 11, 0x41);
    WriteFile(path, bytes);
    ChildProcess info({VELTO_CLI_PROGRAM, "mode-info", path});
    EXPECT_EQ(info.Wait(), kExitOk) << info.Err();
    EXPECT_EQ(Lines(info.Out()).back(), "extra: 11 bytes after the CRC, not read");
    // The same lengthened file still uploads, because the loader ignores the trailing bytes.
    ChildProcess upload(Cli(kSimLink, {"upload", path}));
    EXPECT_EQ(upload.Wait(), kExitOk) << upload.Err();
}

}  // namespace
}  // namespace velto::cli
