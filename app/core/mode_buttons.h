#pragma once
// The main window's mode buttons: "Auto"/"Hand" (button 6; state 1 is Auto), "Sing" (7) and
// "Dance" (8), which choose the Auto bit and the output bank of slot 922.  A toggle button has
// already flipped its own state when its click arrives here.

#include <optional>

namespace velto {

inline constexpr int kToggleOff = 1;  // a toggle button's "not selected" state
inline constexpr int kToggleOn = 2;   // and its "selected" state

struct ModeButtons {
    int autoHand = kToggleOn;  // kToggleOff shows "Auto", kToggleOn "Hand"
    int sing = kToggleOn;
    int dance = kToggleOff;
    bool singDanceEnabled = true;

    bool IsAuto() const { return autoHand == kToggleOff; }
    bool operator==(const ModeButtons&) const = default;
};

struct ModeClick {
    ModeButtons buttons;
    std::optional<int> store;  // the value slot 922 takes, when the click changes the mode
};

// The buttons after a click (the clicked one already flipped) and what to store.
ModeClick AfterAutoHandClick(ModeButtons buttons);
ModeClick AfterSingClick(ModeButtons buttons);
ModeClick AfterDanceClick(ModeButtons buttons);

// The buttons that show a value of slot 922.  In Auto mode the Output pages are disabled too.
ModeButtons ButtonsForMode(int modeSlotValue);

}  // namespace velto
