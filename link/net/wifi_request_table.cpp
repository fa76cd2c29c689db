/*
 * Keeps the marks, values, retry counts and request texts for the WiFi module's 17 requests. The
 * link thread sets texts and pending marks and steps retries. The reply side stores a value or
 * text and then settles the entry, storing the answered mark last. Texts sit behind textMutex_;
 * marks and values are atomics.
 */
#include "link/net/wifi_request_table.h"

namespace velto {
namespace {

// Sends on the frame channel before a request is given up.
constexpr uint8_t kRetryLimit = 10;

// Indexed by entry number; the empty string at 9 keeps the unused entry from matching any reply.
constexpr std::array<std::string_view, kWifiEntryCount> kPrefixes = {
    "Get_IP:",        "Get_LinkIP:",    "Get_WiFiMode:", "Get_TCPPort:", "Get_UDPPort:",
    "Get_RouteSSID:", "Get_RoutePW:",   "Get_HotSSID:",  "Get_HotPW:",   "",
    "Set_WiFiMode:",  "Set_RouteSSID:", "Set_RoutePW:",  "Set_HotSSID:", "Set_HotPW:",
    "Set_Restore:",   "Set_Restart:",
};

}  // namespace

std::string_view WifiReplyPrefix(int entry) {
    if (entry < 0 || entry >= kWifiEntryCount) return {};
    return kPrefixes[static_cast<size_t>(entry)];
}

void WifiRequestTable::SetRequest(int entry, std::string_view text) {
    std::lock_guard lock(textMutex_);
    // substr with a count past the end keeps the whole text, so shorter texts are stored
    // unchanged.
    texts_[static_cast<size_t>(entry)] = std::string(text.substr(0, kWifiTextLimit));
}

std::string WifiRequestTable::Text(int entry) const {
    std::lock_guard lock(textMutex_);
    // Returns a copy taken under the lock, so the caller can use it while the reply side replaces
    // the text.
    return texts_[static_cast<size_t>(entry)];
}

void WifiRequestTable::AnswerValue(int entry, int32_t value) {
    At(entry).value.store(value, std::memory_order_release);
    Settle(entry);
}

void WifiRequestTable::AnswerText(int entry, std::string_view text) {
    SetRequest(entry, text);
    Settle(entry);
}

bool WifiRequestTable::Answer(int entry) {
    // Taking the pending mark decides: of two acknowledgements of one request only the first
    // counts, and one that no request is waiting for counts not at all.
    uint8_t pending = 1;
    if (!At(entry).pending.compare_exchange_strong(pending, 0, std::memory_order_acq_rel))
        return false;
    Settle(entry);
    return true;
}

void WifiRequestTable::Settle(int entry) {
    Entry& e = At(entry);
    // answered is stored last with release, after the value or text, so a reader that sees
    // Answered() true through acquire also sees them.
    e.pending.store(0, std::memory_order_release);
    e.retry.store(0, std::memory_order_release);
    e.answered.store(1, std::memory_order_release);
}

bool WifiRequestTable::StepRetry(int entry) {
    Entry& e = At(entry);
    // A plain load and store rather than an atomic increment, relying on the link thread being the
    // only caller. With a limit of 10, calls 1..9 return false and the tenth clears the entry and
    // returns true: nine sends, then the drop.
    const uint8_t count = static_cast<uint8_t>(e.retry.load(std::memory_order_acquire) + 1);
    if (count < kRetryLimit) {
        e.retry.store(count, std::memory_order_release);
        return false;
    }
    e.retry.store(0, std::memory_order_release);
    e.pending.store(0, std::memory_order_release);
    return true;
}

// Each field is cleared on its own, not as one step; the texts are cleared after all the marks.
void WifiRequestTable::Clear() {
    for (Entry& e : entries_) {
        e.answered.store(0, std::memory_order_release);
        e.pending.store(0, std::memory_order_release);
        e.value.store(0, std::memory_order_release);
        e.retry.store(0, std::memory_order_release);
    }
    std::lock_guard lock(textMutex_);
    for (std::string& text : texts_)
        text.clear();
}

}  // namespace velto
