#pragma once
// The contexts the map depends on: both output banks (with and without the Auto bit, which must
// not matter) and both microphones.

#include <array>

#include "app/core/address_map.h"

namespace velto {

inline constexpr BindingContext kSingA{0, Microphone::A};
inline constexpr BindingContext kSingB{0, Microphone::B};
inline constexpr BindingContext kDanceA{2, Microphone::A};
inline constexpr BindingContext kDanceB{2, Microphone::B};

inline constexpr std::array<BindingContext, 8> kAllContexts{{
    kSingA,
    kSingB,
    kDanceA,
    kDanceB,
    {1, Microphone::A},
    {1, Microphone::B},
    {3, Microphone::A},
    {3, Microphone::B},
}};

}  // namespace velto
