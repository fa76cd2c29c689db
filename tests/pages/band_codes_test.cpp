/*
 * Checks the mapping between band codes and (band, field) pairs in both directions for the input,
 * output and effect layouts, and checks that each page's layout matches the address map's codes.
 * It also pins the PEQ value encodings: gain in tenths of a dB around 500, Q in hundredths, and
 * frequencies with a separate form below 100 Hz.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "controls/core/response_tables.h"
#include "pages/core/band_codes.h"
#include "pages/core/page_frequencies.h"

namespace velto {
namespace {

// One decode expectation; band is std::nullopt for codes that name no band in that layout.
struct DecodeCase {
    const BandCodeLayout* layout;
    int code;
    std::optional<BandCode> band;
};

TEST(BandCodesTest, CodesNameBandAndField) {
    // From the cases, input codes step by 15 per field (3, 18, 33, 48 for band 3), while output
    // and effect codes step by 10 with gaps between fields. So output code 8 and effect codes 5
    // and 15 decode to nothing.
    const DecodeCase cases[] = {
        {&kInputBandCodes, 3, BandCode{3, BandField::Type}},
        {&kInputBandCodes, 18, BandCode{3, BandField::Freq}},
        {&kInputBandCodes, 33, BandCode{3, BandField::Q}},
        {&kInputBandCodes, 48, BandCode{3, BandField::Gain}},
        {&kInputBandCodes, 59, BandCode{14, BandField::Gain}},
        {&kInputBandCodes, 60, std::nullopt},
        {&kInputBandCodes, -1, std::nullopt},
        {&kOutputBandCodes, 7, BandCode{7, BandField::Type}},
        {&kOutputBandCodes, 8, std::nullopt},
        {&kOutputBandCodes, 37, BandCode{7, BandField::Gain}},
        {&kOutputBandCodes, 38, std::nullopt},
        {&kEffectBandCodes, 5, std::nullopt},
        {&kEffectBandCodes, 14, BandCode{4, BandField::Freq}},
        {&kEffectBandCodes, 15, std::nullopt},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(DecodeBandCode(*c.layout, c.code), c.band);
    }
}

// The pages' codes agree with the address map's, page by page.
TEST(BandCodesTest, AgreeWithTheAddressMap) {
    // Music and mic share the input layout, echo and reverb the effect layout, and main and rear
    // the output layout.
    const struct {
        int page;
        const BandCodeLayout* layout;
    } pages[] = {{kMusicPage, &kInputBandCodes}, {kMicPage, &kInputBandCodes},
                 {kEchoPage, &kEffectBandCodes}, {kReverbPage, &kEffectBandCodes},
                 {kMainPage, &kOutputBandCodes}, {kRearPage, &kOutputBandCodes}};
    for (const auto& p : pages) {
        EXPECT_EQ(p.layout->bands, PeqBandCount(p.page));
        for (int band = 0; band < p.layout->bands; ++band)
            for (BandField field : kBandFields)
                EXPECT_EQ(BandCodeOf(*p.layout, band, field), BandFieldCode(p.page, band, field));
    }
}

// Counting the codes as well checks that kBandFields holds exactly four fields, since codes must
// equal 4 * bands.
TEST(BandCodesTest, EveryBandCodeDecodesToItself) {
    for (const BandCodeLayout* layout : {&kInputBandCodes, &kOutputBandCodes, &kEffectBandCodes}) {
        int codes = 0;
        for (int band = 0; band < layout->bands; ++band) {
            for (BandField field : kBandFields) {
                const int code = BandCodeOf(*layout, band, field);
                EXPECT_EQ(DecodeBandCode(*layout, code), (BandCode{band, field})) << code;
                ++codes;
            }
        }
        EXPECT_EQ(codes, 4 * layout->bands);
    }
}

TEST(PeqValuesTest, GainAndQEncodings) {
    // Gain values are 500 plus the gain in tenths, rounded: -24 → 260, 12 → 620, -12.3 → 377, -0.1
    // → 499. Q values are Q times 100: 1.5 → 150.
    EXPECT_EQ(PeqGainValue(0), 500);
    EXPECT_EQ(PeqGainValue(-24), 260);
    EXPECT_EQ(PeqGainValue(12), 620);
    EXPECT_EQ(PeqGainValue(-12.3), 377);
    EXPECT_EQ(PeqGainValue(-0.1), 499);
    EXPECT_EQ(PeqQValue(1.5), 150);
    EXPECT_EQ(PeqQValue(0.4), 40);
    EXPECT_EQ(PeqQValue(128), 12800);
    EXPECT_DOUBLE_EQ(PeqGainFromValue(260), -24);
    EXPECT_DOUBLE_EQ(PeqQFromValue(150), 1.5);
    // Every gain an editor shows (0.1 dB steps) and every Q value survive the round trip.
    for (int v = 260; v <= 620; ++v)
        EXPECT_EQ(PeqGainValue(PeqGainFromValue(v)), v) << v;
    // Q: every value the band editor and the display can hold (their Q steps).
    for (double q : kQSteps) {
        // The expected code is each Q step times 100, rounded to the nearest integer, then checked
        // to survive decode and re-encode.
        const int v = static_cast<int>(std::lround(q * 100));
        EXPECT_EQ(PeqQValue(q), v) << q;
        EXPECT_EQ(PeqQValue(PeqQFromValue(v)), v) << v;
    }
    // PEQ frequencies: 99.9 Hz in tenths, 100 Hz and up whole.
    EXPECT_EQ(FreqCode(99.9), 32768 + 999);
    // Below 100 Hz the code is 32768 plus tenths of a Hz (99.9 → 32768 + 999 = 33767); from 100 Hz
    // up it is the whole frequency.
    EXPECT_EQ(FreqCode(100), 100);
}

}  // namespace
}  // namespace velto
