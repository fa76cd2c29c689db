// Scene texts: written from the table, read back, edited by hand and refused when wrong.

#include "app/core/scene_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/core/scene_parameters.h"
#include "link/default_image.h"

namespace velto {
namespace {

using Json = nlohmann::json;

// The Mersenne Twister is seeded, so each seed gives the same table of values 0 … 65535 in every
// run.
SlotValues RandomValues(uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> any(0, 0xFFFF);
    SlotValues values{};
    for (int32_t& value : values)
        value = any(random);
    // Without this, ReadScene would refuse the table as another model's, as the raw-slots test
    // shows for slot 0.
    values[kIdentitySlot] = kIdentityCode;
    return values;
}

// These are the values a table holds after loading the default image, with the identity slot
// forced as in RandomValues.
SlotValues DefaultValues() {
    ParamTable table;
    table.LoadDefaultImage();
    SlotValues values = TableValues(table);
    values[kIdentitySlot] = kIdentityCode;
    return values;
}

// What a written scene gives back: every value but the passwords, which it writes as 0.
SlotValues AsWritten(SlotValues values) {
    // Zeroing the slots SceneCarriesSlot rejects mirrors what WriteScene puts in their place, so a
    // round trip compares like with like.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!SceneCarriesSlot(slot)) values[slot] = 0;
    return values;
}

// Each error is followed by a newline, so an empty list gives an empty string and an assertion
// message shows one fault per line.
std::string Errors(const SceneRead& read) {
    std::string text;
    for (const std::string& error : read.errors)
        text += error + "\n";
    return text;
}

// A scene of named values only.
std::string Named(const std::string& values) {
    // The argument is pasted raw between the braces, so callers supply quotes and commas:
    // Named(R"("mode": "dance")") gives {"velto_scene": 1, "values": {"mode": "dance"}}.
    return R"({"velto_scene": 1, "values": {)" + values + "}}";
}

// The default image and seeds 1 to 20 give 21 tables. ASSERT stops at the first wrong slot, so a
// broken table reports one slot instead of every slot.
TEST(SceneFile, EveryTableReadsBackAsItWasWritten) {
    std::vector<SlotValues> tables = {DefaultValues()};
    for (uint32_t seed = 1; seed <= 20; ++seed)
        tables.push_back(RandomValues(seed));
    for (const SlotValues& values : tables) {
        const std::string text = WriteScene(values);
        const SceneRead read = ReadScene(text);
        ASSERT_TRUE(read.errors.empty()) << Errors(read);
        for (int slot = 0; slot < kSlotCount; ++slot)
            ASSERT_EQ(read.scene.slots[slot], AsWritten(values)[slot]) << "slot " << slot;
    }
}

TEST(SceneFile, PasswordsNeverLeaveTheProcessorInAScene) {
    // The three password slots are given nonzero values so that a written 0 proves they were
    // blanked. Slot 909 keeps its value.
    SlotValues values = DefaultValues();
    values[908] = 0x1234;
    values[910] = 0x5678;
    values[911] = 0x12;
    const Json written = Json::parse(WriteScene(values));
    for (const int slot : {908, 910, 911})
        EXPECT_EQ(written["slots"][slot], 0) << "slot " << slot;
    EXPECT_EQ(written["slots"][909], values[909]) << "the key lock is not a secret";
}

// A table whose values every control can show: the named values alone give it back.
TEST(SceneFile, NamedValuesAloneGiveBackWhatTheControlsShow) {
    // Only the named values remain once "slots" is dropped and forms FromUnit refuses are filtered
    // out. More than 300 must survive, or the check below would prove little.
    const SlotValues values = DefaultValues();
    Json scene = Json::parse(WriteScene(values));
    scene.erase("slots");
    Json shown = Json::object();
    for (const auto& [key, unit] : scene["values"].items())
        if (SceneParameterOf(*SceneSlotOf(key)).scale->FromUnit(unit)) shown[key] = unit;
    scene["values"] = shown;
    ASSERT_GT(shown.size(), 300u);
    const SceneRead read = ReadScene(scene.dump());
    ASSERT_TRUE(read.errors.empty()) << Errors(read);
    for (const auto& [key, unit] : shown.items()) {
        const int slot = *SceneSlotOf(key);
        EXPECT_EQ(read.scene.slots[slot], values[slot]) << key;
    }
    // Slot 0 takes the identity code only from the raw list, so without that list it reads unset.
    EXPECT_FALSE(read.scene.slots[0]);  // only what is named is set
}

TEST(SceneFile, TheTextHasOneLinePerNamedValueAndTheRawSlots) {
    // Each changed value exercises one form: 470 as -3.0, 123 as 12.3 ms, 2 as "dance", 560 as pct
    // 60 with toggle on, and 32768 as "off".
    SlotValues values = DefaultValues();
    values[264] = 470;
    values[318] = 123;
    values[922] = 2;
    values[172] = 560;
    values[243] = 32768;
    const std::string text = WriteScene(values);
    // rfind with position 0 returns 0 only when the text starts with the prefix: the version line,
    // then "values", with keys indented four spaces.
    EXPECT_EQ(text.rfind("{\n  \"velto_scene\": 1,\n  \"values\": {\n    \"", 0), 0u) << text;
    // "mode" is the last named key, so its line has no comma and "values" closes right after it,
    // before "slots".
    for (const char* line : {
             "\n    \"music.peq[3].gain_db\": -3.0,\n",
             "\n    \"main.sing.delay_left_ms\": 12.3,\n",
             "\n    \"mode\": \"dance\"\n  },\n",
             "\n    \"echo.level\": {\"pct\": 60, \"toggle\": true},\n",
             "\n    \"music.hpf.freq_hz\": \"off\",\n",
             "\n  \"slots\": [\n    20005, ",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The last seven characters are the close of the raw list, the close of the object and a
    // trailing newline.
    EXPECT_EQ(text.substr(text.size() - 7), "\n  ]\n}\n");
}

// Values no unit can express stay out of "values"; the raw slots still carry them.
TEST(SceneFile, ValuesWithoutAFormInTheirUnitAreCarriedRawOnly) {
    // Each value has no form in its unit, so it is left out of "values", yet it reads back from
    // "slots" without any error.
    SlotValues values = DefaultValues();
    values[263] = 50000;  // not a frequency code
    values[241] = 7;      // EQ on holds 0 or 1
    values[922] = 6;      // a mode bit the buttons do not know
    const std::string text = WriteScene(values);
    const Json json = Json::parse(text);
    for (const char* key : {"music.peq[3].freq_hz", "music.eq_on", "mode"})
        EXPECT_FALSE(json["values"].contains(key)) << key;
    EXPECT_EQ(json["slots"][263], 50000);
    const SceneRead read = ReadScene(text);
    ASSERT_TRUE(read.errors.empty()) << Errors(read);
    EXPECT_EQ(read.scene.slots[263], 50000);
    EXPECT_EQ(read.scene.slots[922], 6);
}

// Each case is a scene with one named value, which must set exactly one slot to the given code.
// Frequencies below 100 Hz code as 32768 plus tenths, for example 99.9 gives 32768 + 999, and from
// 100 Hz they code as whole hertz. Key shift -6 gives 2, 0 gives 8, and master volume 30 gives
// 530.
TEST(SceneFile, NamedValuesLandInTheirSlotsInTheirUnits) {
    struct Case {
        const char* value;  // "key": value
        int slot;
        int32_t code;
    };
    const Case cases[] = {
        {R"("music.peq[3].gain_db": -3.0)", 264, 470},
        {R"("music.peq[3].gain_db": -3)", 264, 470},
        {R"("music.peq[3].gain_db": 12)", 264, 620},
        {R"("music.peq[0].q": 1.5)", 253, 150},
        {R"("music.peq[0].q": 0.57)", 253, 57},  // 0.57 x 100 is 56.99999999999999
        {R"("music.peq[1].freq_hz": 99.9)", 255, 32768 + 999},
        {R"("music.peq[1].freq_hz": 19.7)", 255, 32768 + 197},
        {R"("music.peq[1].freq_hz": 100)", 255, 100},
        {R"("music.peq[1].freq_hz": 20600)", 255, 20600},
        {R"("music.peq[2].type": "high_shelf")", 258, 5},
        {R"("music.peq[2].type": "peaking")", 258, 7},
        {R"("main.sing.delay_left_ms": 12.3)", 318, 123},
        {R"("main.dance.peq[3].gain_db": -3.0)", 553, 470},
        {R"("main.sing.mute_left": true)", 320, 1},
        {R"("micb.eq_on": false)", 34, 0},
        {R"("mode": "dance")", 922, 2},
        {R"("mode": "auto sing")", 922, 1},
        {R"("music.hpf.freq_hz": "off")", 243, 32768},
        {R"("music.hpf.freq_hz": 303)", 243, 303},
        {R"("music.lpf.freq_hz": 20600)", 247, 20600},
        {R"("music.hpf.type": "Butterworth 24db")", 242, 20},
        {R"("main.sing.lpf.freq_hz": 19.7)", 328, 32768 + 197},
        {R"("sub.sing.hpf.type": "USER 12db")", 425, 32},
        {R"("sub.dance.lpf.q": 0.7)", 640, 70},
        {R"("echo.level": {"pct": 60, "toggle": true})", 172, 560},
        {R"("echo.direct_level": {"toggle": false, "pct": 100})", 171, 100},
        {R"("sub.dance.music_level": {"pct": 400, "toggle": false})", 622, 400},
        {R"("echo.right_delay_pct": -50)", 178, 0},
        {R"("echo.right_delay_pct": 0)", 178, 50},
        {R"("echo.pre_delay_ms": 200)", 175, 2000},
        {R"("reverb.time_ms": 62)", 181, 62},
        {R"("mic.comp.attack_ms": 0.5)", 30, 5},
        {R"("mic.comp.ratio": 2.4)", 29, 24},
        {R"("mic.comp.release": 8)", 31, 8},
        {R"("mic.comp.threshold_dbu": -20)", 32, 80},
        {R"("rear.dance.limiter.threshold_dbu": 14)", 673 + 7, 114},
        {R"("mic.fbe": 3)", 28, 3},
        {R"("music.key_shift_semitones": -6)", 240, 2},
        {R"("music.key_shift_semitones": 0)", 240, 8},
        {R"("master.music.volume_pct": 30)", 26, 530},
        {R"("master.mica.max_pct": 80)", 896, 80},
        {R"("music.input": "USB")", 905, 6},
        {R"("system.noise_gate_threshold": -40)", 921, 60},
        {R"("system.noise_gate_time_ms": 2500)", 916, 2500},
        {R"("system.key_lock": true)", 909, 1},
    };
    // For 0.57 the expected 57 only comes out if the reader rounds the scaled value rather than
    // truncating it.
    for (const Case& c : cases) {
        const SceneRead read = ReadScene(Named(c.value));
        ASSERT_TRUE(read.errors.empty()) << c.value << ": " << Errors(read);
        // Comparing every other slot with std::nullopt proves that a named value writes its own
        // slot and nothing else.
        for (int slot = 0; slot < kSlotCount; ++slot)
            EXPECT_EQ(read.scene.slots[slot], slot == c.slot ? std::optional(c.code) : std::nullopt)
                << c.value << ", slot " << slot;
    }
}

// Each case puts a good value first, yet every slot must read unset afterwards, so one fault
// discards the whole scene. The error texts are matched as substrings, letting a case check only a
// prefix or a hint such as "did you mean". The last case is one byte over kLargestSceneText.
TEST(SceneFile, AFaultAnywhereRefusesTheWholeSceneNamingTheKey) {
    const std::string good = R"("music.peq[3].gain_db": -3.0, )";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {Named(good + R"("music.peq[3].gain": -3.0)"),
         R"(unknown name "music.peq[3].gain" (did you mean "music.peq[3].gain_db"?))"},
        {Named(good + R"("volume": 3)"), R"(unknown name "volume")"},
        {Named(good + R"("music.peq[2].gain_db": "loud")"),
         R"("music.peq[2].gain_db": "loud" is not a number from -24 to 12 (dB) in steps of 0.1)"},
        {Named(good + R"("music.peq[2].gain_db": 40)"),
         R"("music.peq[2].gain_db": 40 is not a number from -24 to 12 (dB))"},
        {Named(good + R"("music.peq[2].gain_db": -3.05)"), R"("music.peq[2].gain_db": -3.05 is)"},
        {Named(good + R"("music.peq[2].freq_hz": 100.5)"),
         R"(in steps of 0.1 below 100 Hz and 1 from 100 Hz)"},
        {Named(good + R"("music.hpf.freq_hz": 1000)"),
         R"("music.hpf.freq_hz": 1000 is not a number from 19.7 to 303 (Hz))"},
        {Named(good + R"("music.lpf.freq_hz": "off")"), R"("music.lpf.freq_hz": "off" is not)"},
        {Named(good + R"("music.hpf.type": "USER 12db")"),
         R"("music.hpf.type": "USER 12db" is not one of "Bessel 24db", "Bessel 48db", )"},
        {Named(good + R"("music.peq[0].type": 3)"), R"("music.peq[0].type": 3 is not one of)"},
        {Named(good + R"("echo.level": {"pct": 150, "toggle": true})"),
         R"({"pct": a whole number from 0 to 100, "toggle": true or false})"},
        {Named(good + R"("echo.level": {"pct": 50})"), R"("echo.level": {"pct":50} is not)"},
        {Named(good + R"("echo.level": 50)"), R"("echo.level": 50 is not)"},
        {Named(good + R"("mode": "party")"),
         R"("mode": "party" is not one of "sing", "auto sing", "dance", "auto dance")"},
        {Named(good + R"("mic.comp.attack_ms": 0.6)"),
         R"("mic.comp.attack_ms": 0.6 is not one of 0.5, 0.7, 1, 1.4,)"},
        {Named(good + R"("music.key_shift_semitones": 7)"),
         R"(is not a whole number from -6 to 6 (semitones))"},
        {Named(good + R"("system.noise_gate_time_ms": 2550)"),
         R"("system.noise_gate_time_ms": 2550 is not)"},
        {Named(good + R"("micb.eq_on": 1)"), R"("micb.eq_on": 1 is not true or false)"},
        {Named(good + R"("music.peq[3].gain_db": -6.0)"),
         R"("music.peq[3].gain_db" is given twice)"},
        {Named(good + R"("main.sing.delay_left_ms": 100.1)"), R"("main.sing.delay_left_ms")"},
        {R"({"velto_scene": 1, "slots": [20005, 1]})", R"("slots" has 2 values, not 923)"},
        {R"({"velto_scene": 1, "slots": {}})", R"("slots" is not a list of 923 values)"},
        {R"({"velto_scene": 1, "values": []})", R"("values" is not an object of named values)"},
        {R"({"values": {}})", R"("velto_scene" is missing: this is not a Velto scene)"},
        {R"({"velto_scene": 2})", R"("velto_scene": 2 is not a version this program reads (1))"},
        {R"({"velto_scene": 1, "name": "x"})", R"(unknown part "name")"},
        {R"([1, 2])", "a scene is a JSON object, not [1,2]"},
        {R"({"velto_scene": 1, "values": {)", "not JSON: parse error at line 1, column 31"},
        {std::string(kLargestSceneText + 1, ' '), "larger than any scene (1048577 bytes)"},
    };
    for (const Case& c : cases) {
        const SceneRead read = ReadScene(c.text);
        // Errors joins all faults, so the expected text may appear in any of them.
        EXPECT_NE(Errors(read).find(c.error), std::string::npos)
            << c.text.substr(0, 200) << "\n-> " << Errors(read);
        // ASSERT stops the case at the first slot left set after a refused scene.
        for (int slot = 0; slot < kSlotCount; ++slot)
            ASSERT_FALSE(read.scene.slots[slot]) << c.text.substr(0, 200);
    }
}

// Raw values must be whole numbers from 0 to 65535, and slot 0 must hold the identity code 20005.
// All four faults appear together, ordered by index.
TEST(SceneFile, RawSlotsOutsideSixteenBitsOrFromAnotherModelAreRefused) {
    Json scene = Json::parse(WriteScene(DefaultValues()));
    scene["slots"][5] = 70000;
    scene["slots"][6] = -1;
    scene["slots"][7] = 1.5;
    scene["slots"][0] = 12345;
    const SceneRead read = ReadScene(scene.dump());
    EXPECT_EQ(read.errors, (std::vector<std::string>{
                               R"("slots"[0]: 12345 is not this processor's identity code 20005: )"
                               R"(the scene is another model's)",
                               R"("slots"[5]: 70000 is not a whole number from 0 to 65535)",
                               R"("slots"[6]: -1 is not a whole number from 0 to 65535)",
                               R"("slots"[7]: 1.5 is not a whole number from 0 to 65535)",
                           }));
}

// Every fault is listed, not just the first, in the order of the keys; past a hundred the
// rest are counted.
TEST(SceneFile, EveryFaultIsListed) {
    // "music.eq_on": true is valid and gives no error. The remaining three faults come in sorted
    // key order ("a", "mode", "music.peq[0].q"), not the order of the text, as nlohmann::json
    // keeps object keys sorted by default.
    const SceneRead read =
        ReadScene(Named(R"("music.peq[0].q": 0, "a": 1, "music.eq_on": true, "mode": 2)"));
    ASSERT_EQ(read.errors.size(), 3u) << Errors(read);
    EXPECT_EQ(read.errors[0], R"(unknown name "a")");
    EXPECT_EQ(read.errors[1].rfind(R"("mode": 2 is not one of)", 0), 0u);
    EXPECT_EQ(read.errors[2].rfind(R"("music.peq[0].q": 0 is not a number from 0.4 to 128)", 0),
              0u);

    // There are 150 unknown keys, "1000" to "1149". All have four digits, so their sorted order is
    // their numeric order.
    std::string many;
    for (int i = 0; i < 150; ++i)
        many += (many.empty() ? "\"" : ", \"") + std::to_string(1000 + i) + "\": 1";
    const SceneRead flood = ReadScene(Named(many));
    // 100 listed faults plus one counting line make 101.
    ASSERT_EQ(flood.errors.size(), 101u);
    EXPECT_EQ(flood.errors[0], R"(unknown name "1000")");
    EXPECT_EQ(flood.errors[99], R"(unknown name "1099")");
    EXPECT_EQ(flood.errors[100], "... and 50 more faults");
}

// An edited named value wins over the raw slot it came with; the raw slots fill the rest, the
// unnamed ones included.
TEST(SceneFile, NamedValuesWinOverTheRawSlots) {
    // 264 is set to 500 and written, then edited only by name, so the named -3.0 (470) must win.
    // 265 is edited both raw and by name in agreement. 252 is edited raw while its name is left
    // alone.
    SlotValues values = DefaultValues();
    values[264] = 500;
    Json scene = Json::parse(WriteScene(values));
    scene["values"]["music.peq[3].gain_db"] = -3.0;  // the raw slot still says 0 dB
    scene["slots"][265] = 141;                       // music.peq[3].q, named as 1.0 ...
    scene["values"]["music.peq[3].q"] = 1.41;        // ... and edited by name too
    scene["slots"][800] = 4321;                      // a slot without a name
    scene["slots"][252] = 77;                        // music.peq[0].gain, edited raw only
    const SceneRead read = ReadScene(scene.dump());
    ASSERT_TRUE(read.errors.empty()) << Errors(read);
    EXPECT_EQ(read.scene.slots[264], 470);
    EXPECT_EQ(read.scene.slots[265], 141);
    // A slot without a name has nothing to override it, so its raw edit survives.
    EXPECT_EQ(read.scene.slots[800], 4321);
    // The name still says what the raw slot said before; the name wins.
    EXPECT_EQ(read.scene.slots[252], values[252]);
}

// A value the processor held beyond its control's range reads back as long as the scene gives
// it unchanged; changed by hand, it must come within the range.
TEST(SceneFile, ValuesBeyondTheControlsRangeReadBackOnlyAsTheyWere) {
    SlotValues values = DefaultValues();
    // The writer still names this value in its unit even though the editor could not show it.
    values[264] = 100;  // -40 dB, below the editor's -24 dB
    Json scene = Json::parse(WriteScene(values));
    ASSERT_EQ(scene["values"]["music.peq[3].gain_db"], -40.0);
    SceneRead read = ReadScene(scene.dump());
    ASSERT_TRUE(read.errors.empty()) << Errors(read);
    EXPECT_EQ(read.scene.slots[264], 100);

    // Changing the name away from what the raw slot holds brings the range check back, so -41.0 is
    // refused with a single fault.
    scene["values"]["music.peq[3].gain_db"] = -41.0;
    read = ReadScene(scene.dump());
    ASSERT_EQ(read.errors.size(), 1u) << Errors(read);
    EXPECT_EQ(read.errors[0].rfind(R"("music.peq[3].gain_db": -41.0 is not)", 0), 0u);

    // Once "slots" is gone, even the unchanged -40.0 is refused, because an out-of-range name is
    // accepted only when it matches the raw value it came with.
    scene.erase("slots");
    scene["values"]["music.peq[3].gain_db"] = -40.0;
    EXPECT_FALSE(ReadScene(scene.dump()).errors.empty());
}

TEST(SceneFile, FilesAreWrittenWholeAndReadBackOrSayWhyNot) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps concurrent runs of this test from sharing files.
    const fs::path folder =
        fs::temp_directory_path() / ("velto-scene-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "evening.json").string();
    const SlotValues values = RandomValues(3);
    // WriteSceneFile returns an empty string on success and a message otherwise. ReadSceneFile
    // gives the same SceneRead as ReadScene.
    ASSERT_EQ(WriteSceneFile(path, values), "");
    const SceneRead read = ReadSceneFile(path);
    ASSERT_TRUE(read.errors.empty()) << Errors(read);
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_EQ(read.scene.slots[slot], AsWritten(values)[slot]);

    // A missing file gives the single error "no such file". Writing to a path that is a folder
    // gives "cannot write" followed by that path.
    EXPECT_EQ(ReadSceneFile((folder / "none.json").string()).errors,
              std::vector<std::string>{"no such file"});
    EXPECT_EQ(WriteSceneFile(folder.string(), values), "cannot write " + folder.string());
    // A file one byte past the limit is refused with its own message and is not read.
    std::ofstream((folder / "huge.json").string()) << std::string(kLargestSceneText + 1, ' ');
    EXPECT_EQ(ReadSceneFile((folder / "huge.json").string()).errors,
              std::vector<std::string>{"larger than any scene (more than 1048576 bytes); it is "
                                       "not read"});
    // What was there stays when a write fails part of the way; here the folder is gone.
    fs::remove_all(folder);
    // With the folder removed the write cannot succeed, so it must return a non-empty message.
    EXPECT_NE(WriteSceneFile(path, values), "");
}

}  // namespace
}  // namespace velto
