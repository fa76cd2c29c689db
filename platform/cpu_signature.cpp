/*
 * Reads CPUID leaf 1 on x86 builds and packs EAX, then EDX, into eight bytes, each least
 * significant byte first.
 */
#include "platform/cpu_signature.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace velto {
namespace {

// For example, 0x12345678 is written as the bytes 78 56 34 12.
void PutLittleEndian(uint32_t value, uint8_t* out) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::array<uint8_t, 8> CpuSignature() {
    std::array<uint8_t, 8> signature{};
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        PutLittleEndian(eax, signature.data());
        PutLittleEndian(edx, signature.data() + 4);
    }
#endif
    return signature;
}

}  // namespace velto
