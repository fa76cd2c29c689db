/*
 * Turns answered WiFi settings requests into one confirmation message per group. A group counts
 * only when every one of its entries is answered; its flags are then cleared, so it is reported
 * once.
 */
#include "link/net/wifi_confirmations.h"

#include <initializer_list>

namespace velto {
namespace {

struct Confirmation {
    std::initializer_list<int> entries;
    const char* text;
};

}  // namespace

void ShowWifiConfirmations(WifiRequestTable& requests, const WifiMessageSink& show) {
    const Confirmation confirmations[] = {
        {{kWifiSetRouteSsid, kWifiSetRoutePassword}, "Set RouteS:OK"},
        {{kWifiSetHotSsid, kWifiSetHotPassword}, "Set Hot:OK"},
        {{kWifiSetMode}, "WiFiMode:OK"},
        {{kWifiSetRestore}, "Restore:OK"},
        {{kWifiSetRestart}, "Restart:OK"},
    };
    for (const Confirmation& c : confirmations) {
        bool all = true;
        for (const int entry : c.entries)
            all = all && requests.Answered(entry);
        // A route group with only its SSID answered stays pending, and its flag is kept.
        if (!all) continue;
        for (const int entry : c.entries)
            requests.ClearAnswered(entry);
        // The flags are cleared even when no sink is set.
        if (show) show(c.text, kWifiCaption);
    }
}

}  // namespace velto
