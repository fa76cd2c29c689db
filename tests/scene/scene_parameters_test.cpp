// The keys a scene names slots by, and the values each key's control can take.

#include "app/core/scene_parameters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/core/slot_names.h"
#include "link/param_table.h"

namespace velto {
namespace {

TEST(SceneParameters, KeysAreTheSlotNameAndUnit) {
    const std::pair<int, const char*> cases[] = {
        {264, "music.peq[3].gain_db"},
        {263, "music.peq[3].freq_hz"},
        {265, "music.peq[3].q"},
        {262, "music.peq[3].type"},
        {318, "main.sing.delay_left_ms"},
        {320, "main.sing.mute_left"},
        {922, "mode"},
        {172, "echo.level"},
        {178, "echo.right_delay_pct"},
        {181, "reverb.time_ms"},
        {243, "music.hpf.freq_hz"},
        {242, "music.hpf.type"},
        {428, "sub.sing.hpf.q"},
        {240, "music.key_shift_semitones"},
        {28, "mic.fbe"},
        {29, "mic.comp.ratio"},
        {30, "mic.comp.attack_ms"},
        {31, "mic.comp.release"},
        {32, "mic.comp.threshold_dbu"},
        {26, "master.music.volume_pct"},
        {896, "master.mica.max_pct"},
        {905, "music.input"},
        {916, "system.noise_gate_time_ms"},
        {921, "system.noise_gate_threshold"},
        {909, "system.key_lock"},
    };
    for (const auto& [slot, key] : cases) {
        EXPECT_EQ(SceneParameterOf(slot).key, key) << "slot " << slot;
        EXPECT_EQ(SceneSlotOf(key), slot) << key;
    }
}

// Every slot the address map names has a key and a scale, and a key finds its slot again.
TEST(SceneParameters, EveryNamedSlotHasItsOwnKey) {
    std::set<std::string> keys;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SceneParameter& parameter = SceneParameterOf(slot);
        const std::string name = SlotName(slot);
        ASSERT_EQ(parameter.key.empty(), name.empty()) << "slot " << slot;
        ASSERT_EQ(parameter.scale == nullptr, name.empty()) << "slot " << slot;
        if (name.empty()) continue;
        EXPECT_EQ(parameter.key.rfind(name, 0), 0u) << parameter.key;
        EXPECT_TRUE(keys.insert(parameter.key).second) << parameter.key;
        EXPECT_EQ(SceneSlotOf(parameter.key), slot) << parameter.key;
    }
    EXPECT_EQ(SceneSlotOf("music.peq[3].gain"), std::nullopt);
    EXPECT_EQ(SceneSlotOf(""), std::nullopt);
}

TEST(SceneParameters, AKeyWithoutOrWithAnotherUnitPointsToTheRightOne) {
    EXPECT_EQ(SceneKeyMeant("music.peq[3].gain"), "music.peq[3].gain_db");
    EXPECT_EQ(SceneKeyMeant("music.peq[3].gain_hz"), "music.peq[3].gain_db");
    EXPECT_EQ(SceneKeyMeant("main.sing.delay_left"), "main.sing.delay_left_ms");
    EXPECT_EQ(SceneKeyMeant("music.peq[15].gain_db"), "");
    EXPECT_EQ(SceneKeyMeant("volume"), "");
}

// For each kind of control: how many slot values it takes from a scene, the lowest and the
// highest, and that the form of each value in its unit reads back as that value and no other.
TEST(SceneParameters, EachControlTakesExactlyItsRange) {
    struct Case {
        int slot;
        int taken;   // slot values 0 … 65535 that some unit value gives
        int lowest;  // the smallest and largest of them
        int highest;
    };
    const Case cases[] = {
        {264, 361, 260, 620},                  // PEQ gain: -24 … +12 dB in 0.1 dB
        {265, 12761, 40, 12800},               // PEQ Q: 0.4 … 128 in 0.01
        {263, 895 + 20501, 100, 33767},        // PEQ frequency: 10.5 … 99.9 Hz, 100 … 20600 Hz
        {262, 3, 5, 7},                        // PEQ type: high shelf, low shelf, peaking
        {241, 2, 0, 1},                        // EQ on
        {243, 1 + 803 + 204, 100, 33767},      // Input HPF: off, 19.7 … 99.9 Hz, 100 … 303 Hz
        {247, 20600 - 5990 + 1, 5990, 20600},  // Input LPF: 5990 … 20600 Hz
        {242, 6, 20, 30},                      // Input HPF type: the six items without USER
        {425, 8, 20, 36},                      // Sub HPF type: all eight items
        {428, 111, 40, 150},                   // Sub user Q: 0.4 … 1.5
        {240, 13, 2, 14},                      // key shift: -6 … +6
        {28, 4, 0, 3},                         // feedback eliminator
        {29, 41, 10, 1000},                    // ratio table
        {30, 16, 5, 900},                      // attack table
        {31, 8, 2, 32},                        // release table
        {32, 35, 80, 114},                     // threshold: -20 … 14 dBu
        {172, 202, 0, 600},                    // effect level: 0 … 100 %, toggle off and on
        {318, 1001, 0, 1000},                  // output delay: 0 … 100 ms in 0.1 ms
        {177, 5001, 0, 5000},                  // echo delay: 0 … 500 ms
        {178, 101, 0, 100},                    // echo right delay: -50 … +50 %
        {181, 81, 0, 5000},                    // reverb time table (its last entry repeats 5000)
        {26, 101, 500, 600},                   // master volume: level + 500
        {896, 101, 0, 100},                    // maximum volume
        {921, 101, 0, 100},                    // noise gate threshold: -100 … 0
        {916, 50, 100, 5000},                  // noise time: 100 … 5000 ms in steps of 100
        {905, 5, 1, 6},                        // music input: IN1, IN2, OPT, BT, USB
        {922, 4, 0, 3},                        // mode: sing, auto sing, dance, auto dance
    };
    for (const Case& c : cases) {
        const SceneParameter& parameter = SceneParameterOf(c.slot);
        const SceneScale& scale = *parameter.scale;
        int taken = 0, lowest = -1, highest = -1;
        for (int32_t v = 0; v <= 0xFFFF; ++v) {
            const auto unit = scale.ToUnit(v);
            if (!unit) continue;
            const auto back = scale.FromUnit(*unit);
            if (!back) continue;
            ASSERT_EQ(*back, v) << parameter.key << ": " << unit->dump();
            ++taken;
            if (lowest < 0) lowest = v;
            highest = v;
        }
        EXPECT_EQ(taken, c.taken) << parameter.key;
        EXPECT_EQ(lowest, c.lowest) << parameter.key;
        EXPECT_EQ(highest, c.highest) << parameter.key;
    }
}

}  // namespace
}  // namespace velto
