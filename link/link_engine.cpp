/*
 * Runs the device link on a thread of its own: StartLink loads the default image and starts
 * LinkThread, which takes the link kind from the settings, gets that kind's transport, connects
 * and handshakes, then reads every slot and the preset names. After that it loops the steady cycle
 * until the miss counter reaches its limit or the link drops, and then starts over with the
 * connect loop. Each cycle writes pending slots, posts slots the decoder marked received and runs
 * raised requests. The decoder fills table_ on the transport's thread while this thread sends and
 * waits; StopLink clears the running flag, ends every wait and joins the thread.
 */
#include "link/link_engine.h"

#include <system_error>
#include <utility>

namespace velto {
namespace {

constexpr int kIdentifyWaitMs = 500;
constexpr int kAcknowledgeWaitMs = 2000;
constexpr int kLastHandshakeAttempt = 10;  // one more failed attempt reports the wrong model
constexpr int kWriteBatchItems = 24;
constexpr int kFullReadTries = 3;
// ReadBatch stops once its payload holds kMaxReadItems slot numbers, so a batch asks for at most
// 25 slots even though 32 are allowed here.
constexpr int kBulkReadItems = 32;
// The dump wait in FullRead stops once this many slots are received; slots still missing are left
// to the per-slot batch reads that follow.
constexpr int kBulkEnough = 913;
constexpr uint8_t kZero = 0;

}  // namespace

LinkEngine::LinkEngine(LinkPorts ports, double timeScale)
    : ports_(std::move(ports)),
      clock_(timeScale),
      codec_(table_, state_, clock_),
      context_(table_, state_, codec_, clock_, *ports_.notifier) {
    // Used only when the ports bring no texts; as a function-local static it outlives every
    // engine.
    static const EnglishLinkTexts english;
    if (!ports_.texts) ports_.texts = &english;
}

LinkEngine::~LinkEngine() {
    StopLink();
}

// False until LinkThread has chosen a transport, and false for good if the link kind had none.
bool LinkEngine::TransportConnected() const {
    Transport* t = transport_.load(std::memory_order_acquire);
    return t && t->IsConnected();
}

std::vector<int> LinkEngine::MissingSlots() const {
    std::lock_guard lock(missingMutex_);
    return missing_;
}

void LinkEngine::StartLink() {
    clock_.Resume();
    ports_.messages->Reopen();
    state_.running.store(true, std::memory_order_release);
    table_.LoadDefaultImage();
    if (ports_.wifiRequests) ports_.wifiRequests->ClearRequests();
    codec_.ReleaseWaiter();
    codec_.WaitForReply(0, true);  // start with the reply semaphore at 0
    try {
        // If the thread cannot be created, the running flag stays set with no thread behind it;
        // StopLink then closes the transport and returns without joining.
        thread_ = std::thread([this] { LinkThread(); });
    } catch (const std::system_error&) {
        ShowMessage(Text(LinkText::ThreadFailed));
    }
}

void LinkEngine::StopLink() {
    // The flags are cleared before the waits are interrupted, so every wait that wakes sees
    // Running() false and the thread heads out instead of waiting again.
    state_.linkUp.store(false, std::memory_order_release);
    state_.running.store(false, std::memory_order_release);
    clock_.Interrupt();
    ports_.messages->Close();
    Transport* transport = transport_.load(std::memory_order_acquire);
    if (transport) transport->Close();
    // No thread was started (or none could be), so there is nothing to wake or join.
    if (!thread_.joinable()) return;
    // Wakes a WaitForReply that the thread may be blocked in.
    codec_.ReleaseWaiter();
    // Every wait of the thread ends now (sleeps, the reply wait, a message box), so it is
    // always joined: a thread left running would go on using the engine.
    thread_.join();
    // On its way out the thread may have opened the transport again.
    transport = transport_.load(std::memory_order_acquire);
    if (transport) transport->Close();
}

void LinkEngine::ReadLinkSettings() {
    if (!ports_.settings) return;
    const int kind = ports_.settings->ReadSettingInt("WIFI_Mode", "m_COM_MdoeIO");
    // A negative setting falls back to USB; a baud rate is stored only when positive, otherwise
    // the one already held is kept.
    state_.linkKind.store(kind < 0 ? kLinkUsb : kind);
    const int baud = ports_.settings->ReadSettingInt("WIFI_Mode", "m_COM_m_BoTeLV");
    if (baud > 0) state_.baudRate.store(baud);
}

void LinkEngine::LinkThread() {
    // StartLink has set the running flag; the thread never sets it itself, so a StopLink that
    // comes before the thread's first step still stops it.
    if (Running()) ports_.notifier->Send(kNoticeLinkState, kStateStarting);
    clock_.SleepMs(500);
    // Reset first, so that without a settings port the link kind is USB.
    state_.linkKind.store(kLinkUsb);
    ReadLinkSettings();
    const int kind = state_.linkKind.load();
    ports_.notifier->SetTitle(std::string("Velto") + LinkTitleSuffix(kind));
    if (Running()) ports_.notifier->Send(kNoticeLinkState, kStateStarting);

    Transport* transport = ports_.transportFor(kind);
    transport_.store(transport, std::memory_order_release);
    codec_.SetTransport(transport);
    // With no transport the thread ends here, and the engine never connects until it is started
    // again.
    if (!transport) return;

    while (Running()) {
        state_.timingKind.store(kind);
        // Restarting the silence clock keeps SendFrame from counting the time spent disconnected
        // as misses on the first frames of the new connection.
        state_.lastValidFrameMs.store(clock_.NowMs(), std::memory_order_release);
        transport->ConnectLoop(context_);
        if (!Running()) return;
        state_.linkUp.store(true, std::memory_order_release);
        // A wrong or lost device goes back to the connect loop without running the connected
        // sequence.
        if (RunHandshake(*transport) == Handshake::Reconnect) continue;
        if (!Running()) return;
        RunConnectedSequence();
        const LinkTiming timing = state_.Timing();
        // The steady cycle runs only if the refresh left the link up and the miss counter under
        // its limit; otherwise the link is counted lost at once.
        if (context_.LinkUp() && state_.missCounter.load() < timing.missLimit) RunSteadyCycle();
        // Link lost.
        state_.linkUp.store(false, std::memory_order_release);
        if (Running()) ports_.notifier->Send(kNoticeLinkState, kStateSearching);
    }
}

LinkEngine::Handshake LinkEngine::RunHandshake(Transport& transport) {
    const uint8_t identify = 0;
    for (int attempt = 0;; ++attempt) {
        // Each attempt sends Identify with payload byte 0 and waits up to 500 ms for the reply.
        codec_.SendAndWait(Command::Identify, std::span(&identify, 1), kIdentifyWaitMs,
                           transport.IsConnected());
        // No wait follows this read: the check below sees a reply that has already arrived, often
        // the one for the previous attempt's read.
        codec_.ReadSlot(kIdentitySlot);
        if (table_.Value(kIdentitySlot) == kIdentityCode) {
            codec_.SetIdentityCode(kIdentityCode);
            return Handshake::Connected;
        }
        clock_.SleepMs(40);
        // Attempts 0 to 10 go on, so the wrong-model message comes on the twelfth failed attempt
        // (attempt 11).
        if (attempt > kLastHandshakeAttempt) {
            ShowMessage(Text(LinkText::EquipmentWrong));
            clock_.SleepMs(2000);
            return Handshake::Reconnect;
        }
        // The identity may also come from the Identify reply itself (ApplyIdentify stores a
        // two-byte payload as the identity code).
        if (codec_.IdentityCode() == kIdentityCode) return Handshake::Connected;
        // Gives up two misses short of the limit, before SendFrame's miss counting can take the
        // link down mid-handshake.
        if (state_.missCounter.load() >= state_.Timing().missLimit - 2 || !transport.IsConnected())
            return Handshake::Reconnect;
        if (!context_.LinkUp()) return Handshake::Connected;
    }
}

void LinkEngine::SendKeepAlive() {
    ParamSlot& s = table_.Slots()[kKeepAliveSlot];
    // Once the keep-alive slot's last try is spent, its pending write is dropped, so it is not
    // also resent by WriteBatch.
    if (s.StepRetry()) s.SetWritePending(false);
    // One write item: the slot number in two bytes, then the value 1.
    const uint8_t item[4] = {kKeepAliveSlot >> 8, kKeepAliveSlot & 0xFF, 0, 1};
    codec_.SendFrame(Command::WriteParams, item);
}

void LinkEngine::RunConnectedSequence() {
    SendKeepAlive();
    clock_.SleepMs(10);
    // Cleared so that the refresh's count and notices cover only replies from this connection.
    table_.ClearReceived();
    // On the first connection the device's state wins over the default image.  After a lost
    // link or a pause, changes still waiting stay write-pending through the re-read (a read
    // reply never overwrites them) and the steady cycle writes them; a change made during the
    // re-read simply replaces them.
    if (!everConnected_) table_.ClearWritePending();
    everConnected_ = true;
    RefreshAll();
    // The low byte of the current mode slot is passed on as the current preset, whose name is
    // requested once more at the end.
    ReadPresetNames(table_.Value(kCurrentModeSlot) & 0xFF);
    clock_.SleepMs(1000);
    if (ports_.wifiRequests) ports_.wifiRequests->ResetCursor();
    cycleWriteCursor_ = 0;
}

void LinkEngine::RunSteadyCycle() {
    idleCounter_ = 0;
    while (state_.missCounter.load() < state_.Timing().missLimit && context_.LinkUp()) {
        clock_.SleepMs(10);
        while (state_.paused.load(std::memory_order_acquire) && Running())
            clock_.SleepMs(10);
        if (state_.linkKind.load() != kLinkNetwork && ports_.wifiRequests &&
            ports_.wifiRequests->Run(*this))
            idleCounter_ = 0;
        WritePass();
        NotificationPass();
        if (RunRequests()) idleCounter_ = 0;
        // Pacing by idle cycles: while the counter is below 10 a cycle sleeps 50 ms, from 10 to 14
        // it sleeps 100 ms, and at 15 a keep-alive goes out. Setting the counter back to 10 means
        // that while nothing happens a keep-alive follows every sixth cycle. Any write or request
        // resets the count to 0.
        const int before = idleCounter_++;
        if (before < 15) {
            clock_.SleepMs(idleCounter_ < 10 ? 50 : 100);
        } else {
            SendKeepAlive();
            clock_.SleepMs(50);
            idleCounter_ = 10;
            clock_.SleepMs(100);
        }
    }
}

void LinkEngine::WritePass() {
    // The scan below runs only forward and never wraps, so pending slots before the cursor wait
    // until a pass finds none past it and the cursor starts again from 0.
    if (cycleWriteCursor_ >= kSlotCount) cycleWriteCursor_ = 0;
    int slot = cycleWriteCursor_;
    while (slot < kSlotCount && !table_.Slots()[slot].IsWritePending())
        ++slot;
    cycleWriteCursor_ = slot;
    if (slot >= kSlotCount) return;
    codec_.SetWaiting(true);
    codec_.WriteBatch(slot, kWriteBatchItems);
    const bool replied =
        codec_.WaitForReply(state_.Timing().cycleReplyWaitMs, TransportConnected());
    codec_.SetWaiting(false);
    // A timeout with the transport still connected is left to the miss counter; only a vanished
    // transport ends the link here.
    if (!replied && !TransportConnected()) LinkLostNotice();
    idleCounter_ = 0;
}

void LinkEngine::NotificationPass() {
    // Slot 0 is never posted here; RefreshAll is where a received slot 0 is posted.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        ParamSlot& s = table_.Slots()[slot];
        if (!s.IsReceived()) continue;
        // Cleared before posting, so a reply that arrives after this point marks the slot again
        // and is posted on the next pass.
        s.received.store(0, std::memory_order_release);
        ports_.notifier->Post(kNoticeSlotReceived, slot);
    }
}

bool LinkEngine::RunRequests() {
    bool ran = false;
    for (int k = 1; k <= kRequestCount; ++k) {
        if (!state_.IsRaised(k)) continue;
        clock_.SleepMs(100);
        // Cleared before the request runs, so a request raised again while it runs is run on a
        // later pass instead of being lost.
        state_.Clear(k);
        RunRequest(k);
        ran = true;
        if (Running()) HideProgress();
    }
    return ran;
}

void LinkEngine::RunRequest(int request) {
    switch (request) {
        case kRequestSaveToFile:
            if (ports_.fileRequests) ports_.fileRequests->SaveDeviceToFile(*this);
            break;
        case kRequestRecallPreset:
            RecallPreset(state_.OrderOf(request).preset);
            break;
        case kRequestReload:
            Reload();
            break;
        case kRequestUploadFile:
            if (ports_.fileRequests) ports_.fileRequests->UploadFileToDevice(*this);
            break;
        case kRequestPresetName:
            RequestPresetName(state_.OrderOf(request).preset);
            break;
        case kRequestSavePreset:
            SavePreset(state_.OrderOf(request));
            break;
        case kRequestStoreData:
            StoreData();
            break;
        default:
            break;
    }
}

bool LinkEngine::SendUntilAcknowledged(Command command, std::span<const uint8_t> payload,
                                       AckCell cell, int sleepBeforeWaitMs) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        codec_.SetWaiting(true);
        codec_.SendFrame(command, payload);
        clock_.SleepMs(sleepBeforeWaitMs);
        codec_.WaitForReply(kAcknowledgeWaitMs, TransportConnected());
        codec_.SetWaiting(false);
        if (codec_.Acknowledged(cell)) return true;
    }
    return false;
}

// The preset requests act on the preset they were raised for (LinkState::OrderOf), never on
// slot 914 or the name buffer as they are when the request runs: every PresetName reply
// rewrites both.

void LinkEngine::RecallPreset(int preset) {
    ParamSlot& control = table_.Slots()[kPresetControlSlot];
    // For preset 3 the slot holds 0x0603. WriteBatch sends the control slot as a name request only
    // when its high byte is 0x05, so this value goes out as an ordinary write.
    control.StoreAndMarkPending(preset | 0x0600);
    codec_.ClearAck(AckCell::Recall);
    const uint8_t number = static_cast<uint8_t>(preset);
    if (!SendUntilAcknowledged(Command::Recall, std::span(&number, 1), AckCell::Recall, 100)) {
        ShowMessage(Text(LinkText::RecallFailed));
        return;
    }
    control.StoreSettled(0);
    state_.settingsReplaced.fetch_add(1, std::memory_order_release);
    if (Running()) ShowProgress(LinkText::Call, 100);
    clock_.SleepMs(200);
    RefreshAll();
    ports_.notifier->Post(kNoticeRefreshed, 0);
}

void LinkEngine::Reload() {
    if (Running()) ShowProgress(LinkText::Call, 100);
    RefreshAll();
    ports_.notifier->Post(kNoticeRefreshed, 0);
}

void LinkEngine::RequestPresetName(int preset) {
    codec_.ClearAck(AckCell::Name);
    clock_.SleepMs(10);
    // A name reply that lands in these 10 ms already answers the request, and then nothing is
    // sent.
    if (codec_.Acknowledged(AckCell::Name)) return;
    const uint8_t number = static_cast<uint8_t>(preset);
    SendUntilAcknowledged(Command::PresetName, std::span(&number, 1), AckCell::Name);
}

void LinkEngine::SavePreset(const PresetOrder& order) {
    // The preset number, then 20 name characters, with each one cut to its low byte.
    uint8_t payload[21];
    payload[0] = static_cast<uint8_t>(order.preset);
    for (int i = 0; i < 20; ++i)
        payload[i + 1] = static_cast<uint8_t>(order.name[i] & 0xFF);
    codec_.ClearAck(AckCell::SavePreset);
    if (SendUntilAcknowledged(Command::SavePreset, payload, AckCell::SavePreset)) {
        // Passing 0 rereads every name without the extra request for a current preset.
        ReadPresetNames(0);
        ShowMessage(Text(LinkText::SaveSuccessfully));
    } else {
        ShowMessage(Text(LinkText::SaveFailed));
    }
    table_.Slots()[kPresetControlSlot].SetWritePending(false);
}

void LinkEngine::StoreData() {
    const uint8_t payload[2] = {1, 1};
    codec_.ClearAck(AckCell::StoreData);
    const bool stored = SendUntilAcknowledged(Command::StoreData, payload, AckCell::StoreData);
    ShowMessage(Text(stored ? LinkText::SaveSuccessfully : LinkText::SaveFailed));
}

FullReadResult LinkEngine::FullRead(int tries) {
    // Retry counts are cleared too, so no slot starts the read part-way through its tries.
    for (ParamSlot& s : table_.Slots()) {
        s.received.store(0, std::memory_order_release);
        s.retry.store(0, std::memory_order_relaxed);
    }
    codec_.SendAndWait(Command::Identify, std::span(&kZero, 1), kIdentifyWaitMs,
                       TransportConnected());
    // The encrypted flag is the one the decoder last set from a mode-slot reply, checked against
    // the mask that Identify replies carry.
    if (codec_.Encrypted()) {
        ShowMessage(Text(LinkText::EncryptedMode));
        return EndFullRead(FullReadResult::Encrypted);
    }
    if (Running()) ShowProgress(LinkText::ReadDeviceData, kSlotCount);

    int best = 0;
    auto showIfBest = [&](int count) {
        if (count <= best) return;
        best = count;
        SetProgressPosition(count);
    };
    if (state_.linkKind.load() != kLinkNetwork) {
        // With the default three tries, the dump is sent up to four times, until more than 10
        // slots have come back.
        for (int attempt = 0; attempt <= tries; ++attempt) {
            codec_.SendFrame(Command::DumpAll, std::span(&kZero, 1));
            clock_.SleepMs(500);
            if (table_.CountReceived() > 10) break;
            if (!TransportConnected()) return FailFullRead(false);
        }
        // Then it waits up to 20 × 150 ms = 3 s for the dump to fill in.
        for (int i = 0; i < 20; ++i) {
            const int count = table_.CountReceived();
            showIfBest(count);
            if (count >= kBulkEnough) break;
            clock_.SleepMs(150);
        }
    }

    const int bulkWait = state_.Timing().bulkReplyWaitMs;
    codec_.ResetReadCursor();
    best = 0;
    int count = 0;
    // Five passes: each slot still missing triggers a batch read from the codec's cursor and a
    // wait for its reply, while slots already received are only counted. showIfBest moves the
    // progress bar only forward within each phase.
    for (int pass = 0; pass < 5; ++pass) {
        count = 0;
        for (int slot = 0; slot < kSlotCount && context_.LinkUp(); ++slot) {
            if (table_.Slots()[slot].IsReceived()) {
                ++count;
                continue;
            }
            codec_.SetWaiting(true);
            codec_.ReadBatch(kContinueFromCursor, kBulkReadItems);
            showIfBest(count);
            codec_.WaitForReply(bulkWait, TransportConnected());
            codec_.SetWaiting(false);
        }
        showIfBest(count);
        if (!context_.LinkUp()) return FailFullRead(true);
        clock_.SleepMs(30);
    }
    if (Running()) SetProgressPosition(count);
    if (!context_.LinkUp()) return FailFullRead(true);
    clock_.SleepMs(10);
    if (Running()) HideProgress();
    return EndFullRead(FullReadResult::Complete);
}

// The link dropped during a full read.  The transport gone in the bulk phase is not reported
// to the user; either way the progress window does not stay up.
FullReadResult LinkEngine::FailFullRead(bool tellUser) {
    if (Running()) HideProgress();
    if (tellUser) ShowMessage(Text(LinkText::ReadDataFailed));
    return EndFullRead(FullReadResult::Failed);
}

// Records which slots the read did not receive; a read that kept the link but missed some
// slots is incomplete, not complete.
FullReadResult LinkEngine::EndFullRead(FullReadResult result) {
    std::vector<int> missing;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!table_.Slots()[slot].IsReceived()) missing.push_back(slot);
    if (result == FullReadResult::Complete && !missing.empty()) result = FullReadResult::Incomplete;
    std::lock_guard lock(missingMutex_);
    missing_ = std::move(missing);
    return result;
}

void LinkEngine::RefreshAll() {
    const FullReadResult read = FullRead(kFullReadTries);
    // A failed read posts nothing. Incomplete and encrypted reads still post whatever slots were
    // received.
    if (read == FullReadResult::Failed) return;
    if (read == FullReadResult::Complete) ports_.notifier->Post(kNoticeFullReadDone, 0);
    if (Running()) {
        HideProgress();
        SetProgressPosition(0);
        ports_.progress->SetCaption(Text(LinkText::UpdateDisplayData));
        ports_.progress->Show();
    }
    clock_.SleepMs(1);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        ParamSlot& s = table_.Slots()[slot];
        if (s.IsReceived()) {
            s.received.store(0, std::memory_order_release);
            ports_.notifier->Post(kNoticeSlotReceived, slot);
        }
        // The progress bar moves every 18 slots.
        if (slot % 18 == 1 && Running()) SetProgressPosition(slot);
    }
    ports_.notifier->Post(kNoticeRefreshed, 0);
    ports_.notifier->Post(kNoticeRefreshedAfter, 0);
    clock_.SleepMs(100);
    if (Running()) HideProgress();
}

void LinkEngine::ReadPresetNames(int current) {
    auto request = [&](int preset) {
        const uint8_t n = static_cast<uint8_t>(preset);
        codec_.SendFrame(Command::PresetName, std::span(&n, 1));
        clock_.SleepMs(20);
    };
    // Each request is paced 20 ms apart without waiting for a reply; two more rounds ask again
    // only for names still missing, so a preset is asked for at most three times here.
    for (int n = 1; n <= kPresetCount; ++n) {
        codec_.ClearNameReceived(n);
        request(n);
    }
    for (int round = 0; round < 2; ++round)
        for (int n = 1; n <= kPresetCount; ++n)
            if (!codec_.NameReceived(n)) request(n);
    if (current != 0) request(current);
    codec_.ReadSlot(kCurrentModeSlot);
}

void LinkEngine::LinkLostNotice() {
    if (Running()) HideProgress();
    state_.linkUp.store(false, std::memory_order_release);
}

void LinkEngine::ShowProgress(LinkText caption, int maximum) {
    ports_.progress->SetMaximum(maximum);
    ports_.progress->SetPosition(0);
    std::string text = Text(caption);
    // Only the recall caption gets the trailing dots.
    if (caption == LinkText::Call) text += "...";
    ports_.progress->SetCaption(text);
    ports_.progress->Show();
}

void LinkEngine::SetProgressPosition(int position) {
    ports_.progress->SetPosition(position);
}

void LinkEngine::HideProgress() {
    ports_.progress->Hide();
    ports_.notifier->Post(kNoticeProgressHidden, 0);
}

void LinkEngine::ShowMessage(const std::string& text, const std::string& caption) {
    if (!Running()) return;  // a stopping link has nothing more to tell the user
    ports_.messages->Show(text, caption, kButtonsOk,
                          MessageBoxLanguageId(ports_.texts->LanguageIndex()));
}

}  // namespace velto
