/*
 * Wraps one LinkEngine run for a velto-cli command. The constructor wires the engine's ports to
 * this session's progress window, event sink, settings, WiFi request pass and file requests, and
 * picks bars, lines or no progress from --quiet and whether err is a terminal. Commands call
 * Connect, ReadAll or ReadReadable, then RequireReceived or AwaitConfirmed, and every wait goes
 * through Await, a polling loop that turns link events into exit codes. Write echoes reach EchoLog
 * on the receiving thread and are read by AwaitConfirmed. The destructor mutes events, closes
 * progress, drains the line unless the device is simulated, and then stops the link.
 */
#include "cli/cli_session.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "cli/exit_codes.h"
#include "cli/link_choice.h"
#include "link/net/net_address.h"
#include "link/net/wifi_reply_parser.h"

namespace velto::cli {
namespace {

// Limits in link milliseconds; Await turns them into real time through the link clock, and with
// --timeout the end of the whole command replaces them.
constexpr int kReadAllMs = 60000;
constexpr int kPresetNamesMs = 10000;
constexpr int kRefreshEndMs = 5000;
// Each wait sleeps at most this long between checks, so a result is seen within about 5 ms.
constexpr auto kPoll = std::chrono::milliseconds(5);
constexpr int kEnglishMessageBoxId = 1033;
// No echo for this long while nothing is being written: the device has said all it will.
constexpr int kEchoQuietMs = 1000;
// No frame for this long while the link sends nothing: the device has finished answering.
// A slow line still carrying replies delivers frames more often than this.
constexpr int kQuietLineMs = 300;
// Upper bound on AwaitQuietLine, so a line that never goes quiet cannot hold the exit for more
// than this.
constexpr int kDrainMs = 30000;

}  // namespace

std::vector<int> AllSlots() {
    std::vector<int> slots(kSlotCount);
    for (int slot = 0; slot < kSlotCount; ++slot)
        slots[slot] = slot;
    return slots;
}

std::string SlotList(const std::vector<int>& slots) {
    std::string text;
    for (size_t i = 0; i < slots.size();) {
        size_t last = i;
        // Only runs of exactly +1 merge: {5, 900, 901, 902} gives "5, 900-902", while {3, 3} gives
        // "3, 3" and unsorted input keeps its own order.
        while (last + 1 < slots.size() && slots[last + 1] == slots[last] + 1)
            ++last;
        text += (text.empty() ? "" : ", ") + std::to_string(slots[i]);
        if (last > i) text += "-" + std::to_string(slots[last]);
        i = last + 1;
    }
    return text;
}

int CliSettings::ReadSettingInt(const std::string& group, const std::string& key) {
    // When --link forced a link kind, that key answers with it instead of the settings files;
    // every other key, and every key when nothing was forced, goes to files_.
    if (linkKind_ && key == "m_COM_MdoeIO") return *linkKind_;
    return files_.ReadSettingInt(group, key);
}

// events_ is handed progress_, which the header declares first, so it is already built;
// commandEnd_ is computed even without --timeout but then never read.
CliSession::CliSession(const CliOptions& options, std::ostream& err, bool errIsTerminal)
    : options_(options),
      err_(err),
      commandEnd_(std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(options.timeoutSeconds))),
      progress_(err, options.quiet   ? ProgressStyle::None
                     : errIsTerminal ? ProgressStyle::Bar
                                     : ProgressStyle::Lines),
      events_(err, progress_),
      settings_(ForcedLinkKind(options.link.choice)) {
    // Made before the engine so TransportFor can pass it to MakeChosenTransport.
    if (options_.link.choice == LinkChoice::Sim) simDevice_ = std::make_unique<sim::Processor>();
    LinkPorts ports;
    ports.transportFor = [this](int kind) { return TransportFor(kind); };
    ports.notifier = &events_;
    ports.progress = &progress_;
    ports.messages = &events_;
    ports.settings = &settings_;
    ports.wifiRequests = &wifiPass_;
    ports.fileRequests = &files_;
    link_ = std::make_unique<LinkEngine>(ports, options_.timeScale);
    HookWifiReplies(link_->Codec(), wifi_);
    link_->Codec().SetWriteEchoHandler(
        [this](int slot, int32_t value) { echoes_.Record(slot, value); });
    // The link's progress position counts slots, so the done function returns the position itself
    // against a total of kSlotCount.
    progress_.NameStep(link_->Text(LinkText::ReadDeviceData),
                       {"reading " + std::to_string(kSlotCount) + " slots", kSlotCount,
                        [](int position) { return position; }});
}

CliSession::~CliSession() {
    // The command has its answer: what the link does and says from now on (a full read going
    // on, or cut short) is no news to the user.
    events_.Mute();
    // Finished before the drain so nothing more is drawn while the line goes quiet.
    progress_.Finish();
    // With the simulated device there is no drain; otherwise this can last up to kDrainMs, or
    // until commandEnd_ with --timeout.
    if (!simDevice_) AwaitQuietLine();
    link_->StopLink();
}

Transport* CliSession::TransportFor(int linkKind) {
    // Called by the engine; a null transport sets noTransport_, which the polling thread reads in
    // Await and reports as kExitFailed.
    transport_ = MakeChosenTransport(options_.link, linkKind, NetworkOptions(), simDevice_.get());
    if (!transport_) noTransport_.store(true);
    return transport_.get();
}

TransportOptions CliSession::NetworkOptions() {
    TransportOptions options;
    options.wifi = &wifi_;
    options.wifiMessages = [this](const std::string& text, const std::string& caption) {
        events_.Show(text, caption, kButtonsOk, kEnglishMessageBoxId);
    };
    // Addresses are kept so Await can fail with kExitSeveralDevices and list them.
    options.net.chooseDevice = [this](const std::vector<uint32_t>& addresses) {
        events_.NoteSeveralDevices(addresses);
        return 0u;  // keep searching; Await ends the run with the list
    };
    // A network notice only prints a line; it does not end a wait by itself.
    options.net.report = [this](const std::string& notice) { Fail(notice); };
    return options;
}

// For example 2 s at a time scale of 4 gives 500 link ms, which the link clock turns back into 2
// real seconds.
int CliSession::UserTimeoutMs() const {
    // The time-out is the user's, in real seconds, whatever the time scale.
    return static_cast<int>(options_.timeoutSeconds * 1000 / options_.timeScale);
}

std::string SeveralDevicesError(const std::vector<uint32_t>& addresses) {
    std::string list;
    for (const uint32_t address : addresses)
        list += (list.empty() ? "" : ", ") + FormatIpv4(address);
    return "several WiFi modules answered (" + list + "); pick one with --link net:ADDRESS";
}

void CliSession::Fail(const std::string& message) {
    // The bar is broken first so the message does not land on its end; the flush shows it before
    // any later progress.
    progress_.BreakLine();
    err_ << "velto-cli: " << message << '\n' << std::flush;
}

int CliSession::Await(const std::function<bool()>& done, int timeoutMs, int timeoutCode,
                      const std::string& failure) {
    const auto start = std::chrono::steady_clock::now();
    // Without --timeout each wait has its own limit, counted from its own start.
    const auto deadline =
        options_.timeoutGiven ? commandEnd_ : start + link_->Clock().RealDuration(timeoutMs);
    for (;;) {
        // Checked first: after the choice the link may still connect to whichever module
        // answers next, which the user has not picked.
        if (const auto several = events_.SeveralDevices(); !several.empty()) {
            Fail(SeveralDevicesError(several));
            return kExitSeveralDevices;
        }
        // Checked before the failure tests, so a wait whose condition already holds succeeds even
        // if a failure message was also shown.
        if (done()) return kExitOk;
        if (Shown(LinkText::EquipmentWrong)) {
            Fail("the device is not this processor model");
            return kExitWrongModel;
        }
        if (events_.Lost() || Shown(LinkText::ReadDataFailed)) {
            Fail("the link to the device was lost");
            return kExitLinkLost;
        }
        if (noTransport_.load()) {
            Fail("this build has no transport for the chosen link");
            return kExitFailed;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            // With --timeout the user's own seconds are reported; otherwise the real time the
            // limit became, so 60000 link ms at a time scale of 2 would read "30 s".
            const std::chrono::duration<double> waited =
                options_.timeoutGiven ? std::chrono::duration<double>(options_.timeoutSeconds)
                                      : std::chrono::duration<double>(deadline - start);
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", waited.count());
            Fail(failure + " within " + seconds + " s");
            return timeoutCode;
        }
        // Never sleeps past the deadline, so the time-out is caught on the first check after it.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(kPoll, deadline - now));
    }
}

int CliSession::Connect() {
    // Cleared before starting so discovery begins with no module remembered from before.
    wifi_.devices.Clear();
    link_->StartLink();
    // Only connecting uses the user's time-out; the read that follows has its own fixed limit.
    return Await([this] { return events_.Connections() > 0; }, UserTimeoutMs(), kExitNoDevice,
                 "no device answered");
}

int CliSession::ReadAll() {
    if (const int code = Connect(); code != kExitOk) return code;
    // Ready once the first refresh has ended, after every slot received has been announced;
    // which slots did not arrive is then known.
    return Await([this] { return events_.Refreshes() > 0; }, kReadAllMs, kExitLinkLost,
                 "the device's data could not be read");
}

int CliSession::ReadReadable() {
    if (const int code = ReadAll(); code != kExitOk) return code;
    // The first read of a connection learns only at its end that the mode is encrypted.
    if (!Shown(LinkText::EncryptedMode) && !link_->Codec().Encrypted()) return kExitOk;
    Fail("the current mode is encrypted; its settings cannot be read");
    return kExitFailed;
}

int CliSession::AwaitRefreshEnded() {
    return Await([this] { return events_.RefreshEnded(); }, kRefreshEndMs, kExitLinkLost,
                 "the link did not end its refresh");
}

int CliSession::RequireReceived(const std::vector<int>& wanted, const std::string& consequence) {
    // The binary search relies on MissingSlots being ascending; unsent keeps the order of wanted,
    // which SlotList needs ascending.
    const std::vector<int> missing = link_->MissingSlots();
    std::vector<int> unsent;
    for (const int slot : wanted)
        if (std::binary_search(missing.begin(), missing.end(), slot)) unsent.push_back(slot);
    if (unsent.empty()) return kExitOk;
    Fail("the device did not send " + std::string(unsent.size() == 1 ? "slot " : "slots ") +
         SlotList(unsent) + "; " + consequence);
    return kExitLinkLost;
}

int CliSession::AwaitPresetNames() {
    return Await(
        [this] {
            // Presets are numbered from 1 to kPresetCount inclusive; any one missing keeps the
            // wait going.
            for (int n = 1; n <= kPresetCount; ++n)
                if (!link_->Codec().NameReceived(n)) return false;
            return true;
        },
        kPresetNamesMs, kExitFailed, "the preset names did not arrive");
}

void CliSession::AwaitQuietLine() {
    LinkState& state = link_->State();
    // Pausing stops the link's cycle from asking for more, so only replies already on their way
    // keep arriving.
    state.paused.store(true, std::memory_order_release);
    const LinkClock& clock = link_->Clock();
    const auto end = std::min(
        std::chrono::steady_clock::now() + clock.RealDuration(kDrainMs),
        options_.timeoutGiven ? commandEnd_ : std::chrono::steady_clock::time_point::max());
    // Waits while the last valid frame is younger than kQuietLineMs: a frame at 10000 ms still
    // holds the wait at 10250 ms, and it ends at 10300 ms.
    while (clock.NowMs() - state.lastValidFrameMs.load(std::memory_order_acquire) <
               static_cast<uint32_t>(kQuietLineMs) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(kPoll);
}

int CliSession::AwaitConfirmed(const std::vector<std::pair<int, int32_t>>& written, int timeoutMs,
                               const std::function<void(int)>& confirmedSoFar) {
    const ParamTable& table = link_->Table();
    // An empty optional never equals a value, so a slot with no echo is never confirmed.
    auto confirmed = [&](int slot, int32_t value) { return echoes_.Last(slot) == value; };
    uint64_t echoesSeen = echoes_.Count();
    auto quietSince = std::chrono::steady_clock::now();
    const auto quiet = link_->Clock().RealDuration(kEchoQuietMs);
    // Not settled while any unconfirmed slot is still pending. Once none is, it is settled when
    // all are confirmed, or when no echo has arrived for kEchoQuietMs. For example, with two of
    // three slots confirmed and the third no longer pending, it waits until a full quiet second
    // has passed since the last echo.
    auto settled = [&] {
        if (confirmedSoFar)
            confirmedSoFar(static_cast<int>(std::count_if(
                written.begin(), written.end(),
                [&](const auto& item) { return confirmed(item.first, item.second); })));
        bool all = true;
        for (const auto& [slot, value] : written) {
            if (confirmed(slot, value)) continue;
            if (table.WritePending(slot)) return false;
            all = false;
        }
        const auto now = std::chrono::steady_clock::now();
        // Any new echo, for any slot, restarts the quiet period.
        if (const uint64_t count = echoes_.Count(); count != echoesSeen) {
            echoesSeen = count;
            quietSince = now;
        }
        return all || now - quietSince >= quiet;
    };
    // A time-out here is kExitFailed, like the unconfirmed slots found below.
    if (const int code =
            Await(settled, timeoutMs, kExitFailed, "the device did not confirm every write");
        code != kExitOk)
        return code;
    std::vector<int> other, silent;
    for (const auto& [slot, value] : written)
        if (!confirmed(slot, value)) (echoes_.Last(slot) ? other : silent).push_back(slot);
    // Sorted because SlotList merges only ascending runs.
    std::sort(other.begin(), other.end());
    std::sort(silent.begin(), silent.end());
    auto slots = [](const std::vector<int>& list) {
        return std::string(list.size() == 1 ? "slot " : "slots ") + SlotList(list);
    };
    if (!other.empty()) Fail("the device echoed other values for " + slots(other));
    if (!silent.empty()) Fail("the device did not confirm " + slots(silent));
    // Both lines can be printed; either one makes the result kExitFailed.
    return other.empty() && silent.empty() ? kExitOk : kExitFailed;
}

}  // namespace velto::cli
