#pragma once
// One run of the link for velto-cli: the engine wired to the chosen transport, with waits that
// end in the exit code of whatever went wrong.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/link_settings.h"
#include "cli/cli_events.h"
#include "cli/cli_file_requests.h"
#include "cli/cli_options.h"
#include "cli/cli_progress.h"
#include "cli/echo_log.h"
#include "link/link_engine.h"
#include "link/net/wifi_module_state.h"
#include "link/net/wifi_request_pass.h"
#include "platform/transport_factory.h"
#include "sim/processor.h"

namespace velto::cli {

// --link decides the link kind; without it the application's settings do, as in the
// application.  Every other setting comes from the settings files.
class CliSettings final : public SettingsReader {
  public:
    explicit CliSettings(std::optional<int> linkKind) : linkKind_(linkKind) {}
    int ReadSettingInt(const std::string& group, const std::string& key) override;

  private:
    std::optional<int> linkKind_;
    FileSettingsReader files_;
};

// Slots 0..922.
std::vector<int> AllSlots();
// Ascending slots as a short list: "5, 900-922".
std::string SlotList(const std::vector<int>& slots);

// The one-line error when several WiFi modules answered discovery and none was picked.
std::string SeveralDevicesError(const std::vector<uint32_t>& addresses);

class CliSession {
  public:
    CliSession(const CliOptions& options, std::ostream& err, bool errIsTerminal = false);
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    LinkEngine& Link() { return *link_; }
    WifiModuleState& Wifi() { return wifi_; }
    CliFileRequests& Files() { return files_; }
    CliProgress& Progress() { return progress_; }
    EchoLog& Echoes() { return echoes_; }
    // The user's --timeout in link milliseconds.
    int UserTimeoutMs() const;
    // Starts the link (with an empty WiFi request table) and waits for a device to answer.
    int Connect();
    // Connect, then the full read: afterwards the table mirrors the device in every slot the
    // device sent (see RequireReceived).
    int ReadAll();
    // ReadAll, unless the current mode hides its values.
    int ReadReadable();
    // Fails naming the slots of wanted (ascending) that the last full read did not receive,
    // with what that means for the command; kExitOk when the device sent them all.
    int RequireReceived(const std::vector<int>& wanted, const std::string& consequence);
    // Waits until the device has echoed every (slot, value) written since Echoes().Forget(),
    // or until none of the slots is still being written and the device has gone quiet; then
    // fails naming the slots echoed with other values and those never echoed.  confirmed, when
    // given, is told how many of the slots the device has confirmed so far.
    int AwaitConfirmed(const std::vector<std::pair<int, int32_t>>& written, int timeoutMs,
                       const std::function<void(int)>& confirmed = {});
    int AwaitPresetNames();
    // Polls done until it holds, the link fails or timeout (link milliseconds) passes; then
    // prints failure with the time waited on the error stream and returns timeoutCode.  With
    // --timeout, the end of the whole command is the limit instead.
    int Await(const std::function<bool()>& done, int timeoutMs, int timeoutCode,
              const std::string& failure);
    bool Shown(LinkText text) const { return events_.Shown(link_->Text(text)); }
    bool Shown(const std::string& text) const { return events_.Shown(text); }
    bool Captioned(LinkText caption) const { return events_.Captioned(link_->Text(caption)); }
    int Refreshes() const { return events_.Refreshes(); }
    // Waits until the link has ended its refresh, progress window included, so that a step of
    // velto-cli's own can be shown.
    int AwaitRefreshEnded();
    // One line on the error stream: why the command fails, or a warning it goes on after.
    void Fail(const std::string& message);
    void Warn(const std::string& message) { Fail("warning: " + message); }

  private:
    // Holds the link's cycle and waits until the device has stopped answering, so that the
    // next command on the line does not meet replies meant for this one (a slow line can
    // carry seconds of them).
    void AwaitQuietLine();
    Transport* TransportFor(int linkKind);
    TransportOptions NetworkOptions();

    const CliOptions options_;
    std::ostream& err_;
    // The end of the whole command (real time) when --timeout was given.
    std::chrono::steady_clock::time_point commandEnd_;
    CliProgress progress_;
    CliEvents events_;
    CliSettings settings_;
    std::unique_ptr<sim::Processor> simDevice_;
    // Shared by the frame decoder, the WiFi request pass and the network transport.
    WifiModuleState wifi_;
    FrameWifiRequestPass wifiPass_{wifi_};
    CliFileRequests files_;
    EchoLog echoes_;
    std::unique_ptr<Transport> transport_;  // made on the link thread, once
    std::atomic<bool> noTransport_{false};
    std::unique_ptr<LinkEngine> link_;
};

}  // namespace velto::cli
