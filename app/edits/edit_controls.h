#pragma once
// Undo, redo, A/B compare and scene files on the main window: the edit session every user
// change is stored through, the input watcher that cuts the changes into steps, the "Export",
// "Import", "Undo", "Redo", "A" and "B" buttons in the top strip (A and B show which scene is
// live) and the shortcuts Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y.  The master faders' letter
// shortcuts ignore Ctrl, so these never move a fader.
//
// For the main window:
// - construct it before the controls that store user changes, and hand them Store();
// - StartWatching() once its own key handling is installed and the link has started;
// - Layout, ApplyTexts with the window's;
// - OnMessage for every numbered message first (the buttons post kEditButtonMessage + i);
// - NoticeReplacedSettings after a refresh (a recall or an upload may have happened).

#include <QObject>
#include <array>
#include <memory>

#include "app/core/main_layout.h"
#include "app/edits/core/edit_session.h"
#include "app/edits/edit_input_watcher.h"
#include "app/edits/scene_transfer.h"
#include "controls/cgdi_button.h"
#include "controls/mem_dc_class.h"
#include "controls/message_window.h"

class QShortcut;

namespace velto {

inline constexpr int kEditButtonMessage = 7034;  // + EditButton (lParam: the same)

enum EditButton : int {
    kUndoButton = 0,
    kRedoButton = 1,
    kSceneAButton = 2,
    kSceneBButton = 3,
    kExportButton = 4,
    kImportButton = 5,
    kEditButtonCount = 6,
};

class EditControls {
  public:
    EditControls(QWidget& owner, const CMemDcClass& skin, EditPorts ports);
    ~EditControls();

    UserStore& Store() { return session_; }
    EditSession& Session() { return session_; }
    SceneTransfer& Scenes() { return scenes_; }
    CGDI_Button& Button(EditButton which) const { return *buttons_[which]; }

    void StartWatching();
    void Layout(const MainLayout& placement);
    void ApplyTexts();
    // True when the message was one of the buttons'.
    bool OnMessage(int message, WParam wParam, LParam lParam);
    void NoticeReplacedSettings() { session_.NoticeReplacedSettings(); }

    void Undo();
    void Redo();
    void ChooseScene(AbCompare::Scene scene);

  private:
    void Refresh();

    QWidget& owner_;
    EditSession session_;
    SceneTransfer scenes_;
    std::unique_ptr<EditInputWatcher> watcher_;
    std::array<CGDI_Button*, kEditButtonCount> buttons_{};
};

}  // namespace velto
