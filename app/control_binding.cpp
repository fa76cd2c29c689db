/*
 * Ties the pages' controls and the main window's master faders, mode buttons and music-input list
 * to the parameter table, in both directions. A changed page control goes through ResolvePageCode
 * and is either stored through the UserStore or runs an EQ copy or paste. A table slot goes
 * through ResolveSlot and is shown on its control, plus the System page when the slot has a system
 * type. Context() is rebuilt on every call from slot 922 and the Mic page, so the same code or
 * slot can map differently after a bank or microphone change. The binding holds only references,
 * so the table, store, pages array and controls must outlive it.
 */
#include "app/control_binding.h"

#include "system/cwin_system.h"

namespace velto {

ControlBinding::ControlBinding(const ParamTable& table, UserStore& store, const Pages& pages,
                               MasterSection& master, ModeSwitch& modes, CKel_ComboBox& musicInput,
                               std::function<void()> clipboardEmpty)
    : table_(table),
      store_(store),
      pages_(pages),
      master_(master),
      modes_(modes),
      musicInput_(musicInput),
      clipboardEmpty_(std::move(clipboardEmpty)) {}

// Returns null for a page number outside 0 … kTabCount-1 and for an empty entry in the array.
PageWindow* ControlBinding::Page(int page) const {
    return page >= 0 && page < kTabCount ? pages_[page] : nullptr;
}

BindingContext ControlBinding::Context() const {
    // The entry at kMicPage is cast to CWinIn without a check. A null entry falls back to
    // microphone A.
    const auto* mic = static_cast<const CWinIn*>(Page(kMicPage));
    return {table_.Value(kModeBitsSlot),
            mic && mic->MicBSelected() ? Microphone::B : Microphone::A};
}

void ControlBinding::OnPageControlChanged(int page, int code) {
    PageWindow* source = Page(page);
    if (!source) return;
    // The context decides the slot: a Main-page band code resolves into the Sing or the Dance bank
    // depending on slot 922.
    const CodeTarget target = ResolvePageCode(page, code, Context());
    switch (target.action) {
        case CodeAction::Store:
            // The page's own reported value is stored, not the raw control event, so any snapping
            // the page does is kept.
            store_.Store(target.slot, source->GetCodeValue(code));
            break;
        case CodeAction::CopyEqCurve:
            CopyEqCurve(page);
            break;
        case CodeAction::PasteEqCurve:
            PasteEqCurve(page);
            break;
        case CodeAction::Ignore:
            break;
    }
}

void ControlBinding::CopyEqCurve(int page) {
    PageWindow* source = Page(page);
    // `source` is not null here, because OnPageControlChanged checks it before dispatching. Copy's
    // result is ignored, since ResolvePageCode only returns CopyEqCurve for pages that have a
    // clipboard.
    clipboards_.Copy(page, [source](int code) { return source->GetCodeValue(code); });
}

void ControlBinding::PasteEqCurve(int page) {
    PageWindow* target = Page(page);
    // Each field is applied to the page first and then read back for the store, so the slot gets
    // the page's clamped value. The context picks the selected microphone's or bank's PEQ slots.
    const bool pasted = clipboards_.Paste(
        page, Context(), [target](int code) { return target->GetCodeValue(code); },
        [target](int code, int value) { target->ApplyCodeValue(code, value); },
        [this](int slot, int value) { store_.Store(slot, value); });
    // This fires only when nothing has been copied into this page's clipboard yet.
    if (!pasted) clipboardEmpty_();
}

void ControlBinding::ApplySlotToControls(int slot) {
    // The value is only shown on controls here and is never stored back, so showing a slot does
    // not echo it to the processor.
    const int value = table_.Value(slot);
    const SlotTarget target = ResolveSlot(slot, Context());
    switch (target.control) {
        case SlotControl::PageCode:
            if (PageWindow* page = Page(target.page)) page->ApplyCodeValue(target.code, value);
            break;
        case SlotControl::FaderLevel:
            master_.ShowLevel(target.fader, value);
            break;
        case SlotControl::FaderHighMarker:
            master_.ShowHighMarker(target.fader, value);
            break;
        case SlotControl::FaderLowMarker:
            master_.ShowLowMarker(target.fader, value);
            break;
        case SlotControl::MusicInput:
            // A slot value missing from the list, for example 4, leaves the current selection
            // unchanged.
            if (const std::optional<int> index = MusicInputIndexOf(value))
                musicInput_.SetCurSel(*index);
            break;
        case SlotControl::ModeButtons:
            modes_.ShowMode(value);
            break;
        case SlotControl::None:
            break;
    }
    // This runs independently of the switch. Slot 901, for example, moves the music fader's low
    // marker and also reaches the System page as type 0.
    if (target.systemType)
        if (auto* system = static_cast<CWinSystem*>(Page(kSystemPage)))
            system->UpdateFromSlot(*target.systemType, value);
}

void ControlBinding::OnMusicInputSelected() {
    // An index outside the list, such as -1 when nothing is selected, stores nothing.
    if (const std::optional<int> value = MusicInputValueOf(musicInput_.GetCurSel()))
        store_.Store(kMusicInputSlot, *value);
}

}  // namespace velto
