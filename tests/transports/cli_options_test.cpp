// velto-cli's command line and its small formatting helpers.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_options.h"
#include "cli/cli_progress.h"
#include "cli/cli_run.h"
#include "cli/cli_session.h"
#include "cli/exit_codes.h"
#include "cli/json_output.h"
#include "cli/terminal_text.h"
#include "cli/wifi_commands.h"

namespace velto::cli {
namespace {

// A bad command line and a piece of the error text it must produce.
struct BadArguments {
    std::vector<std::string> args;
    std::string error;  // a part of the one-line error
};

class CliBadArgumentsTest : public ::testing::TestWithParam<BadArguments> {};

// Checks the parser's error text, then the whole run. It must exit with the usage code, write
// nothing to standard output, and write exactly one line to standard error that starts with
// "velto-cli: ".
TEST_P(CliBadArgumentsTest, OneLineErrorAndTheUsageExitCode) {
    EXPECT_NE(ParseCommandLine(GetParam().args).error.find(GetParam().error), std::string::npos)
        << ParseCommandLine(GetParam().args).error;
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(GetParam().args, out, err), kExitUsage);
    EXPECT_TRUE(out.str().empty());
    const std::string text = err.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    // rfind with a start position of 0 only matches at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("velto-cli: ", 0), 0u);
}

// The cases mark the parser's bounds. Slot 923 is refused while the full file holds 923 values.
// Values must fit 0 to 65535. "0x5" counts as slot 5, so hexadecimal and decimal forms of one slot
// clash. A preset name of 26 characters is one past the limit of 25, and a network port must lie
// in 1 to 65535.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliBadArgumentsTest,
    ::testing::Values(
        BadArguments{{}, "no command"}, BadArguments{{"fly"}, "unknown command fly"},
        BadArguments{{"--verbose", "dump"}, "unknown option --verbose"},
        BadArguments{{"--link"}, "--link needs a value"},
        BadArguments{{"--link", "bluetooth", "dump"}, "bad link bluetooth: the kinds are usb"},
        BadArguments{{"--link", "usb:3", "dump"}, "bad link usb:3: usb takes nothing after it"},
        BadArguments{{"--link", "serial:", "dump"}, "bad link serial:: nothing follows the colon"},
        BadArguments{{"--timeout", "soon", "dump"}, "bad value for --timeout"},
        BadArguments{{"--timeout", "-1", "dump"}, "bad value for --timeout"},
        BadArguments{{"get"}, "at least one SLOT"}, BadArguments{{"get", "923"}, "not a slot"},
        BadArguments{{"get", "12x"}, "not a slot"}, BadArguments{{"set", "5"}, "not SLOT=VALUE"},
        BadArguments{{"set", "5=65536"}, "not SLOT=VALUE"},
        BadArguments{{"set", "5=-1"}, "not SLOT=VALUE"},
        BadArguments{{"set", "5=1", "6=1", "5=2"}, "slot 5 given twice"},
        BadArguments{{"set", "5=1", "0x5=1"}, "slot 5 given twice"},
        BadArguments{{"recall"}, "recall needs N"},
        BadArguments{{"recall", "17"}, "not a preset number"},
        BadArguments{{"save-preset", "3"}, "needs N NAME"},
        BadArguments{{"save-preset", "3", "Bad|Name"}, "characters"},
        BadArguments{{"save-preset", "3", std::string(26, 'a')}, "longer than 25"},
        BadArguments{{"presets", "extra"}, "takes no arguments"},
        BadArguments{{"--json", "presets"}, "--json goes with dump and wifi-get only"},
        BadArguments{{"--link", "net:10.0.0.1:70000", "wifi-get"},
                     "bad link net:10.0.0.1:70000: the port must be 1..65535"},
        BadArguments{{"--link", "net:module:", "wifi-get"}, "the port must be 1..65535"},
        BadArguments{{"--link", "net:10.1", "wifi-get"}, "not an IPv4 address: 10.1"},
        BadArguments{{"--link", "net:0.0.0.0", "wifi-get"}, "0.0.0.0 is not a module's address"},
        BadArguments{{"--link", "net:my module", "wifi-get"}, "not a host name or IPv4 address"},
        BadArguments{{"--link", "net::1010", "wifi-get"}, "the host is missing"},
        BadArguments{{"--link", "net:", "wifi-get"}, "bad link net:: nothing follows the colon"},
        BadArguments{{"wifi-get", "all"}, "wifi-get takes only --json"},
        BadArguments{{"dump", "--yaml"}, "dump takes only --json"},
        // A real device answers in real time; only the simulator inside velto-cli is hurried.
        BadArguments{{"--time-scale", "0.5", "identify"}, "--time-scale goes with --link sim"},
        BadArguments{{"--time-scale", "0.5", "--link", "serial:/dev/ttyUSB0", "identify"},
                     "--time-scale goes with --link sim only"},
        BadArguments{{"wifi-set"}, "at least one KEY=VALUE"},
        BadArguments{{"wifi-set", "hot-ssid"}, "not KEY=VALUE"},
        BadArguments{{"wifi-set", "channel=6"}, "unknown WiFi setting channel"},
        BadArguments{{"wifi-set", "mode=ap"}, "mode is hotspot or router"},
        BadArguments{{"wifi-set", "mode=router", "mode=hotspot"}, "mode given twice"},
        BadArguments{{"wifi-set", "hot-pw=12345678", "hot-pw=abcdefgh"}, "hot-pw given twice"},
        BadArguments{{"save-mode"}, "save-mode needs FILE"},
        BadArguments{{"upload", "a.qvd", "b.qvd"}, "upload needs FILE"},
        BadArguments{{"import", ""}, "import needs FILE"},
        BadArguments{{"mode-info"}, "mode-info needs FILE"},
        BadArguments{{"export"}, "export needs FILE"},
        BadArguments{{"export", "a.json", "b.json"}, "export needs FILE"},
        BadArguments{{"--json", "export", "a.json"}, "--json goes with dump and wifi-get only"},
        BadArguments{{"apply"}, "apply needs FILE"},
        BadArguments{{"apply", "--dry-run"}, "apply needs FILE"},
        BadArguments{{"apply", "a.json", "b.json"}, "apply takes FILE and --dry-run: b.json"},
        BadArguments{{"apply", "--force", "a.json"}, "apply takes FILE and --dry-run: --force"},
        BadArguments{{"apply", "--dry-run", "a.json", "--dry-run"},
                     "apply takes FILE and --dry-run: --dry-run"},
        BadArguments{{"diff", "a.json"}, "diff needs two scene files"},
        BadArguments{{"diff", "a.json", "b.json", "c.json"}, "diff needs two scene files"}));

TEST(CliOptionsTest, FullCommandLine) {
    const ParseResult parsed = ParseCommandLine(
        {"--link", "serial:/dev/ttyUSB3", "--timeout", "2.5", "set", "100=0x10", "0x2=7"});
    ASSERT_EQ(parsed.error, "");
    const CliOptions& o = parsed.options;
    EXPECT_EQ(o.link.choice, LinkChoice::Serial);
    EXPECT_EQ(o.link.target, "/dev/ttyUSB3");
    EXPECT_DOUBLE_EQ(o.timeoutSeconds, 2.5);
    EXPECT_EQ(o.command, CommandKind::Set);
    ASSERT_EQ(o.assignments.size(), 2u);
    EXPECT_EQ(o.assignments[0].slot, 100);
    EXPECT_EQ(o.assignments[0].value, 16);
    EXPECT_EQ(o.assignments[1].slot, 2);
}

TEST(CliOptionsTest, LinkKinds) {
    EXPECT_EQ(ParseLinkSpec("usb")->choice, LinkChoice::Usb);
    EXPECT_EQ(ParseLinkSpec("sim")->choice, LinkChoice::Sim);
    // "serial" with nothing after it is valid and leaves the target empty.
    EXPECT_EQ(ParseLinkSpec("serial")->target, "");
    EXPECT_EQ(ParseLinkSpec("net:192.168.4.1")->choice, LinkChoice::Network);
    EXPECT_EQ(ParseLinkSpec("net:192.168.4.1")->target, "192.168.4.1");
    // For net the text after "net:" is kept whole as the target, including any ":PORT" part.
    EXPECT_EQ(ParseLinkSpec("net:localhost:17010")->target, "localhost:17010");
    EXPECT_EQ(ParseLinkSpec("net:dsp-1.studio.lan")->target, "dsp-1.studio.lan");
    // With no --link given, the link choice is Settings.
    EXPECT_EQ(ParseCommandLine({"dump"}).options.link.choice, LinkChoice::Settings);
}

TEST(CliOptionsTest, DumpTakesJsonAfterTheCommand) {
    // --json is taken both before and after dump.
    EXPECT_TRUE(ParseCommandLine({"dump", "--json"}).options.json);
    EXPECT_TRUE(ParseCommandLine({"--json", "dump"}).options.json);
    EXPECT_FALSE(ParseCommandLine({"dump"}).options.json);
}

TEST(CliOptionsTest, ApplyTakesDryRunBeforeOrAfterTheFile) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"apply", "--dry-run", "s.json"}, {"apply", "s.json", "--dry-run"}}) {
        const ParseResult parsed = ParseCommandLine(args);
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.command, CommandKind::Apply);
        EXPECT_EQ(parsed.options.file, "s.json");
        EXPECT_TRUE(parsed.options.dryRun);
    }
    EXPECT_FALSE(ParseCommandLine({"apply", "s.json"}).options.dryRun);
    // diff's two files are kept in the order given, as file and otherFile.
    const CliOptions diff = ParseCommandLine({"diff", "a.json", "b.json"}).options;
    EXPECT_EQ(diff.file, "a.json");
    EXPECT_EQ(diff.otherFile, "b.json");
}

TEST(CliOptionsTest, HelpPrintsUsageAndSucceeds) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"--help"}, out, err), kExitOk);
    // --help writes its usage to standard output and exits with kExitOk, unlike the usage errors,
    // which write to standard error.
    EXPECT_NE(out.str().find("usage: velto-cli"), std::string::npos);
    EXPECT_TRUE(err.str().empty());
}

TEST(CliOptionsTest, WifiSettingsAreCollected) {
    const ParseResult parsed =
        ParseCommandLine({"--link", "net:192.168.4.1:1010", "wifi-set", "mode=router",
                          "route-ssid=Home\tNet", "route-pw=", "hot-pw=a=b=c=d=e"});
    ASSERT_EQ(parsed.error, "");
    const WifiChanges& w = parsed.options.wifi;
    EXPECT_EQ(parsed.options.link.target, "192.168.4.1:1010");
    EXPECT_EQ(w.mode, WifiMode::Router);
    EXPECT_EQ(w.routeSsid, "HomeNet") << "control characters are left out, as in the dialog";
    EXPECT_EQ(w.routePassword, "");
    EXPECT_EQ(w.hotPassword, "a=b=c=d=e");
    EXPECT_FALSE(w.hotSsid);
}

// One WiFi change set and the refusal text WifiRefusal must return for it.
struct WifiRule {
    const char* name;
    WifiChanges changes;
    std::string refusal;  // empty: allowed
};

class CliWifiRuleTest : public ::testing::TestWithParam<WifiRule> {};

TEST_P(CliWifiRuleTest, TheDialogsRules) {
    EXPECT_EQ(WifiRefusal(GetParam().changes), GetParam().refusal);
}

// "Set_RouteSSID:" and "Set_HotPW:" take 14 and 10 of the module's 99 bytes.
const std::string kLongestRouteSsid(85, 'r');
const std::string kLongestHotPassword(89, 'p');

// Hot-spot passwords may be empty or at least eight characters long, and length is counted in
// characters rather than bytes. Router passwords have no minimum. Each name's byte limit is the
// longest constant above; one byte more is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliWifiRuleTest,
    ::testing::Values(
        WifiRule{"Nothing", {}, ""},
        WifiRule{"EmptyRouterName", {.routeSsid = ""}, "SSID can't be empty!"},
        WifiRule{
            "EmptyHotSpotName", {.hotSsid = "", .hotPassword = "12345678"}, "SSID can't be empty!"},
        WifiRule{"ShortHotSpotPassword",
                 {.hotSsid = "Room", .hotPassword = "1234567"},
                 "Password cannot be less than eight!"},
        WifiRule{"OneCharacterHotSpotPassword",
                 {.hotPassword = "x"},
                 "Password cannot be less than eight!"},
        // Seven characters in twenty-one bytes are still seven characters.
        WifiRule{"ShortPasswordInWideCharacters",
                 {.hotPassword = "密码密码密码密"},
                 "Password cannot be less than eight!"},
        WifiRule{"EmptyHotSpotPasswordIsAllowed", {.hotSsid = "Room", .hotPassword = ""}, ""},
        WifiRule{"EightCharacters", {.hotPassword = "12345678"}, ""},
        WifiRule{"ShortRouterPasswordIsAllowed", {.routeSsid = "Home", .routePassword = "1"}, ""},
        WifiRule{"LongestRouterName", {.routeSsid = kLongestRouteSsid}, ""},
        WifiRule{"RouterNameTooLong",
                 {.routeSsid = kLongestRouteSsid + "r"},
                 "route-ssid is too long: the module takes at most 99 bytes per request"},
        WifiRule{"LongestHotSpotPassword", {.hotPassword = kLongestHotPassword}, ""},
        WifiRule{"HotSpotPasswordTooLong",
                 {.hotPassword = kLongestHotPassword + "p"},
                 "hot-pw is too long: the module takes at most 99 bytes per request"}),
    [](const auto& c) { return std::string(c.param.name); });

// Covers two kinds of refusal: a hot-spot password that is too short and an empty router name.
// Neither may reach the nonexistent port.
TEST(CliWifiRuleTest, RefusedBeforeAnyDeviceIsAsked) {
    for (const auto& setting : {"hot-pw=short", "route-ssid="}) {
        std::ostringstream out, err;
        // No device exists on this link: a refusal that waited for one would end in code 3.
        EXPECT_EQ(
            RunCli({"--link", "serial:/nonexistent/tty", "--timeout", "0.2", "wifi-set", setting},
                   out, err),
            kExitSettingRefused)
            << err.str();
        EXPECT_TRUE(out.str().empty());
    }
}

TEST(CliSessionTest, SeveralModulesAreListedInOneLine) {
    EXPECT_EQ(SeveralDevicesError({0xC0A80114, 0x0A000002}),
              "several WiFi modules answered (192.168.1.20, 10.0.0.2); pick one with "
              "--link net:ADDRESS");
}

// The link's window as a full read drives it: a bulk phase up to everything, then a slot
// phase that counts again from 0, then the display update the user does not care about.
void DriveFullRead(CliProgress& progress) {
    // The slot phase drops the position from 923 back to 0 and climbs again. The steps after it
    // check that a shown step never moves backwards.
    progress.SetMaximum(923);
    progress.SetPosition(0);
    progress.SetCaption("Read Device Data:%5.0f %%");
    progress.Show();
    for (const int position : {400, 923, 0, 500, 923})
        progress.SetPosition(position);
    progress.Hide();
    // No NameStep names this caption, and both expected outputs for this run show nothing for it.
    progress.SetCaption("Update Display Data:%5.0f %%");
    progress.Show();
    progress.SetPosition(919);
    progress.Hide();
}

// What a full read shows in the style.
std::string FullReadShown(ProgressStyle style) {
    std::ostringstream err;
    CliProgress progress(err, style);
    // The step is labelled "reading 923 slots" with a total of 923, and position maps directly to
    // slots done.
    progress.NameStep("Read Device Data:%5.0f %%",
                      {"reading 923 slots", 923, [](int position) { return position; }});
    DriveFullRead(progress);
    return err.str();
}

TEST(CliProgressTest, LinesNameEachStepAtItsStartAndItsEndQuietNothing) {
    EXPECT_EQ(FullReadShown(ProgressStyle::Lines),
              "reading 923 slots...\nreading 923 slots: done\n");
    EXPECT_EQ(FullReadShown(ProgressStyle::None), "");
}

TEST(CliProgressTest, ABarIsRedrawnInPlaceAndNeverGoesBack) {
    const std::string text = FullReadShown(ProgressStyle::Bar);
    // A bar is redrawn with carriage returns and ends with a single newline.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.back(), '\n');
    std::vector<std::string> frames;
    // The final newline is cut off and the text is split at '\r'. Empty pieces, such as the one
    // before the first '\r', are skipped.
    std::istringstream in(text.substr(0, text.size() - 1));
    for (std::string frame; std::getline(in, frame, '\r');)
        if (!frame.empty()) frames.push_back(frame);
    // Only 0, 400 and 923 produce frames. The later 0, 500 and 923 add none, because they would
    // not move the bar forward.
    ASSERT_EQ(frames.size(), 3u) << text;
    EXPECT_EQ(frames[0], "reading 923 slots [..............................] 0 %");
    // 400 of 923 is 43 %, and 12 of the 30 columns are filled, which is 43 % of 30 rounded down.
    EXPECT_EQ(frames[1], "reading 923 slots [############..................] 43 %");
    EXPECT_EQ(frames[2], "reading 923 slots [##############################] 100 %");
}

TEST(CliProgressTest, AStepCutShortSaysWhereItStopped) {
    std::ostringstream err;
    CliProgress progress(err, ProgressStyle::Lines);
    // The mapping counts slots written from the position. At 296 it gives 726 - (922 - 296) = 100;
    // at 0 it gives -196, which counts as nothing done.
    progress.NameStep("Update Scene Data:%5.0f %%", {"writing 726 slots", 726, [](int position) {
                                                         return 726 - (922 - position);
                                                     }});
    progress.SetCaption("Update Scene Data:%5.0f %%");
    progress.Show();
    progress.SetPosition(0);    // before anything: nothing done
    progress.SetPosition(296);  // 100 of the 726 written
    progress.Hide();
    // Hide comes before the total is reached, so the end line gives the count reached instead of
    // "done".
    EXPECT_EQ(err.str(), "writing 726 slots...\nwriting 726 slots: stopped at 100\n");
}

// Text as the device sends it, and how it must be shown.
struct Escape {
    std::string device;
    std::string shown;
};

class EscapeDeviceTextTest : public ::testing::TestWithParam<Escape> {};

TEST_P(EscapeDeviceTextTest, OneLineAndNoTerminalControl) {
    EXPECT_EQ(EscapeDeviceText(GetParam().device), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeDeviceTextTest,
    ::testing::Values(Escape{"Velto-DSP", "Velto-DSP"}, Escape{"a b", "a b"},
                      Escape{"Party\nhot-pw 1", "Party\\nhot-pw 1"},
                      Escape{"a\r\tb\\", "a\\r\\tb\\\\"}, Escape{"\x1b[2J\x07", "\\x1b[2J\\x07"},
                      Escape{"\x7f", "\\x7f"}, Escape{std::string("a\0b", 3), "a\\x00b"},
                      // Characters of any script pass; C1 controls and direction overrides do not.
                      Escape{"录音室 ü", "录音室 ü"},
                      Escape{"\xc2\x9b"
                             "31m",
                             "\\xc2\\x9b31m"},
                      Escape{"\xe2\x80\xae"
                             "cba",
                             "\\xe2\\x80\\xaecba"},
                      Escape{"\xe2\x80\xa8", "\\xe2\\x80\\xa8"},
                      // Bytes that are not UTF-8 (a name in a legacy code page) are shown as bytes.
                      Escape{"\xc4\xe3\xba\xc3", "\\xc4\\xe3\\xba\\xc3"},
                      Escape{"\xc0\xaf", "\\xc0\\xaf"}, Escape{"\xed\xa0\x80", "\\xed\\xa0\\x80"},
                      Escape{"\xe6\x88", "\\xe6\\x88"}));

TEST(DumpJsonTest, SlotsInOrderAndEscapedNames) {
    EXPECT_EQ(
        DumpJson({20005, 0, 65535}, {"Room 1", "say \"hi\"\\", std::string("a\x01", 2)}),
        "{\"slots\":[20005,0,65535],\"presets\":[\"Room 1\",\"say \\\"hi\\\"\\\\\",\"a\\u0001\"]}");
}

TEST(DumpJsonTest, TextsKeepTheirOrderAndInvalidBytesAreReplaced) {
    EXPECT_EQ(TextsJson({{"mode", "router"}, {"hot-ssid", "a\nb\x1b"}, {"hot-pw", "\xff!"}}),
              "{\"mode\":\"router\",\"hot-ssid\":\"a\\nb\\u001b\",\"hot-pw\":\"\xef\xbf\xbd!\"}");
}

}  // namespace
}  // namespace velto::cli
