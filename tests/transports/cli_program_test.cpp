// velto-cli and velto-sim as programs: the built binaries, run the way a script runs them.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>

#include "cli/exit_codes.h"
#include "tests/transports/cli_programs.h"

namespace velto::cli {
namespace {

using test::ChildProcess;
using test::Cli;
using test::kSimLink;
using test::Lines;
using test::SimProgram;
using namespace std::chrono_literals;

// kSimLink runs velto-cli against the simulator inside it, so no velto-sim process is started. get
// prints one "slot value" line for each slot asked for, in the order they were asked.
TEST(CliProgramTest, GetPrintsSlotValueLines) {
    ChildProcess cli(Cli(kSimLink, {"get", "0", "913"}));
    // ASSERT ends the test when the exit code is wrong, and the streamed stderr of the child is
    // added to the failure message so the CLI's own error shows.
    ASSERT_EQ(cli.Wait(), kExitOk) << cli.Err();
    // Slot 0 is the identity code; the simulated processor starts in mode 1.
    EXPECT_EQ(Lines(cli.Out()), (std::vector<std::string>{"0 20005", "913 1"}));
}

TEST(CliProgramTest, DumpPrintsEverySlot) {
    ChildProcess cli(Cli(kSimLink, {"dump"}));
    ASSERT_EQ(cli.Wait(), kExitOk) << cli.Err();
    const auto lines = Lines(cli.Out());
    // 923 lines are slots 0 through 922, one per line. The last line is checked only for its "922
    // " prefix because its value is not pinned here.
    ASSERT_EQ(lines.size(), 923u);
    EXPECT_EQ(lines.front(), "0 20005");
    EXPECT_EQ(lines.back().rfind("922 ", 0), 0u);
}

TEST(CliProgramTest, DumpAsJsonHasSlotsAndPresetNames) {
    ChildProcess cli(Cli(kSimLink, {"dump", "--json"}));
    ASSERT_EQ(cli.Wait(), kExitOk) << cli.Err();
    const auto lines = Lines(cli.Out());
    // The JSON form is a single line holding one object.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("{\"slots\":[20005,", 0), 0u);
    // The comma count fixes the shape: 922 commas between 923 slot values, 15 between 16 preset
    // names, and 1 between the "slots" and "presets" members, 938 in all.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), 922 + 15 + 1);
    EXPECT_NE(lines[0].find("\"presets\":[\"Room 1\",\"Room 2\","), std::string::npos);
}

TEST(CliProgramTest, PresetsPrintsNumberAndName) {
    ChildProcess cli(Cli(kSimLink, {"presets"}));
    ASSERT_EQ(cli.Wait(), kExitOk) << cli.Err();
    const auto lines = Lines(cli.Out());
    // Sixteen presets numbered from 1, the defaults named "Room N" from first to last.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "1 Room 1");
    EXPECT_EQ(lines[15], "16 Room 16");
}

TEST(CliProgramTest, SetRecallAndSaveSucceedAgainstTheSimulator) {
    // Each command is a separate velto-cli run with its own simulator inside, so only the exit
    // codes are checked; nothing written is read back here.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"set", "100=1234", "101=0"}, {"recall", "3"}, {"save-preset", "2", "Evening"}}) {
        ChildProcess cli(Cli(kSimLink, args));
        EXPECT_EQ(cli.Wait(), kExitOk) << args[0] << ": " << cli.Err();
    }
}

TEST(CliProgramTest, SerialLinkToVeltoSim) {
    // One velto-sim process serves every command in turn over its line, so a later command sees
    // what an earlier one left: slot 300 reads back 4321 and preset 5 carries its new name.
    SimProgram sim;
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    ChildProcess get(sim.SerialCli({"get", "0"}));
    ASSERT_EQ(get.Wait(), kExitOk) << get.Err();
    EXPECT_EQ(get.Out(), "0 20005\n");
    ChildProcess set(sim.SerialCli({"set", "300=4321"}));
    EXPECT_EQ(set.Wait(), kExitOk) << set.Err();
    ChildProcess saved(sim.SerialCli({"get", "300"}));
    ASSERT_EQ(saved.Wait(), kExitOk) << saved.Err();
    EXPECT_EQ(saved.Out(), "300 4321\n");
    ChildProcess save(sim.SerialCli({"save-preset", "5", "Late Show"}));
    EXPECT_EQ(save.Wait(), kExitOk) << save.Err();
    ChildProcess presets(sim.SerialCli({"presets"}));
    ASSERT_EQ(presets.Wait(), kExitOk) << presets.Err();
    // The leading "\n" makes the match start a whole line that is not the first, so a line such as
    // "15 Late Show" could not satisfy it.
    EXPECT_NE(presets.Out().find("\n5 Late Show\n"), std::string::npos) << presets.Out();
}

TEST(CliProgramTest, PresetCommandsDoWhatTheyName) {
    SimProgram sim;
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    // After recalling 7 and then 2, slot 913 reads back the recalled number each time; the second
    // recall shows the value is not left over from the first.
    for (const char* preset : {"7", "2"}) {
        ChildProcess recall(sim.SerialCli({"--quiet", "recall", preset}));
        ASSERT_EQ(recall.Wait(), kExitOk) << preset << ": " << recall.Err();
        ChildProcess mode(sim.SerialCli({"--quiet", "get", "913"}));
        ASSERT_EQ(mode.Wait(), kExitOk) << mode.Err();
        EXPECT_EQ(mode.Out(), std::string("913 ") + preset + "\n");
    }
    ChildProcess save(sim.SerialCli({"--quiet", "save-preset", "7", "Seven Up"}));
    ASSERT_EQ(save.Wait(), kExitOk) << save.Err();
    ChildProcess presets(sim.SerialCli({"--quiet", "presets"}));
    ASSERT_EQ(presets.Wait(), kExitOk) << presets.Err();
    const auto lines = Lines(presets.Out());
    ASSERT_EQ(lines.size(), 16u) << presets.Out();
    // Saving into preset 7 renames only the seventh line (index 6); the last preset keeps its
    // default name.
    EXPECT_EQ(lines[6], "7 Seven Up");
    EXPECT_EQ(lines[15], "16 Room 16");
}

// A device whose read replies leave out slots 900..922: what it did not send is neither
// printed nor saved.  One simulator per command, so that the commands run side by side.
TEST(CliProgramTest, ValuesNeverReceivedAreNotReported) {
    // ScratchFile puts the test process id into the name, so this path does not meet files from
    // other test processes.
    const std::string file = test::ScratchFile("gap");
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: succeeds
    };
    // The error names ranges as "900-922" and single slots as "900, 922", ascending even though
    // get asked for 922 before 900. The last case reads only slots that were sent and so succeeds
    // with two lines.
    const std::vector<Case> cases = {
        {{"dump"}, "slots 900-922; nothing is printed"},
        {{"dump", "--json"}, "slots 900-922; nothing is printed"},
        {{"get", "5", "922", "900"}, "slots 900, 922; nothing is printed"},
        {{"save-mode", file}, "slots 900-922; nothing was saved"},
        {{"get", "0", "899"}, ""},
    };
    std::vector<std::unique_ptr<SimProgram>> sims;
    std::vector<std::unique_ptr<ChildProcess>> clis;
    // Every simulator and client is started before any is waited on, so the five commands run side
    // by side. Each simulator gets its own name ("gap-0", "gap-1", ...) so their line paths
    // differ, and unique_ptr keeps the objects in place as the vectors grow.
    for (const Case& c : cases) {
        sims.push_back(
            std::make_unique<SimProgram>(std::vector<std::string>{"--skip-slots", "900-922"},
                                         "gap-" + std::to_string(sims.size())));
        ASSERT_TRUE(sims.back()->Ready()) << sims.back()->Process().Err();
        // --quiet goes ahead of the case's own arguments; SerialCli then puts the program and its
        // serial link in front.
        clis.push_back(
            std::make_unique<ChildProcess>(sims.back()->SerialCli(Cli({"--quiet"}, c.args))));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        ChildProcess& cli = *clis[i];
        const std::string& error = cases[i].error;
        // A reply with slots missing ends with kExitLinkLost, and stdout stays empty rather than
        // holding a partial result.
        EXPECT_EQ(cli.Wait(), error.empty() ? kExitOk : kExitLinkLost) << cli.Err();
        if (error.empty()) {
            EXPECT_EQ(Lines(cli.Out()).size(), 2u) << cli.Out();
            continue;
        }
        EXPECT_EQ(cli.Err(), "velto-cli: the device did not send " + error + "\n");
        EXPECT_EQ(cli.Out(), "");
    }
    // save-mode's file is the given name plus ".qvd"; after the refusal no such file may exist.
    EXPECT_FALSE(std::filesystem::exists(file + ".qvd"));
}

// One row of the failure table: options for velto-sim, arguments for velto-cli, the exit code
// expected, and a fragment that must appear in stderr. name labels the generated test.
struct FailureCase {
    const char* name;
    std::vector<std::string> simOptions;
    std::vector<std::string> cliArgs;
    int exitCode;
    const char* error;
};

class CliFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliFailureTest, DistinctExitCodeAndAClearError) {
    SimProgram sim(GetParam().simOptions);
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    ChildProcess cli(sim.SerialCli(GetParam().cliArgs));
    EXPECT_EQ(cli.Wait(), GetParam().exitCode) << cli.Err();
    // Only a fragment is required, found anywhere in stderr, while stdout must stay entirely
    // empty.
    EXPECT_NE(cli.Err().find(GetParam().error), std::string::npos) << cli.Err();
    EXPECT_TRUE(cli.Out().empty()) << cli.Out();
}

// Four failures: a simulator that never answers (with --timeout 1, hence "within 1 s"), another
// identity code, a write echoed with a different value, and an encrypted mode. The lambda names
// each instance after its name field.
INSTANTIATE_TEST_SUITE_P(Cases, CliFailureTest,
                         ::testing::Values(FailureCase{"SilentDevice",
                                                       {"--silent"},
                                                       {"--timeout", "1", "identify"},
                                                       kExitNoDevice,
                                                       "no device answered within 1 s"},
                                           FailureCase{"WrongModel",
                                                       {"--identity", "12345"},
                                                       {"identify"},
                                                       kExitWrongModel,
                                                       "not this processor model"},
                                           FailureCase{"EchoMismatch",
                                                       {"--echo-wrong", "100"},
                                                       {"set", "100=5", "101=6"},
                                                       kExitFailed,
                                                       "other values for slot 100"},
                                           FailureCase{"EncryptedMode",
                                                       {"--encrypted", "0x2"},
                                                       {"get", "5"},
                                                       kExitFailed,
                                                       "encrypted"}),
                         [](const auto& c) { return std::string(c.param.name); });

// path is what follows "serial:" on the command line; reason is the text expected after it in the
// error.
struct UnusablePort {
    const char* name;
    std::string path;
    const char* reason;
};

class CliUnusablePortTest : public ::testing::TestWithParam<UnusablePort> {};

// Said at once: the whole time-out would otherwise pass before "no device answered".
TEST_P(CliUnusablePortTest, SaysWhyAtOnce) {
    const std::string& path = GetParam().path;
    ChildProcess cli(
        {VELTO_CLI_PROGRAM, "--link", "serial:" + path, "--timeout", "600", "get", "0"});
    EXPECT_EQ(cli.Wait(10s), kExitNoDevice) << cli.Err();
    EXPECT_EQ(cli.Err(), "velto-cli: cannot open " + path + ": " + GetParam().reason + "\n");
}

// The first two reasons are the system's error texts for a missing path and a directory. The last
// two paths open but are no terminal, a program file and /dev/null, and get velto-cli's own
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliUnusablePortTest,
    ::testing::Values(UnusablePort{"Missing", "/nonexistent/tty", "No such file or directory"},
                      UnusablePort{"Directory", VELTO_TEST_SCRATCH, "Is a directory"},
                      UnusablePort{"RegularFile", VELTO_CLI_PROGRAM, "not a terminal device"},
                      UnusablePort{"NotATerminal", "/dev/null", "not a terminal device"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(CliProgramTest, LineClosedDuringADumpIsALostLink) {
    // Slow replies keep the full read going long enough to pull the plug in the middle.
    SimProgram sim({"--latency", "20"});
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    ChildProcess cli(sim.SerialCli({"dump"}));
    // Progress is written to stderr, so seeing it means the dump's read has begun before the
    // simulator is stopped.
    ASSERT_TRUE(cli.WaitForOutput(2, "reading 923 slots", 20s)) << cli.Err();
    sim.Process().Signal(SIGTERM);
    // velto-sim must end with 0 on SIGTERM, so the lost link comes from the line closing and not
    // from the simulator failing.
    EXPECT_EQ(sim.Process().Wait(), 0);
    EXPECT_EQ(cli.Wait(), kExitLinkLost) << cli.Err();
    EXPECT_NE(cli.Err().find("lost"), std::string::npos);
}

TEST(CliProgramTest, OutputThatCannotBeWrittenIsAnError) {
    // A short answer fails only when the output is flushed at the end, a long one on the way.
    for (const auto& args : std::vector<std::vector<std::string>>{{"identify"}, {"dump"}}) {
        // /dev/full opens but fails every write with ENOSPC, hence "No space left on device".
        ChildProcess cli(Cli(kSimLink, args), {.stdoutPath = "/dev/full"});
        EXPECT_EQ(cli.Wait(), kExitOutputFailed) << args[0] << ": " << cli.Err();
        EXPECT_NE(cli.Err().find("velto-cli: cannot write the output: No space left on device\n"),
                  std::string::npos)
            << cli.Err();
    }
    // --help needs no link at all, and a failed write of its text still gives kExitOutputFailed.
    ChildProcess help({VELTO_CLI_PROGRAM, "--help"}, {.stdoutPath = "/dev/full"});
    EXPECT_EQ(help.Wait(), kExitOutputFailed) << help.Err();
}

TEST(CliProgramTest, ProgressIsABarOnATerminalAndLinesOtherwise) {
    // With stderrTerminal the child's stderr is a terminal, and progress is redrawn in place after
    // "\r": a bar of 30 marks, "." still to read and "#" read, ending at 100 % with a newline.
    // Even a single get first reads all 923 slots.
    ChildProcess terminal(Cli(kSimLink, {"get", "0"}), {.stderrTerminal = true});
    ASSERT_EQ(terminal.Wait(), kExitOk) << terminal.Err();
    const std::string bar = terminal.Err();
    EXPECT_EQ(bar.rfind("\rreading 923 slots [....", 0), 0u) << bar;
    EXPECT_NE(bar.find("\rreading 923 slots [##############################] 100 %\n"),
              std::string::npos)
        << bar;
    EXPECT_EQ(bar.find("Update Display"), std::string::npos) << bar;

    ChildProcess piped(Cli(kSimLink, {"get", "0"}));
    ASSERT_EQ(piped.Wait(), kExitOk) << piped.Err();
    // With stderr piped, the same progress is two plain lines, one at the start and one when done.
    EXPECT_EQ(piped.Err(), "reading 923 slots...\nreading 923 slots: done\n");

    // --quiet silences progress even on a terminal.
    ChildProcess quiet(Cli(kSimLink, {"--quiet", "get", "0"}), {.stderrTerminal = true});
    ASSERT_EQ(quiet.Wait(), kExitOk) << quiet.Err();
    EXPECT_EQ(quiet.Err(), "");
}

TEST(CliProgramTest, ALongPresetNameIsCutWithAWarning) {
    SimProgram sim;
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    // "Friday Night Karaoke!" has 21 characters, so the trailing "!" is cut to fit 20. The save
    // still exits kExitOk and only warns, naming the stored text.
    ChildProcess save(sim.SerialCli({"--quiet", "save-preset", "4", "Friday Night Karaoke!"}));
    ASSERT_EQ(save.Wait(), kExitOk) << save.Err();
    EXPECT_NE(save.Err().find("velto-cli: warning: the processor keeps 20 characters of a preset "
                              "name; it is stored as \"Friday Night Karaoke\"\n"),
              std::string::npos)
        << save.Err();
    ChildProcess presets(sim.SerialCli({"presets"}));
    ASSERT_EQ(presets.Wait(), kExitOk) << presets.Err();
    EXPECT_NE(presets.Out().find("\n4 Friday Night Karaoke\n"), std::string::npos) << presets.Out();
}

// One peer fault: after goes to velto-sim's --after-handshake, and network picks the TCP link over
// the serial line.
struct BrokenPeer {
    const char* name;
    const char* after;  // what velto-sim does after the handshake
    bool network;       // over TCP to velto-sim as the WiFi module, else over its line
};

class CliBrokenPeerTest : public ::testing::TestWithParam<BrokenPeer> {};

// A peer that answers the handshake and then fails: --timeout is the end of the whole
// command (on the network link the link itself would take a minute to give up), and waiting
// costs no processor time.
TEST_P(CliBrokenPeerTest, TimeoutBoundsTheWholeCommand) {
    std::vector<std::string> options = {"--after-handshake", GetParam().after};
    // Port 0 lets the system choose a free port; NetAddress reads the actual "ADDRESS:PORT" back
    // from the simulator's output.
    if (GetParam().network) options.insert(options.end(), {"--net", "127.0.0.1:0"});
    SimProgram sim(options);
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    const std::vector<std::string> args = {"--timeout", "3", "dump"};
    // The clock starts before velto-cli is launched, so took also counts its start-up.
    const auto start = std::chrono::steady_clock::now();
    ChildProcess cli(GetParam().network
                         ? Cli({VELTO_CLI_PROGRAM, "--link", "net:" + sim.NetAddress()}, args)
                         : sim.SerialCli(args));
    // 90 s is longer than the minute the network link could take by itself, so such a run still
    // ends and fails the time check below.
    const int code = cli.Wait(90s);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(code, kExitLinkLost) << cli.Err();
    EXPECT_TRUE(cli.Out().empty()) << cli.Out();
    // The link may take a moment to stop after the limit; a minute is the fault.
    EXPECT_LT(took.count(), 3 + 4.0) << cli.Err();
    // A loop that polls instead of blocking would burn most of the elapsed time. For example, 3.2
    // s elapsed allows at most 1.6 s of CPU.
    EXPECT_LT(cli.CpuSeconds(), took.count() / 2) << "busy while waiting";
}

// Silent and garbage peers, each over the line and over the network.
INSTANTIATE_TEST_SUITE_P(Cases, CliBrokenPeerTest,
                         ::testing::Values(BrokenPeer{"SilentLine", "silent", false},
                                           BrokenPeer{"GarbageOnTheLine", "garbage", false},
                                           BrokenPeer{"SilentModule", "silent", true},
                                           BrokenPeer{"GarbageFromTheModule", "garbage", true}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace velto::cli
