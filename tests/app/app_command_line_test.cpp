// velto's command line as a table: what is understood, and the one-line errors.

#include <gtest/gtest.h>

#include "app/app_command_line.h"

namespace velto {
namespace {

using cli::LinkChoice;

// One understood command line: its arguments and the link choice, target, language and help flag
// it must produce.
struct Accepted {
    std::vector<std::string> args;
    LinkChoice link;
    std::string target;
    std::optional<int> language;
    bool help;
};

TEST(AppCommandLineTest, UnderstoodLines) {
    const Accepted cases[] = {
        {{}, LinkChoice::Settings, "", std::nullopt, false},
        {{"--link", "sim"}, LinkChoice::Sim, "", std::nullopt, false},
        {{"--link", "usb", "--language", "1"}, LinkChoice::Usb, "", 1, false},
        {{"--language", "0", "--link", "serial:/dev/pts/3"},
         LinkChoice::Serial,
         "/dev/pts/3",
         0,
         false},
        {{"--link", "net:192.168.4.1:1010"},
         LinkChoice::Network,
         "192.168.4.1:1010",
         std::nullopt,
         false},
        {{"--link", "net"}, LinkChoice::Network, "", std::nullopt, false},
        {{"--help"}, LinkChoice::Settings, "", std::nullopt, true},
        {{"--link", "sim", "-h"}, LinkChoice::Sim, "", std::nullopt, true},
    };
    for (const Accepted& c : cases) {
        const AppCommandLine parsed = ParseAppCommandLine(c.args);
        // The arguments are printed on a failure, since the loop alone does not say which row
        // broke.
        EXPECT_EQ(parsed.error, "") << ::testing::PrintToString(c.args);
        EXPECT_EQ(parsed.options.link.choice, c.link);
        EXPECT_EQ(parsed.options.link.target, c.target);
        EXPECT_EQ(parsed.options.language, c.language);
        EXPECT_EQ(parsed.options.help, c.help);
    }
}

// Each refused line must yield an error that begins with the given text, so a message may add
// detail after it but not change its start.
TEST(AppCommandLineTest, RefusedLinesSayWhy) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--link"}, "--link needs a value"},
        {{"--link", "bluetooth"}, "bad link bluetooth: the kinds are"},
        {{"--link", "usb:2"}, "bad link usb:2"},
        {{"--link", "serial:"}, "bad link serial:"},
        {{"--language", "3"}, "--language is 0"},
        {{"--language", "en"}, "--language is 0"},
        {{"--language"}, "--language needs a value"},
        {{"dump"}, "unknown argument dump"},
    };
    for (const auto& [args, error] : cases) {
        const std::string got = ParseAppCommandLine(args).error;
        // rfind with a start of 0 can only match at the start, so it answers 0 exactly when `got`
        // begins with `error`.
        EXPECT_EQ(got.rfind(error, 0), 0u) << got;
        // The error stays on one line.
        EXPECT_EQ(got.find('\n'), std::string::npos);
    }
}

// The usage must name each option, the simulator link, the command-line program and the offscreen
// way to run without a display.
TEST(AppCommandLineTest, UsageNamesEveryOptionAndTheWayWithoutADisplay) {
    const std::string usage = AppUsage();
    for (const char* word : {"--link", "--language", "--help", "sim", "velto-cli", "offscreen"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace velto
