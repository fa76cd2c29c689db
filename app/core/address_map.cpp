/*
 * Implements the address-map lookups over the constant tables. For page to slot, it takes the
 * page's layout, picks the variant from the context (Sing or Dance bank, or MICA or MICB),
 * computes band codes arithmetically, and finds other codes by scanning the page's code groups.
 * For slot to control, it reads one kSlotTable entry and drops the control when its condition does
 * not hold in the context. The remaining functions give PEQ geometry for the clipboards and the
 * master-fader and music-input mappings.
 */
#include "app/core/address_map.h"

#include <iterator>

#include "app/core/address_map_tables.h"

namespace velto {

using namespace address_map;

namespace {

const PageLayout* LayoutOf(int page) {
    return page >= 0 && page < kBoundPageCount ? &kPages[page] : nullptr;
}

}  // namespace

CodeTarget ResolvePageCode(int page, int code, const BindingContext& context) {
    const PageLayout* layout = LayoutOf(page);
    if (layout == nullptr || code < 0) return {};
    // Copy and paste codes are tested first, and a zero code means the page has none. All of them
    // lie above the band range (Echo 56 ≥ 4×10).
    if (layout->copyCode != 0 && code == layout->copyCode) return {CodeAction::CopyEqCurve};
    if (layout->pasteCode != 0 && code == layout->pasteCode) return {CodeAction::PasteEqCurve};

    const int variant = VariantIndex(*layout, context);
    const PageVariant where = VariantOf(*layout, variant);
    // Worked example: on Echo (stride 10, 5 bands), code 23 gives band 3 in group 2 (Q), which
    // resolves to slot 200+4×3+3 = 215. Code 17 gives band 7, so it is ignored.
    if (code < 4 * layout->codeStride) {
        const int band = code % layout->codeStride;
        if (band >= layout->bandCount) return {};
        const BandField field = kCodeGroupField[code / layout->codeStride];
        return {CodeAction::Store, BandFieldSlot(where.peqBase, band, field)};
    }
    // Searches linearly through up to three groups and returns the first match. A code that is
    // neither a band code nor listed resolves to Ignore.
    for (const CodeGroup& codes : layout->codeGroups)
        for (const CodeEntry& entry : codes)
            if (entry.code == code) return {CodeAction::Store, EntrySlot(entry, variant, where)};
    return {};
}

SlotTarget ResolveSlot(int slot, const BindingContext& context) {
    SlotTarget target;
    if (!ParamTable::IsSlot(slot)) return target;
    const SlotEntry& entry = kSlotTable[slot];
    // The system type is kept even when the condition below fails, so the System page still
    // updates.
    if (entry.systemType >= 0) target.systemType = entry.systemType;
    if (entry.control != SlotControl::None && ConditionHolds(entry.condition, context)) {
        target.control = entry.control;
        target.page = entry.page;
        target.code = entry.code;
        target.fader = entry.fader;
    }
    return target;
}

int PeqBandCount(int page) {
    const PageLayout* layout = LayoutOf(page);
    return layout != nullptr ? layout->bandCount : 0;
}

int PeqBaseSlot(int page, const BindingContext& context) {
    const PageLayout* layout = LayoutOf(page);
    if (layout == nullptr) return -1;
    return VariantOf(*layout, VariantIndex(*layout, context)).peqBase;
}

int BandFieldCode(int page, int band, BandField field) {
    const PageLayout* layout = LayoutOf(page);
    if (layout == nullptr) return -1;
    // Group 3 holds gain, so on Main, band 2's gain is 3×10+2 = 32. The band is not checked
    // against bandCount.
    for (int group = 0; group < 4; ++group)
        if (kCodeGroupField[group] == field) return group * layout->codeStride + band;
    return -1;
}

int EqClipboardWidth(int page) {
    // The Mic page is matched explicitly. Music has copyCode 0 and page 8 has no layout, so both
    // give 0.
    if (page == kMicPage) return 15;
    const PageLayout* layout = LayoutOf(page);
    return layout != nullptr && layout->copyCode != 0 ? 8 : 0;
}

std::optional<MasterFaderSlots> MasterFaderSlotsOf(int fader) {
    // Only faders 0 … 3 are in the table, so fader 4 gives nullopt.
    if (fader < 0 || fader >= std::ssize(kMasterFaders)) return std::nullopt;
    return kMasterFaders[fader].slots;
}

std::optional<int> MusicInputIndexOf(int slotValue) {
    // This is a linear search: value 5 gives index 3.
    for (int index = 0; index < std::ssize(kMusicInputValues); ++index)
        if (kMusicInputValues[index] == slotValue) return index;
    return std::nullopt;
}

std::optional<int> MusicInputValueOf(int listIndex) {
    if (listIndex < 0 || listIndex >= std::ssize(kMusicInputValues)) return std::nullopt;
    return kMusicInputValues[listIndex];
}

}  // namespace velto
