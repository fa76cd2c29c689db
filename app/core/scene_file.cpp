/*
 * Writes slot values as scene text and reads scene text back, collecting every fault instead of
 * stopping at the first. ReadScene first checks the size, then parses with a callback that flags
 * repeated keys. It reports unknown top-level parts, checks the version and reads the raw "slots"
 * list into a separate scene. It then lays the named "values" over that list, comparing each named
 * value with the raw value of its slot. Raw values fill the gaps only when nothing was reported,
 * and any fault leaves the scene empty. The file functions wrap WriteScene and ReadScene with
 * whole-file reads and replaces and add errno-based reasons.
 */
#include "app/core/scene_file.h"

#include <cerrno>
#include <cstring>
#include <set>

#include "app/core/scene_parameters.h"
#include "platform/whole_file.h"
#include "system/core/system_passwords.h"

namespace velto {
namespace {

using Json = SceneJson;

constexpr int kSceneVersion = 1;
constexpr const char* kVersionKey = "velto_scene";
constexpr const char* kValuesKey = "values";
constexpr const char* kSlotsKey = "slots";
constexpr int kSlotsPerLine = 10;
constexpr int32_t kLargestSlotValue = 0xFFFF;  // values travel as 16 bits
constexpr size_t kLongestQuotedValue = 40;
// A text with more faults than this is not worth listing in full.
constexpr size_t kMostErrorsListed = 100;

std::string Quoted(std::string_view text) {
    // The replace handler keeps an invalid UTF-8 sequence from throwing during dump.
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A value as a message quotes it, cut short when long.
std::string Brief(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A value whose compact dump runs past 40 characters keeps its first 40 characters followed by
    // "...".
    if (text.size() > kLongestQuotedValue) text = text.substr(0, kLongestQuotedValue) + "...";
    return text;
}

// A value on one line, objects with a space after each colon and comma.
std::string Inline(const Json& value) {
    // Arrays and scalars keep the library's compact form; only objects get the spaced layout,
    // recursively.
    if (!value.is_object()) return value.dump();
    std::string text;
    for (const auto& [key, member] : value.items())
        text += (text.empty() ? "{" : ", ") + Quoted(key) + ": " + Inline(member);
    // An object with no members leaves text empty, which is why the "{}" case exists.
    return text.empty() ? "{}" : text + "}";
}

std::string Reason(int error) {
    return error != 0 ? std::string(": ") + std::strerror(error) : std::string();
}

// The JSON, or why it is not JSON; keys given twice in one object are listed too.
std::optional<Json> Parse(std::string_view text, std::vector<std::string>& errors) {
    // There is one key set per open object, so a key is checked only against its siblings in the
    // same object.
    std::vector<std::set<std::string>> open;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) open.emplace_back();
        if (event == Json::parse_event_t::object_end && !open.empty()) open.pop_back();
        if (event == Json::parse_event_t::key && !open.empty() &&
            !open.back().insert(parsed.get<std::string>()).second)
            errors.push_back(Quoted(parsed.get<std::string>()) + " is given twice");
        // Returning true keeps every parsed value; the callback only records duplicates.
        return true;
    };
    try {
        return Json::parse(text, watch);
    } catch (const Json::parse_error& error) {
        // "[json.exception.parse_error.101] parse error at line 3, ..." without its tag.
        const std::string what = error.what();
        // When the "] " tag is absent, the whole message is kept.
        const size_t tag = what.find("] ");
        errors.push_back("not JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2)));
        return std::nullopt;
    }
}

std::optional<int32_t> SlotValueOf(const Json& value) {
    // Floats, negatives, text, booleans, null and anything over 0xFFFF all give nullopt, so 12.0
    // is refused where 12 is taken.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v <= kLargestSlotValue) return static_cast<int32_t>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v >= 0 && v <= kLargestSlotValue) return static_cast<int32_t>(v);
    }
    return std::nullopt;
}

void ReadVersion(const Json& scene, std::vector<std::string>& errors) {
    // A missing version key is a fault of its own; reading goes on so that the other faults are
    // listed too.
    if (!scene.contains(kVersionKey)) {
        errors.push_back(Quoted(kVersionKey) + " is missing: this is not a Velto scene");
        return;
    }
    if (const Json& version = scene[kVersionKey]; version != kSceneVersion)
        errors.push_back(Quoted(kVersionKey) + ": " + Brief(version) +
                         " is not a version this program reads (" + std::to_string(kSceneVersion) +
                         ")");
}

void ReadSlots(const Json& slots, Scene& raw, std::vector<std::string>& errors) {
    if (!slots.is_array()) {
        errors.push_back(Quoted(kSlotsKey) + " is not a list of " + std::to_string(kSlotCount) +
                         " values");
        return;
    }
    // A list of the wrong length is reported once, and none of its values are read.
    if (slots.size() != kSlotCount) {
        errors.push_back(Quoted(kSlotsKey) + " has " + std::to_string(slots.size()) +
                         " values, not " + std::to_string(kSlotCount));
        return;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Json& value = slots[static_cast<size_t>(slot)];
        const std::string where = Quoted(kSlotsKey) + "[" + std::to_string(slot) + "]: ";
        raw.slots[slot] = SlotValueOf(value);
        // Each value outside 0 to 0xFFFF is reported. Slot 0 must also hold this processor's
        // identity code.
        if (!raw.slots[slot])
            errors.push_back(where + Brief(value) + " is not a whole number from 0 to " +
                             std::to_string(kLargestSlotValue));
        else if (slot == kIdentitySlot && *raw.slots[slot] != kIdentityCode)
            errors.push_back(where + Brief(value) + " is not this processor's identity code " +
                             std::to_string(kIdentityCode) + ": the scene is another model's");
    }
}

// The named values over the raw ones.
void ReadValues(const Json& values, const Scene& raw, Scene& scene,
                std::vector<std::string>& errors) {
    if (!values.is_object()) {
        errors.push_back(Quoted(kValuesKey) + " is not an object of named values");
        return;
    }
    for (const auto& [key, value] : values.items()) {
        const auto slot = SceneSlotOf(key);
        if (!slot) {
            const std::string meant = SceneKeyMeant(key);
            errors.push_back("unknown name " + Quoted(key) +
                             (meant.empty() ? "" : " (did you mean " + Quoted(meant) + "?)"));
            continue;
        }
        // The dereference holds because SceneSlotOf only finds the keys of slots that were given a
        // scale.
        const SceneScale& scale = *SceneParameterOf(*slot).scale;
        // What the processor held, as the scene wrote it, stays whatever the control's range.
        if (const auto held = raw.slots[*slot]; held && scale.ToUnit(*held) == value) {
            scene.slots[*slot] = held;
            continue;
        }
        // Otherwise the unit value goes through the scale's FromUnit. A value it refuses leaves
        // the slot unset and is reported with what the scale expects.
        scene.slots[*slot] = scale.FromUnit(value);
        if (!scene.slots[*slot])
            errors.push_back(Quoted(key) + ": " + Brief(value) + " is not " + scale.Expected());
    }
}

}  // namespace

SlotValues TableValues(const ParamTable& table) {
    SlotValues values{};
    for (int slot = 0; slot < kSlotCount; ++slot)
        values[slot] = table.Value(slot);
    return values;
}

bool SceneCarriesSlot(int slot) {
    return slot != kKeyPasswordSlot && slot != kSystemPasswordLowSlot &&
           slot != kSystemPasswordHighSlot;
}

std::string WriteScene(const SlotValues& values) {
    // The text is built by hand: the named values one per line, then the raw slots ten per line,
    // ending with a newline.
    std::string text = "{\n  " + Quoted(kVersionKey) + ": " + std::to_string(kSceneVersion) +
                       ",\n  " + Quoted(kValuesKey) + ": {";
    bool first = true;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SceneParameter& parameter = SceneParameterOf(slot);
        // Slots without a scale, and values the scale cannot express in its unit, appear only in
        // "slots".
        if (!parameter.scale) continue;
        const auto unit = parameter.scale->ToUnit(values[slot]);
        if (!unit) continue;
        text += (first ? "\n    " : ",\n    ") + Quoted(parameter.key) + ": " + Inline(*unit);
        first = false;
    }
    text += std::string(first ? "" : "\n  ") + "},\n  " + Quoted(kSlotsKey) + ": [";
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Slot 0 opens the list. Each later multiple of ten starts a new line after a comma, so
        // slot 10 begins a second line, and the other slots follow ", ".
        text += slot % kSlotsPerLine == 0 ? (slot == 0 ? "\n    " : ",\n    ") : ", ";
        // Password slots are written as 0, as SceneCarriesSlot decides.
        text += std::to_string(SceneCarriesSlot(slot) ? values[slot] : 0);
    }
    return text + "\n  ]\n}\n";
}

SceneRead ReadScene(std::string_view text) {
    SceneRead read;
    std::vector<std::string>& errors = read.errors;
    // The size is checked before parsing, so an oversized text is never parsed.
    if (text.size() > kLargestSceneText) {
        errors.push_back("larger than any scene (" + std::to_string(text.size()) + " bytes)");
        return read;
    }
    const auto json = Parse(text, errors);
    if (!json) return read;
    if (!json->is_object()) {
        errors.push_back("a scene is a JSON object, not " + Brief(*json));
        return read;
    }
    // Each unknown top-level key is reported, but it does not stop the other checks.
    for (const auto& [key, value] : json->items())
        if (key != kVersionKey && key != kValuesKey && key != kSlotsKey)
            errors.push_back("unknown part " + Quoted(key) + " (a scene has " +
                             Quoted(kVersionKey) + ", " + Quoted(kValuesKey) + " and " +
                             Quoted(kSlotsKey) + ")");
    ReadVersion(*json, errors);
    // Raw values go into their own scene so that the named values can be compared with them before
    // either is taken.
    Scene raw;
    if (json->contains(kSlotsKey)) ReadSlots((*json)[kSlotsKey], raw, errors);
    Scene& scene = read.scene;
    if (json->contains(kValuesKey)) ReadValues((*json)[kValuesKey], raw, scene, errors);
    // Any fault discards the whole scene.
    if (!errors.empty()) {
        scene = Scene{};
        // With 130 faults, the first 100 are kept and a last line reads "... and 30 more faults".
        if (errors.size() > kMostErrorsListed) {
            const size_t more = errors.size() - kMostErrorsListed;
            errors.resize(kMostErrorsListed);
            errors.push_back("... and " + std::to_string(more) + " more faults");
        }
        return read;
    }
    // Raw values fill only the slots that no named value set, so named values win; slots in
    // neither part stay unset.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!scene.slots[slot]) scene.slots[slot] = raw.slots[slot];
    return read;
}

SceneRead ReadSceneFile(const std::string& path) {
    SceneRead read;
    std::vector<uint8_t> bytes;
    // errno is cleared so that a reason left by an earlier call is not reported.
    errno = 0;
    switch (ReadWholeFile(path, bytes, kLargestSceneText)) {
        case WholeFileRead::Missing:
            read.errors.push_back("no such file");
            return read;
        case WholeFileRead::Unreadable:
            read.errors.push_back("cannot be read" + Reason(errno));
            return read;
        case WholeFileRead::TooLarge:
            read.errors.push_back("larger than any scene (more than " +
                                  std::to_string(kLargestSceneText) + " bytes); it is not read");
            return read;
        case WholeFileRead::Read:
            break;
    }
    // The bytes are viewed as characters without copying; bytes lives until ReadScene returns.
    return ReadScene(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string WriteSceneFile(const std::string& path, const SlotValues& values) {
    const std::string text = WriteScene(values);
    errno = 0;
    if (ReplaceWholeFile(path,
                         std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())))
        return {};
    // A failed replace reports the path and the errno reason, if there is one.
    return "cannot write " + path + Reason(errno);
}

}  // namespace velto
