#pragma once
// The master faders' keyboard shortcuts: Q/A Music, W/S MicA, E/D MicB, R/F Effect, T/G the
// hidden EffectB fader, one level up or down.  Each has a twin: F2/keypad 1 (Music), F8/F4
// (MicA), keypad 5/keypad 4 (MicB), F3/keypad 6 (Effect), F5/keypad 7 (EffectB).

#include <optional>

class QKeyEvent;

namespace velto {

struct FaderShortcut {
    int fader;
    int step;  // +1 or -1
    bool operator==(const FaderShortcut&) const = default;
};

// The shortcut of a key press; nullopt for every other key (and for Ctrl, Alt or Meta
// combinations, which belong to the desktop).
std::optional<FaderShortcut> FaderShortcutOf(const QKeyEvent& event);

}  // namespace velto
