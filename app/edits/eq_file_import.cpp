/*
 * Imports a room EQ file into one EQ page after the user confirms a preview. OnRequest checks that
 * the page is an EQ page and that the link is up, then takes the dropped file or asks for one.
 * ImportFrom reads the whole file and computes the result against the page's current values. It
 * shows the result in the modal dialog and, only on OK, applies the changed controls. It wraps
 * them in BeginGroup/EndGroup on the session's history so the whole import undoes as one step.
 * chooseFile and confirm are public hooks, set to real dialogs here and open to replacement.
 */
#include "app/edits/eq_file_import.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "app/core/language.h"
#include "app/core/text_vocabulary.h"
#include "app/edits/core/edit_texts.h"
#include "app/ui_text.h"
#include "controls/message_box.h"
#include "link/link_ports.h"
#include "link/link_state.h"
#include "pages/eq_import/core/eq_import.h"
#include "pages/eq_import/core/eq_import_texts.h"
#include "pages/eq_import/eq_import_dialog.h"
#include "pages/eq_page.h"
#include "pages/page_owner.h"

namespace velto {
namespace {

namespace t = texts::eq_import;
namespace words = texts::main_window;

constexpr int kWarningIcon = 0x30;

}  // namespace

// The file dialog first opens in the home folder.
EqFileImport::EqFileImport(QWidget& owner, EditSession& session, const LinkState& link,
                           EqFileImportPorts ports)
    : owner_(owner),
      session_(session),
      link_(link),
      ports_(std::move(ports)),
      folder_(QDir::homePath()) {
    // Returns an empty path when cancelled, and OnRequest then does nothing.
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(&owner_, ShownText(t::kChooseTitle), folder_,
                                            ShownText(t::kFileFilter));
    };
    confirm = [](EqImportDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
}

void EqFileImport::Tell(const QString& text) const {
    ShowMessageBox(&owner_, text, ShownText(t::kRefusedTitle), kButtonsOk | kWarningIcon,
                   LanguageIndex());
}

// The name as the tab shows it, then the microphone for the mic page or the bank for the pages
// from kMainPage to kRearPage, each after " · ".
QString EqFileImport::PageTitle(int page) const {
    QString title = ports_.pageName(page);
    const BindingContext context = ports_.context();
    if (page == kMicPage)
        title += QStringLiteral(" · ") +
                 ShownText(context.microphone == Microphone::B ? words::kMicB : words::kMicA);
    if (page >= kMainPage && page <= kRearPage)
        title += QStringLiteral(" · ") +
                 ShownText(BankOfMode(context.modeSlotValue) == OutputBank::Dance ? words::kDance
                                                                                  : words::kSing);
    return title;
}

void EqFileImport::OnRequest(int page, int how) {
    EqPage* target = ports_.page(page);
    // Page numbers without an EQ page are ignored silently.
    if (!target) return;
    // Checked before a file is chosen, so no dialog opens while the link is down.
    if (!link_.linkUp.load(std::memory_order_acquire)) {
        Tell(ShownText(texts::edits::kNotConnected));
        return;
    }
    // Any how other than kEqFileDropped opens the file dialog.
    const QString path = how == kEqFileDropped ? target->DroppedEqFile() : chooseFile();
    if (!path.isEmpty()) ImportFrom(page, path);
}

bool EqFileImport::ImportFrom(int page, const QString& path) {
    EqPage* target = ports_.page(page);
    const EqPageRanges* ranges = EqPageRangesOf(page);
    if (!target || !ranges) return false;
    // Remembered even when the read fails, so the next dialog opens where the user last looked.
    folder_ = QFileInfo(path).absolutePath();
    const EqFileRead read = ReadEqFileAt(QFile::encodeName(path).toStdString());
    // A refused file only produces a message; the page and the history stay untouched.
    if (!read.file) {
        Tell(ShownText(t::kRefusedTitle) + QLatin1Char('\n') +
             QString::fromStdString(EqFileErrorText(*read.error, LanguageIndex())) +
             QLatin1Char('\n') + ShownText(t::kNothingWritten));
        return false;
    }
    // The page's current values are the base the import is computed against.
    const PageEq current =
        ReadPageEq(*ranges, [target](int code) { return target->GetCodeValue(code); });
    const EqImportResult result = ImportEqFile(*read.file, *ranges, current);
    EqImportDialog dialog(PageTitle(page), QFileInfo(path).fileName(), result, LanguageIndex(),
                          &owner_);
    // Cancel returns before any write, so nothing is stored and no group is opened.
    if (!confirm(dialog)) return false;

    // One step of the user's, however many controls change.
    EditHistory& history = session_.History();
    // Every store that controlChanged makes between BeginGroup and EndGroup joins a single undo
    // step.
    history.BeginGroup();
    for (const CodeValue& v : ImportCodeValues(*ranges, result)) {
        // Values that already match are skipped, so they add no edits to the step.
        if (target->GetCodeValue(v.code) == v.value) continue;
        target->ApplyCodeValue(v.code, v.value);
        ports_.controlChanged(page, v.code);
    }
    history.EndGroup();
    // True after OK even when no control needed to change.
    return true;
}

}  // namespace velto
