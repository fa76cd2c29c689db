// velto-cli's scene commands as programs: a scene exported from the device, edited by hand,
// shown, applied and compared.  velto-sim on a line keeps its state from one command to the
// next, so what a command left on the device is read back by the next.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/scene_changes.h"
#include "app/core/scene_file.h"
#include "cli/exit_codes.h"
#include "tests/transports/cli_programs.h"

namespace velto::cli {
namespace {

using test::ChildProcess;
using test::Cli;
using test::kSimLink;
using test::Lines;
using test::ScratchFile;
using test::SimProgram;
using Json = nlohmann::json;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The device's state as a fresh export of it; empty when the export failed.
std::string Exported(const SimProgram& sim, const std::string& name) {
    const std::string path = ScratchFile(name);
    ChildProcess cli(sim.SerialCli({"--quiet", "export", path}));
    EXPECT_EQ(cli.Wait(), kExitOk) << cli.Err();
    return ReadText(path);
}

Scene Read(const std::string& text) {
    const SceneRead read = ReadScene(text);
    EXPECT_TRUE(read.errors.empty()) << read.errors.front();
    return read.scene;
}

SlotValues Values(const Scene& scene) {
    SlotValues values{};
    for (int slot = 0; slot < kSlotCount; ++slot)
        values[slot] = scene.slots[slot].value_or(-1);
    return values;
}

// A scene edited by name in its units and by raw slots (one of them without a name) is applied
// with exactly its changes printed, and the device then holds every slot as the scene says:
// the slots a scene never writes as they were.
TEST(CliSceneProgramTest, ASceneExportedEditedAndAppliedRoundTripsEverySlot) {
    SimProgram sim;
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    const std::string before = Exported(sim, "before.json");
    ASSERT_FALSE(before.empty());
    const SlotValues original = Values(Read(before));

    Json scene = Json::parse(before);
    Json& values = scene["values"];
    values["music.peq[3].gain_db"] = -3.0;
    values["main.sing.delay_left_ms"] = 12.3;
    values["mode"] = "dance";
    values["echo.level"] = {{"pct", 60}, {"toggle", true}};
    values["music.hpf.freq_hz"] = "off";
    values["sub.dance.hpf.type"] = "USER 24db";
    values["micb.peq[14].freq_hz"] = 1000;
    values.erase("rear.dance.peq[1].gain_db");  // slot 700, edited raw below
    scene["slots"][700] = 500;
    scene["slots"][800] = (original[800] + 1) % 0x10000;
    scene["slots"][913] = 9;  // never written: the device keeps its current mode
    const std::string editedPath = ScratchFile("edited.json");
    WriteText(editedPath, scene.dump(2));
    const Scene edited = Read(scene.dump());

    ChildProcess apply(sim.SerialCli({"--quiet", "apply", editedPath}));
    ASSERT_EQ(apply.Wait(), kExitOk) << apply.Err();
    std::vector<std::string> expected;
    for (const SlotChange& change : SceneChanges(edited, original))
        expected.push_back(ChangeText(change));
    EXPECT_EQ(Lines(apply.Out()), expected);
    EXPECT_GE(expected.size(), 9u);
    for (const char* change :
         {" -> -3.0 dB\n", " -> 12.3 ms\n", " -> dance\n", " -> 60 %, toggle on\n", " -> off\n",
          " -> USER 24db\n", " -> 1000 Hz\n", "rear.dance.peq[1].gain_db: ", " -> 0.0 dB\n",
          "slot 800: raw "})
        EXPECT_NE(apply.Out().find(change), std::string::npos) << change << apply.Out();

    const std::string after = Exported(sim, "after.json");
    const SlotValues device = Values(Read(after));
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_EQ(device[slot], SceneWritesSlot(slot) ? *edited.slots[slot] : original[slot])
            << "slot " << slot;
    EXPECT_EQ(device[264], 470);
    EXPECT_EQ(device[318], 123);
    EXPECT_EQ(device[922], 2);
    EXPECT_EQ(device[172], 560);
    EXPECT_EQ(device[243], 32768);
    EXPECT_EQ(device[700], 500);
    EXPECT_EQ(device[913], original[913]);

    // Nothing is left to change, and the two files say the same.
    ChildProcess again(sim.SerialCli({"--quiet", "apply", "--dry-run", editedPath}));
    ASSERT_EQ(again.Wait(), kExitOk) << again.Err();
    EXPECT_EQ(again.Out(), "");
    ChildProcess same({VELTO_CLI_PROGRAM, "diff", editedPath, ScratchFile("after.json")});
    EXPECT_EQ(same.Wait(), kExitOk) << same.Out() << same.Err();
}

// A scene with a fault anywhere is refused whole, before any device is asked, and --dry-run
// only shows: the device ends as it began.
TEST(CliSceneProgramTest, AFaultyOrDryRunSceneChangesNothing) {
    SimProgram sim;
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    const std::string before = Exported(sim, "unchanged-before.json");
    ASSERT_FALSE(before.empty());
    struct Fault {
        const char* key;
        Json value;
        std::string error;
    };
    const Fault faults[] = {
        {"music.peq[3].gain", -3.0,
         "unknown name \"music.peq[3].gain\" (did you mean \"music.peq[3].gain_db\"?)"},
        {"music.peq[3].gain_db", 40,
         "\"music.peq[3].gain_db\": 40 is not a number from -24 to 12 (dB) in steps of 0.1"},
        {"mode", "party",
         R"("mode": "party" is not one of "sing", "auto sing", "dance", "auto dance")"},
        {"echo.level", 60,
         R"("echo.level": 60 is not {"pct": a whole number from 0 to 100, "toggle": true or )"
         R"(false})"},
    };
    for (const Fault& fault : faults) {
        Json scene = Json::parse(before);
        scene["values"]["main.sing.delay_left_ms"] = 12.3;  // a sound change besides the fault
        scene["values"][fault.key] = fault.value;
        const std::string path = ScratchFile("faulty.json");
        WriteText(path, scene.dump(2));
        ChildProcess apply(sim.SerialCli({"apply", path}));
        EXPECT_EQ(apply.Wait(), kExitFileRefused) << apply.Err();
        EXPECT_EQ(apply.Out(), "");
        EXPECT_EQ(apply.Err(), "velto-cli: " + path + ": " + fault.error +
                                   "\nvelto-cli: nothing was written to the device\n");
        // Refused from the file alone: against a port that does not exist it is the same.
        ChildProcess offline(
            {VELTO_CLI_PROGRAM, "--link", "serial:/nonexistent/tty", "apply", path});
        EXPECT_EQ(offline.Wait(), kExitFileRefused) << offline.Err();
        EXPECT_EQ(offline.Err(), apply.Err());
    }

    Json scene = Json::parse(before);
    scene["values"]["music.peq[3].gain_db"] = -3.0;
    const std::string path = ScratchFile("dry.json");
    WriteText(path, scene.dump(2));
    ChildProcess dry(sim.SerialCli({"--quiet", "apply", "--dry-run", path}));
    ASSERT_EQ(dry.Wait(), kExitOk) << dry.Err();
    const auto lines = Lines(dry.Out());
    ASSERT_EQ(lines.size(), 1u) << dry.Out();
    EXPECT_EQ(lines[0].rfind("music.peq[3].gain_db: ", 0), 0u);
    EXPECT_TRUE(lines[0].ends_with(" -> -3.0 dB")) << lines[0];

    EXPECT_EQ(Exported(sim, "unchanged-after.json"), before);
}

TEST(CliSceneProgramTest, DiffListsTheDifferencesByNameAndUnit) {
    ParamTable table;
    table.LoadDefaultImage();
    SlotValues a = TableValues(table);
    a[kIdentitySlot] = kIdentityCode;
    a[264] = 500;
    a[318] = 0;
    a[922] = 0;
    a[800] = 1;
    SlotValues b = a;
    b[264] = 470;
    b[318] = 123;
    b[922] = 2;
    b[800] = 2;
    b[913] = a[913] + 1;  // never written, so no difference
    const std::string pathA = ScratchFile("a.json"), pathB = ScratchFile("b.json");
    WriteText(pathA, WriteScene(a));
    WriteText(pathB, WriteScene(b));

    ChildProcess differ({VELTO_CLI_PROGRAM, "diff", pathA, pathB});
    EXPECT_EQ(differ.Wait(), kExitFailed) << differ.Err();
    EXPECT_EQ(Lines(differ.Out()), (std::vector<std::string>{
                                       "music.peq[3].gain_db: 0.0 dB -> -3.0 dB",
                                       "main.sing.delay_left_ms: 0.0 ms -> 12.3 ms",
                                       "slot 800: raw 1 -> raw 2",
                                       "mode: sing -> dance",
                                   }));
    EXPECT_EQ(differ.Err(), "");

    ChildProcess same({VELTO_CLI_PROGRAM, "diff", pathA, pathA});
    EXPECT_EQ(same.Wait(), kExitOk) << same.Err();
    EXPECT_EQ(same.Out(), "");

    // A scene named by hand: the slots it leaves out are not set on its side.
    const std::string partial = ScratchFile("partial.json");
    WriteText(partial, R"({"velto_scene": 1, "values": {"music.peq[3].gain_db": -3.0}})");
    ChildProcess half({VELTO_CLI_PROGRAM, "diff", partial, pathB});
    EXPECT_EQ(half.Wait(), kExitFailed);
    EXPECT_EQ(Lines(half.Out()).size(), static_cast<size_t>(kSlotCount - 7 - 1));
    EXPECT_EQ(Lines(half.Out())[0], "slot 1: (not set) -> raw " + std::to_string(b[1]));

    const std::string broken = ScratchFile("broken.json");
    WriteText(broken, R"({"velto_scene": 1, "values": {"music.peq[3].gain": 1}})");
    ChildProcess refused({VELTO_CLI_PROGRAM, "diff", pathA, broken});
    EXPECT_EQ(refused.Wait(), kExitFileRefused);
    EXPECT_EQ(refused.Out(), "");
    EXPECT_EQ(refused.Err(), "velto-cli: " + broken +
                                 ": unknown name \"music.peq[3].gain\" (did you mean "
                                 "\"music.peq[3].gain_db\"?)\n");
    ChildProcess missing({VELTO_CLI_PROGRAM, "diff", ScratchFile("none.json"), pathA});
    EXPECT_EQ(missing.Wait(), kExitFileRefused);
    EXPECT_EQ(missing.Err(), "velto-cli: " + ScratchFile("none.json") + ": no such file\n");
}

// The device takes the value but echoes another: the apply is not done.
TEST(CliSceneProgramTest, ApplySucceedsOnlyWhenEveryWriteIsEchoedWithItsValue) {
    SimProgram sim({"--echo-wrong", "264"});
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    Json scene = Json::parse(Exported(sim, "echo-before.json"));
    scene["values"]["music.peq[3].gain_db"] = -3.0;
    scene["values"]["music.peq[3].q"] = 1.41;
    const std::string path = ScratchFile("echo.json");
    WriteText(path, scene.dump());
    ChildProcess apply(sim.SerialCli({"--quiet", "apply", path}));
    EXPECT_EQ(apply.Wait(), kExitFailed) << apply.Err();
    EXPECT_EQ(Lines(apply.Out()).size(), 2u) << apply.Out();
    EXPECT_EQ(apply.Err(), "velto-cli: the device echoed other values for slot 264\n");
}

// What the device did not send is neither exported nor changed from.
TEST(CliSceneProgramTest, ExportAndApplyNeedEverySlotFromTheDevice) {
    SimProgram sim({"--skip-slots", "900-922"});
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    const std::string path = ScratchFile("gap.json");
    std::filesystem::remove(path);
    ChildProcess exported(sim.SerialCli({"--quiet", "export", path}));
    EXPECT_EQ(exported.Wait(), kExitLinkLost) << exported.Err();
    EXPECT_EQ(exported.Err(),
              "velto-cli: the device did not send slots 900-922; nothing was "
              "written\n");
    EXPECT_FALSE(std::filesystem::exists(path));

    WriteText(path, R"({"velto_scene": 1, "values": {"music.peq[3].gain_db": -3.0}})");
    ChildProcess apply(sim.SerialCli({"--quiet", "apply", path}));
    EXPECT_EQ(apply.Wait(), kExitLinkLost) << apply.Err();
    EXPECT_EQ(apply.Out(), "");
}

TEST(CliSceneProgramTest, ExportToAPlaceThatCannotHoldAFileIsRefusedAtOnce) {
    const std::string folder = ScratchFile("scene-folder");
    std::filesystem::create_directories(folder);
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {"/nonexistent/scenes/a.json",
         "cannot write /nonexistent/scenes/a.json: no directory "
         "/nonexistent/scenes"},
        {folder, "cannot write " + folder + ": a directory"},
    };
    for (const Case& c : cases) {
        ChildProcess cli(
            {VELTO_CLI_PROGRAM, "--link", "serial:/nonexistent/tty", "export", c.path});
        EXPECT_EQ(cli.Wait(), kExitOutputFailed) << cli.Err();
        EXPECT_EQ(cli.Err(), "velto-cli: " + c.error + "\n");
    }
}

// The simulator inside velto-cli starts the same every time: its export, applied to it
// again, changes nothing.
TEST(CliSceneProgramTest, TheSimulatorInsideExportsASceneThatChangesNothingOnIt) {
    const std::string path = ScratchFile("inside.json");
    ChildProcess exported(Cli(kSimLink, {"--quiet", "export", path}));
    ASSERT_EQ(exported.Wait(), kExitOk) << exported.Err();
    const SceneRead read = ReadScene(ReadText(path));
    ASSERT_TRUE(read.errors.empty());
    EXPECT_EQ(read.scene.slots[kIdentitySlot], kIdentityCode);
    ChildProcess apply(Cli(kSimLink, {"--quiet", "apply", path}));
    EXPECT_EQ(apply.Wait(), kExitOk) << apply.Err();
    EXPECT_EQ(apply.Out(), "");
}

}  // namespace
}  // namespace velto::cli
