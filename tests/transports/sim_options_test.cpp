// velto-sim's command line.

#include <gtest/gtest.h>

#include "link/default_image.h"
#include "sim/processor.h"
#include "sim/sim_options.h"

namespace velto::sim {
namespace {

// Each flag lands in its own group: fault rates and behaviour in faults, line settings in pty, and
// the mask on its own. --encrypted accepts hex ("0x6" gives 6). A repeated --echo-wrong adds to
// one set rather than replacing the earlier value.
TEST(SimOptionsTest, FaultsAndServing) {
    const SimOptionsResult parsed =
        ParseSimOptions({"--drop", "0.25", "--corrupt", "0.1", "--identity", "123", "--encrypted",
                         "0x6", "--latency", "5", "--line-rate", "128000", "--echo-wrong", "7",
                         "--echo-wrong", "9", "--link", "/tmp/line", "--silent"});
    ASSERT_EQ(parsed.error, "");
    const SimOptions& o = parsed.options;
    EXPECT_DOUBLE_EQ(o.faults.dropReplies, 0.25);
    EXPECT_DOUBLE_EQ(o.faults.corruptReplies, 0.1);
    EXPECT_EQ(o.faults.identity, 123);
    EXPECT_TRUE(o.faults.silent);
    EXPECT_EQ(o.encryptedMask, 6u);
    EXPECT_EQ(o.pty.latencyMs, 5);
    EXPECT_EQ(o.pty.bitsPerSecond, 128000);
    EXPECT_EQ(o.faults.echoWrongSlots, (std::set<int>{7, 9}));
    EXPECT_EQ(o.pty.linkPath, "/tmp/line");
}

// --skip-slots takes one slot or an inclusive range, and repeats merge ("900-902" and "5" give {5,
// 900, 901, 902}). --wifi splits only at the first '=', so "route-pw=x=y" keeps "x=y", and a
// newline in a value survives. Keys not given keep the WifiSettings defaults.
TEST(SimOptionsTest, ReadGapsBrokenPeersAndModuleTexts) {
    const SimOptionsResult parsed =
        ParseSimOptions({"--skip-slots", "900-902", "--skip-slots", "5", "--after-handshake",
                         "garbage", "--wifi", "hot-ssid=a\nb", "--wifi", "route-pw=x=y"});
    ASSERT_EQ(parsed.error, "");
    const SimOptions& o = parsed.options;
    EXPECT_EQ(o.faults.unreadSlots, (std::set<int>{5, 900, 901, 902}));
    EXPECT_EQ(o.faults.afterHandshake, AfterHandshake::Garbage);
    EXPECT_EQ(o.wifi.hotSsid, "a\nb");
    EXPECT_EQ(o.wifi.routePassword, "x=y");
    EXPECT_EQ(o.wifi.routeSsid, WifiSettings{}.routeSsid);
}

// rfind(error, 0) == 0 is a prefix test, so only the start of each message is fixed and the parser
// may add detail after it. 923 is refused both as a lone --echo-wrong slot and as the end of a
// --skip-slots range, as is a range whose bounds are reversed.
TEST(SimOptionsTest, BadArgumentsAreNamed) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--drop", "1.5"}, "bad value for --drop"},
        {{"--drop"}, "--drop needs RATE"},
        {{"--identity", "x"}, "bad value for --identity"},
        {{"--echo-wrong", "923"}, "bad value for --echo-wrong"},
        {{"--fast"}, "unknown option --fast"},
        {{"--skip-slots", "10-5"}, "bad value for --skip-slots"},
        {{"--skip-slots", "900-923"}, "bad value for --skip-slots"},
        {{"--after-handshake", "hang"}, "bad value for --after-handshake"},
        {{"--wifi", "channel=6"}, "bad value for --wifi"},
    };
    for (const auto& [args, error] : cases)
        EXPECT_EQ(ParseSimOptions(args).error.rfind(error, 0), 0u) << ParseSimOptions(args).error;
}

// Slots 1 to 905 must equal the default image, while slot 0 is checked on its own against 20005.
// Each preset's values[26] less 500 must fall in 0–100 and differ from the preset before it.
TEST(SimOptionsTest, FactoryStateIsTheFreshImageWithPresetsThatDiffer) {
    ASSERT_TRUE(ParseSimOptions({"--factory"}).options.factory);
    EXPECT_FALSE(ParseSimOptions({}).options.factory);

    Processor device;
    device.LoadFactoryState();
    const std::array<int32_t, kSlots>& image = DefaultParamImage();
    for (int slot = 1; slot <= 905; ++slot)
        ASSERT_EQ(device.Value(slot), image[slot]) << slot;
    EXPECT_EQ(device.Value(0), 20005);
    for (int n = 1; n <= kPresets; ++n) {
        const int music = device.GetPreset(n).values[26] - 500;
        EXPECT_TRUE(music >= 0 && music <= 100) << n;
        if (n > 1) {
            EXPECT_NE(device.GetPreset(n).values[26], device.GetPreset(n - 1).values[26]);
        }
    }
}

}  // namespace
}  // namespace velto::sim
