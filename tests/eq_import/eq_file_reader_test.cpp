// Reading REW and EqualizerAPO / AutoEq files: a table of files that are read, with the
// awkward ones (encodings, line ends, units or none, bandwidths, slopes, switched-off rows), and
// a table of files that are refused with the line and the reason.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/core/language.h"
#include "pages/eq_import/core/eq_file.h"
#include "tests/eq_import/eq_file_samples.h"

namespace velto {
namespace {

using test::AutoEqTenFilters;
using test::RewFifteenFilters;
using test::Utf16;

// 1/√2, the Q expected for shelves and passes that are given without a Q or at the 12 dB slope.
constexpr double kButterworthQ = 0.70710678118654752;

// Q of a bandwidth of n octaves.
double QOfOctaves(double n) {
    // Q = √(2ⁿ)/(2ⁿ − 1); for n = 1 that is √2/1 ≈ 1.414, and for n = 0.5 it is 1.189/0.414 ≈
    // 2.871.
    return std::sqrt(std::pow(2.0, n)) / (std::pow(2.0, n) - 1);
}

// Q of a shelf of slope S (12 dB per octave is S = 1) and gain.
double QOfSlope(double slopeDb, double gainDb) {
    // With A = 10^(gain/40), Q = 1/√((A + 1/A)(12/slope − 1) + 2). At a 12 dB slope the first term
    // is zero and Q = 1/√2; at a 6 dB slope and 6 dB gain, A ≈ 1.4125 and A + 1/A ≈ 2.1205, so Q =
    // 1/√4.1205 ≈ 0.4926.
    const double a = std::pow(10.0, gainDb / 40);
    return 1 / std::sqrt((a + 1 / a) * (12 / slopeDb - 1) + 2);
}

// Order defaults to 2 and corner to false; in the REW table, corner is true only for LS and HS
// rows without a C, while LSC and HSC rows leave it false.
struct Expected {
    EqFilterKind kind;
    double freq;
    double gainDb;
    double q;
    int order = 2;
    bool corner = false;
};

// The preamp stays empty when the file has no Preamp line, and switchedOff counts the OFF rows,
// which are left out of the filters.
struct ReadCase {
    const char* name;
    std::string bytes;
    EqFileFormat format;
    std::vector<Expected> filters;
    std::optional<double> preamp = std::nullopt;
    int switchedOff = 0;
};

// Makes gtest name a failing case by its name instead of dumping the whole struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class EqFileReadTest : public testing::TestWithParam<ReadCase> {};

// Frequency and gain must match within 1e-9, while Q gets 1e-6 because several expected Q values
// are computed.
TEST_P(EqFileReadTest, ReadsEveryFilter) {
    const ReadCase& c = GetParam();
    const EqFileRead read = ReadEqFile(c.bytes);
    ASSERT_TRUE(read.file) << EqFileErrorText(*read.error, kEnglish);
    const EqFile& file = *read.file;
    EXPECT_EQ(file.format, c.format);
    EXPECT_EQ(file.preampDb, c.preamp);
    EXPECT_EQ(file.switchedOff, c.switchedOff);
    ASSERT_EQ(file.filters.size(), c.filters.size());
    for (size_t i = 0; i < c.filters.size(); ++i) {
        // Numbers the filters from 1 in failure messages, as the files do.
        SCOPED_TRACE("filter " + std::to_string(i + 1));
        const EqFileFilter& got = file.filters[i];
        const Expected& want = c.filters[i];
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_NEAR(got.freq, want.freq, 1e-9);
        EXPECT_NEAR(got.gainDb, want.gainDb, 1e-9);
        EXPECT_NEAR(got.q, want.q, 1e-6);
        EXPECT_EQ(got.order, want.order);
        EXPECT_EQ(got.cornerFreq, want.corner);
    }
}

using K = EqFilterKind;
constexpr EqFileFormat kApo = EqFileFormat::EqualizerApo;
constexpr EqFileFormat kRew = EqFileFormat::Rew;

// The expected filters of the AutoEq sample, whose case also expects a preamp of −6.6 dB.
const std::vector<Expected> kAutoEqFilters = {
    {K::LowShelf, 105, 5.8, 0.70},     {K::Peak, 27, 6.4, 0.82},   {K::Peak, 150, -3.1, 0.52},
    {K::Peak, 1120, -2.4, 1.41},       {K::Peak, 2350, 4.5, 2.17}, {K::Peak, 3560, -3.2, 3.52},
    {K::Peak, 5410, -5.0, 4.06},       {K::Peak, 7190, 3.2, 3.19}, {K::Peak, 9160, -3.9, 2.69},
    {K::HighShelf, 10000, -2.1, 0.70},
};

// The three arrays each hold 15 entries, one per peak filter of the REW sample.
std::vector<Expected> RewPeaks() {
    const double fc[] = {31.5, 42,  55.3, 63,  78.5, 91.5, 118, 145,
                         176,  212, 264,  321, 412,  530,  680};
    const double gain[] = {-6.5, -9.8, -4.2, -8.9, 3,   -5,   -7.4, 2.5,
                           -3.6, -4.8, -2.2, -1.9, 1.8, -2.7, -1.5};
    const double q[] = {5.2, 7.1, 4, 4.27, 3.5, 3, 6.3, 2.1, 5, 4.6, 3.1, 1.554, 2.4, 3.8, 2};
    std::vector<Expected> peaks;
    for (int i = 0; i < 15; ++i)
        peaks.push_back({K::Peak, fc[i], gain[i], q[i]});
    return peaks;
}

// Each row tests one rule: a missing Q gives 1/√2; a slope in dB gives QOfSlope, where 12 dB gives
// 1/√2 again; an explicit Q is kept; LP1 gives order 1; and BW/60 20 means 20/60 of an octave.
const std::string kRewTypes =
    "Filter Settings file\n\nRoom EQ V5.20\nEqualiser: Generic\nMeasurement 3\n"
    "Filter  1: ON  LS       Fc   100.0 Hz  Gain   4.00 dB\n"
    "Filter  2: ON  HS       Fc  8000.0 Hz  Gain  -3.00 dB  Q  0.900\n"
    "Filter  3: ON  LS 6dB   Fc    80.0 Hz  Gain   6.00 dB\n"
    "Filter  4: ON  HS 12dB  Fc  9000.0 Hz  Gain   2.00 dB\n"
    "Filter  5: ON  LSC      Fc   120.0 Hz  Gain   3.00 dB  Q  1.200\n"
    "Filter  6: ON  HSC 9 dB Fc  6000.0 Hz  Gain  -4.00 dB\n"
    "Filter  7: ON  LP       Fc 18000.0 Hz\n"
    "Filter  8: ON  HP       Fc    25.0 Hz\n"
    "Filter  9: ON  HPQ      Fc    30.0 Hz  Q  0.500\n"
    "Filter 10: ON  LP1      Fc 15000.0 Hz\n"
    "Filter 11: ON  PK       Fc    50.0 Hz  Gain  -5.00 dB  BW/60 20\n";

// The two preamp lines add up (−3 + −1.5 = −4.5). The lines cover an unnumbered filter, lower
// case, missing or attached units, kHz, tabs, an OFF row and decimal commas. The nine filter lines
// yield eight filters plus one switched-off row.
const std::string kApoVariants =
    "# written by hand, after the EqualizerAPO documentation\n"
    "\n"
    "Preamp: -3 dB\n"
    "Preamp: -1.5\n"
    "Filter: ON PK Fc 50 Hz Gain -3.0 dB Q 10.00\n"
    "Filter 2: ON PK Fc 2.5 kHz Gain 2 dB BW Oct 0.5\n"
    "filter 3: on pk fc 100 gain -2 q 2\n"
    "Filter 4: ON PK Fc 200Hz Gain -4dB Q 1.5\n"
    "   Filter 5:\tON\tLSC 6.0 dB Fc 90 Hz Gain 5 dB\n"
    "Filter 6: ON HSQ Fc 7000 Hz Gain 2 dB Q 0.6\n"
    "Filter 7: ON LPQ Fc 16000 Hz Q 0.8\n"
    "Filter 8: OFF PK Fc 300 Hz Gain 1 dB Q 1\n"
    "Filter 9: ON PK Fc 321,5 Hz Gain -1,90 dB Q 1,554\n";

// 321.0 is read as 321; the other cases reuse this line with different encodings and line ends.
const std::string kPlain = "Filter 1: ON PK Fc 321.0 Hz Gain -1.90 dB Q 1.554\n";

INSTANTIATE_TEST_SUITE_P(
    Files, EqFileReadTest,
    testing::Values(
        ReadCase{"AutoEqWithCrLf", AutoEqTenFilters(), kApo, kAutoEqFilters, -6.6},
        ReadCase{"RewWithHeaderNoneAndOff", RewFifteenFilters(), kRew, RewPeaks(), std::nullopt, 1},
        ReadCase{"RewTypes",
                 kRewTypes,
                 kRew,
                 {{K::LowShelf, 100, 4, kButterworthQ, 2, true},
                  {K::HighShelf, 8000, -3, 0.9, 2, true},
                  {K::LowShelf, 80, 6, QOfSlope(6, 6), 2, true},
                  {K::HighShelf, 9000, 2, kButterworthQ, 2, true},
                  {K::LowShelf, 120, 3, 1.2},
                  {K::HighShelf, 6000, -4, QOfSlope(9, -4)},
                  {K::LowPass, 18000, 0, kButterworthQ},
                  {K::HighPass, 25, 0, kButterworthQ},
                  {K::HighPass, 30, 0, 0.5},
                  {K::LowPass, 15000, 0, kButterworthQ, 1},
                  {K::Peak, 50, -5, QOfOctaves(20.0 / 60)}}},
        ReadCase{"ApoVariants",
                 kApoVariants,
                 kApo,
                 {{K::Peak, 50, -3, 10},
                  {K::Peak, 2500, 2, QOfOctaves(0.5)},
                  {K::Peak, 100, -2, 2},
                  {K::Peak, 200, -4, 1.5},
                  {K::LowShelf, 90, 5, QOfSlope(6, 5)},
                  {K::HighShelf, 7000, 2, 0.6},
                  {K::LowPass, 16000, 0, 0.8},
                  {K::Peak, 321.5, -1.9, 1.554}},
                 -4.5,
                 1},
        ReadCase{"Utf8WithMark", "\xEF\xBB\xBF" + kPlain, kApo, {{K::Peak, 321, -1.9, 1.554}}},
        ReadCase{"Utf16LittleEndianCrLf",
                 Utf16("Preamp: -1 dB\r\n" + kPlain, false),
                 kApo,
                 {{K::Peak, 321, -1.9, 1.554}},
                 -1.0},
        ReadCase{"Utf16BigEndian", Utf16(RewFifteenFilters(), true), kRew, RewPeaks(), std::nullopt,
                 1},
        ReadCase{
            "OldMacLineEnds", "Preamp: 2 dB\r" + kPlain, kApo, {{K::Peak, 321, -1.9, 1.554}}, 2.0},
        ReadCase{"NoLineEndAtAll",
                 kPlain.substr(0, kPlain.size() - 1),
                 kApo,
                 {{K::Peak, 321, -1.9, 1.554}}}),
    [](const auto& c) { return std::string(c.param.name); });

// ---- Refusals ----

struct RefuseCase {
    const char* name;
    std::string bytes;
    EqFileFault fault;
    int line;
    std::string detail;
};

void PrintTo(const RefuseCase& c, std::ostream* os) {
    *os << c.name;
}

class EqFileRefuseTest : public testing::TestWithParam<RefuseCase> {};

// A refusal has to come with no file and an error at the same time.
TEST_P(EqFileRefuseTest, NamesTheLineAndWhy) {
    const RefuseCase& c = GetParam();
    const EqFileRead read = ReadEqFile(c.bytes);
    ASSERT_FALSE(read.file);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->fault, c.fault);
    EXPECT_EQ(read.error->line, c.line);
    EXPECT_EQ(read.error->detail, c.detail);
}

// Identical peak filters numbered from 1 to count, one per line.
std::string ManyFilters(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "Filter " + std::to_string(i) + ": ON PK Fc 100 Hz Gain 1 dB Q 1\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, EqFileRefuseTest,
    testing::Values(
        RefuseCase{"Empty", "", EqFileFault::NoFilter, 0, ""},
        RefuseCase{"OnlyCommentsAndPreamp", "# nothing\nPreamp: -3 dB\n", EqFileFault::NoFilter, 0,
                   ""},
        RefuseCase{"EveryFilterNoneOrOff",
                   "Filter Settings file\nEqualiser: Generic\nFilter  1: ON  None\n"
                   "Filter  2: OFF PK Fc 100 Hz Gain 1 dB Q 1\n",
                   EqFileFault::NoFilter, 0, ""},
        RefuseCase{"BandPass", "Preamp: -1 dB\nFilter 1: ON BP Fc 100 Hz Q 1\n",
                   EqFileFault::UnknownType, 2, "BP"},
        RefuseCase{"GainInHertz", kPlain + "Filter 2: ON PK Fc 100 Hz Gain -3 Hz Q 1\n",
                   EqFileFault::WrongUnit, 2, "Gain -3 Hz"},
        RefuseCase{"FrequencyInDecibels", "Filter 1: ON PK Fc 100dB Gain -3 dB Q 1\n",
                   EqFileFault::WrongUnit, 1, "Fc 100dB"},
        RefuseCase{"NotANumber", "Filter 1: ON PK Fc abc Hz Gain -3 dB Q 1\n",
                   EqFileFault::BadNumber, 1, "abc"},
        RefuseCase{"NotANumberEither", "Filter 1: ON PK Fc nan Hz Gain -3 dB Q 1\n",
                   EqFileFault::BadNumber, 1, "nan"},
        RefuseCase{"PeakWithoutQ", "\n\nFilter 1: ON PK Fc 100 Hz Gain -3 dB\n",
                   EqFileFault::MissingValue, 3, "Q"},
        RefuseCase{"ShelfWithoutGain", "Filter 1: ON LSC Fc 100 Hz Q 0.7\n",
                   EqFileFault::MissingValue, 1, "Gain"},
        RefuseCase{"NoFrequency", "Filter 1: ON PK Gain -3 dB Q 2\n", EqFileFault::MissingValue, 1,
                   "Fc"},
        RefuseCase{"KeyWithoutValue", "Filter 1: ON PK Fc 100 Hz Gain -3 dB Q\n",
                   EqFileFault::MissingValue, 1, "Q"},
        RefuseCase{"ZeroHertz", "Filter 1: ON PK Fc 0 Hz Gain -3 dB Q 2\n", EqFileFault::OutOfRange,
                   1, "Fc 0 Hz"},
        RefuseCase{"AboveHalfTheSampleRate", "Filter 1: ON PK Fc 30 kHz Gain -3 dB Q 2\n",
                   EqFileFault::OutOfRange, 1, "Fc 30 kHz"},
        RefuseCase{"ZeroQ", "Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 0\n", EqFileFault::OutOfRange,
                   1, "Q 0"},
        RefuseCase{"HugeGain", "Filter 1: ON PK Fc 100 Hz Gain 1e9 dB Q 2\n",
                   EqFileFault::OutOfRange, 1, "Gain 1e9 dB"},
        RefuseCase{"SteepShelf", "Filter 1: ON LSC 30 dB Fc 100 Hz Gain 6 dB\n",
                   EqFileFault::OutOfRange, 1, "LSC 30 dB"},
        RefuseCase{"GainOnALowPass", "Filter 1: ON LP Fc 100 Hz Gain 3 dB\n",
                   EqFileFault::Unreadable, 1, "Filter 1: ON LP Fc 100 Hz Gain 3 dB"},
        RefuseCase{"TwoFrequencies", "Filter 1: ON PK Fc 100 Hz Fc 200 Hz Gain 3 dB Q 1\n",
                   EqFileFault::Unreadable, 1, "Filter 1: ON PK Fc 100 Hz Fc 200 Hz Gain 3 dB Q 1"},
        RefuseCase{"GraphicEq", "GraphicEQ: 20 0; 25 -1; 31 -2\n", EqFileFault::NotReadLine, 1,
                   "GraphicEQ"},
        RefuseCase{"Channel", kPlain + "Channel: L\n" + kPlain, EqFileFault::NotReadLine, 2,
                   "Channel"},
        RefuseCase{"Prose", "These are my room settings.\n" + kPlain, EqFileFault::Unreadable, 1,
                   "These are my room settings."},
        RefuseCase{"BinaryJunk",
                   kPlain + std::string("\x7F"
                                        "ELF\x02\x01\x01\0\0\0",
                                        10),
                   EqFileFault::NotText, 2, ""},
        RefuseCase{"NulInALaterLine", kPlain + kPlain + std::string("Filter 3: ON PK\0", 16),
                   EqFileFault::NotText, 3, ""},
        RefuseCase{"Utf16OddLength", Utf16(kPlain + kPlain, false) + "x", EqFileFault::NotText, 3,
                   ""},
        RefuseCase{"Utf16WithoutMark", Utf16(kPlain, false).substr(2), EqFileFault::NotText, 1, ""},
        RefuseCase{"Utf16LoneSurrogate", Utf16(kPlain, false) + std::string("\x00\xD8\x41\x00", 4),
                   EqFileFault::Unreadable, 2, "\uFFFDA"},
        RefuseCase{"TooManyFilters", ManyFilters(kEqFileMaxFilters + 1),
                   EqFileFault::TooManyFilters, 0, ""},
        RefuseCase{"LargerThanOneMebibyte",
                   kPlain + "# " + std::string(kEqFileMaxBytes, 'x') + "\n", EqFileFault::TooLarge,
                   0, ""}),
    [](const auto& c) { return std::string(c.param.name); });

// Exactly kEqFileMaxFilters filters are accepted; one more is refused in the table above.
TEST(EqFileReadTest, TakesTheMostFiltersItAllows) {
    const EqFileRead read = ReadEqFile(ManyFilters(kEqFileMaxFilters));
    ASSERT_TRUE(read.file);
    EXPECT_EQ(read.file->filters.size(), static_cast<size_t>(kEqFileMaxFilters));
}

TEST(EqFileReadTest, KeepsTheFilterNumbersAndLines) {
    const EqFileRead read = ReadEqFile(RewFifteenFilters());
    ASSERT_TRUE(read.file);
    EXPECT_EQ(read.file->equaliser, "Generic");
    EXPECT_EQ(read.file->filters.front().number, 1);
    EXPECT_EQ(read.file->filters.front().line, 10);
    EXPECT_EQ(read.file->filters.back().number, 15);
    EXPECT_EQ(read.file->filters.back().type, "PK");
}

// A note in REW's header written in another code page is no reason to refuse the file, while
// bytes that are no text in a line that is read are.
TEST(EqFileReadTest, ToleratesForeignBytesOnlyWhereNothingIsRead) {
    // The stray bytes sit in a header note, which is not parsed as a filter, so the file is still
    // read.
    const std::string header = "Filter Settings file\nNotes:Salle \xE9t\xE9\nEqualiser: Generic\n";
    EXPECT_TRUE(ReadEqFile(header + kPlain).file);
    // The literal is split so that the \xE9 escape ends there; otherwise the following 0, being a
    // hex digit, would be taken into the escape.
    const EqFileRead broken = ReadEqFile(
        "Filter 1: ON PK Fc 1\xE9"
        "0 Hz Gain 1 dB Q 1\n");
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->fault, EqFileFault::Unreadable);
    // The message quotes the line without breaking the UTF-8 it is shown in.
    EXPECT_EQ(broken.error->detail, "Filter 1: ON PK Fc 1\uFFFD0 Hz Gain 1 dB Q 1");
}

// The same error in three languages, each with the line number and the quoted detail.
TEST(EqFileReadTest, SentencesNameTheLineInEveryLanguage) {
    const EqFileError error{EqFileFault::WrongUnit, 12, "Gain -3 Hz"};
    EXPECT_EQ(EqFileErrorText(error, kEnglish),
              "Line 12: the unit of \"Gain -3 Hz\" does not fit.");
    EXPECT_EQ(EqFileErrorText(error, kSimplifiedChinese), "第 12 行：“Gain -3 Hz” 的单位不对。");
    EXPECT_EQ(EqFileErrorText(error, kTraditionalChinese), "第 12 行：「Gain -3 Hz」的單位不對。");
}

TEST(EqFileReadTest, FilesThatCannotBeOpenedSayWhy) {
    // A path under a folder that does not exist gives CannotOpen, with the reason in brackets.
    const EqFileRead missing = ReadEqFileAt("/nonexistent/velto/eq.txt");
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->fault, EqFileFault::CannotOpen);
    EXPECT_EQ(EqFileErrorText(*missing.error, kEnglish),
              "The file cannot be opened (no such file).");
    // A folder is no file.
    const EqFileRead folder = ReadEqFileAt(std::filesystem::temp_directory_path().string());
    ASSERT_TRUE(folder.error);
    EXPECT_EQ(folder.error->fault, EqFileFault::CannotOpen);
}

TEST(EqFileReadTest, ReadsAFileFromDiskAndStopsReadingPastTheLimit) {
    const auto path = std::filesystem::temp_directory_path() / "velto_eq_reader_test.txt";
    {
        std::ofstream out(path, std::ios::binary);
        out << AutoEqTenFilters();
    }
    const EqFileRead read = ReadEqFileAt(path.string());
    ASSERT_TRUE(read.file);
    EXPECT_EQ(read.file->filters.size(), 10u);
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        // Appending kEqFileMaxBytes bytes to a file that is already non-empty pushes it past the
        // limit, so the reader refuses it as TooLarge.
        out << std::string(kEqFileMaxBytes, '#');
    }
    const EqFileRead large = ReadEqFileAt(path.string());
    ASSERT_TRUE(large.error);
    EXPECT_EQ(large.error->fault, EqFileFault::TooLarge);
    // The file has a fixed name in the temporary folder, so it is removed once the test is done.
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace velto
