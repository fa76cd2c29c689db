/*
 * Sends at most one pending WiFi request per call. Run finds the next pending entry from its
 * cursor and counts the send against the retry limit. It then sends the entry's text as a WifiText
 * frame and waits for a reply. Finally it shows any confirmations now complete.
 */
#include "link/net/wifi_request_pass.h"

#include "link/net/wifi_confirmations.h"

namespace velto {

bool FrameWifiRequestPass::Run(LinkEngine& link) {
    WifiRequestTable& requests = wifi_.requests;
    // The cursor stays on an entry until it is answered or dropped; once past the end it restarts
    // at 0 on the next call.
    if (cursor_ >= kWifiEntryCount) cursor_ = 0;
    while (cursor_ < kWifiEntryCount && !requests.Pending(cursor_))
        ++cursor_;
    const bool busy = cursor_ < kWifiEntryCount;
    if (busy && !requests.StepRetry(cursor_)) {
        const std::string text = requests.Text(cursor_);
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        FrameCodec& codec = link.Codec();
        codec.SetWaiting(true);
        codec.SendFrame(Command::WifiText, std::span(bytes, text.size()));
        const bool replied =
            codec.WaitForReply(link.Timing().cycleReplyWaitMs, link.TransportConnected());
        codec.SetWaiting(false);
        if (!replied && !link.TransportConnected()) link.LinkLostNotice();
    }
    ShowWifiConfirmations(requests, [&link](const std::string& text, const std::string& caption) {
        link.ShowMessage(text, caption);
    });
    return busy;
}

}  // namespace velto
