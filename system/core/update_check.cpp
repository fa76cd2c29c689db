/*
 * Runs the update check on its own thread. Run repeats Attempt every 10 seconds until an attempt
 * ends with something other than Running or Stop interrupts a wait. Attempt resolves the server,
 * exchanges one UDP query and answer, asks the user through the message port and hands the
 * download to DownloadAndInstall. The final end goes into an atomic that End reads.
 */
#include "system/core/update_check.h"

#include <array>
#include <string>

#include "app/core/language.h"
#include "app/core/text_triple.h"
#include "app/core/text_vocabulary.h"
#include "platform/host_lookup.h"
#include "platform/udp_socket.h"
#include "system/core/update_download.h"

namespace velto::update {
namespace {

constexpr int kFirstSleepMs = 50;
constexpr int kAttemptSleepMs = 10000;
constexpr int kResolveRetryMs = 100;
constexpr int kAnswerWaitMs = 10000;

int Ask(MessageBoxPort& messages, const TextTriple& text, int buttons) {
    // The question carries the main window's tip caption in the current language and returns the
    // button the user pressed.
    return messages.Show(std::string(CurrentText(text)),
                         std::string(CurrentText(texts::main_window::kTip)), buttons,
                         CurrentMessageBoxLanguageId());
}

}  // namespace

UpdateCheck::UpdateCheck(UpdateCheckConfig config, UpdatePorts ports)
    : config_(std::move(config)), ports_(ports), waits_(config_.timeScale) {}

UpdateCheck::~UpdateCheck() {
    // Stop ends any wait first, so the thread can leave its sleep before join waits for it.
    Stop();
    if (thread_.joinable()) thread_.join();
}

void UpdateCheck::Start() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void UpdateCheck::Stop() {
    waits_.Stop();
}

void UpdateCheck::Run() {
    UpdateEnd end = UpdateEnd::Stopped;
    if (waits_.Sleep(kFirstSleepMs)) {
        while (waits_.Sleep(kAttemptSleepMs)) {
            attempts_.fetch_add(1, std::memory_order_acq_rel);
            end = Attempt();
            if (end != UpdateEnd::Running) break;
        }
        // A stop that interrupted a wait or an attempt turns any result of the loop into Stopped.
        if (waits_.Stopped()) end = UpdateEnd::Stopped;
    }
    end_.store(end, std::memory_order_release);
}

UpdateEnd UpdateCheck::Attempt() {
    auto address = ResolveIpv4(config_.server.host);
    // The lookup is retried once after 100 ms; a stop during that wait skips the retry.
    if (!address && waits_.Sleep(kResolveRetryMs)) address = ResolveIpv4(config_.server.host);
    if (!address) return UpdateEnd::Running;

    UdpSocket udp;
    if (!udp.Open()) return UpdateEnd::Running;
    const uint16_t port = config_.server.port;
    if (!udp.SendTo(*address, port, EncodeQuery({config_.version, config_.cpu})))
        return UpdateEnd::Running;
    std::array<uint8_t, kLargestRead> datagram;
    const auto size =
        waits_.ReceiveFrom(udp, *address, port, datagram, waits_.After(kAnswerWaitMs));
    if (!size) return UpdateEnd::Running;
    const auto answer = FindAnswer(std::span(datagram).first(*size));
    if (!answer) return UpdateEnd::Running;
    // Our own CPU signature in the answer means up to date, even when the offer flag is set.
    if (answer->message.cpu == config_.cpu) return UpdateEnd::UpToDate;
    if (!answer->message.offered) return UpdateEnd::Running;

    if (!config_.canReplace(config_.program)) {
        Ask(*ports_.messages, texts::app_update::kUpdateByPackageManager, kButtonsOk);
        return UpdateEnd::PackageManaged;
    }
    if (Ask(*ports_.messages, texts::app_update::kUpdateQuestion, kButtonsOkCancel) != kResultOk)
        return UpdateEnd::Declined;
    const DownloadPlan plan{*address, port, answer->message.token, config_.key, config_.program};
    if (!DownloadAndInstall(plan, waits_, *ports_.progress)) return UpdateEnd::Running;
    return ports_.restarter->RestartInto(config_.program) ? UpdateEnd::Restarted
                                                          : UpdateEnd::Running;
}

}  // namespace velto::update
