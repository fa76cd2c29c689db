// The EQ clipboards over stand-in pages that keep their values per code and clamp what they
// take, as real pages snap and limit.

#include <gtest/gtest.h>

#include <map>

#include "app/core/eq_clipboards.h"

namespace velto {
namespace {

// A page's values by control code; codes the page does not have answer 0.
struct StandInPage {
    int page;
    std::map<int, int> values;

    bool Knows(int code) const {
        for (int band = 0; band < PeqBandCount(page); ++band)
            for (const BandField field : kBandFields)
                if (BandFieldCode(page, band, field) == code) return true;
        return false;
    }
    int Get(int code) const {
        const auto it = values.find(code);
        return Knows(code) && it != values.end() ? it->second : 0;
    }
    // The page takes at least 1 for every field, as a page with a lower limit would.
    void Apply(int code, int value) {
        if (Knows(code)) values[code] = std::max(value, 1);
    }
    EqClipboards::GetCode Getter() const {
        return [this](int code) { return Get(code); };
    }
};

StandInPage CurvePage(int page, int offset) {
    StandInPage p{page, {}};
    for (int band = 0; band < PeqBandCount(page); ++band)
        for (const BandField field : kBandFields)
            p.values[BandFieldCode(page, band, field)] =
                offset + 10 * band + static_cast<int>(field);
    return p;
}

TEST(EqClipboardsTest, PasteBeforeAnyCopyChangesNothing) {
    EqClipboards clipboards;
    StandInPage echo = CurvePage(kEchoPage, 100);
    const auto before = echo.values;
    int stores = 0;
    EXPECT_FALSE(clipboards.Paste(
        kEchoPage, {}, echo.Getter(), [&](int c, int v) { echo.Apply(c, v); },
        [&](int, int) { ++stores; }));
    EXPECT_EQ(stores, 0);
    EXPECT_EQ(echo.values, before);
    EXPECT_FALSE(clipboards.Paste(kMusicPage, {}, echo.Getter(), {}, {}));  // no clipboard
}

TEST(EqClipboardsTest, ReverbCurveOnRearWritesExactlyTheBanksPeqSlots) {
    for (const int mode : {0, kDanceModeBit}) {
        EqClipboards clipboards;
        const StandInPage reverb = CurvePage(kReverbPage, 1000);
        ASSERT_TRUE(clipboards.Copy(kReverbPage, reverb.Getter()));
        StandInPage rear = CurvePage(kRearPage, 5000);
        std::map<int, int> stored;
        ASSERT_TRUE(clipboards.Paste(
            kRearPage, BindingContext{mode}, rear.Getter(), [&](int c, int v) { rear.Apply(c, v); },
            [&](int slot, int value) { EXPECT_TRUE(stored.emplace(slot, value).second); }));

        const int base = mode == 0 ? 486 : 694;
        // Bands 1 … 5 take the Reverb curve; 6 … 8, which the Reverb page does not have, are
        // made flat (0 dB, gain code 500) and keep their type, frequency and Q, so the Rear
        // curve is the Reverb's.  Only the Rear bank's PEQ slots are written.
        ASSERT_EQ(stored.size(), 5u * 4u + 3u);
        EXPECT_EQ(stored.begin()->first, base);
        EXPECT_EQ(stored.rbegin()->first, BandFieldSlot(base, 7, BandField::Gain));
        for (int band = 0; band < 8; ++band) {
            for (const BandField field : kBandFields) {
                const int slot = BandFieldSlot(base, band, field);
                const int code = BandFieldCode(kRearPage, band, field);
                if (band < 5) {
                    const int expected = 1000 + 10 * band + static_cast<int>(field);
                    EXPECT_EQ(stored[slot], expected) << band;
                    EXPECT_EQ(rear.Get(code), expected);
                } else if (field == BandField::Gain) {
                    EXPECT_EQ(stored[slot], 500) << band;
                    EXPECT_EQ(rear.Get(code), 500);
                } else {
                    EXPECT_FALSE(stored.contains(slot)) << band;
                    EXPECT_EQ(rear.Get(code), 5000 + 10 * band + static_cast<int>(field));
                }
            }
        }
    }
}

TEST(EqClipboardsTest, MicHasItsOwnClipboard) {
    EqClipboards clipboards;
    ASSERT_TRUE(clipboards.Copy(kMainPage, CurvePage(kMainPage, 10).Getter()));
    EXPECT_TRUE(clipboards.Filled(kEchoPage));
    EXPECT_FALSE(clipboards.Filled(kMicPage));

    const StandInPage mic = CurvePage(kMicPage, 300);
    ASSERT_TRUE(clipboards.Copy(kMicPage, mic.Getter()));
    StandInPage micB = CurvePage(kMicPage, 0);
    std::map<int, int> stored;
    clipboards.Paste(
        kMicPage, BindingContext{0, Microphone::B}, micB.Getter(),
        [&](int c, int v) { micB.Apply(c, v); }, [&](int s, int v) { stored[s] = v; });
    ASSERT_EQ(stored.size(), 60u);
    EXPECT_EQ(stored.begin()->first, 111);
    EXPECT_EQ(stored.rbegin()->first, 170);
    EXPECT_EQ(stored[111 + 4 * 14 + 2], 300 + 140 + 2);  // band 15's gain
}

TEST(EqClipboardsTest, PasteOrderIsBandByBandTypeFrequencyGainQ) {
    EqClipboards clipboards;
    clipboards.Copy(kEchoPage, CurvePage(kEchoPage, 1).Getter());
    StandInPage echo = CurvePage(kEchoPage, 2);
    std::vector<int> order;
    clipboards.Paste(
        kEchoPage, {}, echo.Getter(), [&](int c, int v) { echo.Apply(c, v); },
        [&](int slot, int) { order.push_back(slot); });
    std::vector<int> expected;
    for (int slot = 200; slot <= 219; ++slot)
        expected.push_back(slot);
    EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace velto
