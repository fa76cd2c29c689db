#pragma once
// The processor's identification as the update query carries it.

#include <array>
#include <cstdint>

namespace velto {

// CPUID leaf 1 on x86: the signature (EAX) and the feature bits (EDX), each four bytes least
// significant first.  Zeros on processors without that instruction.
std::array<uint8_t, 8> CpuSignature();

}  // namespace velto
