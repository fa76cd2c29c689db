/*
 * Runs each report write on a worker thread so a caller can stop waiting after its time-out. Write
 * places one report in queued_ and waits for finished_ to grow. Loop takes the report, writes it
 * with the mutex released, then records the result and counts it.
 */
#include "link/usb/usb_report_writer.h"

namespace velto {

UsbReportWriter::UsbReportWriter(UsbReportDevice& device)
    : device_(device), thread_([this] { Loop(); }) {}

UsbReportWriter::~UsbReportWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool UsbReportWriter::Write(const HidReport& report, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Only one write may be queued or under way, so the next write to finish is always this
    // caller's; this is what makes mine below correct.
    if (writing_ || queued_) return false;
    queued_ = report;
    // For example, with finished_ at 3 this caller waits for 4.
    const uint64_t mine = finished_ + 1;
    changed_.notify_all();
    if (!changed_.wait_for(lock, timeout, [&] { return finished_ >= mine; })) return false;
    return lastResult_;
}

void UsbReportWriter::Drain() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !writing_ && !queued_; });
}

void UsbReportWriter::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || queued_; });
        if (!queued_) return;  // stopping, with nothing left to write
        const HidReport report = *queued_;
        queued_.reset();
        writing_ = true;
        lock.unlock();
        const bool written = device_.WriteReport(report);
        lock.lock();
        writing_ = false;
        lastResult_ = written;
        ++finished_;
        changed_.notify_all();
    }
}

}  // namespace velto
