// The CPU signature of the update query: CPUID leaf 1's EAX and EDX, least significant byte
// first, cross-checked against what the kernel reports in /proc/cpuinfo.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/cpu_signature.h"

namespace velto::test {
namespace {

#if defined(__x86_64__) || defined(__i386__)

std::map<std::string, int> CpuInfoNumbers() {
    std::map<std::string, int> numbers;
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line) && !line.empty();) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
        try {
            numbers[key] = std::stoi(line.substr(colon + 1));
        } catch (const std::exception&) {
        }
    }
    return numbers;
}

TEST(CpuSignatureTest, LeafOneSignatureAndFeatureBitsLeastSignificantFirst) {
    const auto bytes = CpuSignature();
    const uint32_t eax = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
    const int baseFamily = (eax >> 8) & 0xF;
    const int family = baseFamily + (baseFamily == 0xF ? (eax >> 20) & 0xFF : 0);
    const int model =
        ((eax >> 4) & 0xF) | (baseFamily == 6 || baseFamily == 0xF ? ((eax >> 16) & 0xF) << 4 : 0);
    const auto info = CpuInfoNumbers();
    if (!info.count("cpu family")) GTEST_SKIP() << "/proc/cpuinfo gives no cpu family";
    EXPECT_EQ(family, info.at("cpu family"));
    EXPECT_EQ(model, info.at("model"));
    if (info.count("stepping")) {
        EXPECT_EQ(static_cast<int>(eax & 0xF), info.at("stepping"));
    }
    // EDX: every 64-bit x86 has the FPU (bit 0), SSE (bit 25) and SSE2 (bit 26).
    EXPECT_EQ(bytes[4] & 0x01, 0x01);
    EXPECT_EQ(bytes[7] & 0x06, 0x06);
}

#else

TEST(CpuSignatureTest, ZerosWithoutTheIdentificationInstruction) {
    EXPECT_EQ(CpuSignature(), (std::array<uint8_t, 8>{}));
}

#endif

}  // namespace
}  // namespace velto::test
