#pragma once
// The parameter address map: which slot of the parameter table each page control and each of
// the main window's own controls edits, in both directions.  The map is constant; what it
// depends on at run time (the output bank of slot 922 and the Mic page's microphone) is passed
// in with every lookup.  Lookups are table reads and arithmetic: no allocation, constant time.

#include <optional>

namespace velto {

// The page numbers: the tab index of each page in the main window.
enum PageNumber : int {
    kMusicPage = 0,
    kMicPage = 1,
    kEchoPage = 2,
    kReverbPage = 3,
    kMainPage = 4,
    kCenterPage = 5,
    kSubPage = 6,
    kRearPage = 7,
    kSystemPage = 8,
};
inline constexpr int kBoundPageCount = 8;  // pages 0 … 7 report their controls to the map

// Slot 922: bit 0 Auto (1) or Hand (0), bit 1 Dance (1) or Sing (0).
inline constexpr int kAutoModeBit = 1;
inline constexpr int kDanceModeBit = 2;
// The Dance bank of the outputs lies this many slots above the Sing bank.
inline constexpr int kOutputBankStride = 208;

enum class Microphone { A, B };
enum class OutputBank { Sing, Dance };

constexpr OutputBank BankOfMode(int modeSlotValue) {
    return (modeSlotValue & kDanceModeBit) != 0 ? OutputBank::Dance : OutputBank::Sing;
}
constexpr bool IsAutoMode(int modeSlotValue) {
    return (modeSlotValue & kAutoModeBit) != 0;
}

// What the main window knows when it resolves a code or a slot.
struct BindingContext {
    int modeSlotValue = 0;  // slot 922
    Microphone microphone = Microphone::A;
};

// ---- Page control → slot (the main window's handling of message 22524) ----

enum class CodeAction { Ignore, Store, CopyEqCurve, PasteEqCurve };

struct CodeTarget {
    CodeAction action = CodeAction::Ignore;
    int slot = -1;  // Store: the slot that takes the page's GetCodeValue(code)
};

// Page numbers outside 0 … 7 and codes the page does not bind are ignored.
CodeTarget ResolvePageCode(int page, int code, const BindingContext& context);

// ---- Slot → controls (the main window's handling of message 1025 code 0) ----

enum class SlotControl {
    None,             // nothing to show in this context (or an unbound slot)
    PageCode,         // ApplyCodeValue(code, value) on page
    FaderLevel,       // master fader `fader`: level := FaderLevelFromSlot(value)
    FaderHighMarker,  // master fader `fader`: high marker := FaderLevelFromSlot(value)
    FaderLowMarker,   // master fader `fader`: low marker := FaderLevelFromSlot(value)
    MusicInput,       // music input list: MusicInputIndexOf(value)
    ModeButtons,      // the Auto/Hand, Sing and Dance buttons follow the value
};

struct SlotTarget {
    SlotControl control = SlotControl::None;
    int page = -1;   // PageCode
    int code = -1;   // PageCode
    int fader = -1;  // FaderLevel, FaderHighMarker, FaderLowMarker
    // The System page's UpdateFromSlot(type, value), alone or besides the control above.
    std::optional<int> systemType;
};

// Output slots are shown only in the bank slot 922 selects, the Mic page's per-microphone slots
// only while their microphone is selected; slots outside 0 … 922 resolve to nothing.
SlotTarget ResolveSlot(int slot, const BindingContext& context);

// ---- EQ curves (the clipboards and every band record) ----

// A band record's four slots, in slot order: the gain comes before the Q, while the pages
// number their Q codes before their gain codes.
enum class BandField { Type = 0, Freq = 1, Gain = 2, Q = 3 };
inline constexpr BandField kBandFields[] = {BandField::Type, BandField::Freq, BandField::Gain,
                                            BandField::Q};

constexpr int BandFieldSlot(int peqBase, int band, BandField field) {
    return peqBase + 4 * band + static_cast<int>(field);
}

// PEQ bands of a page: 15 on Music and Mic, 5 on Echo and Reverb, 8 on the outputs; 0 elsewhere.
int PeqBandCount(int page);
// The first slot of the page's PEQ in the context: the selected microphone's on the Mic page,
// the selected bank's on the outputs.  -1 for a page without one.
int PeqBaseSlot(int page, const BindingContext& context);
// The page's control code of a band field.  Pure arithmetic, so a band beyond the page's count
// gives a code the page does not know (and answers 0 for), as the 8-band clipboard relies on.
// -1 for a page without a PEQ.
int BandFieldCode(int page, int band, BandField field);
// The columns of the clipboard a page copies into and pastes from: 15 for the Mic page's own
// clipboard, 8 for the clipboard that Echo, Reverb and the outputs share; 0 for no clipboard.
int EqClipboardWidth(int page);

// ---- The master section ----

inline constexpr int kMasterFaderCount = 5;  // Music, MicA, MicB, Effect, EffectB
inline constexpr int kMusicInputSlot = 905;

struct MasterFaderSlots {
    int level;       // fader level + 500
    int highMarker;  // the channel's maximum volume
    int lowMarker;   // the channel's start volume
};
// The slots of fader 0 … 3; the EffectB fader (4) and any other index have none.
std::optional<MasterFaderSlots> MasterFaderSlotsOf(int fader);

// A master volume or marker slot as the fader shows it: the value modulo 500.
constexpr int FaderLevelFromSlot(int value) {
    return value % 500;
}
// A fader level as its volume slot takes it.
constexpr int FaderSlotValue(double level) {
    return static_cast<int>(level + 500.0);
}

// The music input list: index 0 … 4 ("IN1", "IN2", "OPT", "BT", "USB") ↔ slot value 1, 2, 3, 5, 6.
// The item texts are the same in every language.
inline constexpr const char* kMusicInputItems[] = {"IN1", "IN2", "OPT", "BT", "USB"};
std::optional<int> MusicInputIndexOf(int slotValue);
std::optional<int> MusicInputValueOf(int listIndex);

}  // namespace velto
