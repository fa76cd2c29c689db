/*
 * Converts dynamics knob positions to parameter values and back. The threshold uses a fixed
 * offset. Attack, release and ratio use tables: a position picks an entry, and a value searches
 * for the first entry not below it.
 */
#include "pages/core/dynamics_scales.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velto {
namespace {

constexpr int kThresholdOffset = 80;
constexpr int kThresholdShownOffset = 20;

template <size_t N>
int EntryAt(const std::array<int, N>& table, double p) {
    // A fractional position truncates and an out-of-range one is held to the ends. For example, p
    // 3.7 gives kAttackTable[3] = 14, and p 20 gives 900.
    const int index = std::clamp(static_cast<int>(std::trunc(p)), 0, static_cast<int>(N) - 1);
    return table[index];
}

template <size_t N>
int SignedPosition(const std::array<int, N>& table, int v) {
    for (size_t i = 0; i < N; ++i) {
        // A value between entries takes the higher one: attack 15 gives position 4, which holds
        // 20.
        if (v <= table[i]) return static_cast<int>(i);
    }
    return static_cast<int>(N) - 1;
}

template <size_t N>
int UnsignedPosition(const std::array<int, N>& table, int v) {
    for (size_t i = 0; i < N; ++i) {
        // Comparing as unsigned puts a negative value above every entry, so v -1 lands on the last
        // position, 40.
        if (static_cast<std::uint32_t>(v) <= static_cast<std::uint32_t>(table[i]))
            return static_cast<int>(i);
    }
    return static_cast<int>(N) - 1;
}

}  // namespace

int ThresholdValue(double p) {
    return static_cast<int>(std::trunc(p + kThresholdOffset));
}

double ThresholdPosition(int v) {
    return v - kThresholdOffset;
}

int ThresholdDbu(double p) {
    return static_cast<int>(std::trunc(p - kThresholdShownOffset));
}

int AttackValue(double p) {
    return EntryAt(kAttackTable, p);
}

int AttackPosition(int v) {
    return SignedPosition(kAttackTable, v);
}

int ReleaseValue(double p) {
    return EntryAt(kReleaseTable, p);
}

int ReleasePosition(int v) {
    return SignedPosition(kReleaseTable, v);
}

int RatioValue(double p) {
    return EntryAt(kRatioTable, p);
}

int RatioPosition(int v) {
    return UnsignedPosition(kRatioTable, v);
}

double AttackMs(double p) {
    return AttackValue(p) / 10.0;
}

double RatioShown(double p) {
    return RatioValue(p) / 10.0;
}

}  // namespace velto
