#pragma once
// The address map's tables of numbers, shared by the lookups and the slot names.  The page
// tables are the forward direction; the slot table, the reverse direction, is derived from them
// at compile time, and the compiler refuses a slot that two controls would claim.

#include <array>
#include <cstdint>
#include <iterator>
#include <span>

#include "app/core/address_map.h"
#include "link/param_table.h"

namespace velto::address_map {

// A control code and its slot.  On the output pages the slot is an offset into the output's
// block; on the Mic page `micBSlot` is the slot of the same control for MICB (0: shared).
struct CodeEntry {
    int code;
    int slot;
    const char* name;
    int micBSlot = 0;
};

inline constexpr CodeEntry kMusicCodes[] = {
    {83, 240, "key_shift"}, {60, 241, "eq_on"},    {79, 242, "hpf.type"},
    {78, 243, "hpf.freq"},  {81, 246, "lpf.type"}, {80, 247, "lpf.freq"},
};

// The compressor and the feedback eliminator are shared by both microphones.
inline constexpr CodeEntry kMicSharedCodes[] = {
    {82, 28, "fbe"},          {76, 29, "comp.ratio"},     {74, 30, "comp.attack"},
    {75, 31, "comp.release"}, {73, 32, "comp.threshold"},
};
inline constexpr CodeEntry kMicOwnCodes[] = {
    {60, 33, "eq_on", 34},    {79, 35, "hpf.type", 43}, {78, 36, "hpf.freq", 44},
    {81, 39, "lpf.type", 47}, {80, 40, "lpf.freq", 48},
};

inline constexpr CodeEntry kEchoCodes[] = {
    {41, 171, "direct_level"},    {42, 172, "level"},    {49, 175, "pre_delay"},
    {51, 176, "right_pre_delay"}, {50, 177, "delay"},    {52, 178, "right_delay"},
    {53, 179, "repeat"},          {40, 182, "eq_on"},    {45, 184, "hpf.type"},
    {43, 185, "hpf.freq"},        {46, 188, "lpf.type"}, {44, 189, "lpf.freq"},
};

inline constexpr CodeEntry kReverbCodes[] = {
    {41, 173, "direct_level"}, {42, 174, "level"},    {54, 180, "pre_delay"},
    {55, 181, "time"},         {40, 183, "eq_on"},    {45, 192, "hpf.type"},
    {43, 193, "hpf.freq"},     {46, 196, "lpf.type"}, {44, 197, "lpf.freq"},
};

// Output blocks, by offset.  Every output starts with the music and microphone levels and the
// limiter; the mono Sub output has no microphone echo and reverb levels.
inline constexpr CodeEntry kOutputMixCodes[] = {
    {44, 0, "music_level"},    {48, 1, "mic_direct_level"}, {59, 4, "limiter.ratio"},
    {57, 5, "limiter.attack"}, {58, 6, "limiter.release"},  {56, 7, "limiter.threshold"},
};
inline constexpr CodeEntry kOutputEffectSendCodes[] = {
    {49, 2, "mic_echo_level"},
    {50, 3, "mic_reverb_level"},
};
inline constexpr CodeEntry kStereoOutputCodes[] = {
    {54, 8, "delay_left"},  {60, 9, "delay_right"}, {41, 10, "mute_left"},
    {43, 11, "mute_right"}, {40, 12, "eq_on"},      {62, 13, "hpf.type"},
    {61, 14, "hpf.freq"},   {64, 17, "lpf.type"},   {63, 18, "lpf.freq"},
};
inline constexpr CodeEntry kMonoOutputCodes[] = {
    {55, 8, "delay"},     {42, 9, "mute"},      {40, 10, "eq_on"},    {62, 11, "hpf.type"},
    {61, 12, "hpf.freq"}, {64, 15, "lpf.type"}, {63, 16, "lpf.freq"},
};
// The Sub's crossover Q (the user-Q knobs): the Q slots of its filter records.
inline constexpr CodeEntry kSubQCodes[] = {
    {51, 14, "hpf.q"},
    {52, 18, "lpf.q"},
};

inline constexpr int kStereoPeqOffset = 21;
inline constexpr int kMonoPeqOffset = 19;

using CodeGroup = std::span<const CodeEntry>;
inline constexpr CodeGroup kNoCodes{};

struct PageLayout {
    const char* name;
    int bandCount;
    int codeStride;  // band k: type k, frequency k + stride, Q k + 2 stride, gain k + 3 stride
    int blockBase;   // an output's first slot in the Sing bank; 0 where the codes hold slots
    int peqOffset;   // from blockBase; MICA's on the Mic page
    int micBPeqOffset;
    bool banked;  // the outputs: shifted by kOutputBankStride in the Dance bank
    std::array<CodeGroup, 3> codeGroups;
    int copyCode;  // 0: the page has no EQ clipboard
    int pasteCode;
};

// clang-format off
inline constexpr PageLayout kPages[kBoundPageCount] = {
    // name    bands stride block PEQ               MICB PEQ banked codes                                                          copy paste
    {"music",  15,   15,    0,    250,              0,       false, {kMusicCodes, kNoCodes, kNoCodes},                             0,   0},
    {"mic",    15,   15,    0,    51,               111,     false, {kMicSharedCodes, kMicOwnCodes, kNoCodes},                     91,  92},
    {"echo",   5,    10,    0,    200,              0,       false, {kEchoCodes, kNoCodes, kNoCodes},                              56,  57},
    {"reverb", 5,    10,    0,    220,              0,       false, {kReverbCodes, kNoCodes, kNoCodes},                            56,  57},
    {"main",   8,    10,    310,  kStereoPeqOffset, 0,       true,  {kOutputMixCodes, kOutputEffectSendCodes, kStereoOutputCodes}, 65,  66},
    {"center", 8,    10,    363,  kMonoPeqOffset,   0,       true,  {kOutputMixCodes, kOutputEffectSendCodes, kMonoOutputCodes},   65,  66},
    {"sub",    8,    10,    414,  kMonoPeqOffset,   0,       true,  {kOutputMixCodes, kMonoOutputCodes, kSubQCodes},               65,  66},
    {"rear",   8,    10,    465,  kStereoPeqOffset, 0,       true,  {kOutputMixCodes, kOutputEffectSendCodes, kStereoOutputCodes}, 65,  66},
};
// clang-format on

// The band groups in code order (type, frequency, Q, gain) and the field each one edits.
inline constexpr BandField kCodeGroupField[4] = {BandField::Type, BandField::Freq, BandField::Q,
                                                 BandField::Gain};

struct MasterFader {
    const char* name;
    MasterFaderSlots slots;
};
// Faders 0 … 3 (the EffectB fader has no slot).
inline constexpr MasterFader kMasterFaders[] = {
    {"music", {26, 900, 901}},
    {"mica", {24, 896, 897}},
    {"micb", {25, 898, 899}},
    {"effect", {27, 902, 903}},
};

inline constexpr int kMusicInputValues[] = {1, 2, 3, 5, 6};

// Slots the main window hands to the System page's UpdateFromSlot, with the page's type.
struct SystemRoute {
    int slot;
    int type;
    const char* name;  // nullptr: named by its other control, or bookkeeping, not a setting
};
inline constexpr SystemRoute kSystemRoutes[] = {
    {921, 8, "system.noise_gate_threshold"},
    {916, 9, "system.noise_gate_time"},
    {240, 10, nullptr},  // the key shift, named by the Music page
    {906, 11, "system.noise_gate"},
    {909, 12, "system.key_lock"},
    {912, 14, nullptr},
    {913, 15, nullptr},
    {914, 16, nullptr},
    // The System page's Start and Max sliders show the master markers' slots, so that they (and
    // the fader clamping that reads the Max sliders) follow the processor's values.
    {901, 0, nullptr},
    {900, 1, nullptr},
    {897, 2, nullptr},
    {896, 3, nullptr},
    {899, 4, nullptr},
    {898, 5, nullptr},
    {903, 6, nullptr},
    {902, 7, nullptr},
};

// ---- The reverse direction ----

// In which context a slot's control shows it.
enum class SlotCondition : uint8_t { Always, MicA, MicB, SingBank, DanceBank };

struct SlotEntry {
    SlotControl control = SlotControl::None;
    SlotCondition condition = SlotCondition::Always;
    int8_t page = -1;
    int8_t code = -1;
    int8_t fader = -1;
    int8_t systemType = -1;
};

using SlotTable = std::array<SlotEntry, kSlotCount>;

// The page's slots in one context: an output's Sing or Dance bank, the Mic page's MICA or MICB.
struct PageVariant {
    int blockBase;
    int peqBase;
    SlotCondition condition;
};

constexpr int VariantCount(const PageLayout& layout) {
    return layout.banked || layout.micBPeqOffset != 0 ? 2 : 1;
}

constexpr PageVariant VariantOf(const PageLayout& layout, int variant) {
    if (layout.banked) {
        const int block = layout.blockBase + variant * kOutputBankStride;
        return {block, block + layout.peqOffset,
                variant == 0 ? SlotCondition::SingBank : SlotCondition::DanceBank};
    }
    if (layout.micBPeqOffset != 0)
        return {0, variant == 0 ? layout.peqOffset : layout.micBPeqOffset,
                variant == 0 ? SlotCondition::MicA : SlotCondition::MicB};
    return {0, layout.peqOffset, SlotCondition::Always};
}

constexpr int VariantIndex(const PageLayout& layout, const BindingContext& context) {
    if (layout.banked) return BankOfMode(context.modeSlotValue) == OutputBank::Dance ? 1 : 0;
    if (layout.micBPeqOffset != 0) return context.microphone == Microphone::B ? 1 : 0;
    return 0;
}

// The slot of a code entry in a variant; a shared Mic entry keeps its slot for MICB.
constexpr int EntrySlot(const CodeEntry& entry, int variant, const PageVariant& where) {
    return variant == 1 && entry.micBSlot != 0 ? entry.micBSlot : where.blockBase + entry.slot;
}

namespace detail {

constexpr void Bind(SlotTable& table, int slot, SlotEntry entry) {
    if (table[slot].control != SlotControl::None) throw "a slot is bound to two controls";
    entry.systemType = table[slot].systemType;
    table[slot] = entry;
}

constexpr void BindPage(SlotTable& table, int page) {
    const PageLayout& layout = kPages[page];
    for (int variant = 0; variant < VariantCount(layout); ++variant) {
        const PageVariant where = VariantOf(layout, variant);
        auto bind = [&](int slot, int code, SlotCondition condition) {
            Bind(table, slot,
                 {SlotControl::PageCode, condition, static_cast<int8_t>(page),
                  static_cast<int8_t>(code)});
        };
        for (int band = 0; band < layout.bandCount; ++band)
            for (int group = 0; group < 4; ++group)
                bind(BandFieldSlot(where.peqBase, band, kCodeGroupField[group]),
                     group * layout.codeStride + band, where.condition);
        for (const CodeGroup& codes : layout.codeGroups) {
            for (const CodeEntry& entry : codes) {
                const bool shared = !layout.banked && entry.micBSlot == 0;
                if (shared && variant > 0) continue;  // the microphones' shared slots, once
                bind(EntrySlot(entry, variant, where), entry.code,
                     shared ? SlotCondition::Always : where.condition);
            }
        }
    }
}

constexpr SlotTable BuildSlotTable() {
    SlotTable table{};
    for (const SystemRoute& route : kSystemRoutes)
        table[route.slot].systemType = static_cast<int8_t>(route.type);
    for (int page = 0; page < kBoundPageCount; ++page)
        BindPage(table, page);
    for (int fader = 0; fader < std::ssize(kMasterFaders); ++fader) {
        const MasterFaderSlots& slots = kMasterFaders[fader].slots;
        const auto f = static_cast<int8_t>(fader);
        Bind(table, slots.level, {SlotControl::FaderLevel, SlotCondition::Always, -1, -1, f});
        Bind(table, slots.highMarker,
             {SlotControl::FaderHighMarker, SlotCondition::Always, -1, -1, f});
        Bind(table, slots.lowMarker,
             {SlotControl::FaderLowMarker, SlotCondition::Always, -1, -1, f});
    }
    Bind(table, kMusicInputSlot, {SlotControl::MusicInput});
    Bind(table, kModeBitsSlot, {SlotControl::ModeButtons});
    return table;
}

}  // namespace detail

inline constexpr SlotTable kSlotTable = detail::BuildSlotTable();

constexpr bool ConditionHolds(SlotCondition condition, const BindingContext& context) {
    switch (condition) {
        case SlotCondition::MicA:
            return context.microphone == Microphone::A;
        case SlotCondition::MicB:
            return context.microphone == Microphone::B;
        case SlotCondition::SingBank:
            return BankOfMode(context.modeSlotValue) == OutputBank::Sing;
        case SlotCondition::DanceBank:
            return BankOfMode(context.modeSlotValue) == OutputBank::Dance;
        case SlotCondition::Always:
            break;
    }
    return true;
}

}  // namespace velto::address_map
