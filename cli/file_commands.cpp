#include "cli/file_commands.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/core/text_triple.h"
#include "app/core/text_vocabulary.h"
#include "app/core/zb_file_data.h"
#include "cli/exit_codes.h"
#include "system/core/local_mode_list.h"
#include "system/core/mode_file_codec.h"
#include "system/core/mode_file_info.h"
#include "system/core/mode_file_requests.h"

namespace velto::cli {
namespace {

namespace link_texts = texts::link_files;

// A full read with its save, or the write walks of an upload, with room for a slow link.
constexpr int kFileRequestMs = 120000;
constexpr int kStoreMs = 30000;
constexpr int kConfirmMs = 30000;

// Waits for the raised request to end; another exit code when the link fails first.
int AwaitFileRequest(CliSession& session, int finishedBefore) {
    return session.Await([&] { return session.Files().Finished() > finishedBefore; },
                         kFileRequestMs, kExitFailed, "the device did not finish the request");
}

bool ShownText(const CliSession& session, const TextTriple& text) {
    return session.Shown(std::string(CurrentText(text)));
}

// The file the request will load, as the request names it.
std::string UploadPath(const CliOptions& options) {
    return options.command == CommandKind::Import
               ? WithDefaultExtension(options.file, kExternalDataExtension)
               : WithExtension(options.file, kModeFileExtension);
}

SlotRange UploadSlots(const CliOptions& options) {
    return options.command == CommandKind::Import ? kImportSlots : kModeUploadSlots;
}

// Why upload or import would refuse the file (see UploadRefusal); when it would take it, the
// slots it writes with their values.
std::string LoadUpload(const CliOptions& options, std::vector<std::pair<int, int32_t>>& values) {
    const std::string path = UploadPath(options);
    const SlotRange slots = UploadSlots(options);
    CZB_FileData file;
    switch (file.LoadValues(path)) {
        case kFileOk:
            break;
        case kFileCannotOpen:
            return path + ": cannot be read";
        default:
            return path + " is not a sound mode file (see mode-info)";
    }
    // Whatever device answers has passed the link's identity check.
    if (file.Header().passwordMark == 1) return path + " is locked with a password";
    if (file.Header().identity != kIdentityCode)
        return path + " holds the data of another device model (identity " +
               std::to_string(file.Header().identity) + ")";
    if (static_cast<int>(file.Values().size()) <= slots.last)
        return path + " holds " + std::to_string(file.Values().size()) + " values; slots up to " +
               std::to_string(slots.last) + " are needed";
    for (int slot = slots.first; slot <= slots.last; ++slot)
        values.emplace_back(slot, file.Values()[static_cast<size_t>(slot)]);
    return {};
}

}  // namespace

std::string UploadRefusal(const CliOptions& options) {
    std::vector<std::pair<int, int32_t>> values;
    return LoadUpload(options, values);
}

int SaveMode(const CliOptions& options, CliSession& session, std::ostream& out) {
    if (const int code = session.ReadAll(); code != kExitOk) return code;
    // The request reads the device again and saves only what that read received in full.
    constexpr const char* kNothingSaved = "nothing was saved";
    if (const int code = session.RequireReceived(AllSlots(), kNothingSaved); code != kExitOk)
        return code;
    const int before = session.Files().Finished();
    session.Files().Requests().RequestSaveToFile(session.Link().State(), options.file);
    if (const int code = AwaitFileRequest(session, before); code != kExitOk) return code;
    if (const int code = session.RequireReceived(AllSlots(), kNothingSaved); code != kExitOk)
        return code;
    if (!session.Captioned(LinkText::SaveSuccessfully)) {
        session.Fail("the device's data could not be saved to " + options.file);
        return kExitFailed;
    }
    out << CZB_FileData().FullPathOf(WithExtension(options.file, kModeFileExtension)) << '\n';
    return kExitOk;
}

int UploadFile(const CliOptions& options, CliSession& session) {
    const bool import = options.command == CommandKind::Import;
    const SlotRange slots = UploadSlots(options);
    std::vector<std::pair<int, int32_t>> written;
    if (const std::string refusal = LoadUpload(options, written); !refusal.empty()) {
        session.Fail(refusal + "; nothing was written to the device");
        return kExitFileRefused;
    }
    if (const int code = session.ReadAll(); code != kExitOk) return code;
    session.Echoes().Forget();
    ModeFileRequests& requests = session.Files().Requests();
    LinkState& state = session.Link().State();
    const int count = slots.last - slots.first + 1;
    // The link's window counts the slots 0..921 no longer waiting to be written.
    session.Progress().NameStep(session.Link().Text(LinkText::UpdateSceneData),
                                {"writing " + std::to_string(count) + " slots", count,
                                 [count](int position) { return count - (922 - position); }});
    const int before = session.Files().Finished();
    if (import) {
        requests.RequestImport(state, options.file);
    } else {
        requests.RequestUpload(state, options.file);
    }
    if (const int code = AwaitFileRequest(session, before); code != kExitOk) return code;
    for (const TextTriple* refusal :
         {&link_texts::kNoFiles, &link_texts::kDataHasPassword, &link_texts::kWrongFileVersion}) {
        if (!ShownText(session, *refusal)) continue;
        session.Fail(options.file + " was refused; nothing was written to the device");
        return kExitFileRefused;
    }
    if (ShownText(session, link_texts::kWriteDataFailed)) {
        session.Fail("the link to the device was lost");
        return kExitLinkLost;
    }
    // The request's walks end once no slot is waiting to be written, which includes slots
    // whose tries ran out: only the echoes tell what the device took.
    if (const int code = session.AwaitConfirmed(written, kConfirmMs); code != kExitOk) return code;
    if (!import) return kExitOk;
    // The request that wrote the data has raised StoreData, which reports either way.
    const int code = session.Await(
        [&] {
            return session.Shown(LinkText::SaveSuccessfully) || session.Shown(LinkText::SaveFailed);
        },
        kStoreMs, kExitFailed, "the device did not report storing the data");
    if (code != kExitOk) return code;
    return session.Shown(LinkText::SaveSuccessfully) ? kExitOk : kExitFailed;
}

int ModeInfo(const CliOptions& options, std::ostream& out, std::ostream& err) {
    const std::string name = WithDefaultExtension(options.file, kModeFileExtension);
    CZB_FileData file;
    const std::string path = file.FullPathOf(name);
    if (path.empty()) {
        err << "velto-cli: cannot read " << name << ": no such file\n";
        return kExitFileRefused;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kLargestDataFile) {
        err << "velto-cli: " << path << " is " << size
            << " bytes, larger than any mode file; it is not read\n";
        return kExitFileRefused;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> stored;
    if (in) stored.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (error || !in || in.bad()) {
        err << "velto-cli: cannot read " << path << ": " << std::strerror(errno) << '\n';
        return kExitFileRefused;
    }
    out << DescribeModeFile(stored);
    // The loader's verdict, so that mode-info and upload always agree.
    if (file.LoadValues(name) == kFileOk) return kExitOk;
    err << "velto-cli: " << name << " is not a sound mode file\n";
    return kExitFileRefused;
}

}  // namespace velto::cli
