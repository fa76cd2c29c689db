#pragma once
// Report writes with a time-out.  A HID write has none of its own: on Linux the hidraw node
// always polls as writable and ignores O_NONBLOCK on write, and the kernel holds the writer
// until the USB transfer ends (up to its own 5 s limit).  So the writes run on a thread of
// their own and the sender waits for each at most its time-out.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "link/usb/usb_report_device.h"

namespace velto {

class UsbReportWriter {
  public:
    explicit UsbReportWriter(UsbReportDevice& device);
    ~UsbReportWriter();
    UsbReportWriter(const UsbReportWriter&) = delete;
    UsbReportWriter& operator=(const UsbReportWriter&) = delete;

    // Writes one report, waiting at most timeout.  False when the write failed, did not finish
    // in time (it then finishes or fails on its own), or an earlier late write is still under
    // way.
    bool Write(const HidReport& report, std::chrono::milliseconds timeout);
    // Waits until no write is under way; the device must not be closed beneath one.
    void Drain();

  private:
    void Loop();

    UsbReportDevice& device_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<HidReport> queued_;
    bool writing_ = false;
    bool stop_ = false;
    uint64_t finished_ = 0;  // writes done, in order
    bool lastResult_ = false;
    std::thread thread_;
};

}  // namespace velto
