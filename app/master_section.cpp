/*
 * Builds the five master faders and their name and value labels as children of the owner window,
 * and carries values both ways between them and the master slots. A fader move first holds every
 * fader under its maximum, then refreshes that fader's label and stores its two marker slots and
 * its level slot through the UserStore. It then posts one notice to the owner for each marker
 * slot. The Show methods go the other way: slot values received become fader levels and markers,
 * and nothing is stored. Fader 4 is created like the others but stays hidden.
 */
#include "app/master_section.h"

#include <algorithm>

#include "app/core/text_vocabulary.h"
#include "app/ui_text.h"
#include "controls/printf_format.h"
#include "controls/text_alignment.h"
#include "link/link_ports.h"

namespace velto {
namespace {

constexpr int kFaderSkin = 169;
constexpr int kLabelId = 13225;
constexpr double kLabelFontSize = 12;
constexpr std::uint32_t kNameColor = 0xFFB8BEC6;
constexpr std::uint32_t kValueColor = 0xFFF0F0F0;
constexpr int kCentred = kAlignCentre | kAlignMiddle | kAlignNoWrap;
// Indexed by fader number; ApplyTexts takes each fader's name from here.
const TextTriple* const kNames[kMasterFaderCount] = {
    &texts::main_window::kMusic, &texts::main_window::kMicA, &texts::main_window::kMicB,
    &texts::main_window::kEffect, &texts::main_window::kEffectB};

void Place(QWidget* widget, const PageRect& r) {
    widget->setGeometry(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

MasterSection::MasterSection(MessageWindow& owner, const CMemDcClass& skin, UserStore& store,
                             MaxLevel maxLevel)
    : owner_(owner), store_(store), maxLevel_(std::move(maxLevel)) {
    // A default-constructed layout gives the first placement; Layout replaces it once the window
    // has a size.
    const MainLayout placement;
    for (int i = 0; i < kMasterFaderCount; ++i) {
        auto* fader = new CEQ_G_2(&owner);
        // Each fader's control id carries its index: fader 2 reports as message 6036.
        fader->SetControlId(kFaderMessage + i);
        Place(fader, placement.Fader(i, Shown(i)));
        fader->SetSkin(&skin, kFaderSkin, 0);
        fader->SetIndex(i);
        fader->SetMarkersOn(true);
        fader->SetShown(Shown(i));
        fader->setVisible(Shown(i));
        faders_[i] = fader;

        // Two labels per fader, the name and then the value. Each starts as a single space and is
        // visible exactly when its fader is.
        for (auto* labels : {&names_, &values_}) {
            auto* label = new Ckel_CStatic(&owner);
            label->SetControlId(kLabelId);
            label->SetSkin(&skin, 0, 0);
            label->SetText(QStringLiteral(" "));
            label->setVisible(Shown(i));
            (*labels)[i] = label;
        }
    }
}

void MasterSection::Layout(const MainLayout& placement) {
    for (int i = 0; i < kMasterFaderCount; ++i) {
        Place(faders_[i], placement.Fader(i, Shown(i)));
        Place(names_[i], placement.FaderNameLabel(i, Shown(i)));
        Place(values_[i], placement.FaderValueLabel(i, Shown(i)));
        const double font = placement.Font(kLabelFontSize);
        names_[i]->SetFont(font, QStringLiteral("微软雅黑"), kNameColor, kCentred);
        values_[i]->SetFont(font, QStringLiteral("微软雅黑"), kValueColor, kCentred);
    }
}

void MasterSection::ApplyTexts() {
    for (int i = 0; i < kMasterFaderCount; ++i)
        names_[i]->SetText(ShownText(*kNames[i]));
    for (int i = 0; i < kMasterFaderCount; ++i)
        UpdateFaderLabel(i);
}

void MasterSection::OnMasterFader(int fader) {
    if (fader < 0 || fader >= kMasterFaderCount) return;
    // Clamping first means the level stored below never exceeds the fader's maximum.
    ClampMasterFaders();
    UpdateFaderLabel(fader);
    const std::optional<MasterFaderSlots> faderSlots = MasterFaderSlotsOf(fader);
    // A fader with no slots only gets its label refreshed.
    if (!faderSlots) return;
    const CEQ_G_2& control = *faders_[fader];
    store_.Store(faderSlots->lowMarker, control.LowMarker());
    store_.Store(faderSlots->highMarker, control.HighMarker());
    store_.Store(faderSlots->level, FaderSlotValue(control.GetValue()));
    // Only the marker slots are announced to the owner; the level slot is not.
    for (const int slot : {faderSlots->lowMarker, faderSlots->highMarker})
        owner_.Post(kLinkMessage, kNoticeSlotReceived, slot);
}

void MasterSection::ClampMasterFaders() {
    for (int i = 0; i < kMasterFaderCount; ++i) {
        const std::optional<double> maximum = maxLevel_(i);
        // With no maximum (nullopt), a fader is left alone. Only values above the maximum are
        // lowered, and no slot is written.
        if (!maximum || faders_[i]->GetValue() <= *maximum) continue;
        faders_[i]->SetValue(*maximum);
        UpdateFaderLabel(i);
    }
}

void MasterSection::UpdateFaderLabel(int fader) {
    if (fader < 0 || fader >= kMasterFaderCount) return;
    // The format gives a space and a three-wide rounded value: 75.4 shows as "  75%", 100 as "
    // 100%".
    values_[fader]->SetText(FormatNumber(QStringLiteral(" %3.0f%%"), faders_[fader]->GetValue()));
}

void MasterSection::Step(int fader, int step) {
    if (fader < 0 || fader >= kMasterFaderCount) return;
    CEQ_G_2& control = *faders_[fader];
    // Clamped to the fader's range: a step of +1 from the maximum stays at the maximum. It stores
    // nothing and leaves the label alone.
    control.SetValue(std::clamp(control.Value() + step, control.Minimum(), control.Maximum()));
}

void MasterSection::ShowLevel(int fader, int slotValue) {
    // No range check: the caller must pass a fader index from 0 to 4.
    faders_[fader]->SetValue(FaderLevelFromSlot(slotValue));
    UpdateFaderLabel(fader);
}

// The markers have no label, so only the fader is updated.
void MasterSection::ShowHighMarker(int fader, int slotValue) {
    faders_[fader]->SetHighMarker(FaderLevelFromSlot(slotValue));
}

void MasterSection::ShowLowMarker(int fader, int slotValue) {
    faders_[fader]->SetLowMarker(FaderLevelFromSlot(slotValue));
}

}  // namespace velto
