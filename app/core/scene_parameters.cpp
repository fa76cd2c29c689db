/*
 * Gives each slot a scene key and the scale that turns its raw value into a unit value and back,
 * built once on first use. Scales holds one instance of every scale. ScaleOf resolves a slot in
 * the Sing/MICA context, then in the Dance/MICB one, and picks a scale by the kind of control the
 * slot lands on. That control is a PEQ band field, an entry of the page-code list, a master fader
 * or its markers, the music input, the mode buttons or a System setting. ParameterTable keys each
 * slot that has both a SlotName and a scale by that name plus the scale's suffix. It also keeps
 * maps from key to slot and from name to key, used for lookups and suggestions.
 */
#include "app/core/scene_parameters.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/core/address_map.h"
#include "app/core/slot_names.h"
#include "controls/core/eq_band_values.h"
#include "controls/core/peq_types.h"
#include "link/param_table.h"
#include "pages/core/band_codes.h"
#include "pages/core/crossover_lists.h"
#include "pages/core/dynamics_scales.h"
#include "pages/core/effect_knob_texts.h"
#include "pages/core/eq_page_ranges.h"
#include "pages/core/knob_codes.h"
#include "pages/core/knob_texts.h"
#include "pages/core/page_frequencies.h"
#include "pages/core/time_scales.h"
#include "system/core/system_passwords.h"
#include "system/core/system_sliders.h"

namespace velto {
namespace {

// The ranges of the page controls that the value scales do not carry.
constexpr double kOutputDelayMaxMs = 100;
constexpr double kEffectPreDelayMaxMs = 200;  // Echo and Reverb
constexpr double kEchoDelayMaxMs = 500;
constexpr int kEchoRightPreDelayMax = 50;
constexpr int kEchoRepeatMax = 90;
constexpr int kEchoRightDelayLast = 100;
constexpr int kFeedbackLastItem = 3;  // "OFF", "1", "2", "3"
constexpr int kEffectLevelMax = 100;
constexpr int kOutputLevelMax = 200;
constexpr int kSubMusicLevelMax = 400;
constexpr int kMasterLevelMax = 100;

constexpr const char* kFreqSteps = "0.1 below 100 Hz and 1 from 100 Hz";

std::optional<int> WholePosition(double p) {
    // Positions are truncated toward zero: 12.9 becomes 12 and -0.5 becomes 0.
    return static_cast<int>(p);
}

PositionSpec KnobSpec(const char* suffix, const char* unit, int last, KnobScale scale,
                      std::function<double(int)> unitAt, bool listed) {
    // Positions run from 0 to last. The value at a position comes from KnobValue, and the reverse
    // comes from KnobPosition, truncated, with nullopt where KnobPosition has none.
    return {suffix,
            unit,
            0,
            last,
            [scale](int p) { return KnobValue(scale, p); },
            std::move(unitAt),
            [scale](int32_t v) -> std::optional<int> {
                const auto p = KnobPosition(scale, v);
                return p ? WholePosition(*p) : std::nullopt;
            },
            listed};
}

// A knob whose value is its position and whose text shows the position less `centre`.
PositionSpec WholeKnobSpec(const char* suffix, const char* unit, int last, int centre = 0) {
    // The text shown is p - centre, so position c reads 0 when the centre is c; the value itself
    // comes through KnobScale::Whole.
    return KnobSpec(
        suffix, unit, last, KnobScale::Whole, [centre](int p) { return p - centre; }, false);
}

PositionSpec SliderSpec(int slider, const char* suffix, const char* unit,
                        std::function<double(int)> unitAt) {
    const SystemSliderSpec& spec = SystemSlider(slider);
    // The range is the slider's minimum and maximum, truncated to whole positions; slot values go
    // through the System slider conversions.
    return {suffix,
            unit,
            static_cast<int>(spec.minimum),
            static_cast<int>(spec.maximum),
            [slider](int p) { return SystemSliderSlotValue(slider, p); },
            std::move(unitAt),
            [slider](int32_t v) { return WholePosition(SystemSliderFromSlot(slider, v)); },
            false};
}

LinearSpec CrossoverFreqSpec(double min, double max, bool offTaken) {
    // Only min, max and offTaken vary between crossover frequency scales: the high-pass scales
    // below pass true and the low-pass scales pass false.
    return {"_hz", "Hz",    CrossoverFreqFromCode, FreqCode, min, max, kFreqSteps, true,
            true,  offTaken};
}

LinearSpec TimeSpec(double maxMs) {
    // Times convert through TenthsPosition and TenthsValue, in steps of 0.1 ms from 0 to maxMs.
    return {"_ms", "ms", TenthsPosition, TenthsValue, 0, maxMs, "0.1", false};
}

template <size_t N>
std::array<SceneItem, N> CrossoverItems(CrossoverSide side) {
    std::array<SceneItem, N> items{};
    for (size_t i = 0; i < N; ++i)
        items[i] = {kCrossoverItems[i].text, CrossoverCode(side, static_cast<int>(i))};
    return items;
}

std::array<SceneItem, std::size(kMusicInputItems)> MusicInputItems() {
    std::array<SceneItem, std::size(kMusicInputItems)> items{};
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = {kMusicInputItems[i], *MusicInputValueOf(static_cast<int>(i))};
    return items;
}

constexpr SceneItem kPeqTypes[] = {
    {"peaking", kPeakingType}, {"high_shelf", kHighShelfType}, {"low_shelf", kLowShelfType}};
// The four mode values combine the Auto and Dance bits; plain Sing is 0.
constexpr SceneItem kModes[] = {{"sing", 0},
                                {"auto sing", kAutoModeBit},
                                {"dance", kDanceModeBit},
                                {"auto dance", kAutoModeBit | kDanceModeBit}};

// Every scale a slot can have.  Built on first use: the pages' tables it reads are filled
// when the program starts, in no fixed order with this file.
struct Scales {
    std::array<SceneItem, kCrossoverItems.size()> highPassItems =
        CrossoverItems<kCrossoverItems.size()>(CrossoverSide::HighPass);
    std::array<SceneItem, kCrossoverItems.size()> lowPassItems =
        CrossoverItems<kCrossoverItems.size()>(CrossoverSide::LowPass);
    std::array<SceneItem, std::size(kMusicInputItems)> musicInputItems = MusicInputItems();

    LinearScale peqFreq{{"_hz", "Hz", FreqFromCode, FreqCode, kEqFreqTable.front(),
                         kEqFreqTable.back(), kFreqSteps, true}};
    LinearScale peqGain{
        {"_db", "dB", PeqGainFromValue, PeqGainValue, kEqGainMin, kEqGainMax, "0.1", false}};
    LinearScale peqQ{
        {"", "", PeqQFromValue, PeqQValue, kQSteps.front(), kQSteps.back(), "0.01", false}};
    ItemScale peqType{kPeqTypes, true};
    OnOffScale onOff;

    // These spans point into the item arrays above, which are declared, and so initialized, first.
    // A Scales therefore has to stay where it was built, as the single static in AllScales.
    ItemScale highPassType{std::span(highPassItems).first(kCrossoverItemsWithoutUser), true};
    ItemScale lowPassType{std::span(lowPassItems).first(kCrossoverItemsWithoutUser), true};
    ItemScale highPassTypeUser{highPassItems, true};
    ItemScale lowPassTypeUser{lowPassItems, true};
    // The Input and Effect high passes end at their own last page frequency. The output scales
    // cover the full range, and the upper low pass starts at kUpperRangeFirstIndex.
    LinearScale inputHighPass{CrossoverFreqSpec(PageFreq(1), PageFreq(kInputHighPassLast), true)};
    LinearScale effectHighPass{CrossoverFreqSpec(PageFreq(1), PageFreq(kEffectHighPassLast), true)};
    LinearScale upperLowPass{
        CrossoverFreqSpec(PageFreq(kUpperRangeFirstIndex), PageFreq(kFullRangeLastIndex), false)};
    LinearScale outputHighPass{CrossoverFreqSpec(PageFreq(1), PageFreq(kFullRangeLastIndex), true)};
    LinearScale outputLowPass{CrossoverFreqSpec(PageFreq(1), PageFreq(kFullRangeLastIndex), false)};
    // The Sub's user Q slots hold the Q x 100, as the PEQ bands do.
    LinearScale subQ{{"", "", PeqQFromValue, PeqQValue, PeqQFromValue(UserQValue(0)),
                      PeqQFromValue(UserQValue(kUserQLastPosition)), "0.01", false}};

    PositionScale threshold{
        KnobSpec("_dbu", "dBu", kThresholdLastPosition, KnobScale::Threshold, ThresholdDbu, false)};
    PositionScale attack{
        KnobSpec("_ms", "ms", kAttackLastPosition, KnobScale::Attack, AttackMs, true)};
    PositionScale release{
        KnobSpec("", "x attack", kReleaseLastPosition, KnobScale::Release, ReleaseValue, true)};
    PositionScale ratio{KnobSpec("", "", kRatioLastPosition, KnobScale::Ratio, RatioShown, true)};
    // Key shift reads as semitones from kKeyShiftZero, over positions 0 to 12.
    PositionScale keyShift{KnobSpec(
        "_semitones", "semitones", 12, KnobScale::KeyShift, [](int p) { return p - kKeyShiftZero; },
        false)};
    PositionScale feedback{WholeKnobSpec("", "", kFeedbackLastItem)};

    LinearScale outputDelay{TimeSpec(kOutputDelayMaxMs)};
    LinearScale effectPreDelay{TimeSpec(kEffectPreDelayMaxMs)};
    LinearScale echoDelay{TimeSpec(kEchoDelayMaxMs)};
    PositionScale echoRightPreDelay{WholeKnobSpec("_pct", "%", kEchoRightPreDelayMax)};
    PositionScale echoRepeat{WholeKnobSpec("_pct", "%", kEchoRepeatMax)};
    PositionScale echoRightDelay{
        WholeKnobSpec("_pct", "%", kEchoRightDelayLast, kRightDelayCentre)};
    PositionScale reverbTime{
        KnobSpec("_ms", "ms", kReverbTimeCount - 1, KnobScale::ReverbTime, ReverbTimeValue, true)};

    LevelScale effectLevel{kEffectLevelMax};
    LevelScale outputLevel{kOutputLevelMax};
    LevelScale subMusicLevel{kSubMusicLevelMax};

    // Fader levels run from 0 to 100, and the position is shown as the percentage itself.
    PositionScale masterVolume{
        {"_pct", "%", 0, kMasterLevelMax, FaderSlotValue, [](int p) { return p; },
         [](int32_t v) { return WholePosition(FaderLevelFromSlot(v)); }, false}};
    // There is one marker scale for each System slider below kThresholdSlider; ScaleOf indexes
    // them by the slider's system type.
    std::vector<std::unique_ptr<PositionScale>> markers = Markers();
    // The threshold text is the slider position less kNoiseGateShownOffset.
    PositionScale gateThreshold{
        SliderSpec(kThresholdSlider, "", "", [](int p) { return p - kNoiseGateShownOffset; })};
    // The noise time's slot holds milliseconds.
    PositionScale gateTime{SliderSpec(kNoiseTimeSlider, "_ms", "ms", [](int p) {
        return SystemSliderSlotValue(kNoiseTimeSlider, p);
    })};
    ItemScale musicInput{musicInputItems, false};
    ItemScale mode{kModes, false};

    static std::vector<std::unique_ptr<PositionScale>> Markers() {
        std::vector<std::unique_ptr<PositionScale>> markers;
        for (int slider = 0; slider < kThresholdSlider; ++slider)
            markers.push_back(std::make_unique<PositionScale>(
                SliderSpec(slider, "_pct", "%", [](int p) { return p; })));
        return markers;
    }
};

const Scales& AllScales() {
    // As a function-local static, the Scales object is built once, on the first call, after the
    // pages' tables exist.
    static const Scales scales;
    return scales;
}

struct CodeScale {
    int firstPage;
    int lastPage;
    int code;
    const SceneScale* scale;
};

std::vector<CodeScale> CodeScales(const Scales& s) {
    // Each entry gives a page code its scale on every page from firstPage to lastPage.
    // PageCodeScale takes the first matching entry, so where page ranges overlap, the earlier
    // entry wins.
    return {
        // The Input pages: Music and Mic.
        {kMusicPage, kMicPage, 60, &s.onOff},
        {kMusicPage, kMicPage, 73, &s.threshold},
        {kMusicPage, kMicPage, 74, &s.attack},
        {kMusicPage, kMicPage, 75, &s.release},
        {kMusicPage, kMicPage, 76, &s.ratio},
        {kMusicPage, kMicPage, 78, &s.inputHighPass},
        {kMusicPage, kMicPage, 79, &s.highPassType},
        {kMusicPage, kMicPage, 80, &s.upperLowPass},
        {kMusicPage, kMicPage, 81, &s.lowPassType},
        {kMusicPage, kMicPage, 82, &s.feedback},
        {kMusicPage, kMicPage, 83, &s.keyShift},
        // The Effect pages: Echo and Reverb.
        {kEchoPage, kReverbPage, 40, &s.onOff},
        {kEchoPage, kReverbPage, 41, &s.effectLevel},
        {kEchoPage, kReverbPage, 42, &s.effectLevel},
        {kEchoPage, kReverbPage, 43, &s.effectHighPass},
        {kEchoPage, kReverbPage, 44, &s.upperLowPass},
        {kEchoPage, kReverbPage, 45, &s.highPassType},
        {kEchoPage, kReverbPage, 46, &s.lowPassType},
        {kEchoPage, kReverbPage, 49, &s.effectPreDelay},
        {kEchoPage, kReverbPage, 50, &s.echoDelay},
        {kEchoPage, kReverbPage, 51, &s.echoRightPreDelay},
        {kEchoPage, kReverbPage, 52, &s.echoRightDelay},
        {kEchoPage, kReverbPage, 53, &s.echoRepeat},
        {kEchoPage, kReverbPage, 54, &s.effectPreDelay},
        {kEchoPage, kReverbPage, 55, &s.reverbTime},
        // The Sub output: a wider music level, the user-Q crossover types and their Q.
        {kSubPage, kSubPage, 44, &s.subMusicLevel},
        {kSubPage, kSubPage, 51, &s.subQ},
        {kSubPage, kSubPage, 52, &s.subQ},
        {kSubPage, kSubPage, 62, &s.highPassTypeUser},
        {kSubPage, kSubPage, 64, &s.lowPassTypeUser},
        // The Output pages.
        {kMainPage, kRearPage, 40, &s.onOff},
        {kMainPage, kRearPage, 41, &s.onOff},
        {kMainPage, kRearPage, 42, &s.onOff},
        {kMainPage, kRearPage, 43, &s.onOff},
        {kMainPage, kRearPage, 44, &s.outputLevel},
        {kMainPage, kRearPage, 48, &s.outputLevel},
        {kMainPage, kRearPage, 49, &s.outputLevel},
        {kMainPage, kRearPage, 50, &s.outputLevel},
        {kMainPage, kRearPage, 54, &s.outputDelay},
        {kMainPage, kRearPage, 55, &s.outputDelay},
        {kMainPage, kRearPage, 60, &s.outputDelay},
        {kMainPage, kRearPage, 56, &s.threshold},
        {kMainPage, kRearPage, 57, &s.attack},
        {kMainPage, kRearPage, 58, &s.release},
        {kMainPage, kRearPage, 59, &s.ratio},
        {kMainPage, kRearPage, 61, &s.outputHighPass},
        {kMainPage, kRearPage, 62, &s.highPassType},
        {kMainPage, kRearPage, 63, &s.outputLowPass},
        {kMainPage, kRearPage, 64, &s.lowPassType},
    };
}

const BandCodeLayout& BandLayoutOf(int page) {
    // This relies on page numbers putting the Input pages before the Effect pages, and the Effect
    // pages before the Output pages.
    if (page <= kMicPage) return kInputBandCodes;
    return page <= kReverbPage ? kEffectBandCodes : kOutputBandCodes;
}

const SceneScale* PageCodeScale(const Scales& s, const std::vector<CodeScale>& codes, int page,
                                int code) {
    // Band codes are tried first, so a code that the page's band layout decodes never reaches the
    // list.
    if (const auto band = DecodeBandCode(BandLayoutOf(page), code)) {
        switch (band->field) {
            case BandField::Type:
                return &s.peqType;
            case BandField::Freq:
                return &s.peqFreq;
            case BandField::Gain:
                return &s.peqGain;
            case BandField::Q:
                return &s.peqQ;
        }
    }
    for (const CodeScale& entry : codes)
        if (page >= entry.firstPage && page <= entry.lastPage && code == entry.code)
            return entry.scale;
    return nullptr;
}

// The System page's own settings.
const SceneScale* SystemScale(const Scales& s, int slot) {
    // Only the gate threshold and time sliders, the noise gate and the key lock get a scale here;
    // any other System slot gets none.
    if (slot == SystemSlider(kThresholdSlider).slot) return &s.gateThreshold;
    if (slot == SystemSlider(kNoiseTimeSlider).slot) return &s.gateTime;
    if (slot == kNoiseGateSlot || slot == kKeyLockSlot) return &s.onOff;
    return nullptr;
}

// Every slot is shown in one of these: the Sing bank with MICA, the Dance bank with MICB.
constexpr BindingContext kContexts[] = {{0, Microphone::A}, {kDanceModeBit, Microphone::B}};

const SceneScale* ScaleOf(const Scales& s, const std::vector<CodeScale>& codes, int slot) {
    // Contexts are tried in order. Any control kind returns at once, and only a None without a
    // system type moves on to the Dance/MICB context.
    for (const BindingContext& context : kContexts) {
        const SlotTarget target = ResolveSlot(slot, context);
        switch (target.control) {
            case SlotControl::PageCode:
                return PageCodeScale(s, codes, target.page, target.code);
            case SlotControl::FaderLevel:
                return &s.masterVolume;
            case SlotControl::FaderHighMarker:
            case SlotControl::FaderLowMarker:
                // The marker scale is chosen by the slider's system type; at throws if that type
                // has no marker scale.
                return s.markers.at(static_cast<size_t>(*target.systemType)).get();
            case SlotControl::MusicInput:
                return &s.musicInput;
            case SlotControl::ModeButtons:
                return &s.mode;
            case SlotControl::None:
                // A System setting that belongs to no control gets its scale from SystemScale,
                // which may still give none.
                if (target.systemType) return SystemScale(s, slot);
                break;
        }
    }
    return nullptr;
}

struct ParameterTable {
    std::array<SceneParameter, kSlotCount> parameters;
    std::unordered_map<std::string, int> slotOfKey;
    std::unordered_map<std::string, std::string> keyOfName;  // SlotName → key

    // Slots with no name or no scale keep an empty key and a null scale. WriteScene, SlotValueText
    // and ChangeText treat those slots as unnamed.
    ParameterTable() {
        const Scales& scales = AllScales();
        const std::vector<CodeScale> codes = CodeScales(scales);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const std::string name = SlotName(slot);
            const SceneScale* scale = name.empty() ? nullptr : ScaleOf(scales, codes, slot);
            if (scale == nullptr) continue;
            parameters[slot] = {name + scale->Suffix(), scale};
            // emplace keeps the first slot if two slots ever produce the same key or name.
            slotOfKey.emplace(parameters[slot].key, slot);
            keyOfName.emplace(name, parameters[slot].key);
        }
    }
};

const ParameterTable& Parameters() {
    // The table is built on first use, like AllScales, which its constructor calls.
    static const ParameterTable table;
    return table;
}

}  // namespace

const SceneParameter& SceneParameterOf(int slot) {
    // at throws std::out_of_range for a slot outside 0 to kSlotCount - 1.
    return Parameters().parameters.at(static_cast<size_t>(slot));
}

std::optional<int> SceneSlotOf(std::string_view key) {
    const auto& slots = Parameters().slotOfKey;
    const auto found = slots.find(std::string(key));
    if (found == slots.end()) return std::nullopt;
    return found->second;
}

std::string SceneKeyMeant(std::string_view key) {
    const auto& keys = Parameters().keyOfName;
    // A bare name, without its unit suffix, suggests its full key.
    if (const auto found = keys.find(std::string(key)); found != keys.end()) return found->second;
    const size_t unit = key.rfind('_');
    // Otherwise the last "_..." part is taken as a wrong unit and dropped, unless a '.' follows
    // it. For example, "music.peq[3].gain_hz" becomes "music.peq[3].gain" and suggests
    // "music.peq[3].gain_db".
    if (unit == std::string_view::npos || key.find('.', unit) != std::string_view::npos) return {};
    const auto found = keys.find(std::string(key.substr(0, unit)));
    // No match gives an empty text, which ReadValues takes as no suggestion.
    return found != keys.end() ? found->second : std::string();
}

}  // namespace velto
