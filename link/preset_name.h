#pragma once
// The processor's 16 presets (modes) and their names as the link keeps them.

#include <array>

namespace velto {

inline constexpr int kPresetCount = 16;
inline constexpr int kPresetNameLength = 25;

using PresetName = std::array<char16_t, kPresetNameLength>;

constexpr bool IsPreset(int preset) {
    return preset >= 1 && preset <= kPresetCount;
}

}  // namespace velto
