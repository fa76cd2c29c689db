/*
 * Exports the parameter table to a scene file and imports one back, both only while the link is
 * up. Export writes the table's values with WriteSceneFile. Import reads the file and keeps only
 * the slots SceneChanges gives a target value, then hands them to EditSession::Replace, which
 * writes them and holds back any mode value. When a mode is held, a 20 ms QTimer polls
 * StoreHeldModeWhenWritten until no slot other than the keep-alive and preset-control slots has a
 * write pending. Only then does it store the mode, so the reload the mode triggers cannot read
 * back values that are not yet written.
 */
#include "app/edits/scene_transfer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <vector>

#include "app/core/language.h"
#include "app/core/scene_changes.h"
#include "app/core/scene_file.h"
#include "app/edits/core/edit_texts.h"
#include "app/ui_text.h"
#include "controls/message_box.h"
#include "link/link_ports.h"
#include "link/link_state.h"

namespace velto {
namespace {

namespace words = texts::edits;

// A box lists this many faults; a scene someone wrote by hand rarely has more.
constexpr int kFaultsShown = 10;
// How often a held mode looks whether the import's values have been written.
constexpr int kWrittenCheckMs = 20;
constexpr int kWarningIcon = 0x30;

// With 12 faults the box lists the first 10 and then "…"; with exactly 10 it lists them all and no
// ellipsis.
QString FaultList(const std::vector<std::string>& errors) {
    QStringList lines;
    for (size_t i = 0; i < errors.size() && i < kFaultsShown; ++i)
        lines << QString::fromStdString(errors[i]);
    if (errors.size() > kFaultsShown) lines << QStringLiteral("…");
    return lines.join(QLatin1Char('\n'));
}

std::string LocalPath(const QString& path) {
    // Converts to the file system's local encoding for the file functions, which take std::string
    // paths.
    return QFile::encodeName(path).toStdString();
}

}  // namespace

SceneTransfer::SceneTransfer(QWidget& owner, EditSession& session, const ParamTable& table,
                             const LinkState& link)
    : owner_(owner), session_(session), table_(table), link_(link), folder_(QDir::homePath()) {
    // Replaceable; the default opens the real file dialogs.
    chooseFile = [this](Purpose purpose) { return AskForFile(purpose); };
    heldMode_.setInterval(kWrittenCheckMs);
    // The timer is only started by ImportFrom and stops itself once the mode is stored or no
    // longer held.
    QObject::connect(&heldMode_, &QTimer::timeout, [this] { StoreHeldModeWhenWritten(); });
}

// The refusal is titled after the operation the user tried.
bool SceneTransfer::Connected(const TextTriple& title) const {
    if (link_.linkUp.load(std::memory_order_acquire)) return true;
    Tell(title, ShownText(words::kNotConnected));
    return false;
}

void SceneTransfer::Tell(const TextTriple& title, const QString& text) const {
    ShowMessageBox(&owner_, text, ShownText(title), kButtonsOk | kWarningIcon, LanguageIndex());
}

QString SceneTransfer::AskForFile(Purpose purpose) {
    if (purpose == Purpose::Open)
        return QFileDialog::getOpenFileName(&owner_, ShownText(words::kImportTitle), folder_,
                                            ShownText(words::kSceneFilter));
    QString path = QFileDialog::getSaveFileName(&owner_, ShownText(words::kExportTitle), folder_,
                                                ShownText(words::kSceneFilter));
    // A suffix is added only when there is none: "scene" becomes "scene.json", while "scene.txt"
    // stays as it is.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".json");
    return path;
}

void SceneTransfer::Export() {
    if (!Connected(words::kExportTitle)) return;
    const QString path = chooseFile(Purpose::Save);
    if (!path.isEmpty()) ExportTo(path);
}

void SceneTransfer::Import() {
    if (!Connected(words::kImportTitle)) return;
    const QString path = chooseFile(Purpose::Open);
    if (!path.isEmpty()) ImportFrom(path);
}

bool SceneTransfer::ExportTo(const QString& path) {
    // The folder is remembered before the write, so it changes even when writing fails.
    folder_ = QFileInfo(path).absolutePath();
    const std::string why = WriteSceneFile(LocalPath(path), TableValues(table_));
    // An empty reason means the write succeeded.
    if (why.empty()) return true;
    Tell(words::kExportTitle,
         ShownText(words::kExportFailed) + QLatin1Char('\n') + QString::fromStdString(why));
    return false;
}

bool SceneTransfer::ImportFrom(const QString& path) {
    folder_ = QFileInfo(path).absolutePath();
    const SceneRead read = ReadSceneFile(LocalPath(path));
    // Any fault refuses the whole scene, before anything is stored.
    if (!read.errors.empty()) {
        Tell(words::kImportTitle,
             ShownText(words::kImportRefused) + QLatin1Char('\n') + FaultList(read.errors));
        return false;
    }
    std::vector<SlotValue> values;
    for (const SlotChange& change : SceneChanges(read.scene, TableValues(table_)))
        if (change.to) values.push_back({change.slot, *change.to});
    // Replace also forgets the live scene's steps, so the import cannot be undone step by step.
    session_.Replace(values);
    // The timer runs only while Replace is holding a mode.
    if (session_.ModeHeld()) heldMode_.start();
    return true;
}

void SceneTransfer::StoreHeldModeWhenWritten() {
    // The mode may have been dropped in the meantime, by the user storing a mode or by a recall;
    // polling then simply stops.
    if (!session_.ModeHeld()) {
        heldMode_.stop();
        return;
    }
    // Waits while any other slot still has a write pending. The keep-alive and preset-control
    // slots are left out of the check.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (slot != kKeepAliveSlot && slot != kPresetControlSlot && table_.WritePending(slot))
            return;
    // Stopped before the store, so the mode is stored once.
    heldMode_.stop();
    session_.StoreHeldMode();
}

}  // namespace velto
