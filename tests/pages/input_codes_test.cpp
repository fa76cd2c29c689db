// Every code of the Input page, applied and read back, on both instances.

#include <cmath>

#include "controls/core/response_tables.h"
#include "input_page_fixture.h"
#include "pages/core/page_frequencies.h"

namespace velto::test {
namespace {

enum Pages { kMusicOnly = 1, kMicOnly = 2, kBoth = 3 };

struct CodeCase {
    int code;
    int applied;
    int read;  // what GetCodeValue gives afterwards
    int pages;
};

// The value scales' verdicts: v itself where the scale round-trips, else the value the scale
// lands on.
const CodeCase kCodeCases[] = {
    {60, 0, 0, kBoth},  // EQ bypassed
    {60, 1, 1, kBoth},
    {73, 80, 80, kMicOnly},  // threshold p = v - 80
    {73, 114, 114, kMicOnly},
    {73, 97, 97, kMicOnly},
    {74, 5, 5, kMicOnly},  // attack table
    {74, 41, 57, kMicOnly},
    {74, 900, 900, kMicOnly},
    {74, 901, 900, kMicOnly},
    {75, 9, 12, kMicOnly},  // release table
    {75, 32, 32, kMicOnly},
    {75, 2, 2, kMicOnly},
    {76, 10, 10, kMicOnly},  // ratio table, unsigned
    {76, 1000, 1000, kMicOnly},
    {76, 1001, 1000, kMicOnly},
    {76, 65535, 1000, kMicOnly},
    {76, 101, 102, kMicOnly},
    {78, 32768, 32768, kBoth},  // HPF: off
    {78, 32965, 32965, kBoth},  // 19.7 Hz
    {78, 32768 + 401, 32768 + 401, kBoth},
    {78, 32768 + 400, 32768 + 401, kBoth},  // 40.0 Hz lands on the 40.1 Hz entry
    {78, 303, 303, kBoth},
    {78, 150, 152, kBoth},
    {79, 20, 20, kBoth},  // HPF types of the six items
    {79, 22, 22, kBoth},
    {79, 30, 30, kBoth},
    {79, 3, 26, kBoth},       // no item has 3: index 3 is "Butterworth 48db"
    {79, 32, 22, kBoth},      // no item has 32: index 32 is past the list, item 0
    {79, 23, 22, kBoth},      // an LPF code: index 23, item 0
    {80, 5990, 5990, kBoth},  // LPF: upper range
    {80, 20600, 20600, kBoth},
    {80, 16000, 16000, kBoth},
    {80, 25000, 20600, kBoth},
    {80, 6000, 6110, kBoth},
    {80, 3000, 5990, kBoth},  // below the knob's range: held at its first position
    {81, 21, 21, kBoth},
    {81, 31, 31, kBoth},
    {81, 37, 23, kBoth},
    {82, 2, 2, kMicOnly},  // feedback eliminator
    {82, 3, 3, kMicOnly},
    {82, 7, 0, kMicOnly},    // past the four items: item 0
    {83, 2, 2, kMusicOnly},  // key shift p = v - 2
    {83, 8, 8, kMusicOnly},
    {83, 14, 14, kMusicOnly},
};

// Band k gets values from the scales' own tables, so each round-trips.
std::vector<CodeCase> BandCases() {
    std::vector<CodeCase> cases;
    for (int k = 0; k < 15; ++k) {
        const int type = k % 3 == 0 ? 5 : (k % 3 == 1 ? 6 : 7);
        cases.push_back({k, type, type, kBoth});
        const int freq = TableFreqCode(1 + 24 * k);
        cases.push_back({15 + k, freq, freq, kBoth});
        const int q = static_cast<int>(std::lround(kQSteps[7 * k] * 100));
        cases.push_back({30 + k, q, q, kBoth});
        cases.push_back({45 + k, 260 + 24 * k, 260 + 24 * k, kBoth});
    }
    // Values between the editor's steps land on the next step.
    cases.push_back({18, 1005, 1020, kBoth});
    cases.push_back({33, 41, 42, kBoth});
    cases.push_back({48, 700, 620, kBoth});  // +20 dB held at +12
    cases.push_back({48, 100, 260, kBoth});  // -40 dB held at -24
    return cases;
}

class InputCodesTest : public InputPageTest, public testing::WithParamInterface<int> {};

TEST_P(InputCodesTest, EveryCodeAppliesAndReadsBackAsItsScaleSays) {
    const int pageNumber = GetParam();
    Build(pageNumber);
    const int mask = pageNumber == kMicPage ? kMicOnly : kMusicOnly;
    std::vector<CodeCase> cases = BandCases();
    cases.insert(cases.end(), std::begin(kCodeCases), std::end(kCodeCases));
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " <- " << c.applied);
        const std::vector<int> before = Snapshot();
        page->ApplyCodeValue(c.code, c.applied);
        if (c.pages & mask) {
            EXPECT_EQ(page->GetCodeValue(c.code), c.read);
        } else {
            // A control absent on this instance is not known here.
            EXPECT_EQ(page->GetCodeValue(c.code), 0);
            EXPECT_EQ(Snapshot(), before);
        }
    }
    for (const auto& m : host->messages)
        ADD_FAILURE() << "reported " << m.message << " " << m.lParam;
}

TEST_P(InputCodesTest, CodesThePageDoesNotKnowGiveZeroAndChangeNothing) {
    Build(GetParam());
    page->ApplyCodeValue(48, 560);
    page->ApplyCodeValue(78, 303);
    const std::vector<int> before = Snapshot();
    for (int code : {61, 62, 70, 72, 77, 84, 90, 91, 92, 93, 94, 95, 98, 99, 200, -1}) {
        SCOPED_TRACE(code);
        page->ApplyCodeValue(code, 123);
        EXPECT_EQ(page->GetCodeValue(code), 0);
        EXPECT_EQ(Snapshot(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, InputCodesTest, testing::Values(kMusicPage, kMicPage),
                         [](const testing::TestParamInfo<int>& param) {
                             return param.param == kMusicPage ? "Music" : "Mic";
                         });

// The display follows every applied band and crossover value.
TEST_F(InputPageTest, AppliedValuesReachTheDisplay) {
    Build(kMicPage);
    CKel_Scope& display = *page->Display();
    page->ApplyCodeValue(3, 5);
    page->ApplyCodeValue(18, 1000);
    page->ApplyCodeValue(33, 250);
    page->ApplyCodeValue(48, 380);
    page->ApplyCodeValue(78, 32768 + 506);
    page->ApplyCodeValue(80, 14000);
    page->ApplyCodeValue(79, 26);
    page->ApplyCodeValue(60, 0);
    EXPECT_DOUBLE_EQ(display.GetPeqType(3), 5);
    EXPECT_DOUBLE_EQ(display.GetPeqFreq(3), 1000);
    EXPECT_DOUBLE_EQ(display.GetPeqQ(3), 2.5);
    EXPECT_DOUBLE_EQ(display.GetPeqGain(3), -12);
    EXPECT_DOUBLE_EQ(display.GetXoverFreq(0), 50.6);
    EXPECT_DOUBLE_EQ(display.GetXoverFreq(1), 14000);
    EXPECT_EQ(display.Model().HpfType(), 26);
    EXPECT_EQ(display.IsEqOn(), 0);
    // Code 32768 turns the HPF off: 10 Hz, which the display holds at its 19 Hz floor.
    page->ApplyCodeValue(78, 32768);
    EXPECT_DOUBLE_EQ(display.GetXoverFreq(0), 19);
    EXPECT_DOUBLE_EQ(page->Knob(CWinIn::kHpfKnob)->Value(), 0);
}

// A shown control is painted once, at the next turn of the event loop, after a value reached
// it, rather than at every step of applying it; nothing is lost on the way.
TEST_F(InputPageTest, AppliedValuesReachTheScreenInOnePaint) {
    Build(kMusicPage);
    CEA_Kel2* shift = page->Knob(CWinIn::kKeyShiftKnob);
    page->ApplyCodeValue(83, 8);
    QCoreApplication::processEvents();
    const QImage before = shift->ComposedImage();

    page->ApplyCodeValue(83, 14);
    EXPECT_TRUE(shift->updatesEnabled());
    EXPECT_EQ(shift->ComposedImage(), before) << "painted while the value was applied";
    QCoreApplication::processEvents();
    EXPECT_NE(shift->ComposedImage(), before);
    EXPECT_EQ(shift->Text(), QStringLiteral("Shift:   6#"));
    // The page's own picture takes it too when the page paints.
    page->repaint();
    const QImage picture = page->ComposedPicture().copy(shift->geometry());
    EXPECT_EQ(picture, shift->ComposedImage().convertToFormat(picture.format()));
}

}  // namespace
}  // namespace velto::test
