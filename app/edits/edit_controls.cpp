/*
 * Puts the undo, redo, A, B, export and import buttons on the main window and connects them to the
 * edit session. The constructor creates the buttons and the keyboard shortcuts. It then hooks
 * session_.changed to Refresh, so that every change in the session updates which buttons are
 * enabled and which scene button is lit. Button clicks arrive as numbered messages in OnMessage
 * and go to the session or to the scene transfer. StartWatching has to come after the window's own
 * key handling is installed. It clears whatever the controls stored while the window was being
 * built, then creates the input watcher that cuts the user's changes into steps.
 */
#include "app/edits/edit_controls.h"

#include <QKeySequence>
#include <QShortcut>

#include "app/core/mode_buttons.h"
#include "app/edits/core/edit_texts.h"
#include "app/ui_text.h"
#include "controls/text_alignment.h"

namespace velto {
namespace {

namespace words = texts::edits;

// The mode buttons' skin: a push button for undo and redo, a toggle for the scenes.
constexpr int kButtonSkin = 157;

// Design rectangles in the top strip, left of the window's own small buttons.
struct DesignRect {
    // Corners in design coordinates, before the window's scale is applied.
    double left, top, right, bottom;
};
// Indexed by EditButton: undo, redo, A, B, export, import. Export and import therefore sit to the
// left of undo.
constexpr DesignRect kPlaces[kEditButtonCount] = {{906, 5, 966, 23},   {970, 5, 1030, 23},
                                                  {1044, 5, 1070, 23}, {1074, 5, 1100, 23},
                                                  {764, 5, 824, 23},   {828, 5, 888, 23}};

constexpr double kFontSize = 12;
constexpr std::uint32_t kCaptionColor = 0xFFE8EAED;
constexpr std::uint32_t kSelectedColor = 0xFFFFFFFF;
constexpr int kCentred = kAlignCentre | kAlignMiddle | kAlignNoWrap;

// The window buttons' rule: positions and widths follow the axes, the height is scaled by s and
// rounded, so the small buttons keep their shape on a wide window.
QRect Placed(const DesignRect& d, const PageScale& k) {
    // Worked example: {906,5,966,23} with sx 2, sy 1 and s 1.5 gives left 1812 and top 5. Right is
    // 1812+60·2=1932, and bottom is 5+18·1.5+0.5=32.5, which truncates to 32. The result is
    // QRect(1812,5,120,27).
    const int left = static_cast<int>(d.left * k.sx);
    const int top = static_cast<int>(d.top * k.sy);
    const int right = static_cast<int>(left + (d.right - d.left) * k.sx);
    // The +0.5 rounds only the height; the other edges are truncated.
    const int bottom = static_cast<int>(top + (d.bottom - d.top) * k.s + 0.5);
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

// session_ is declared before scenes_, so it is built first and scenes_ can hold it. session_
// takes ports by value, which leaves ports.table and ports.link usable here.
EditControls::EditControls(QWidget& owner, const CMemDcClass& skin, EditPorts ports)
    : owner_(owner), session_(ports), scenes_(owner, session_, ports.table, ports.link) {
    for (int i = 0; i < kEditButtonCount; ++i) {
        // Parented to owner, so Qt deletes the buttons. buttons_ keeps only pointers that do not
        // own them.
        auto* button = new CGDI_Button(&owner);
        // The id is the message the button posts and the index its lParam; OnMessage dispatches on
        // the lParam.
        button->SetControlId(kEditButtonMessage + i);
        button->SetIndex(i);
        button->SetSkin(&skin, kButtonSkin);
        buttons_[i] = button;
    }
    // The A and B captions are the same in every language, so ApplyTexts leaves them alone.
    buttons_[kSceneAButton]->SetWindowText(QStringLiteral("A"));
    buttons_[kSceneBButton]->SetWindowText(QStringLiteral("B"));

    // The connected lambda captures this and the member pointer, not the local lambda, so the
    // shortcut stays valid after the constructor returns.
    auto shortcut = [&](QKeySequence keys, void (EditControls::*action)()) {
        auto* s = new QShortcut(keys, &owner);
        // The shortcut fires wherever the focus is inside owner's window.
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, [this, action] { (this->*action)(); });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &EditControls::Undo);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &EditControls::Redo);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &EditControls::Redo);

    // Set before the first Refresh, so from here on every session change updates the buttons.
    session_.changed = [this] { Refresh(); };
    ApplyTexts();
    Refresh();
}

EditControls::~EditControls() = default;

void EditControls::StartWatching() {
    // What the controls stored while the window was built is where the user starts from.
    session_.History().Clear();
    // Creating the watcher installs its event filter; replacing an earlier watcher destroys it and
    // removes that filter.
    watcher_ = std::make_unique<EditInputWatcher>(session_.History());
    Refresh();
}

void EditControls::Layout(const MainLayout& placement) {
    for (int i = 0; i < kEditButtonCount; ++i) {
        CGDI_Button* button = buttons_[i];
        button->setGeometry(Placed(kPlaces[i], placement.scale));
        button->SetStyle(placement.Font(kFontSize), QStringLiteral("微软雅黑"), kCaptionColor,
                         kCentred, kSelectedColor);
        // Called after the new geometry and style, so that the button redraws with them.
        button->BackgroundChanged();
    }
}

void EditControls::ApplyTexts() {
    buttons_[kUndoButton]->SetWindowText(ShownText(words::kUndo));
    buttons_[kRedoButton]->SetWindowText(ShownText(words::kRedo));
    buttons_[kUndoButton]->setToolTip(ShownText(words::kUndoTip));
    buttons_[kRedoButton]->setToolTip(ShownText(words::kRedoTip));
    buttons_[kSceneAButton]->setToolTip(ShownText(words::kSceneATip));
    buttons_[kSceneBButton]->setToolTip(ShownText(words::kSceneBTip));
    buttons_[kExportButton]->SetWindowText(ShownText(words::kExport));
    buttons_[kImportButton]->SetWindowText(ShownText(words::kImport));
    buttons_[kExportButton]->setToolTip(ShownText(words::kExportTip));
    buttons_[kImportButton]->setToolTip(ShownText(words::kImportTip));
}

bool EditControls::OnMessage(int message, WParam, LParam lParam) {
    // Filters on the message number but switches on lParam. Any message in range is claimed, even
    // one whose lParam matches no button.
    if (message < kEditButtonMessage || message >= kEditButtonMessage + kEditButtonCount)
        return false;
    switch (lParam) {
        case kUndoButton:
            Undo();
            break;
        case kRedoButton:
            Redo();
            break;
        case kSceneAButton:
            ChooseScene(AbCompare::Scene::A);
            break;
        case kSceneBButton:
            ChooseScene(AbCompare::Scene::B);
            break;
        case kExportButton:
            scenes_.Export();
            break;
        case kImportButton:
            scenes_.Import();
            break;
        default:
            break;
    }
    return true;
}

void EditControls::Undo() {
    session_.Undo();
}

void EditControls::Redo() {
    session_.Redo();
}

void EditControls::ChooseScene(AbCompare::Scene scene) {
    // Switching only on a real change keeps a click on the live scene from swapping A and B.
    if (session_.ActiveScene() != scene) session_.SwitchScene();
    // A click on the live scene's button flipped it; it stays selected.
    Refresh();
}

void EditControls::Refresh() {
    // Driven both through session_.changed and directly; it reads only the session's state, so
    // calling it more than once is harmless.
    buttons_[kUndoButton]->SetEnabled(session_.CanUndo());
    buttons_[kRedoButton]->SetEnabled(session_.CanRedo());
    const bool a = session_.ActiveScene() == AbCompare::Scene::A;
    buttons_[kSceneAButton]->SetState(a ? kToggleOn : kToggleOff);
    buttons_[kSceneBButton]->SetState(a ? kToggleOff : kToggleOn);
}

}  // namespace velto
