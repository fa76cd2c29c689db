#pragma once
// The mode buttons on the main window: "Auto"/"Hand", "Sing" and "Dance".  A click that
// changes the mode stores slot 922 directly (write-pending even before the link has started)
// and, 100 ms later, asks the link to reload everything, so the processor's values for the
// chosen bank come back as slot notifications.  A received slot 922 sets the buttons, and in
// Auto mode disables Sing, Dance and the Output pages.

#include <QTimer>
#include <functional>

#include "app/core/mode_buttons.h"
#include "app/edits/core/user_store.h"
#include "controls/cgdi_button.h"
#include "link/link_engine.h"  // LinkState (its header must follow frame.h: -Wshadow)
#include "link/param_table.h"

namespace velto {

class ModeSwitch {
  public:
    // A click's new mode goes to `store`, as every user change does; the store comes back to
    // StoreMode.
    ModeSwitch(CGDI_Button& autoHand, CGDI_Button& sing, CGDI_Button& dance, UserStore& store,
               ParamTable& table, LinkState& link,
               std::function<void(bool enabled)> enableOutputPages);

    void OnAutoHand();
    void OnSing();
    void OnDance();
    // Slot 922 stored directly, then the reload 100 ms later.
    void StoreMode(int modeSlotValue);
    // Slot 922 as received.
    void ShowMode(int modeSlotValue);
    // Captions in the current language: "Auto" or "Hand" by state, then "Dance", "Sing".
    void ApplyTexts();

    ModeButtons Buttons() const;
    bool ReloadPending() const { return reload_.isActive(); }

  private:
    void Apply(const ModeClick& click);
    void Show(const ModeButtons& buttons);

    CGDI_Button& autoHand_;
    CGDI_Button& sing_;
    CGDI_Button& dance_;
    UserStore& store_;
    ParamTable& table_;
    LinkState& link_;
    std::function<void(bool)> enableOutputPages_;
    QTimer reload_;
};

}  // namespace velto
