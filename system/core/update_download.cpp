#include "system/core/update_download.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "app/core/text_triple.h"
#include "app/core/text_vocabulary.h"
#include "platform/program_replacement.h"
#include "platform/tcp_socket.h"
#include "system/core/update_messages.h"

namespace velto::update {
namespace {

constexpr int kConnectWaitMs = 10000;
constexpr int kReadWaitMs = 30000;
// Bytes looked through for the download-start packet before the server counts as broken.
constexpr size_t kLargestStartSearch = 16 * kLargestRead;

// Reads what the socket has before the deadline, at most `most` bytes; false on time-out,
// stop, error or a closed connection.
bool ReadSome(TcpSocket& socket, UpdateWaits& waits, UpdateWaits::Deadline deadline, size_t most,
              std::vector<uint8_t>& out) {
    if (waits.WaitReadable(socket.Fd(), deadline) != UpdateWaits::Readiness::Ready) return false;
    std::array<uint8_t, kLargestRead> buffer;
    const ssize_t n = socket.Receive(std::span(buffer).first(std::min(most, buffer.size())));
    if (n <= 0) return false;
    out.assign(buffer.begin(), buffer.begin() + n);
    return true;
}

// The download-start packet, gathered from what arrives within the 30 s wait (a server may
// split it); the bytes that came after it are the program's first bytes.
std::optional<DownloadStart> AwaitStart(TcpSocket& socket, UpdateWaits& waits,
                                        std::vector<uint8_t>& firstBytes) {
    std::vector<uint8_t> data, read;
    const auto deadline = waits.After(kReadWaitMs);
    while (data.size() < kLargestStartSearch &&
           ReadSome(socket, waits, deadline, kLargestRead, read)) {
        data.insert(data.end(), read.begin(), read.end());
        if (const auto found = FindDownloadStart(data)) {
            firstBytes.assign(data.begin() + static_cast<long>(found->end), data.end());
            return found->message;
        }
    }
    return std::nullopt;
}

// Hides the progress window on every way out.
class ShownProgress {
  public:
    ShownProgress(ProgressWindow& window, uint64_t size) : window_(window) {
        window_.SetMaximum(static_cast<int>(size));
        window_.SetCaption(std::string(CurrentText(texts::app_update::kOnlineUpdate)));
        window_.SetPosition(0);
        window_.Show();
    }
    ~ShownProgress() { window_.Hide(); }
    ShownProgress(const ShownProgress&) = delete;
    ShownProgress& operator=(const ShownProgress&) = delete;
    void Set(uint64_t position) { window_.SetPosition(static_cast<int>(position)); }

  private:
    ProgressWindow& window_;
};

}  // namespace

bool DownloadAndInstall(const DownloadPlan& plan, UpdateWaits& waits, ProgressWindow& progress) {
    TcpSocket socket;
    if (socket.Connect(plan.address, plan.port, waits.Real(kConnectWaitMs)) != 0) return false;
    if (!socket.SendAll(EncodeDownloadRequest(plan.token))) return false;
    std::vector<uint8_t> bytes;
    const auto start = AwaitStart(socket, waits, bytes);
    if (!start || start->size == 0 || start->size > kLargestProgram) return false;

    auto replacement = ProgramReplacement::Begin(plan.program);
    if (!replacement) return false;
    ShownProgress shown(progress, start->size);
    StreamingSignature check;
    uint64_t received = 0;
    for (;;) {
        const auto part = std::span(bytes).first(
            static_cast<size_t>(std::min<uint64_t>(bytes.size(), start->size - received)));
        if (!replacement->Write(part)) return false;
        check.Add(part);
        received += part.size();
        shown.Set(received);
        if (received == start->size) break;
        const auto most =
            static_cast<size_t>(std::min<uint64_t>(kLargestRead, start->size - received));
        if (!ReadSome(socket, waits, waits.After(kReadWaitMs), most, bytes)) return false;
    }
    socket.SendAll(EncodeDownloadReport({received, plan.program.filename().string()}));
    socket.Close();
    // A program that does not verify is deleted with the replacement, never made executable.
    return check.Verify(start->signature, plan.key) && replacement->Commit();
}

}  // namespace velto::update
