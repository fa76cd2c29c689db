#pragma once
// Room EQ files on the window's EQ pages: the page's "Import EQ file…" button, or a .txt file
// dropped on its response display (message 22525).  The file is read in full first (a refused
// one is named with its fault, nothing changes), put on the page as the import puts it, and
// shown in the preview over the page's result with the report.  OK puts every control that
// changes on the page and stores it the way the user's own change is stored (message 22524's
// path), all as one undo step; Cancel leaves everything as it was.
//
// Like the scene files it needs the processor: before the first read the page shows no
// settings of the processor's to start from.

#include <QString>
#include <functional>

#include "app/core/address_map.h"
#include "app/edits/core/edit_session.h"

class QWidget;

namespace velto {

class EqImportDialog;
class EqPage;
class LinkState;

struct EqFileImportPorts {
    // The EQ page of a page number; null for the others.
    std::function<EqPage*(int page)> page;
    // Which microphone and bank the pages show.
    std::function<BindingContext()> context;
    // The page's name as its tab shows it.
    std::function<QString(int page)> pageName;
    // A control of the page changed: stored as message 22524 stores the user's changes.
    std::function<void(int page, int code)> controlChanged;
};

class EqFileImport {
  public:
    EqFileImport(QWidget& owner, EditSession& session, const LinkState& link,
                 EqFileImportPorts ports);

    // Message 22525: kEqFileAsked asks for the file, kEqFileDropped takes the page's dropped one.
    void OnRequest(int page, int how);
    // Reads the file, shows the preview and, after OK, puts it on the page; true when it did.
    bool ImportFrom(int page, const QString& path);

    // Asks the user for a file to read; empty when cancelled.  A file dialog; tests answer in
    // its place.
    std::function<QString()> chooseFile;
    // Shows the preview and says whether the user chose OK.  The dialog runs modally; tests
    // answer in its place.
    std::function<bool(EqImportDialog& dialog)> confirm;

  private:
    QString PageTitle(int page) const;
    void Tell(const QString& text) const;

    QWidget& owner_;
    EditSession& session_;
    const LinkState& link_;
    EqFileImportPorts ports_;
    // Where the file dialog opens: the folder of the last EQ file.
    QString folder_;
};

}  // namespace velto
