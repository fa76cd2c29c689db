#pragma once
// Flags and cells the link shares with the user interface and the transports, without locks
// except for the file path and the presets the preset requests act on.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "link/link_timing.h"
#include "link/preset_name.h"

namespace velto {

// Link requests the user interface may raise; the link thread runs each once and clears it.
enum LinkRequest : int {
    kRequestSaveToFile = 1,
    kRequestRecallPreset = 4,
    kRequestReload = 5,
    kRequestUploadFile = 11,
    kRequestPresetName = 12,
    kRequestSavePreset = 13,
    kRequestStoreData = 15,
};
inline constexpr int kRequestCount = 15;

// What a preset request (4, 12 or 13) acts on.
struct PresetOrder {
    int preset = 0;     // 1..16
    PresetName name{};  // request 13: the name the preset is stored under
};

class LinkState {
  public:
    std::atomic<int> linkKind{kLinkUsb};
    std::atomic<int> baudRate{128000};
    std::atomic<bool> running{true};
    std::atomic<bool> linkUp{false};
    std::atomic<bool> paused{false};
    std::atomic<uint8_t> missCounter{0};
    std::atomic<uint32_t> lastValidFrameMs{0};
    // The timing set in force, chosen per link kind at every connection attempt.
    std::atomic<int> timingKind{kLinkUsb};
    // Counts the recalls and uploads that replaced the processor's settings (link thread).  The
    // main window's undo steps no longer apply once it has moved.
    std::atomic<uint32_t> settingsReplaced{0};

    LinkTiming Timing() const { return TimingFor(timingKind.load(std::memory_order_relaxed)); }

    // Cells 1..15; a cell above 0 asks the link thread to run that request once.  Requests 4,
    // 12 and 13 carry a preset and are raised only with the calls below: Raise refuses them.
    bool Raise(int request) {
        if (request < 1 || request > kRequestCount || IsPresetRequest(request)) return false;
        requests_[request].store(1, std::memory_order_release);
        return true;
    }
    // Request 4 recalls the preset, request 12 asks the device for its name, request 13 stores
    // the current settings as the preset under name.  The preset and the name are taken now:
    // every PresetName reply rewrites slot 914 and the name buffer, so a reply arriving before
    // the link thread runs the request must not redirect it.  A preset outside 1..16 is refused
    // (false, nothing raised).
    bool RaiseRecall(int preset) { return RaiseOrder(kRequestRecallPreset, {preset, {}}); }
    bool RaisePresetNameRequest(int preset) { return RaiseOrder(kRequestPresetName, {preset, {}}); }
    bool RaiseSavePreset(int preset, const PresetName& name) {
        return RaiseOrder(kRequestSavePreset, {preset, name});
    }
    // What request 4, 12 or 13 was last raised for (link thread).
    PresetOrder OrderOf(int request) const {
        std::lock_guard lock(mutex_);
        return IsPresetRequest(request) ? orders_[request] : PresetOrder{};
    }
    bool IsRaised(int request) const {
        return request >= 1 && request <= kRequestCount &&
               requests_[request].load(std::memory_order_acquire) > 0;
    }
    void Clear(int request) {
        if (request >= 1 && request <= kRequestCount)
            requests_[request].store(0, std::memory_order_release);
    }

    // The PC file of requests 1 and 11.
    void SetFilePath(std::string path) {
        std::lock_guard lock(mutex_);
        filePath_ = std::move(path);
    }
    std::string FilePath() const {
        std::lock_guard lock(mutex_);
        return filePath_;
    }

  private:
    static constexpr bool IsPresetRequest(int request) {
        return request == kRequestRecallPreset || request == kRequestPresetName ||
               request == kRequestSavePreset;
    }
    bool RaiseOrder(int request, const PresetOrder& order) {
        if (!IsPreset(order.preset)) return false;
        {
            std::lock_guard lock(mutex_);
            orders_[request] = order;
        }
        requests_[request].store(1, std::memory_order_release);
        return true;
    }

    std::array<std::atomic<int32_t>, kRequestCount + 1> requests_{};
    mutable std::mutex mutex_;  // the file path and the preset orders
    std::string filePath_;
    std::array<PresetOrder, kRequestCount + 1> orders_{};
};

}  // namespace velto
