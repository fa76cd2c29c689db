/*
 * Sends each knob scale to its own conversion, in both directions. Only the key shift is computed
 * here, as an offset.
 */
#include "pages/core/knob_codes.h"

#include <cmath>

#include "pages/core/dynamics_scales.h"
#include "pages/core/time_scales.h"

namespace velto {
namespace {

constexpr int kKeyShiftOffset = 2;

}  // namespace

int KnobValue(KnobScale scale, double p) {
    switch (scale) {
        case KnobScale::Whole:
            return LevelValue(p);
        case KnobScale::Tenths:
            return TenthsValue(p);
        case KnobScale::Threshold:
            return ThresholdValue(p);
        case KnobScale::Attack:
            return AttackValue(p);
        case KnobScale::Release:
            return ReleaseValue(p);
        case KnobScale::Ratio:
            return RatioValue(p);
        case KnobScale::KeyShift:
            // For example, p -2 gives 0, and p 1.5 gives trunc(3.5) = 3.
            return static_cast<int>(std::trunc(p + kKeyShiftOffset));
        case KnobScale::UserQ:
            return UserQValue(p);
        case KnobScale::ReverbTime:
            return ReverbTimeValue(p);
    }
    // Every case returns, so this is reached only for a value outside the enumerators.
    return 0;
}

std::optional<double> KnobPosition(KnobScale scale, int v) {
    switch (scale) {
        case KnobScale::Whole:
            // The value is already the position, including the toggle box's offset.
            return v;
        case KnobScale::Tenths:
            return TenthsPosition(v);
        case KnobScale::Threshold:
            return ThresholdPosition(v);
        case KnobScale::Attack:
            return AttackPosition(v);
        case KnobScale::Release:
            return ReleasePosition(v);
        case KnobScale::Ratio:
            return RatioPosition(v);
        case KnobScale::KeyShift:
            return v - kKeyShiftOffset;
        case KnobScale::UserQ:
            return UserQPosition(v);
        case KnobScale::ReverbTime:
            return ReverbTimePosition(v);
    }
    // Likewise reached only for an unknown scale; nullopt leaves the knob where it is.
    return std::nullopt;
}

}  // namespace velto
