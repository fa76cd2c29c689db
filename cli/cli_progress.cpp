/*
 * Shows the progress of the link's steps on the error stream. NameStep registers the steps by
 * caption; the link then drives this class like a progress window through SetCaption, Show,
 * SetPosition and Hide. A caption change or Hide ends the current step. The Bar style redraws one
 * line in place, Lines prints a line as each step starts and ends, and None stays silent. One
 * mutex guards everything; EndStep, Draw and BreakLineLocked expect it to be held already.
 */
#include "cli/cli_progress.h"

#include <algorithm>

namespace velto::cli {
namespace {

constexpr int kBarWidth = 30;

}  // namespace

void CliProgress::NameStep(const std::string& caption, ProgressStep step) {
    std::lock_guard lock(mutex_);
    steps_[caption] = std::move(step);
}

void CliProgress::BreakLine() {
    std::lock_guard lock(mutex_);
    BreakLineLocked();
}

void CliProgress::BreakLineLocked() {
    if (!lineOpen_) return;
    err_ << '\n' << std::flush;
    lineOpen_ = false;
    // Resetting drawnPercent makes the next Draw repaint the bar on the new line even if the
    // percentage has not changed.
    if (active_) active_->drawnPercent = -1;
}

void CliProgress::Finish() {
    std::lock_guard lock(mutex_);
    BreakLineLocked();
    active_.reset();
    // After Finish, Show no longer starts any step.
    finished_ = true;
}

void CliProgress::SetCaption(const std::string& format) {
    std::lock_guard lock(mutex_);
    // A different caption ends the running step; the same caption keeps it.
    if (active_ && format != caption_) EndStep();
    caption_ = format;
}

void CliProgress::Show() {
    std::lock_guard lock(mutex_);
    // Shown again within its step (the link re-shows its window) is the same step.
    if (active_ || finished_ || style_ == ProgressStyle::None) return;
    const auto step = steps_.find(caption_);
    if (step == steps_.end()) return;
    active_ = Active{&step->second};
    if (style_ == ProgressStyle::Lines) err_ << step->second.name << "...\n" << std::flush;
    Draw();
}

void CliProgress::SetPosition(int position) {
    std::lock_guard lock(mutex_);
    if (!active_) return;
    const ProgressStep& step = *active_->step;
    // The link's window may start a step's count over; what was done stays done.
    active_->done = std::max(active_->done, std::clamp(step.done(position), 0, step.total));
    Draw();
}

void CliProgress::Hide() {
    std::lock_guard lock(mutex_);
    EndStep();
}

void CliProgress::EndStep() {
    if (!active_) return;
    const ProgressStep& step = *active_->step;
    if (style_ == ProgressStyle::Bar) {
        Draw();
        BreakLineLocked();
    } else if (active_->done == step.total) {
        err_ << step.name << ": done\n" << std::flush;
    } else {
        err_ << step.name << ": stopped at " << active_->done << '\n' << std::flush;
    }
    active_.reset();
}

void CliProgress::Draw() {
    if (style_ != ProgressStyle::Bar) return;
    const ProgressStep& step = *active_->step;
    // A total of 0 shows as 100 %. 37 of 120 gives 3700 / 120 = 30 %.
    const int percent = step.total > 0 ? active_->done * 100 / step.total : 100;
    if (percent == active_->drawnPercent) return;
    active_->drawnPercent = percent;
    // At 30 %, 9 of the 30 cells are '#' and 21 are '.'.
    const int filled = percent * kBarWidth / 100;
    err_ << '\r' << step.name << " [" << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(kBarWidth - filled), '.') << "] " << percent << " %"
         << std::flush;
    // No newline is written, so the bar can be redrawn in place; BreakLineLocked ends the line
    // later.
    lineOpen_ = true;
}

}  // namespace velto::cli
