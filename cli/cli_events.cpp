/*
 * Records what the link reports to velto-cli. Post and Send both go through Note, which counts
 * connections, full reads and refreshes, marks a lost link and tracks whether the progress window
 * was hidden after the last refresh. Show prints a device message to the error stream unless Mute
 * was called, and keeps its text and caption. One mutex guards all of this, so the link's calls
 * and the command's queries may come from different threads.
 */
#include "cli/cli_events.h"

#include <algorithm>

namespace velto::cli {

int CliEvents::Show(const std::string& text, const std::string& caption, int, int) {
    std::lock_guard lock(mutex_);
    if (!muted_) {
        // Ends an open progress bar line first, so the message starts on its own line.
        progress_.BreakLine();
        err_ << "velto-cli: device: " << (caption.empty() ? "" : caption + ": ") << text << '\n'
             << std::flush;
    }
    // Kept even when muted, so Shown and Captioned still see the message.
    messages_.push_back(text);
    captions_.push_back(caption);
    return kResultOk;
}

void CliEvents::Mute() {
    std::lock_guard lock(mutex_);
    muted_ = true;
}

void CliEvents::Note(int code, int lparam) {
    std::lock_guard lock(mutex_);
    switch (code) {
        case kNoticeLinkState:
            if (lparam == kStateConnected) ++connections_;
            // Searching before the first connection is an ordinary start; only searching after a
            // connection counts as lost.
            if (lparam == kStateSearching && connections_ > 0) lost_ = true;
            break;
        case kNoticeFullReadDone:
            ++fullReads_;
            break;
        case kNoticeRefreshed:
            ++refreshes_;
            // A new refresh clears the flag, so a hide from an earlier refresh is not taken as the
            // end of this one.
            windowHiddenAfterRefresh_ = false;
            break;
        case kNoticeProgressHidden:
            windowHiddenAfterRefresh_ = true;
            break;
        default:
            break;
    }
}

int CliEvents::Connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

bool CliEvents::Lost() const {
    std::lock_guard lock(mutex_);
    return lost_;
}

int CliEvents::FullReads() const {
    std::lock_guard lock(mutex_);
    return fullReads_;
}

int CliEvents::Refreshes() const {
    std::lock_guard lock(mutex_);
    return refreshes_;
}

bool CliEvents::RefreshEnded() const {
    std::lock_guard lock(mutex_);
    return refreshes_ > 0 && windowHiddenAfterRefresh_;
}

bool CliEvents::Shown(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return std::find(messages_.begin(), messages_.end(), text) != messages_.end();
}

bool CliEvents::Captioned(const std::string& caption) const {
    std::lock_guard lock(mutex_);
    return std::find(captions_.begin(), captions_.end(), caption) != captions_.end();
}

void CliEvents::NoteSeveralDevices(const std::vector<uint32_t>& addresses) {
    std::lock_guard lock(mutex_);
    severalDevices_ = addresses;
}

std::vector<uint32_t> CliEvents::SeveralDevices() const {
    std::lock_guard lock(mutex_);
    return severalDevices_;
}

}  // namespace velto::cli
