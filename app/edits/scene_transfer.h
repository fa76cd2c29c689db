#pragma once
// The main window's scene files: the live settings exported as a readable scene (JSON with
// names and units), and a scene imported back.  An import is checked whole before anything is
// stored: a file with one fault is refused with the faults listed, and nothing changes.  A sound
// scene replaces the live settings (the active A/B scene) as a recall does: its differing slots
// are stored and shown as an undo's values are, and the undo steps are forgotten.  A new mode
// is stored last, once the other values have been written, since storing it reloads every slot.
//
// Both need the processor: before the link is up the window holds no settings of its own to
// export, and an import would be read over by the first full read.

#include <QString>
#include <QTimer>
#include <functional>

#include "app/core/text_triple.h"
#include "app/edits/core/edit_session.h"
#include "link/param_table.h"

class QWidget;

namespace velto {

class LinkState;

class SceneTransfer {
  public:
    SceneTransfer(QWidget& owner, EditSession& session, const ParamTable& table,
                  const LinkState& link);

    // Ask for the file, then export or import.
    void Export();
    void Import();
    // The same with the file chosen; each tells the user why when it refuses or fails, and
    // returns whether the scene was written or taken.
    bool ExportTo(const QString& path);
    bool ImportFrom(const QString& path);

    // Asks the user for a scene file to write (`save`) or to read; empty when cancelled.  A
    // file dialog; tests answer in its place.
    enum class Purpose { Save, Open };
    std::function<QString(Purpose purpose)> chooseFile;

  private:
    bool Connected(const TextTriple& title) const;
    QString AskForFile(Purpose purpose);
    void Tell(const TextTriple& title, const QString& text) const;
    void StoreHeldModeWhenWritten();

    QWidget& owner_;
    EditSession& session_;
    const ParamTable& table_;
    const LinkState& link_;
    // Where the file dialogs open: the folder of the last scene file.
    QString folder_;
    QTimer heldMode_;
};

}  // namespace velto
