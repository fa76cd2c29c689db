// Bash completion for velto-cli, run in bash as the shell runs it: the commands and options
// come from velto-cli's own help, the --link kinds and serial ports from the completion.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "tests/transports/child_process.h"

namespace velto::test {
namespace {

namespace fs = std::filesystem;

// What bash offers for the command line typed so far (the cursor at its end).
std::set<std::string> Complete(const std::string& typed, const fs::path& fakeDev = {},
                               const fs::path& fakeSys = {}) {
    // COMP_WORDS only matters for its first word, the program that is asked for its help.
    const std::string script =
        "source \"$VELTO_COMPLETION\"\n"
        "COMP_LINE=\"$TYPED\"; COMP_POINT=${#COMP_LINE}; COMP_WORDS=(\"$VELTO_CLI\")\n"
        "_velto_cli\n"
        "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
    ::setenv("VELTO_COMPLETION", VELTO_COMPLETION, 1);
    ::setenv("VELTO_CLI", VELTO_CLI_PROGRAM, 1);
    ::setenv("TYPED", typed.c_str(), 1);
    ::setenv("VELTO_COMPLETION_DEV", fakeDev.c_str(), 1);
    ::setenv("VELTO_COMPLETION_SYS_TTY", fakeSys.c_str(), 1);
    // --norc keeps any startup file from changing the completion function. The script reads
    // everything it needs from the variables set just above.
    ChildProcess bash({"/bin/bash", "--norc", "-c", script});
    // A nonzero or late exit (after 20 s) fails the test and prints bash's stderr, but the output
    // is still parsed so the comparison also reports what was offered.
    EXPECT_EQ(bash.Wait(std::chrono::seconds(20)), 0) << bash.Err();
    std::set<std::string> offered;
    std::istringstream lines(bash.Out());
    // printf writes one COMPREPLY entry per line. Empty lines are dropped, and the set ignores
    // both order and duplicates.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) offered.insert(line);
    return offered;
}

// The command names in velto-cli's usage text: the indented first words of its command list.
std::set<std::string> UsageCommands() {
    // The list starts at the line "commands:" and ends at the next empty line. Inside it, a line
    // counts only when its third character is a lowercase letter, and the name runs from index 2
    // to the next space or the end of the line. For example, "  identify  …" yields "identify".
    std::set<std::string> commands;
    std::istringstream lines(cli::CliUsage());
    bool inList = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "commands:")
            inList = true;
        else if (line.empty())
            inList = false;
        else if (inList && line.size() > 2 && line[2] >= 'a' && line[2] <= 'z')
            commands.insert(line.substr(2, line.find(' ', 2) - 2));
    }
    return commands;
}

// Two known names are asserted first, so an empty parse cannot make the set comparisons below pass
// on both sides. A global option with its value ("--link sim") must not change which commands are
// offered.
TEST(CompletionTest, CommandsAndOptionsFollowTheProgramsHelp) {
    const auto commands = UsageCommands();
    ASSERT_TRUE(commands.count("identify") && commands.count("mode-info"));
    EXPECT_EQ(Complete("velto-cli "), commands);
    EXPECT_EQ(Complete("velto-cli --link sim "), commands);
    EXPECT_EQ(Complete("velto-cli --li"), std::set<std::string>{"--link"});
    EXPECT_EQ(Complete("velto-cli --ti"), (std::set<std::string>{"--timeout", "--time-scale"}));
    EXPECT_EQ(Complete("velto-cli --link sim dump "), std::set<std::string>{"--json"});
    EXPECT_EQ(Complete("velto-cli wifi-get "), std::set<std::string>{"--json"});
}

// The kind list offers both "serial" and "serial:", so both a bare kind and one taking a port can
// be typed.
TEST(CompletionTest, LinkKindsAndSerialPortsFromThePortList) {
    EXPECT_EQ(Complete("velto-cli --link "),
              (std::set<std::string>{"usb", "serial", "serial:", "net", "net:", "sim"}));
    EXPECT_EQ(Complete("velto-cli --link s"), (std::set<std::string>{"serial", "serial:", "sim"}));

    // Naming the temporary tree after the process id keeps concurrent runs of this test apart.
    const fs::path root =
        fs::temp_directory_path() / ("velto-completion-" + std::to_string(::getpid()));
    fs::create_directories(root / "dev");
    for (const char* name : {"ttyUSB0", "ttyACM1", "rfcomm0", "ttyS0", "ttyS1", "tty5"})
        std::ofstream(root / "dev" / name) << "";
    // The kernel keeps ttyS nodes for every possible UART; type 0 means no chip answered.
    for (const auto& [name, type] : {std::pair{"ttyS0", "4"}, std::pair{"ttyS1", "0"}}) {
        fs::create_directories(root / "sys" / name);
        std::ofstream(root / "sys" / name / "type") << type << "\n";
    }
    const std::string dev = (root / "dev").string();
    // Bash splits the word at the colon, so the replies are what follows it.
    EXPECT_EQ(Complete("velto-cli --link serial:", root / "dev", root / "sys"),
              (std::set<std::string>{dev + "/ttyUSB0", dev + "/ttyACM1", dev + "/rfcomm0",
                                     dev + "/ttyS0"}));
    // A partial path after the colon narrows the ports: "…/ttyU" leaves only ttyUSB0. ttyS1 (type
    // 0) and tty5 stay out here as well.
    EXPECT_EQ(Complete("velto-cli --link serial:" + dev + "/ttyU", root / "dev", root / "sys"),
              std::set<std::string>{dev + "/ttyUSB0"});
    // This line runs even when an EXPECT above fails, since EXPECT does not return early.
    fs::remove_all(root);
}

// Keys sharing a prefix are all offered with their trailing '=', and after "mode=" only the mode
// values are offered.
TEST(CompletionTest, WifiSettingsKeysAndModes) {
    EXPECT_EQ(Complete("velto-cli wifi-set route"),
              (std::set<std::string>{"route-ssid=", "route-pw="}));
    EXPECT_EQ(Complete("velto-cli wifi-set mode="), (std::set<std::string>{"hotspot", "router"}));
}

// Each form must offer the file name: the command alone, after --dry-run, and with a first file
// already given to diff. --dry-run completes both before and after the scene file.
TEST(CompletionTest, SceneCommandsTakeFilesAndApplyItsDryRun) {
    const fs::path root =
        fs::temp_directory_path() / ("velto-scenes-" + std::to_string(::getpid()));
    fs::create_directories(root);
    std::ofstream(root / "evening.json") << "{}";
    const std::string scene = (root / "evening.json").string();
    for (const char* command : {"export", "apply", "diff", "apply --dry-run", "diff a.json"})
        EXPECT_EQ(Complete(std::string("velto-cli ") + command + " " + (root / "eve").string()),
                  std::set<std::string>{scene})
            << command;
    EXPECT_EQ(Complete("velto-cli apply --"), std::set<std::string>{"--dry-run"});
    EXPECT_EQ(Complete("velto-cli apply " + scene + " --d"), std::set<std::string>{"--dry-run"});
    fs::remove_all(root);
}

// The first argument of eq-import and eq-export is a page name taken from cli::EqPageNames. --bank
// takes its own value and does not use up the page argument: after "--bank dance", "r" still
// completes page names.
TEST(CompletionTest, EqCommandsTakeAPageThenAFile) {
    std::set<std::string> pages;
    for (const cli::EqPageName& page : cli::EqPageNames())
        pages.insert(page.name);
    EXPECT_EQ(Complete("velto-cli eq-import "), pages);
    EXPECT_EQ(Complete("velto-cli --link sim eq-export m"),
              (std::set<std::string>{"music", "mica", "micb", "main"}));
    EXPECT_EQ(Complete("velto-cli eq-import main --bank "),
              (std::set<std::string>{"sing", "dance"}));
    EXPECT_EQ(Complete("velto-cli eq-import --bank dance r"),
              (std::set<std::string>{"reverb", "rear"}));
    EXPECT_EQ(Complete("velto-cli eq-import main --"),
              (std::set<std::string>{"--bank", "--dry-run"}));
    EXPECT_EQ(Complete("velto-cli eq-export main --"), std::set<std::string>{"--bank"});

    const fs::path root = fs::temp_directory_path() / ("velto-eq-" + std::to_string(::getpid()));
    fs::create_directories(root);
    std::ofstream(root / "room.txt") << "Filter: ON PK Fc 50 Hz Gain -3 dB Q 4\n";
    const std::string file = (root / "room.txt").string();
    // Once the page (and any --bank value) is given, the next word completes as a file path.
    EXPECT_EQ(Complete("velto-cli eq-import sub " + (root / "ro").string()),
              std::set<std::string>{file});
    EXPECT_EQ(Complete("velto-cli eq-export rear --bank sing " + (root / "ro").string()),
              std::set<std::string>{file});
    fs::remove_all(root);
}

}  // namespace
}  // namespace velto::test
