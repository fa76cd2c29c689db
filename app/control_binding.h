#pragma once
// The binding of the pages' controls and the main window's own to the parameter table, in
// both directions: a page's changed control (message 22524) is read with GetCodeValue and
// stored in its slot; a received slot (message 1025 code 0) is shown on its control with
// ApplyCodeValue and never written back.  The EQ clipboards copy and paste whole curves.

#include <array>
#include <functional>

#include "app/core/address_map.h"
#include "app/core/eq_clipboards.h"
#include "app/core/main_layout.h"
#include "app/edits/core/user_store.h"
#include "app/master_section.h"
#include "app/mode_switch.h"
#include "controls/ckel_combobox.h"
#include "link/param_table.h"
#include "pages/cwin_in.h"
#include "pages/page_window.h"

namespace velto {

class ControlBinding {
  public:
    using Pages = std::array<PageWindow*, kTabCount>;

    // Values are read from `table`; what the user changes is stored through `store`.  `pages`
    // by page number (an empty entry binds nothing); `clipboardEmpty` tells the user that a
    // paste found nothing to paste.
    ControlBinding(const ParamTable& table, UserStore& store, const Pages& pages,
                   MasterSection& master, ModeSwitch& modes, CKel_ComboBox& musicInput,
                   std::function<void()> clipboardEmpty);

    void OnPageControlChanged(int page, int code);
    void ApplySlotToControls(int slot);
    void OnMusicInputSelected();

    // What a lookup depends on now: the mode slot and the Mic page's microphone.
    BindingContext Context() const;

  private:
    PageWindow* Page(int page) const;
    void CopyEqCurve(int page);
    void PasteEqCurve(int page);

    const ParamTable& table_;
    UserStore& store_;
    const Pages& pages_;
    MasterSection& master_;
    ModeSwitch& modes_;
    CKel_ComboBox& musicInput_;
    std::function<void()> clipboardEmpty_;
    EqClipboards clipboards_;
};

}  // namespace velto
