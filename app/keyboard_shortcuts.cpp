/*
 * Turns a key press into a master-fader step by searching a fixed table of key code, keypad flag
 * and fader/step entries in order, returning the first match; any press held with Ctrl, Alt or
 * Meta never matches.
 */
#include "app/keyboard_shortcuts.h"

#include <QKeyEvent>

namespace velto {
namespace {

struct KeyBinding {
    int key;
    bool keypad;
    FaderShortcut shortcut;
};

// An entry matches only when both the key code and the keypad flag agree, so keypad 5 gives fader
// 2 up, while the 5 on the main row matches no entry and returns nullopt.
constexpr KeyBinding kBindings[] = {
    {Qt::Key_Q, false, {0, +1}}, {Qt::Key_F2, false, {0, +1}}, {Qt::Key_A, false, {0, -1}},
    {Qt::Key_1, true, {0, -1}},  {Qt::Key_W, false, {1, +1}},  {Qt::Key_F8, false, {1, +1}},
    {Qt::Key_S, false, {1, -1}}, {Qt::Key_F4, false, {1, -1}}, {Qt::Key_E, false, {2, +1}},
    {Qt::Key_5, true, {2, +1}},  {Qt::Key_D, false, {2, -1}},  {Qt::Key_4, true, {2, -1}},
    {Qt::Key_R, false, {3, +1}}, {Qt::Key_F3, false, {3, +1}}, {Qt::Key_F, false, {3, -1}},
    {Qt::Key_6, true, {3, -1}},  {Qt::Key_T, false, {4, +1}},  {Qt::Key_F5, false, {4, +1}},
    {Qt::Key_G, false, {4, -1}}, {Qt::Key_7, true, {4, -1}},
};

}  // namespace

std::optional<FaderShortcut> FaderShortcutOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    for (const KeyBinding& binding : kBindings) {
        if (binding.key == event.key() && binding.keypad == keypad) return binding.shortcut;
    }
    return {};
}

}  // namespace velto
