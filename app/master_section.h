#pragma once
// The main window's master section: five faders (Music, MicA, MicB, Effect and the never shown
// EffectB) with their name and value labels, bound to the master volume slots and, through
// their markers, to the start and maximum volume slots.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "app/core/address_map.h"
#include "app/core/main_layout.h"
#include "app/edits/core/user_store.h"
#include "controls/ceq_g_2.h"
#include "controls/ckel_cstatic.h"
#include "controls/message_window.h"

namespace velto {

inline constexpr int kFaderMessage = 6034;  // + fader index

class MasterSection {
  public:
    // The maximum level of fader 0 … 3 (the System page's Max sliders); nullopt for none.
    using MaxLevel = std::function<std::optional<double>(int fader)>;

    // The controls are children of owner, drawn over its skin.
    // The fader slots are stored through `store`, as every user change is; the owner is told
    // about each marker slot stored (message 1025, code 0), so that it shows the new start or
    // maximum on the System page's sliders too.
    MasterSection(MessageWindow& owner, const CMemDcClass& skin, UserStore& store,
                  MaxLevel maxLevel);

    void Layout(const MainLayout& placement);
    void ApplyTexts();

    // Message 6034 + i: the fader moved (or a keyboard shortcut moved it).
    void OnMasterFader(int fader);
    // Holds Music, MicA, MicB and Effect under their maxima; writes no slot.
    void ClampMasterFaders();
    void UpdateFaderLabel(int fader);
    // A keyboard shortcut: one level up or down within the fader's range.
    void Step(int fader, int step);

    // Slot values as the faders show them.
    void ShowLevel(int fader, int slotValue);
    void ShowHighMarker(int fader, int slotValue);
    void ShowLowMarker(int fader, int slotValue);

    static bool Shown(int fader) { return fader >= 0 && fader < 4; }
    CEQ_G_2* Fader(int fader) const { return faders_[fader]; }
    Ckel_CStatic* NameLabel(int fader) const { return names_[fader]; }
    Ckel_CStatic* ValueLabel(int fader) const { return values_[fader]; }

  private:
    MessageWindow& owner_;
    UserStore& store_;
    MaxLevel maxLevel_;
    std::array<CEQ_G_2*, kMasterFaderCount> faders_{};
    std::array<Ckel_CStatic*, kMasterFaderCount> names_{};
    std::array<Ckel_CStatic*, kMasterFaderCount> values_{};
};

}  // namespace velto
