/*
 * Turns clicks on the mode buttons into new button states and an optional value for slot 922. It
 * also rebuilds the button states from a stored slot value.
 */
#include "app/core/mode_buttons.h"

#include "app/core/address_map.h"

namespace velto {

ModeClick AfterAutoHandClick(ModeButtons buttons) {
    buttons.singDanceEnabled = !buttons.IsAuto();
    // Every Auto/Hand click stores a value: the Auto bit when Auto is now shown, plus the Dance
    // bit when Dance is selected.
    int mode = buttons.IsAuto() ? kAutoModeBit : 0;
    if (buttons.dance == kToggleOn) mode |= kDanceModeBit;
    return {buttons, mode};
}

ModeClick AfterSingClick(ModeButtons buttons) {
    // The button has already flipped, so being on now means it was off and this click selects it.
    // Clicking the selected button forces it back on and stores nothing.
    const bool changed = buttons.sing == kToggleOn;
    buttons.sing = kToggleOn;
    buttons.dance = kToggleOff;
    return {buttons, changed ? std::optional<int>(0) : std::nullopt};
}

ModeClick AfterDanceClick(ModeButtons buttons) {
    const bool changed = buttons.dance == kToggleOn;
    buttons.sing = kToggleOff;
    buttons.dance = kToggleOn;
    return {buttons, changed ? std::optional<int>(kDanceModeBit) : std::nullopt};
}

ModeButtons ButtonsForMode(int modeSlotValue) {
    ModeButtons buttons;
    const bool dance = BankOfMode(modeSlotValue) == OutputBank::Dance;
    buttons.sing = dance ? kToggleOff : kToggleOn;
    buttons.dance = dance ? kToggleOn : kToggleOff;
    buttons.autoHand = IsAutoMode(modeSlotValue) ? kToggleOff : kToggleOn;
    buttons.singDanceEnabled = !IsAutoMode(modeSlotValue);
    return buttons;
}

}  // namespace velto
