// What a scene changes on the device, or between two scenes, and how the changes read.

#include "app/core/scene_changes.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

// Every slot holds 500 except the identity slot, which holds the identity code, so the tests below
// can predict each change's before value as 500.
SlotValues Device() {
    SlotValues values{};
    values.fill(500);
    values[kIdentitySlot] = kIdentityCode;
    return values;
}

TEST(SceneChanges, OnlySlotsThatDifferAndThatAScenesWrites) {
    // The scene starts as a full copy of the device, so only the slots changed after the copy can
    // differ. 265 stays equal and drops out, and slot 10 is compared with nothing once reset. The
    // group set to 1 is left out even though 1 differs from 500.
    const SlotValues device = Device();
    Scene scene;
    for (int slot = 0; slot < kSlotCount; ++slot)
        scene.slots[slot] = device[slot];
    scene.slots[264] = 470;  // differs
    scene.slots[265] = 500;  // the same
    scene.slots[800] = 3;    // differs, no name
    scene.slots[922] = 2;
    scene.slots[10].reset();  // not part of the scene
    for (const int slot : {0, 908, 910, 911, 913, 914, 915})
        scene.slots[slot] = 1;  // never written
    // Each SlotChange reads as slot, device value before, scene value after, listed in ascending
    // slot order.
    EXPECT_EQ(SceneChanges(scene, device), (std::vector<SlotChange>{
                                               {264, 500, 470},
                                               {800, 500, 3},
                                               {922, 500, 2},
                                           }));
}

TEST(SceneChanges, DifferencesOfTwoScenesIncludeSlotsSetOnOneSideOnly) {
    // 264 differs on both sides, and 265 is equal so it is absent. 922, set only in b, gets
    // std::nullopt as its before side. 913 differs but is left out.
    Scene a, b;
    a.slots[264] = 470;
    b.slots[264] = 480;
    a.slots[265] = 100;
    b.slots[265] = 100;
    b.slots[922] = 2;
    a.slots[913] = 1;  // never written, so never a difference
    b.slots[913] = 2;
    EXPECT_EQ(SceneDifferences(a, b), (std::vector<SlotChange>{
                                          {264, 470, 480},
                                          {922, std::nullopt, 2},
                                      }));
    // A scene compared with itself yields an empty list.
    EXPECT_TRUE(SceneDifferences(a, a).empty());
}

TEST(SceneChanges, ChangesReadByNameAndUnit) {
    // Each value is shown in its slot's unit: 470 becomes -3.0 dB, and 32768 + 197 becomes 19.7 Hz
    // while 50000 has no frequency form and reads raw. Type 3 has no name and reads as a code. A
    // slot without a name reads as "slot 800", and a nullopt side reads "(not set)".
    const std::pair<SlotChange, const char*> cases[] = {
        {{264, 500, 470}, "music.peq[3].gain_db: 0.0 dB -> -3.0 dB"},
        {{263, 1000, 32768 + 197}, "music.peq[3].freq_hz: 1000 Hz -> 19.7 Hz"},
        {{265, 100, 141}, "music.peq[3].q: 1.0 -> 1.41"},
        {{262, 7, 5}, "music.peq[3].type: peaking -> high_shelf"},
        {{262, 7, 3}, "music.peq[3].type: peaking -> code 3"},
        {{263, 1000, 50000}, "music.peq[3].freq_hz: 1000 Hz -> raw 50000"},
        {{243, 32768, 303}, "music.hpf.freq_hz: off -> 303 Hz"},
        {{242, 20, 22}, "music.hpf.type: Butterworth 24db -> Bessel 24db"},
        {{318, 0, 123}, "main.sing.delay_left_ms: 0.0 ms -> 12.3 ms"},
        {{172, 60, 560}, "echo.level: 60 %, toggle off -> 60 %, toggle on"},
        {{320, 0, 1}, "main.sing.mute_left: false -> true"},
        {{922, 0, 2}, "mode: sing -> dance"},
        {{905, 1, 6}, "music.input: IN1 -> USB"},
        {{240, 8, 5}, "music.key_shift_semitones: 0 semitones -> -3 semitones"},
        {{30, 5, 900}, "mic.comp.attack_ms: 0.5 ms -> 90 ms"},
        {{31, 2, 32}, "mic.comp.release: 2 x attack -> 32 x attack"},
        {{29, 10, 1000}, "mic.comp.ratio: 1 -> 100"},
        {{26, 530, 600}, "master.music.volume_pct: 30 % -> 100 %"},
        {{921, 60, 0}, "system.noise_gate_threshold: -40 -> -100"},
        {{800, 1, 2}, "slot 800: raw 1 -> raw 2"},
        {{922, std::nullopt, 3}, "mode: (not set) -> auto dance"},
    };
    for (const auto& [change, text] : cases)
        EXPECT_EQ(ChangeText(change), text);
}

}  // namespace
}  // namespace velto
