// The request table's own rules and the confirmation messages built on its marks.

#include "link/net/wifi_request_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/net/wifi_confirmations.h"

namespace velto::test {
namespace {

// SetRequest keeps at most the first 99 bytes of a request text: "Set_HotSSID:" (12 bytes) plus a
// 150-byte name is 162 bytes, so Text returns the 12-byte tag followed by the first 87 bytes of
// the name.
TEST(WifiRequestTable, ARequestTextIsCutToNinetyNineBytes) {
    WifiRequestTable table;
    const std::string name(150, 'n');
    table.SetRequest(kWifiSetHotSsid, "Set_HotSSID:" + name);
    EXPECT_EQ(table.Text(kWifiSetHotSsid), ("Set_HotSSID:" + name).substr(0, 99));
}

// Each StepRetry counts one resend of a pending entry. Steps 1 to 9 return false and leave the
// entry pending. Step 10 returns true, clears the pending mark and resets the retry count to 0.
TEST(WifiRequestTable, TheTenthStepDropsTheRequest) {
    WifiRequestTable table;
    table.MarkPending(kWifiGetMode);
    for (int send = 1; send <= 9; ++send) {
        // Streaming the step number into the failure message shows which resend went wrong.
        EXPECT_FALSE(table.StepRetry(kWifiGetMode)) << send;
        EXPECT_TRUE(table.Pending(kWifiGetMode));
    }
    EXPECT_TRUE(table.StepRetry(kWifiGetMode));
    EXPECT_FALSE(table.Pending(kWifiGetMode));
    EXPECT_EQ(table.Retries(kWifiGetMode), 0);
}

// Clear is checked against both halves of an entry's state. kWifiGetIp gets request state (text,
// pending mark, one retry) and kWifiGetMode goes through AnswerValue with 2, so all five of these
// fields must read empty or zero afterwards.
TEST(WifiRequestTable, ClearZeroesEveryEntry) {
    WifiRequestTable table;
    table.SetRequest(kWifiGetIp, "Get_IP:");
    table.MarkPending(kWifiGetIp);
    table.StepRetry(kWifiGetIp);
    table.AnswerValue(kWifiGetMode, 2);
    table.Clear();
    EXPECT_FALSE(table.Pending(kWifiGetIp));
    EXPECT_EQ(table.Retries(kWifiGetIp), 0);
    EXPECT_EQ(table.Text(kWifiGetIp), "");
    EXPECT_FALSE(table.Answered(kWifiGetMode));
    EXPECT_EQ(table.Value(kWifiGetMode), 0);
}

// Answer on an entry that is not pending returns false and leaves no mark, so
// ShowWifiConfirmations calls its callback zero times. The loop covers every entry from
// kWifiSetMode up to kWifiEntryCount - 1.
TEST(WifiRequestTable, AnAcknowledgementNobodyAskedForOpensNoBox) {
    WifiRequestTable table;
    for (int entry = kWifiSetMode; entry < kWifiEntryCount; ++entry)
        EXPECT_FALSE(table.Answer(entry)) << entry;
    int shown = 0;
    ShowWifiConfirmations(table, [&](const std::string&, const std::string&) { ++shown; });
    EXPECT_EQ(shown, 0);
    // The request it answers has to be waiting for it, and is answered once.
    table.MarkPending(kWifiSetMode);
    // A pending entry takes exactly one answer: the second Answer returns false, and the callback
    // count rises from 0 to 1.
    EXPECT_TRUE(table.Answer(kWifiSetMode));
    EXPECT_FALSE(table.Answer(kWifiSetMode));
    ShowWifiConfirmations(table, [&](const std::string&, const std::string&) { ++shown; });
    EXPECT_EQ(shown, 1);
}

// One scenario: the entries marked pending and then answered, the texts the callback must receive
// in that order, and the entries whose Answered mark must survive the call.
struct ConfirmationCase {
    std::vector<int> answered;
    std::vector<std::string> shown;
    std::vector<int> stillAnswered;
};

class WifiConfirmationTest : public ::testing::TestWithParam<ConfirmationCase> {};

// Each entry is marked pending before Answer, because Answer ignores entries that were never asked
// for. Every callback must carry the caption "WiFi", and afterwards every entry is checked, not
// only the listed ones.
TEST_P(WifiConfirmationTest, ShowsWhatHasFullyArrivedAndClearsItsMarks) {
    const ConfirmationCase& c = GetParam();
    WifiRequestTable table;
    for (const int entry : c.answered) {
        table.MarkPending(entry);
        table.Answer(entry);
    }
    std::vector<std::string> shown;
    ShowWifiConfirmations(table, [&](const std::string& text, const std::string& caption) {
        EXPECT_EQ(caption, "WiFi");
        shown.push_back(text);
    });
    EXPECT_EQ(shown, c.shown);
    for (int entry = 0; entry < kWifiEntryCount; ++entry) {
        const bool kept = std::find(c.stillAnswered.begin(), c.stillAnswered.end(), entry) !=
                          c.stillAnswered.end();
        EXPECT_EQ(table.Answered(entry), kept) << entry;
    }
}

// Paired requests show a box only once both halves are answered: a route or hotspot SSID alone
// shows nothing and keeps its mark. Restore and restart each show their own text in the order
// given. An answered kWifiGetMode keeps its mark while kWifiSetMode's is consumed.
INSTANTIATE_TEST_SUITE_P(
    Marks, WifiConfirmationTest,
    ::testing::Values(
        ConfirmationCase{{kWifiSetRouteSsid}, {}, {kWifiSetRouteSsid}},
        ConfirmationCase{{kWifiSetRoutePassword}, {}, {kWifiSetRoutePassword}},
        ConfirmationCase{{kWifiSetRouteSsid, kWifiSetRoutePassword}, {"Set RouteS:OK"}, {}},
        ConfirmationCase{{kWifiSetHotSsid}, {}, {kWifiSetHotSsid}},
        ConfirmationCase{{kWifiSetHotSsid, kWifiSetHotPassword}, {"Set Hot:OK"}, {}},
        ConfirmationCase{{kWifiSetMode}, {"WiFiMode:OK"}, {}},
        ConfirmationCase{{kWifiSetRestore, kWifiSetRestart}, {"Restore:OK", "Restart:OK"}, {}},
        // Readings are the settings dialog's to consume.
        ConfirmationCase{{kWifiGetMode, kWifiSetMode}, {"WiFiMode:OK"}, {kWifiGetMode}}));

}  // namespace
}  // namespace velto::test
