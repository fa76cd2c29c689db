// MICA and MICB on the Mic page: each reloads its microphone from the parameter table, slot by
// slot as listed, sends no 22524 and posts the slot notice 1025 (0, 24 or 25).

#include <QTest>
#include <cmath>

#include "controls/core/response_tables.h"
#include "input_page_fixture.h"
#include "link/link_ports.h"
#include "pages/core/page_frequencies.h"

namespace velto::test {
namespace {

constexpr int kMicAPeq = 51;
constexpr int kMicBPeq = 111;

struct CodeSlot {
    int code, slot;
};
// Per microphone, besides the bands: EQ on, HPF frequency and type, LPF frequency and type.
constexpr CodeSlot kMicAOwn[] = {{60, 33}, {78, 36}, {79, 35}, {80, 40}, {81, 39}};
constexpr CodeSlot kMicBOwn[] = {{60, 34}, {78, 44}, {79, 43}, {80, 48}, {81, 47}};
// Shared by both microphones, loaded with MICA only.
constexpr CodeSlot kShared[] = {{73, 32}, {74, 30}, {75, 31}, {76, 29}, {82, 28}};

class MicSwitchTest : public InputPageTest {
  protected:
    void SetUp() override {
        Build(kMicPage);
        // Distinct values for the two microphones, each one a value its scale keeps.
        for (int k = 0; k < 15; ++k) {
            Store(kMicAPeq + 4 * k, 5 + k % 3);
            Store(kMicAPeq + 4 * k + 1, TableFreqCode(10 + 22 * k));
            Store(kMicAPeq + 4 * k + 2, 300 + 20 * k);
            Store(kMicAPeq + 4 * k + 3, static_cast<int>(std::lround(kQSteps[6 * k] * 100)));
            Store(kMicBPeq + 4 * k, 5 + (k + 1) % 3);
            Store(kMicBPeq + 4 * k + 1, TableFreqCode(16 + 22 * k));
            Store(kMicBPeq + 4 * k + 2, 600 - 20 * k);
            Store(kMicBPeq + 4 * k + 3, static_cast<int>(std::lround(kQSteps[6 * k + 3] * 100)));
        }
        const CodeSlot values[] = {{28, 3},           {29, 160}, {30, 80},   {31, 16},
                                   {32, 105},         {33, 1},   {34, 0},    {35, 24},
                                   {36, 101},         {39, 27},  {40, 8000}, {43, 30},
                                   {44, 32768 + 506}, {47, 29},  {48, 12000}};
        for (const CodeSlot& v : values)
            Store(v.code, v.slot);
        // The shared controls start somewhere else than the table has them.
        for (const CodeSlot& v : {CodeSlot{73, 90}, {74, 14}, {75, 4}, {76, 12}, {82, 1}})
            page->ApplyCodeValue(v.code, v.slot);
        host->messages.clear();
    }

    void Store(int slot, int value) { host->Table().Find(slot)->Store(value); }
    int Slot(int slot) const { return host->Table().Value(slot); }

    void Press(int button) {
        QTest::mouseClick(page->Button(button), Qt::LeftButton, Qt::NoModifier,
                          page->Button(button)->rect().center());
        Deliver();
    }

    // What the page must show after loading a microphone: the snapshot before, with the
    // listed codes replaced by their slots.
    std::vector<int> Expected(const std::vector<int>& before, int peqBase,
                              std::span<const CodeSlot> own, bool shared) const {
        std::vector<int> expected = before;
        for (int k = 0; k < 15; ++k) {
            expected[k] = Slot(peqBase + 4 * k);
            expected[15 + k] = Slot(peqBase + 4 * k + 1);
            expected[45 + k] = Slot(peqBase + 4 * k + 2);
            expected[30 + k] = Slot(peqBase + 4 * k + 3);
        }
        for (const CodeSlot& c : own)
            expected[c.code] = Slot(c.slot);
        if (shared) {
            for (const CodeSlot& c : kShared)
                expected[c.code] = Slot(c.slot);
        }
        return expected;
    }

    std::vector<PageHostWindow::Message> Posted() const {
        std::vector<PageHostWindow::Message> posted;
        for (const auto& m : host->messages)
            if (m.posted) posted.push_back(m);
        return posted;
    }
};

TEST_F(MicSwitchTest, MicBLoadsItsSlotsAndLeavesTheSharedOnes) {
    const std::vector<int> before = Snapshot();
    Press(CWinIn::kMicBButton);
    EXPECT_EQ(Snapshot(), Expected(before, kMicBPeq, kMicBOwn, false));
    EXPECT_EQ(page->GetCodeValue(73), 90);
    EXPECT_EQ(page->GetCodeValue(82), 1);
    EXPECT_TRUE(host->ReportedCodes().empty());
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_EQ(Posted()[0], (PageHostWindow::Message{kLinkMessage, 0, 25, 0, true}));
    EXPECT_EQ(page->Button(CWinIn::kMicAButton)->GetState(), 1);
    EXPECT_EQ(page->Button(CWinIn::kMicBButton)->GetState(), 2);
    EXPECT_TRUE(page->MicBSelected());
    // The display shows MICB's curve.
    EXPECT_DOUBLE_EQ(page->Display()->GetXoverFreq(0), 50.6);
    EXPECT_DOUBLE_EQ(page->Display()->GetPeqGain(0), (600 - 500) / 10.0);
}

TEST_F(MicSwitchTest, MicALoadsItsSlotsAndTheSharedOnes) {
    Press(CWinIn::kMicBButton);
    host->messages.clear();
    const std::vector<int> before = Snapshot();
    Press(CWinIn::kMicAButton);
    EXPECT_EQ(Snapshot(), Expected(before, kMicAPeq, kMicAOwn, true));
    EXPECT_EQ(page->GetCodeValue(76), 160);
    EXPECT_EQ(page->GetCodeValue(82), 3);
    EXPECT_TRUE(host->ReportedCodes().empty());
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_EQ(Posted()[0], (PageHostWindow::Message{kLinkMessage, 0, 24, 0, true}));
    EXPECT_EQ(page->Button(CWinIn::kMicAButton)->GetState(), 2);
    EXPECT_EQ(page->Button(CWinIn::kMicBButton)->GetState(), 1);
    EXPECT_FALSE(page->MicBSelected());
}

// Pressing the selected microphone again keeps it selected and loads it again.
TEST_F(MicSwitchTest, PressingTheSelectedMicrophoneReloadsIt) {
    Press(CWinIn::kMicBButton);
    Store(kMicBPeq + 2, 620);  // MICB band 0 gain
    Store(48, 8980);
    Press(CWinIn::kMicBButton);
    EXPECT_TRUE(page->MicBSelected());
    EXPECT_EQ(page->Button(CWinIn::kMicAButton)->GetState(), 1);
    EXPECT_EQ(page->GetCodeValue(45), 620);
    EXPECT_EQ(page->GetCodeValue(80), 8980);
    ASSERT_EQ(Posted().size(), 2u);
    EXPECT_EQ(Posted()[1].lParam, 25);
}

}  // namespace
}  // namespace velto::test
