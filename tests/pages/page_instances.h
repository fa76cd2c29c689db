#pragma once
// Page instances as bits (1 << page number), for tables whose rows hold on some instances only.

#include "app/core/address_map.h"

namespace velto::test {

enum Instances : int {
    kEcho = 1 << kEchoPage,
    kReverb = 1 << kReverbPage,
    kEffects = kEcho | kReverb,
    kMain = 1 << kMainPage,
    kCenter = 1 << kCenterPage,
    kSub = 1 << kSubPage,
    kRear = 1 << kRearPage,
    kStereo = kMain | kRear,
    kMono = kCenter | kSub,
    kOutputs = kStereo | kMono,
    kWithEffectLevels = kStereo | kCenter,  // the outputs with microphone echo and reverb levels
};

constexpr int InstanceOf(int pageNumber) {
    return 1 << pageNumber;
}

}  // namespace velto::test
