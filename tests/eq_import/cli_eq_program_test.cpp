// velto-cli's room EQ commands as programs against the simulated processor: the slots the
// processor receives are read back from it and compared with what the import puts on the page,
// in the bank or for the microphone named, and with nothing else changed.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/core/address_map.h"
#include "cli/cli_options.h"
#include "cli/exit_codes.h"
#include "link/param_table.h"
#include "pages/eq_import/core/eq_import.h"
#include "tests/eq_import/eq_file_samples.h"
#include "tests/transports/cli_programs.h"

namespace velto::cli {
namespace {

using test::ChildProcess;
using test::Cli;
using test::kSimLink;
using test::Lines;
using test::ScratchFile;
using test::SimProgram;

// The temporary ofstream is destroyed at the end of the statement, which flushes and closes the
// file before any child process reads it.
std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ScratchFile(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Reads the whole file in binary mode, with no line-end translation, by streaming its buffer into
// a string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using Slots = std::map<int, int>;

// Every slot of the simulator on the line, as it holds them now.
Slots Dump(const SimProgram& sim) {
    // Runs the CLI's dump command against the simulator and parses each output line as a slot
    // followed by its value.
    ChildProcess dump(sim.SerialCli({"--quiet", "dump"}));
    EXPECT_EQ(dump.Wait(), kExitOk) << dump.Err();
    Slots slots;
    for (const std::string& line : Lines(dump.Out())) {
        std::istringstream in(line);
        int slot = 0, value = 0;
        in >> slot >> value;
        slots[slot] = value;
    }
    // The slot count has to match kSlotCount exactly, so a missing or repeated slot line fails
    // here.
    EXPECT_EQ(slots.size(), static_cast<size_t>(kSlotCount));
    return slots;
}

// The slots that differ.
Slots Changed(const Slots& before, const Slots& after) {
    // Only slots whose value differs are kept; at() throws if a slot in after is missing from
    // before.
    Slots changed;
    for (const auto& [slot, value] : after)
        if (before.at(slot) != value) changed[slot] = value;
    return changed;
}

// What the import of `file` puts into the slots of the page in the context, given the device's
// values before: the slots whose value it changes.
Slots Expected(const std::string& file, int page, const BindingContext& context,
               const Slots& before) {
    // Repeats the CLI's import in-process: codes are resolved to slots for this page and context,
    // the current curve is read from the before values, and only values that actually change are
    // kept, so the result can be compared directly with Changed.
    const EqPageRanges& ranges = *EqPageRangesOf(page);
    auto slotOf = [&](int code) { return ResolvePageCode(page, code, context).slot; };
    const PageEq current = ReadPageEq(ranges, [&](int code) { return before.at(slotOf(code)); });
    const EqImportResult result = ImportEqFile(*ReadEqFile(file).file, ranges, current);
    Slots expected;
    for (const CodeValue& v : ImportCodeValues(ranges, result))
        if (before.at(slotOf(v.code)) != v.value) expected[slotOf(v.code)] = v.value;
    return expected;
}

// Both ends count as inside. An empty map passes, which is why the callers also check that
// something changed.
bool AllWithin(const Slots& slots, int first, int last) {
    for (const auto& [slot, value] : slots)
        if (slot < first || slot > last) return false;
    return true;
}

TEST(CliEqProgramTest, AFittedFileReachesTheSelectedBankOnly) {
    SimProgram sim;
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    const Slots before = Dump(sim);
    const std::string file = test::AutoEqTenFilters();
    const std::string path = WriteFile("autoeq.txt", file);

    ChildProcess import(sim.SerialCli({"--quiet", "eq-import", "main", path}));
    ASSERT_EQ(import.Wait(), kExitOk) << import.Err();
    const std::vector<std::string> report = Lines(import.Out());
    ASSERT_FALSE(report.empty());
    // With no --bank option, the bank follows the dance bit in the device's mode bits before the
    // import.
    const bool dance = (before.at(kModeBitsSlot) & kDanceModeBit) != 0;
    EXPECT_EQ(report.front(), dance ? "main, Dance bank" : "main, Sing bank");
    EXPECT_NE(import.Out().find("fitted: the file's 10 filters on the page's 8 bands"),
              std::string::npos)
        << import.Out();
    EXPECT_NE(import.Out().find("Preamp  -6.6 dB"), std::string::npos) << import.Out();

    const Slots changed = Changed(before, Dump(sim));
    // The context holds the device's own mode bits, matching the bank the CLI chose.
    EXPECT_EQ(changed, Expected(file, kMainPage, {before.at(kModeBitsSlot)}, before));
    EXPECT_FALSE(changed.empty());
    // Main's PEQ: slots 331 … 362 in the Sing bank, 208 higher in the Dance bank.
    const int bank = dance ? kOutputBankStride : 0;
    EXPECT_TRUE(AllWithin(changed, 331 + bank, 362 + bank));
}

TEST(CliEqProgramTest, BankAndMicrophoneChooseTheSlots) {
    SimProgram sim;
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    const std::string file =
        "Filter 1: ON PK Fc 321 Hz Gain -1.9 dB Q 1.554\nFilter 2: ON HPQ Fc 80 Hz Q 0.7071\n"
        "Filter 3: ON HPQ Fc 80 Hz Q 0.7071\n";
    const std::string path = WriteFile("two.txt", file);

    Slots before = Dump(sim);
    ChildProcess dance(sim.SerialCli({"--quiet", "eq-import", "rear", path, "--bank", "dance"}));
    ASSERT_EQ(dance.Wait(), kExitOk) << dance.Err();
    EXPECT_EQ(Lines(dance.Out()).front(), "rear, Dance bank");
    Slots changed = Changed(before, Dump(sim));
    // Passing kDanceModeBit as the mode bits reproduces the bank that --bank dance selects.
    EXPECT_EQ(changed, Expected(file, kRearPage, {kDanceModeBit}, before));
    // Rear's Dance bank: 673 … 725, its HPF record 686 … 689.
    EXPECT_TRUE(AllWithin(changed, 673, 725));
    EXPECT_TRUE(changed.count(686) && changed.count(687)) << "the HPF's type and frequency";

    before = Dump(sim);
    ChildProcess micb(sim.SerialCli({"--quiet", "eq-import", "micb", path}));
    ASSERT_EQ(micb.Wait(), kExitOk) << micb.Err();
    changed = Changed(before, Dump(sim));
    // Mode bits 0 and Microphone::B give the context that the micb page name selects.
    EXPECT_EQ(changed, Expected(file, kMicPage, {0, Microphone::B}, before));
    // MICB's PEQ (111 … 170) and HPF (43, 44).
    for (const auto& [slot, value] : changed)
        EXPECT_TRUE((slot >= 111 && slot <= 170) || slot == 43 || slot == 44) << slot;
}

TEST(CliEqProgramTest, ADryRunPrintsTheReportAndWritesNothing) {
    SimProgram sim;
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    const Slots before = Dump(sim);
    const std::string path = WriteFile("rew.txt", test::RewFifteenFilters());
    // Fifteen filters on a five-band page, with a dry run, so the device has to stay exactly as
    // the first dump found it.
    ChildProcess dry(sim.SerialCli({"--quiet", "eq-import", "echo", path, "--dry-run"}));
    ASSERT_EQ(dry.Wait(), kExitOk) << dry.Err();
    EXPECT_NE(dry.Out().find("fitted: the file's 15 filters on the page's 5 bands"),
              std::string::npos)
        << dry.Out();
    EXPECT_NE(dry.Out().find("1 filters switched off in the file were left out"),
              std::string::npos);
    EXPECT_TRUE(Changed(before, Dump(sim)).empty());
}

// The page written out and read back in gives the same slots, after anything in between.
TEST(CliEqProgramTest, AnExportReadBackRestoresThePage) {
    SimProgram sim;
    ASSERT_TRUE(sim.Ready()) << sim.Process().Err();
    ChildProcess shape(
        sim.SerialCli({"--quiet", "eq-import", "sub",
                       WriteFile("shape.txt", test::AutoEqTenFilters()), "--bank", "sing"}));
    ASSERT_EQ(shape.Wait(), kExitOk) << shape.Err();
    // The shaped state is the reference: the read-back import is compared with it, not with the
    // first values.
    const Slots shaped = Dump(sim);

    const std::string exported = ScratchFile("sub.txt");
    ChildProcess out(sim.SerialCli({"--quiet", "eq-export", "sub", exported, "--bank", "sing"}));
    ASSERT_EQ(out.Wait(), kExitOk) << out.Err();
    EXPECT_TRUE(ReadText(exported).starts_with("# Velto EQ: sub, Sing bank\n"))
        << ReadText(exported);

    // The Sub's Sing bank PEQ starts at slot 433: three gains changed.
    ChildProcess flatten(sim.SerialCli({"--quiet", "set", "435=560", "439=380", "443=620"}));
    ASSERT_EQ(flatten.Wait(), kExitOk) << flatten.Err();
    // The exported file has exactly as many filters as the page has bands, so it maps one to one
    // and no fitting is needed.
    ChildProcess back(sim.SerialCli({"--quiet", "eq-import", "sub", exported, "--bank", "sing"}));
    ASSERT_EQ(back.Wait(), kExitOk) << back.Err();
    EXPECT_NE(back.Out().find("mapped one to one: the file's 8 filters on the page's 8 bands"),
              std::string::npos)
        << back.Out();
    // An empty difference means the three changed gains were restored and nothing else moved.
    EXPECT_TRUE(Changed(shaped, Dump(sim)).empty());
}

TEST(CliEqProgramTest, ExportsToTheOutputWithoutAFile) {
    // With no FILE argument the export goes to standard output, against the simulated link and
    // without a SimProgram.
    ChildProcess cli(Cli(kSimLink, {"--quiet", "eq-export", "music"}));
    ASSERT_EQ(cli.Wait(), kExitOk) << cli.Err();
    const std::vector<std::string> lines = Lines(cli.Out());
    // The minimum line count guards lines[0] and leaves room for the header and the 15 band lines.
    ASSERT_GE(lines.size(), 17u) << cli.Out();
    EXPECT_EQ(lines[0], "# Velto EQ: music");
    // The Music page's 15 bands, each on a line of its own.
    int bands = 0;
    // Only switched-on peak and shelf lines are counted, so comment lines and crossover lines do
    // not raise the count.
    for (const std::string& line : lines)
        if (line.find(": ON PK ") != std::string::npos ||
            line.find(": ON LSC ") != std::string::npos ||
            line.find(": ON HSC ") != std::string::npos)
            ++bands;
    EXPECT_EQ(bands, 15);
}

TEST(CliEqProgramTest, ARefusedFileWritesNothingAndNamesTheLine) {
    const std::string path =
        WriteFile("bad.txt", "Preamp: -2 dB\nFilter 1: ON PK Fc 100 Hz Gain -3 Hz Q 1\n");
    // Without --quiet, so standard error carries both the error line and the nothing-written line.
    ChildProcess cli(Cli(kSimLink, {"eq-import", "main", path}));
    EXPECT_EQ(cli.Wait(), kExitFileRefused);
    EXPECT_EQ(cli.Err(), "velto-cli: " + path +
                             ": Line 2: the unit of \"Gain -3 Hz\" does not fit.\n"
                             "velto-cli: nothing was written to the device\n");
    EXPECT_EQ(cli.Out(), "");

    // A file that does not exist is refused with the same exit code.
    ChildProcess missing(Cli(kSimLink, {"eq-import", "main", ScratchFile("none.txt")}));
    EXPECT_EQ(missing.Wait(), kExitFileRefused);
}

// Each case pairs a command line with the exact error text that ParseCommandLine must give for it.
struct UsageCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(CliEqProgramTest, CommandLinesThatDoNotFitAreUsageErrors) {
    const std::vector<UsageCase> cases = {
        {{"eq-import", "main"}, "eq-import needs PAGE and FILE"},
        {{"eq-import", "mic", "f.txt"},
         "not an EQ page (music, mica, micb, echo, reverb, main, center, sub, rear): mic"},
        {{"eq-import", "music", "f.txt", "--bank", "dance"},
         "--bank goes with the output pages (main, center, sub, rear)"},
        {{"eq-import", "main", "f.txt", "--bank", "party"}, "--bank is sing or dance: party"},
        {{"eq-import", "main", "f.txt", "--bank"}, "--bank needs sing or dance"},
        {{"eq-export", "main", "f.txt", "--dry-run"},
         "eq-export takes PAGE [FILE] and --bank: --dry-run"},
        {{"eq-export", "main", "a.txt", "b.txt"}, "eq-export needs PAGE and at most one FILE"},
    };
    for (const UsageCase& c : cases) {
        // Parsed in-process; only the last check below starts a real program.
        const ParseResult parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.error, c.error);
    }
    // A command line that fits: micb resolves to the mic page with microphone B.
    const ParseResult good = ParseCommandLine({"eq-import", "micb", "f.txt", "--dry-run"});
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(good.options.eqPage, kMicPage);
    EXPECT_EQ(good.options.microphone, Microphone::B);
    EXPECT_TRUE(good.options.dryRun);
    EXPECT_EQ(good.options.file, "f.txt");

    // Runs the real program to confirm that a parse error ends with kExitUsage.
    ChildProcess cli({VELTO_CLI_PROGRAM, "eq-import", "mic", "f.txt"});
    EXPECT_EQ(cli.Wait(), kExitUsage);
}

}  // namespace
}  // namespace velto::cli
