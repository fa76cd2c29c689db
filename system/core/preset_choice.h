#pragma once
// The processor's presets (modes) as the System page offers them: the list entries, who may
// store a preset, and the name a preset is stored with.  The link takes the preset a request
// acts on when it is raised (LinkState::RaiseRecall and the others), so the page no longer
// writes slot 914's operation codes itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/frame_codec.h"  // PresetName, after the Command enumerator of that name

namespace velto {

// Presets 1 … 8 are the users', 9 … 16 the system's.
inline constexpr int kUserPresetCount = 8;
// The device keeps this many characters of a stored preset's name.
inline constexpr int kStoredNameLength = 20;

// "%d-USER" / "%d-SYSTEM": the list before the device's names have arrived.
std::string DefaultPresetEntry(int preset);
// "%d-%s": the list with the device's name (trailing spaces and NULs left out).
std::string PresetEntry(int preset, const PresetName& name);
// The name as the Name field shows it.
std::u16string PresetNameText(const PresetName& name);

// Storing into a preset (on the device or as a local mode) is the administrator's, except a
// user preset while a user preset is current.
bool MayStorePreset(int currentMode, int preset, bool admin);

// The name to store: every character in 32 … 122, at most 25 taken, padded with spaces to 25;
// nullopt when a character is outside that range.
std::optional<PresetName> PresetNameToStore(std::u16string_view typed);

}  // namespace velto
