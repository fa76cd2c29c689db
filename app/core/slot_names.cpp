/*
 * Builds a slot's dotted name from its kSlotTable entry, with the entry's control kind picking the
 * form. Page codes join a channel name to a parameter name. Master faders give
 * "master.<fader>.<what>". Slots with no control fall back to the system routes.
 */
#include "app/core/slot_names.h"

#include "app/core/address_map_tables.h"

namespace velto {

using namespace address_map;

namespace {

const char* BandFieldName(BandField field) {
    switch (field) {
        case BandField::Type:
            return "type";
        case BandField::Freq:
            return "freq";
        case BandField::Gain:
            return "gain";
        case BandField::Q:
            // Q, and any value outside the four cases, gives "q".
            break;
    }
    return "q";
}

std::string ChannelName(const SlotEntry& entry) {
    switch (entry.condition) {
        case SlotCondition::MicA:
            return "mica";
        case SlotCondition::MicB:
            return "micb";
        case SlotCondition::SingBank:
            return std::string(kPages[entry.page].name) + ".sing";
        case SlotCondition::DanceBank:
            return std::string(kPages[entry.page].name) + ".dance";
        case SlotCondition::Always:
            break;
    }
    return kPages[entry.page].name;
}

std::string ParameterName(const PageLayout& layout, int code) {
    // Codes below four strides are PEQ bands: with a stride of 16, code 35 is band 35 % 16 = 3 of
    // field kCodeGroupField[35 / 16 = 2], written "peq[3]." followed by that field's name.
    if (code < 4 * layout.codeStride) {
        return "peq[" + std::to_string(code % layout.codeStride) + "]." +
               BandFieldName(kCodeGroupField[code / layout.codeStride]);
    }
    // Other codes are looked up by exact match in the page's code groups, and the first match
    // wins; no match gives an empty parameter name.
    for (const CodeGroup& codes : layout.codeGroups)
        for (const CodeEntry& entry : codes)
            if (entry.code == code) return entry.name;
    return {};
}

std::string MasterName(const SlotEntry& entry, const char* what) {
    return std::string("master.") + kMasterFaders[entry.fader].name + "." + what;
}

}  // namespace

std::string SlotName(int slot) {
    // Checked before kSlotTable is indexed, so an out-of-range slot just gives an empty name.
    if (!ParamTable::IsSlot(slot)) return {};
    const SlotEntry& entry = kSlotTable[slot];
    switch (entry.control) {
        case SlotControl::PageCode:
            return ChannelName(entry) + "." + ParameterName(kPages[entry.page], entry.code);
        case SlotControl::FaderLevel:
            return MasterName(entry, "volume");
        case SlotControl::FaderHighMarker:
            return MasterName(entry, "max");
        case SlotControl::FaderLowMarker:
            return MasterName(entry, "start");
        case SlotControl::MusicInput:
            return "music.input";
        case SlotControl::ModeButtons:
            return "mode";
        case SlotControl::None:
            break;
    }
    // Reached only for slots with no control: the first route for this slot that has a name
    // supplies it.
    for (const SystemRoute& route : kSystemRoutes)
        if (route.slot == slot && route.name != nullptr) return route.name;
    return {};
}

}  // namespace velto
