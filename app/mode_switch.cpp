/*
 * Ties the three mode buttons to the mode slot. A click reads the buttons' current states, lets
 * the AfterXClick rules compute the new states and perhaps a new mode value, and shows the states
 * at once. The value goes out through the UserStore, which comes back to StoreMode; StoreMode
 * marks the slot pending and starts the single-shot reload timer. ShowMode handles a received
 * value and also switches the Output pages.
 */
#include "app/mode_switch.h"

#include "app/core/text_vocabulary.h"
#include "app/ui_text.h"

namespace velto {
namespace {

// The processor takes the new mode before it is asked for the values that go with it.
constexpr int kReloadDelayMs = 100;

}  // namespace

ModeSwitch::ModeSwitch(CGDI_Button& autoHand, CGDI_Button& sing, CGDI_Button& dance,
                       UserStore& store, ParamTable& table, LinkState& link,
                       std::function<void(bool enabled)> enableOutputPages)
    : autoHand_(autoHand),
      sing_(sing),
      dance_(dance),
      store_(store),
      table_(table),
      link_(link),
      enableOutputPages_(std::move(enableOutputPages)) {
    reload_.setSingleShot(true);
    reload_.setInterval(kReloadDelayMs);
    // Restarting the running timer postpones the reload, so clicks less than 100 ms apart lead to
    // one reload.
    QObject::connect(&reload_, &QTimer::timeout, [this] { link_.Raise(kRequestReload); });
    Show(ModeButtons{});
}

ModeButtons ModeSwitch::Buttons() const {
    ModeButtons buttons;
    buttons.autoHand = autoHand_.GetState();
    buttons.sing = sing_.GetState();
    buttons.dance = dance_.GetState();
    // Sing's flag stands for both buttons, because Show always enables Sing and Dance together.
    buttons.singDanceEnabled = sing_.IsEnabledFlag();
    return buttons;
}

void ModeSwitch::OnAutoHand() {
    Apply(AfterAutoHandClick(Buttons()));
}

void ModeSwitch::OnSing() {
    Apply(AfterSingClick(Buttons()));
}

void ModeSwitch::OnDance() {
    Apply(AfterDanceClick(Buttons()));
}

void ModeSwitch::Apply(const ModeClick& click) {
    Show(click.buttons);
    // A click that leaves the mode unchanged stores nothing.
    if (click.store) store_.Store(kModeBitsSlot, *click.store);
}

void ModeSwitch::StoreMode(int modeSlotValue) {
    table_.StoreAndMarkPending(kModeBitsSlot, modeSlotValue);
    reload_.start();
}

void ModeSwitch::ShowMode(int modeSlotValue) {
    const ModeButtons buttons = ButtonsForMode(modeSlotValue);
    Show(buttons);
    // The Output pages are enabled only outside Auto mode.
    enableOutputPages_(!buttons.IsAuto());
}

void ModeSwitch::Show(const ModeButtons& buttons) {
    autoHand_.SetState(buttons.autoHand);
    sing_.SetState(buttons.sing);
    dance_.SetState(buttons.dance);
    sing_.SetEnabled(buttons.singDanceEnabled);
    dance_.SetEnabled(buttons.singDanceEnabled);
    autoHand_.SetWindowText(
        ShownText(buttons.IsAuto() ? texts::main_window::kAuto : texts::main_window::kHand));
}

void ModeSwitch::ApplyTexts() {
    namespace words = texts::main_window;
    autoHand_.SetWindowText(ShownText(Buttons().IsAuto() ? words::kAuto : words::kHand));
    dance_.SetWindowText(ShownText(words::kDance));
    sing_.SetWindowText(ShownText(words::kSing));
}

}  // namespace velto
