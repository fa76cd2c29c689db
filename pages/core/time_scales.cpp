/*
 * Converts knob positions to stored values and back for user Q, tenth-millisecond times, levels
 * and the reverb time. The reverb time table is built once at static initialisation in steps of
 * 62.5 ms. Its last entry repeats the one before, so the knob's final two positions both give
 * 5000.
 */
#include "pages/core/time_scales.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velto {
namespace {

constexpr int kUserQOffset = 4;
constexpr int kReverbSearchLast = 80;
constexpr double kMetresPerMs = 0.346;

std::array<int, kReverbTimeCount> MakeReverbTimeTable() {
    std::array<int, kReverbTimeCount> table{};
    for (int i = 0; i <= kReverbSearchLast; ++i)
        table[i] = static_cast<int>(std::trunc(62.5 * i));
    // Entry 81 copies entry 80 (trunc(62.5 x 80) = 5000).
    table[kReverbTimeCount - 1] = table[kReverbSearchLast];
    return table;
}

}  // namespace

const std::array<int, kReverbTimeCount> kReverbTimeTable = MakeReverbTimeTable();

int UserQValue(double p) {
    // Position 6 gives trunc(10 x 10) = 100, that is Q 1.0 x 100.
    return static_cast<int>(std::trunc((p + kUserQOffset) * 10));
}

int UserQPosition(int v) {
    // Integer division drops the units digit, so both 100 and 105 give position 6.
    return v / 10 - kUserQOffset;
}

double UserQ(double p) {
    return p / 10 + 0.4;
}

int TenthsValue(double p) {
    return static_cast<int>(std::trunc(p * 10));
}

double TenthsPosition(int v) {
    return v / 10.0;
}

int LevelValue(double knobValue) {
    return static_cast<int>(std::trunc(knobValue));
}

int LevelShown(double knobValue) {
    // 575 % 500 = 75, while a plain 100 stays 100.
    return LevelValue(knobValue) % kLevelToggle;
}

int ReverbTimeValue(double p) {
    // The position is clamped to 0..81, so positions outside the range still read a table entry.
    const int index = std::clamp(static_cast<int>(std::trunc(p)), 0, kReverbTimeCount - 1);
    return kReverbTimeTable[index];
}

std::optional<int> ReverbTimePosition(int v) {
    for (int i = 0; i <= kReverbSearchLast; ++i) {
        // The unsigned comparison turns a negative v into a very large number, so it matches no
        // entry and gives nullopt. A v above 5000 gives nullopt the same way.
        if (static_cast<std::uint32_t>(v) <= static_cast<std::uint32_t>(kReverbTimeTable[i]))
            return i;
    }
    return std::nullopt;
}

double DelayDistanceMetres(double ms) {
    return ms * kMetresPerMs;
}

}  // namespace velto
