// The WiFi settings dialog's work on the request table: which readings it asks for, what the
// display update takes, and which changes it sends or refuses.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "link/net/wifi_reply_parser.h"
#include "system/core/wifi_settings.h"

namespace velto {
namespace {

// Collects the index of every entry in the table that is waiting to be sent.
std::set<int> PendingEntries(const WifiRequestTable& requests) {
    std::set<int> pending;
    for (int entry = 0; entry < kWifiEntryCount; ++entry)
        if (requests.Pending(entry)) pending.insert(entry);
    return pending;
}

TEST(WifiSettingsTest, AskingForReadingsSetsTheGetTextsAndMarksTheShownOnes) {
    WifiModuleState wifi;
    // Two entries already hold texts: the hot-SSID entry an old reply, the link-IP entry a bare
    // prefix.
    wifi.requests.SetRequest(kWifiGetHotSsid, "Get_HotSSID:Old reply");
    wifi.requests.SetRequest(kWifiGetLinkIp, "Get_LinkIP:");
    // Asking replaces each asked entry's text with its reply prefix, dropping the old reply, and
    // marks exactly six entries pending.
    AskForWifiReadings(wifi.requests);
    EXPECT_EQ(PendingEntries(wifi.requests), (std::set<int>{0, 2, 5, 6, 7, 8}));
    for (int entry = kWifiGetIp; entry <= kWifiGetHotPassword; ++entry) {
        // The link-IP entry is left out of the text check.
        if (entry == kWifiGetLinkIp) continue;
        EXPECT_EQ(wifi.requests.Text(entry), WifiReplyPrefix(entry)) << entry;
    }
}

TEST(WifiSettingsTest, TheDisplayUpdateTakesEachAnsweredReadingOnce) {
    WifiModuleState wifi;
    AskForWifiReadings(wifi.requests);
    // Eight replies, one per reading, and each must parse.
    for (const char* reply :
         {"Get_IP:C0A80114", "Get_WiFiMode:2", "Get_RouteSSID:Studio Net", "Get_RoutePW:pa ss",
          "Get_HotSSID:Velto", "Get_HotPW:12345678", "Get_LinkIP:0", "Get_TCPPort:1010"})
        ASSERT_GE(ParseWifiReply(reply, wifi), 0) << reply;

    const WifiReadings first = TakeWifiReadings(wifi.requests);
    // The IP comes as eight hex digits and is read as one 32-bit number.
    EXPECT_EQ(first.address, 0xC0A80114u);
    EXPECT_EQ(first.mode, WifiMode::Router);
    EXPECT_EQ(first.routeSsid, "Studio Net");
    EXPECT_EQ(first.routePassword, "pa ss");
    EXPECT_EQ(first.hotSsid, "Velto");
    EXPECT_EQ(first.hotPassword, "12345678");
    // Taking the readings clears every answered mark.
    for (int entry = 0; entry < kWifiEntryCount; ++entry)
        EXPECT_FALSE(wifi.requests.Answered(entry)) << entry;

    const WifiReadings second = TakeWifiReadings(wifi.requests);
    // A second take finds nothing answered, so every reading is empty.
    EXPECT_FALSE(second.address || second.mode || second.routeSsid || second.hotPassword);

    // A single new reply is taken on its own; mode 1 is the hot spot.
    ASSERT_GE(ParseWifiReply("Get_WiFiMode:1", wifi), 0);
    EXPECT_EQ(TakeWifiReadings(wifi.requests).mode, WifiMode::HotSpot);
}

struct ChangeCase {
    const char* what;
    bool hotSpot;  // else the router
    std::string name;
    std::string password;
    WifiRefusal refusal;
    // The expected texts. An empty nameText means nothing may be pending after the call.
    std::string nameText;  // what is sent; empty: nothing
    std::string passwordText;
};

class WifiChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(WifiChangeTest, SendsBothTextsOrRefusesBeforeSendingAnything) {
    const ChangeCase& c = GetParam();
    WifiRequestTable requests;
    const int nameEntry = c.hotSpot ? kWifiSetHotSsid : kWifiSetRouteSsid;
    const int passwordEntry = c.hotSpot ? kWifiSetHotPassword : kWifiSetRoutePassword;
    const WifiRefusal refusal = c.hotSpot ? RequestHotSpot(requests, c.name, c.password)
                                          : RequestRouter(requests, c.name, c.password);
    EXPECT_EQ(refusal, c.refusal);
    // A refusal leaves the table untouched: neither the name entry nor the password entry was set.
    if (c.nameText.empty()) {
        EXPECT_TRUE(PendingEntries(requests).empty());
        return;
    }
    // On success, exactly the two set entries are pending.
    EXPECT_EQ(PendingEntries(requests), (std::set<int>{nameEntry, passwordEntry}));
    EXPECT_EQ(requests.Text(nameEntry), c.nameText);
    EXPECT_EQ(requests.Text(passwordEntry), c.passwordText);
}

// Hot-spot passwords under 8 characters are refused, and an empty one is sent as an open hot spot.
// Length counts characters, so 8 Chinese characters (24 UTF-8 bytes) pass. Control characters are
// removed before the checks, so a name of only tabs and line ends counts as empty. The router
// takes a one-character password.
INSTANTIATE_TEST_SUITE_P(
    Cases, WifiChangeTest,
    ::testing::Values(
        ChangeCase{"hot spot", true, "Party", "partytime", WifiRefusal::None, "Set_HotSSID:Party",
                   "Set_HotPW:partytime"},
        ChangeCase{"open hot spot", true, "Party", "", WifiRefusal::None, "Set_HotSSID:Party",
                   "Set_HotPW:"},
        ChangeCase{"empty hot-spot name", true, "", "partytime", WifiRefusal::EmptySsid, "", ""},
        ChangeCase{"control characters only", true, "\t\r\n", "partytime", WifiRefusal::EmptySsid,
                   "", ""},
        ChangeCase{"5-character password", true, "Party", "12345", WifiRefusal::ShortPassword, "",
                   ""},
        ChangeCase{"7 characters", true, "Party", "1234567", WifiRefusal::ShortPassword, "", ""},
        ChangeCase{"8 Chinese characters count as 8", true, "派对", "一二三四五六七八",
                   WifiRefusal::None, "Set_HotSSID:派对", "Set_HotPW:一二三四五六七八"},
        ChangeCase{"control characters left out", true, "Pa\x01rty\n", "party\ttime",
                   WifiRefusal::None, "Set_HotSSID:Party", "Set_HotPW:partytime"},
        ChangeCase{"router", false, "Home", "1", WifiRefusal::None, "Set_RouteSSID:Home",
                   "Set_RoutePW:1"},
        ChangeCase{"empty router name", false, "", "secret", WifiRefusal::EmptySsid, "", ""}),
    [](const auto& param) {
        // Test names may hold only letters, digits and underscores, so every other character of
        // the description becomes "_".
        std::string name;
        for (const char c : std::string(param.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(WifiSettingsTest, ModeRequestsNameTheModulesNumbers) {
    WifiRequestTable requests;
    RequestWifiMode(requests, WifiMode::Router);
    // The router is mode 2 and the hot spot mode 1, as the module numbers them.
    EXPECT_EQ(requests.Text(kWifiSetMode), "Set_WiFiMode:2");
    EXPECT_TRUE(requests.Pending(kWifiSetMode));
    RequestWifiMode(requests, WifiMode::HotSpot);
    EXPECT_EQ(requests.Text(kWifiSetMode), "Set_WiFiMode:1");
}

TEST(WifiSettingsTest, TextsFitTheModulesLimitWithoutSplittingACharacter) {
    // The room for a value is the limit less its prefix: "Set_RouteSSID:" is 14 characters,
    // "Set_HotPW:" 10.
    EXPECT_EQ(WifiValueRoom(kWifiSetRouteSsid), kWifiTextLimit - 14);
    EXPECT_EQ(WifiValueRoom(kWifiSetHotPassword), kWifiTextLimit - 10);
    std::string accents;
    for (int i = 0; i < 50; ++i)
        accents += "é";  // two bytes each
    // Fifty é make 100 bytes. A cut at 85 would split the 43rd character, so ModuleText stops at
    // 84 bytes, 42 whole characters.
    const std::string cut = ModuleText(accents, 85);
    EXPECT_EQ(cut.size(), 84u);
    EXPECT_EQ(cut, accents.substr(0, 84));

    WifiRequestTable requests;
    // The request cuts an over-long name the same way and keeps the whole text within the limit.
    ASSERT_EQ(RequestRouter(requests, accents, "x"), WifiRefusal::None);
    EXPECT_LE(requests.Text(kWifiSetRouteSsid).size(), kWifiTextLimit);
    EXPECT_EQ(requests.Text(kWifiSetRouteSsid), "Set_RouteSSID:" + cut);
}

}  // namespace
}  // namespace velto
