/*
 * Carries out the System page's mode file requests on the link. The Request functions store a path
 * in LinkState and raise a request flag, and SaveDeviceToFile and UploadFileToDevice act on that
 * path when the request is served. An upload's slot range and whether to store afterwards are kept
 * under mutex_ from Raise to PendingUpload. An upload loads and checks the file, marks its slots
 * pending in the table, and walks the table writing batches until every walked slot is written or
 * the link drops. It then refreshes the table and, if the import asked for it, raises the store
 * data request.
 */
#include "system/core/mode_file_requests.h"

#include <vector>

#include "app/core/text_vocabulary.h"
#include "system/core/local_mode_list.h"

namespace velto {
namespace {

namespace link_texts = texts::link_files;

constexpr int kFullReadTries = 3;
constexpr int kWriteBatchItems = 24;
// The progress positions come from WrittenSlots, which counts at most 922 slots.
constexpr int kUploadProgressMaximum = 923;
// The upload's walks cover slots 0..921 and end once all of them are written.
constexpr int kWalkedSlots = 922;

bool Running(LinkEngine& link) {
    return link.State().running.load(std::memory_order_acquire);
}

// A slot counts as written once no write is pending for it, over slots 0..921.
int WrittenSlots(const ParamTable& table) {
    int written = 0;
    for (int slot = 0; slot < kWalkedSlots; ++slot)
        if (!table.Slots()[slot].IsWritePending()) ++written;
    return written;
}

}  // namespace

void ModeFileRequests::Show(LinkEngine& link, const TextTriple& text) {
    link.ShowMessage(std::string(CurrentText(text)));
}

void ModeFileRequests::Raise(LinkState& state, std::string path, Upload upload) {
    {
        std::lock_guard lock(mutex_);
        // Stored before the request is raised, so whoever serves the request finds this upload in
        // PendingUpload.
        upload_ = upload;
    }
    state.SetFilePath(std::move(path));
    state.Raise(kRequestUploadFile);
}

ModeFileRequests::Upload ModeFileRequests::PendingUpload() const {
    std::lock_guard lock(mutex_);
    return upload_;
}

bool ModeFileRequests::RequestSaveToFile(LinkState& state, std::string name) {
    if (name.empty()) return false;
    state.SetFilePath(WithExtension(std::move(name), kModeFileExtension));
    state.Raise(kRequestSaveToFile);
    return true;
}

bool ModeFileRequests::RequestUpload(LinkState& state, std::string name) {
    if (name.empty()) return false;
    // A mode upload covers kModeUploadSlots and stores nothing afterwards. An import covers
    // kImportSlots, stores afterwards, and gains ".PCE" only when its path has no extension.
    Raise(state, WithExtension(std::move(name), kModeFileExtension), {kModeUploadSlots, false});
    return true;
}

bool ModeFileRequests::RequestImport(LinkState& state, std::string path) {
    if (path.empty()) return false;
    Raise(state, WithDefaultExtension(std::move(path), kExternalDataExtension),
          {kImportSlots, true});
    return true;
}

void ModeFileRequests::SaveDeviceToFile(LinkEngine& link) {
    const std::string path = link.State().FilePath();
    link.Clock().SleepMs(10);
    if (path.empty()) {
        link.ShowMessage(link.Text(LinkText::EnterFileName));
        return;
    }
    bool saved = false;
    CZB_FileData file(places_);
    // Only a complete read is saved: slots the device did not send would be stored with
    // whatever the table held, values the device never had.
    if (link.FullRead(kFullReadTries) == FullReadResult::Complete) {
        std::vector<int32_t> values(kSlotCount);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            ParamSlot& s = link.Table().Slots()[slot];
            values[slot] = s.Value();
            s.received.store(0, std::memory_order_release);
        }
        const int result = file.SaveValues(path, values);
        // kFileExisted also counts as a successful save.
        saved = result == kFileOk || result == kFileExisted;
    }
    if (saved) {
        link.ShowMessage(file.FullPathOf(path), link.Text(LinkText::SaveSuccessfully));
    } else {
        link.ShowMessage(link.Text(LinkText::SaveFailed));
    }
    link.Clock().SleepMs(5);
}

bool ModeFileRequests::LoadForUpload(LinkEngine& link, CZB_FileData& file, SlotRange slots) {
    if (file.LoadValues(link.State().FilePath()) != kFileOk) {
        Show(link, link_texts::kNoFiles);
        return false;
    }
    // The password mark is checked before the identity, so a locked file shows its own message.
    if (file.Header().passwordMark == 1) {
        link.HideProgress();
        Show(link, link_texts::kDataHasPassword);
        return false;
    }
    // Another model's data, or a file too short to hold every listed slot, is not loaded.
    if (file.Header().identity != link.Codec().IdentityCode() ||
        static_cast<int>(file.Values().size()) <= slots.last) {
        Show(link, link_texts::kWrongFileVersion);
        return false;
    }
    return true;
}

void ModeFileRequests::WriteWalks(LinkEngine& link) {
    ParamTable& table = link.Table();
    FrameCodec& codec = link.Codec();
    const int wait = link.Timing().bulkReplyWaitMs;
    // Each pass walks every slot. The inner check on LinkUp stops a pass as soon as the link
    // drops.
    while (link.Context().LinkUp()) {
        for (int slot = 0; slot < kWalkedSlots && link.Context().LinkUp(); ++slot) {
            ParamSlot& s = table.Slots()[slot];
            // The upload marks its slots received, so each of them is cleared and posted once as
            // the walk passes it.
            if (s.IsReceived()) {
                s.received.store(0, std::memory_order_release);
                link.Context().notifier.Post(kNoticeSlotReceived, slot);
            }
            if (!s.IsWritePending()) continue;
            codec.SetWaiting(true);
            // The batch goes from the codec's cursor for up to 24 items and is not tied to this
            // slot; the slot only decides that a batch is sent. The wait is bounded by
            // bulkReplyWaitMs.
            codec.WriteBatch(kContinueFromCursor, kWriteBatchItems);
            codec.WaitForReply(wait, link.TransportConnected());
            codec.SetWaiting(false);
            link.SetProgressPosition(WrittenSlots(table));
        }
        const int written = WrittenSlots(table);
        link.SetProgressPosition(written);
        link.Clock().SleepMs(1);
        // Only a pass that finds all 922 slots written ends the walks; otherwise, after 1 ms,
        // another pass retries what is still pending.
        if (written >= kWalkedSlots) break;
    }
}

void ModeFileRequests::UploadFileToDevice(LinkEngine& link) {
    const Upload upload = PendingUpload();
    link.Clock().SleepMs(10);
    if (link.State().FilePath().empty()) {
        link.ShowMessage(link.Text(LinkText::EnterFileName));
        return;
    }
    CZB_FileData file(places_);
    if (!LoadForUpload(link, file, upload.range)) {
        // A refused import must not go on to store data, whoever raised that request.
        link.State().Clear(kRequestStoreData);
        return;
    }
    link.State().settingsReplaced.fetch_add(1, std::memory_order_release);
    for (int slot = upload.range.first; slot <= upload.range.last; ++slot) {
        ParamSlot& s = link.Table().Slots()[slot];
        // Each slot in the range takes the file's value with a write pending and is marked
        // received, which the walks turn into a notice.
        s.StoreAndMarkPending(file.Values()[slot]);
        s.received.store(1, std::memory_order_release);
    }
    if (Running(link)) link.ShowProgress(LinkText::UpdateSceneData, kUploadProgressMaximum);
    // Retry counts are reset for every slot, not just those in the range.
    for (ParamSlot& s : link.Table().Slots())
        s.retry.store(0, std::memory_order_relaxed);

    WriteWalks(link);
    link.Clock().SleepMs(100);
    link.RefreshAll();

    link.HideProgress();
    // A lost link reports failure and cancels any store. The store is raised only when the link
    // survived and the upload asked for it.
    if (!link.Context().LinkUp()) {
        Show(link, link_texts::kWriteDataFailed);
        link.State().Clear(kRequestStoreData);
    } else if (upload.storeAfter) {
        link.State().Raise(kRequestStoreData);
    }
    // Posted after every upload that got past loading, whether it failed or succeeded.
    link.Context().notifier.Post(kNoticeRefreshed, 0);
}

}  // namespace velto
