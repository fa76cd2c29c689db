/*
 * Checks how the model's setters clamp, snap and truncate values, map indexes to bands and move
 * markers. It also covers how they select the edited band and refresh curves, and how holding a
 * marker defers that refresh. Results are read back through getters, band fields, Curve and
 * DisplayRow. Later tests cover initial placement, resizing, and the margins and frequency mapping
 * of PlotGeometry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "controls/core/response_model.h"
#include "controls/core/response_tables.h"
#include "scope_model_fixture.h"

namespace velto {
namespace {

using ResponseSetters = test::ScopeModelTest;

// Name becomes the test's name; set makes one setter call and get reads the value it left behind.
struct SetterCase {
    std::string name;
    std::function<void(ResponseModel&)> set;
    std::function<double(const ResponseModel&)> get;
    double expected;
};

class SetterClampTest : public test::ScopeModelTest,
                        public testing::WithParamInterface<SetterCase> {};

TEST_P(SetterClampTest, ClampsAndSnaps) {
    GetParam().set(model);
    EXPECT_DOUBLE_EQ(GetParam().get(model), GetParam().expected);
}

double PeqFreq(const ResponseModel& m) {
    return m.GetPeqFreq(1);
}
double PeqQ(const ResponseModel& m) {
    return m.GetPeqQ(1);
}
// Band 3 is PEQ index 1, and its gain is stored in whole tenths of a dB.
double PeqGainTenths(const ResponseModel& m) {
    return m.Band(3).gain;
}
double HpfFreq(const ResponseModel& m) {
    return m.GetXoverFreq(0);
}
double LpfFreq(const ResponseModel& m) {
    return m.GetXoverFreq(1);
}

// PEQ frequency snaps up (1000.4 gives 1020) and is clamped to 19.7 … 20600. Q snaps within 0.4 …
// 128. Gain is clamped to -24 … 12 dB and truncated toward zero in tenths, so 3.17 gives 31.
// Crossover frequency is only clamped, and index 2 is ignored, so the HPF keeps its initial 19 Hz.
INSTANTIATE_TEST_SUITE_P(
    Values, SetterClampTest,
    testing::Values(
        SetterCase{"FreqSnapsUp", [](ResponseModel& m) { m.SetPeqFreq(1, 1000.4); }, PeqFreq, 1020},
        SetterCase{"FreqBelowPeqMin", [](ResponseModel& m) { m.SetPeqFreq(1, 5); }, PeqFreq, 19.7},
        SetterCase{"FreqAboveMax", [](ResponseModel& m) { m.SetPeqFreq(1, 30000); }, PeqFreq,
                   20600},
        SetterCase{"QBelow", [](ResponseModel& m) { m.SetPeqQ(1, 0.1); }, PeqQ, 0.4},
        SetterCase{"QSnaps", [](ResponseModel& m) { m.SetPeqQ(1, 1.27); }, PeqQ, 1.3},
        SetterCase{"QAbove", [](ResponseModel& m) { m.SetPeqQ(1, 500); }, PeqQ, 128},
        SetterCase{"GainAbove", [](ResponseModel& m) { m.SetPeqGain(1, 20); }, PeqGainTenths, 120},
        SetterCase{"GainBelow", [](ResponseModel& m) { m.SetPeqGain(1, -30); }, PeqGainTenths,
                   -240},
        SetterCase{"GainTruncates", [](ResponseModel& m) { m.SetPeqGain(1, 3.17); }, PeqGainTenths,
                   31},
        SetterCase{"GainNegativeTruncatesTowardZero",
                   [](ResponseModel& m) { m.SetPeqGain(1, -3.17); }, PeqGainTenths, -31},
        SetterCase{"XoverUnsnapped", [](ResponseModel& m) { m.SetXoverFreq(0, 1000.4); }, HpfFreq,
                   1000.4},
        SetterCase{"XoverClampedToLimit", [](ResponseModel& m) { m.SetXoverFreq(1, 25000); },
                   LpfFreq, 20600},
        SetterCase{"XoverIndexTwoIgnored", [](ResponseModel& m) { m.SetXoverFreq(2, 500); },
                   HpfFreq, 19}),
    [](const testing::TestParamInfo<SetterCase>& p) { return p.param.name; });

// The marker moves by 6 dB's truncated share of a 36 dB span of H(). A cut moves it down, so -24
// dB lands 240/360 of H() below the zero line.
TEST_F(ResponseSetters, GainMovesTheMarkerByItsShareOfThePlot) {
    model.SetPeqGain(0, 6);
    EXPECT_EQ(model.Band(2).yOffset, -static_cast<int>(60.0 * H() / 360));
    EXPECT_DOUBLE_EQ(model.GetPeqGain(0), 6.0);
    model.SetPeqGain(0, -24);
    EXPECT_EQ(model.Band(2).yOffset, static_cast<int>(240.0 * H() / 360));
}

// The column is the truncated log position between 19 Hz and 20600 Hz across W(); PEQ index 2 is
// band 4.
TEST_F(ResponseSetters, FreqMovesTheMarkerToItsColumn) {
    model.SetPeqFreq(2, 1000);
    EXPECT_EQ(model.Band(4).xOffset,
              static_cast<int>(std::log10(1000 / 19.0) / std::log10(20600 / 19.0) * W()));
}

// SetPeqFreq treats -3 as index 0, while SetPeqQ below refuses -1.
TEST_F(ResponseSetters, NegativePeqIndexAddressesTheFirstBand) {
    model.SetPeqFreq(-3, 500);
    EXPECT_EQ(model.GetPeqFreq(0), 500);
}

TEST_F(ResponseSetters, IndexesBeyondTheBandSetAreIgnored) {
    EXPECT_FALSE(model.SetPeqFreq(15, 500));
    EXPECT_FALSE(model.SetPeqGain(15, 5));
    EXPECT_FALSE(model.SetPeqQ(-1, 5));
    EXPECT_FALSE(model.SetPeqType(99, 5));
    // The getter reads 0.0 for an index outside the set.
    EXPECT_EQ(model.GetPeqFreq(15), 0.0);
}

// Codes 0 and 2 set the HPF's Q and its types 32 and 36; codes 1 and 3 set the LPF's with 33 and
// 37. The value is in tenths, and out-of-range values (20 for code 0, 3 for code 2) come out as
// 0.4.
TEST_F(ResponseSetters, UserQReplacesOutOfRangeValuesAndSwitchesTheType) {
    model.SetXoverUserQ(0, 20);
    EXPECT_DOUBLE_EQ(model.Band(kHpfBand).q, 0.4);
    EXPECT_EQ(model.HpfType(), 32);
    model.SetXoverUserQ(1, 10);
    EXPECT_DOUBLE_EQ(model.Band(kLpfBand).q, 1.0);
    EXPECT_EQ(model.LpfType(), 33);
    model.SetXoverUserQ(2, 3);
    EXPECT_DOUBLE_EQ(model.Band(kHpfBand).q, 0.4);
    EXPECT_EQ(model.HpfType(), 36);
    model.SetXoverUserQ(3, 15);
    EXPECT_DOUBLE_EQ(model.Band(kLpfBand).q, 1.5);
    EXPECT_EQ(model.LpfType(), 37);
    model.SetXoverUserQ(5, 12);  // not a type code: Q only
    EXPECT_DOUBLE_EQ(model.Band(kLpfBand).q, 1.2);
    EXPECT_EQ(model.LpfType(), 37);
}

// Refused codes leave the initial types 8 and 9. Accepted codes go to the LPF (21) or the HPF (64)
// and select that band.
TEST_F(ResponseSetters, XoverTypeRefusesCodesOutsideTheLists) {
    for (unsigned code : {0u, 7u, 32u, 34u, 39u, 70u, 1000u}) {
        EXPECT_FALSE(model.SetXoverType(code)) << code;
    }
    EXPECT_EQ(model.HpfType(), 8);
    EXPECT_EQ(model.LpfType(), 9);
    EXPECT_TRUE(model.SetXoverType(21));
    EXPECT_EQ(model.LpfType(), 21);
    EXPECT_EQ(model.Selected(), kLpfBand);
    EXPECT_TRUE(model.SetXoverType(64));
    EXPECT_EQ(model.HpfType(), 64);
    EXPECT_EQ(model.Selected(), kHpfBand);
}

// PEQ index 6 is band 8. The setter selects it, sets the readout to it and copies its truncated
// curve into row 0.
TEST_F(ResponseSetters, SetterSelectsTheBandAndShowsItsValues) {
    ASSERT_TRUE(model.SetPeqGain(6, 3));
    EXPECT_EQ(model.Selected(), 8);
    EXPECT_EQ(model.Readout(), 8);
    EXPECT_EQ(model.DisplayRow(0)[model.Band(8).xOffset],
              static_cast<int>(model.Curve(8)[model.Band(8).xOffset]));
    EXPECT_NE(model.DisplayRow(0)[model.Band(8).xOffset], 0);
}

// With a marker held, the setter returns false and stores 30 tenths, but leaves the selection at 0
// and band 8's curve all zero.
TEST_F(ResponseSetters, WhileDraggingValuesAreStoredWithoutRefresh) {
    model.SetDragged(1);
    EXPECT_FALSE(model.SetPeqGain(6, 3));
    EXPECT_EQ(model.Band(8).gain, 30);
    EXPECT_EQ(model.Selected(), 0);
    for (double v : model.Curve(8))
        ASSERT_EQ(v, 0.0);
}

// Curves are computed when they are read.  They must still show each band as it was when it
// was last refreshed: a value stored while a marker is held waits for the next refresh.
TEST_F(ResponseSetters, CurvesShowTheBandsAsTheyWereLastRefreshedWheneverTheyAreRead) {
    // This second model reads row 0 after every step, while the fixture's model is read only at
    // the end; both must end up identical.
    ResponseModel readAtOnce;
    ASSERT_TRUE(readAtOnce.InitBands(15, kClient));
    const auto steps = [](ResponseModel& m, bool read) {
        const auto refresh = [&](bool refreshed) {
            // A setter reports a refresh exactly when no marker is held, so the two calls made
            // under SetDragged(1) return false.
            EXPECT_EQ(refreshed, !m.Dragging());
            if (read) (void)m.DisplayRow(0);
        };
        m.RecalcAllIfNeeded();
        refresh(m.SetPeqGain(6, 6));
        refresh(m.SetXoverFreq(kHpfBand, 120));
        refresh(m.SetPeqFreq(2, 500));
        m.SetDragged(1);
        refresh(m.SetPeqGain(6, -9));
        refresh(m.SetXoverType(26));
        m.SetDragged(0);
    };
    steps(readAtOnce, true);
    steps(model, false);
    for (int b = 0; b < model.BandCount(); ++b) {
        const std::span<const double> expected = readAtOnce.Curve(b);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), model.Curve(b).begin(),
                               model.Curve(b).end()))
            << "band " << b;
    }
    for (int row : {0, 1}) {
        const std::span<const int> expected = readAtOnce.DisplayRow(row);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), model.DisplayRow(row).begin(),
                               model.DisplayRow(row).end()))
            << "row " << row;
    }
    // The +6 dB peak, not the -9 dB stored while the marker was held; row 0 shows band 4.
    EXPECT_LT(model.Curve(8)[model.Band(8).xOffset], 0);
    EXPECT_EQ(model.DisplayRow(0)[model.Band(4).xOffset],
              static_cast<int>(model.Curve(4)[model.Band(4).xOffset]));
}

// The spacing is integer division, 52 columns, so the markers sit at 50, 102, 154 and so on. The
// crossovers start at 19 Hz and 20600 Hz, and a full recompute is left pending.
TEST_F(ResponseSetters, InitPlacesMarkersEvenlyAndSwitchesCrossoversOff) {
    const int spacing = 1000 / 19;
    for (int b = 0; b < model.BandCount(); ++b) {
        EXPECT_EQ(model.Band(b).xOffset, b * spacing + 50);
        EXPECT_EQ(model.Band(b).yOffset, 0);
        EXPECT_DOUBLE_EQ(model.Band(b).q, 1.5);
        EXPECT_EQ(model.Band(b).gain, 0);
        EXPECT_TRUE(model.Band(b).shown);
    }
    EXPECT_EQ(model.GetPeqFreq(0), SnapFreq(model.Geometry().FreqFromX(2 * spacing + 50)));
    EXPECT_EQ(model.GetXoverFreq(0), 19);
    EXPECT_EQ(model.GetXoverFreq(1), 20600);
    EXPECT_TRUE(model.RecomputeAllPending());
}

// With the 28-pixel vertical margin, an 800-pixel client gives a plot 772 high. yOffset scales by
// 772/H() and is truncated, xOffset is recomputed from the stored frequency, and row 1 becomes
// 1552 wide.
TEST_F(ResponseSetters, ResizeScalesGainsAndRepositionsFrequencies) {
    model.SetPeqGain(0, -12);
    model.SetPeqFreq(0, 1000);
    model.RecalcAllIfNeeded();
    const int oldY = model.Band(2).yOffset;
    const double ratio = (800.0 - 28) / H();
    model.Resize({0, 0, 1600, 800});
    EXPECT_EQ(model.Band(2).yOffset, static_cast<int>(oldY * ratio));
    EXPECT_EQ(model.Band(2).xOffset, model.Geometry().XFromFreq(1000));
    EXPECT_EQ(model.Band(kHpfBand).xOffset, 0);
    EXPECT_EQ(static_cast<int>(model.DisplayRow(1).size()), 1600 - 48);
    EXPECT_TRUE(model.RecomputeAllPending());
    model.RecalcAllIfNeeded();
    EXPECT_FALSE(model.RecomputeAllPending());
    // A 12 dB cut sits a third of the new plot height below the zero line.
    EXPECT_NEAR(model.DisplayRow(1)[model.Band(2).xOffset], 120.0 * H() / 360, 3);
}

// PEQ index 14 (band 16) is set first and index 6 (band 8) last, so after the resize and full
// recompute row 0 must still hold band 8.
TEST_F(ResponseSetters, RecomputingAllKeepsTheSelectedBandInRowZero) {
    model.SetPeqGain(14, -6);
    model.SetPeqGain(6, 9);
    model.Resize({0, 0, 1200, 420});
    model.RecalcAllIfNeeded();
    ASSERT_EQ(model.Selected(), 8);
    for (int i = 0; i < W(); ++i) {
        ASSERT_EQ(model.DisplayRow(0)[i], static_cast<int>(model.Curve(8)[i])) << i;
    }
}

// The insets are 30 left, 10 top and 18 right and bottom. The zero line sits 120/360 of the
// 372-pixel height below the top: 124 + 10 = 134. The last column, 952, is 20600 Hz.
TEST(ResponseGeometry, PlotSitsInsideTheClientMargins) {
    const PlotGeometry g({0, 0, 1000, 400});
    EXPECT_EQ(g.Plot().left, 30);
    EXPECT_EQ(g.Plot().top, 10);
    EXPECT_EQ(g.Plot().right, 982);
    EXPECT_EQ(g.Plot().bottom, 382);
    EXPECT_EQ(g.ZeroLine(), static_cast<int>(120.0 * 372 / 360 + 10));
    EXPECT_EQ(g.XFromFreq(19), 0);
    EXPECT_EQ(g.XFromFreq(20600), 952);
    EXPECT_NEAR(g.FreqFromX(952), 20600, 1e-9);
}

}  // namespace
}  // namespace velto
