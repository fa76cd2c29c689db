/*
 * Turns a preset number and its NUL- or space-padded name into the System page's list entries and
 * Name text, decides who may store into a preset, and builds the padded name to store.
 */
#include "system/core/preset_choice.h"

#include <algorithm>

#include "platform/utf16_text.h"

namespace velto {
namespace {

constexpr char16_t kLowestNameCharacter = 32;
constexpr char16_t kHighestNameCharacter = 122;

}  // namespace

std::string DefaultPresetEntry(int preset) {
    // Preset 8 gives "8-USER" and preset 9 gives "9-SYSTEM".
    return std::to_string(preset) + (preset <= kUserPresetCount ? "-USER" : "-SYSTEM");
}

std::u16string PresetNameText(const PresetName& name) {
    std::u16string text(name.begin(), name.end());
    text.erase(std::find(text.begin(), text.end(), u'\0'), text.end());
    // An all-space name makes find_last_not_of return npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(u' ') + 1);
    return text;
}

std::string PresetEntry(int preset, const PresetName& name) {
    return std::to_string(preset) + "-" + Utf16ToUtf8(PresetNameText(name));
}

bool MayStorePreset(int currentMode, int preset, bool admin) {
    return admin || (currentMode <= kUserPresetCount && preset <= kUserPresetCount);
}

std::optional<PresetName> PresetNameToStore(std::u16string_view typed) {
    PresetName name;
    name.fill(u' ');
    // Characters past the name's size are dropped unchecked; u"AB" stores 'A', 'B' and then
    // spaces.
    const std::u16string_view taken = typed.substr(0, name.size());
    for (size_t i = 0; i < taken.size(); ++i) {
        if (taken[i] < kLowestNameCharacter || taken[i] > kHighestNameCharacter)
            return std::nullopt;
        name[i] = taken[i];
    }
    return name;
}

}  // namespace velto
