// What the user does on an Input page, through real input events: the 22524 messages, their
// codes, their order, and the values the owner reads when each arrives.

#include <QTest>
#include <set>

#include "controls/core/response_edit.h"
#include "input_page_fixture.h"
#include "pages/core/band_codes.h"
#include "pages/core/page_frequencies.h"

namespace velto::test {
namespace {

// Display bands 0 and 1 are the HPF and LPF markers (dragging them reports 78 and 80 below), so
// PEQ band k is display band k + 2.
constexpr int kFirstPeqBand = 2;  // display band of PEQ index 0

// Drives a built Input page only through QTest mouse, wheel and key events, then reads what the
// host recorded: the codes, their order and the values the owner receives.
class InputActionsTest : public InputPageTest {
  protected:
    QPoint Centre(QWidget* w) const { return w->rect().center(); }

    void Click(QWidget* w, QPoint at) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
        Deliver();
    }
    void Click(QWidget* w) { Click(w, Centre(w)); }

    // Computed from the display's current model on each call, so the point follows values applied
    // earlier, such as those set by SpreadBands().
    QPoint MarkerOf(int displayBand) const {
        const ResponseModel& model = page->Display()->Model();
        return {MarkerX(model, displayBand), MarkerY(model, displayBand)};
    }

    // Press on a marker, move it by `by`, release.
    void DragMarker(int displayBand, QPoint by) {
        CKel_Scope* display = page->Display();
        const QPoint from = MarkerOf(displayBand);
        QTest::mousePress(display, Qt::LeftButton, Qt::NoModifier, from);
        // Two moves, first halfway and then to the full offset, give the drag an intermediate step
        // as well as its end; the band-three test expects the messages to arrive in whole groups,
        // one group per step.
        QTest::mouseMove(display, from + by / 2);
        QTest::mouseMove(display, from + by);
        QTest::mouseRelease(display, Qt::LeftButton, Qt::NoModifier, from + by);
    }

    // Bands spread over the range and lifted above the zero line, so that no PEQ marker hides
    // under another or under the HPF and LPF markers.
    void SpreadBands() {
        // Band k gets table frequency entry 20 + 22k (20, 42, up to 328 for k = 14) and gain 560.
        // Gain codes count tenths of a dB from 500, so 560 is +6 dB.
        for (int k = 0; k < 15; ++k) {
            page->ApplyCodeValue(15 + k, TableFreqCode(20 + 22 * k));
            page->ApplyCodeValue(45 + k, 560);
        }
        // Code 32768 + 506 puts the HPF at 50.6 Hz and 14000 puts the LPF at 14000 Hz.
        page->ApplyCodeValue(78, 32768 + 506);
        page->ApplyCodeValue(80, 14000);
        // Tests then see only the messages that their own input causes.
        host->messages.clear();
    }

    std::vector<int> Codes() const { return host->ReportedCodes(); }
    // Reads back(), so callers assert that Codes() is not empty first.
    const PageHostWindow::Message& Last() const { return host->messages.back(); }
};

// A wheel notch down on the HPF knob sends a single 78 with the next lower table value, 303 to
// 297, and the display and the knob's text take the same value. On the threshold knob, Right adds
// one, 100 to 101.
TEST_F(InputActionsTest, KnobWheelAndKeysReportTheKnobsCode) {
    Build(kMicPage);
    page->ApplyCodeValue(78, 303);
    CEA_Kel2* hpf = page->Knob(CWinIn::kHpfKnob);
    host->messages.clear();
    Wheel(hpf, -120, Centre(hpf));
    ASSERT_EQ(Codes(), (std::vector<int>{78}));
    EXPECT_EQ(Last().value, 297);  // one table step down from 303
    EXPECT_DOUBLE_EQ(page->Display()->GetXoverFreq(0), 297);
    EXPECT_EQ(hpf->Text(), QStringLiteral("HPF Freq:    297Hz"));

    CEA_Kel2* threshold = page->Knob(CWinIn::kThresholdKnob);
    page->ApplyCodeValue(73, 100);
    host->messages.clear();
    QTest::keyClick(threshold, Qt::Key_Right);
    QTest::keyClick(threshold, Qt::Key_Up);  // consumed without effect
    ASSERT_EQ(Codes(), (std::vector<int>{73}));
    EXPECT_EQ(Last().value, 101);
    // wParam carries the number of the page that sent the message.
    EXPECT_EQ(Last().wParam, kMicPage);
}

// One mouse move takes the key-shift thumb from 8 to the track's right end, value 14, and must
// still yield at least three messages, all with code 83.
TEST_F(InputActionsTest, KnobDragReportsEveryStep) {
    Build(kMusicPage);
    CEA_Kel2* shift = page->Knob(CWinIn::kKeyShiftKnob);
    page->ApplyCodeValue(83, 8);
    host->messages.clear();
    const QPoint thumb = shift->ThumbRect().center().toPoint();
    QTest::mousePress(shift, Qt::LeftButton, Qt::NoModifier, thumb);
    QTest::mouseMove(shift, QPoint(static_cast<int>(shift->TrackRight()), thumb.y()));
    QTest::mouseRelease(shift, Qt::LeftButton, Qt::NoModifier,
                        QPoint(static_cast<int>(shift->TrackRight()), thumb.y()));
    const std::vector<int> codes = Codes();
    ASSERT_GE(codes.size(), 3u);
    for (int code : codes)
        EXPECT_EQ(code, 83);
    EXPECT_EQ(Last().value, 14);
    EXPECT_EQ(shift->Text(), QStringLiteral("Shift:   6#"));
}

// A band editor change goes to the display first, then to the owner with the band's code.
TEST_F(InputActionsTest, BandEditorTypeAndGain) {
    Build(kMicPage);
    CEQ_Kel0* editor = page->Editor(2);
    // Band 2's type button sends code 2. For band k the codes are k for type, 15 + k for
    // frequency, 30 + k for Q and 45 + k for gain.
    Click(editor, editor->TypeButtonRect(kHighShelfType).center().toPoint());
    ASSERT_EQ(Codes(), (std::vector<int>{2}));
    EXPECT_EQ(Last().value, kHighShelfType);
    EXPECT_DOUBLE_EQ(page->Display()->GetPeqType(2), kHighShelfType);

    host->messages.clear();
    page->ApplyCodeValue(47, 500);
    // One wheel notch up raises the gain by a tenth of a dB: 500 is 0 dB, so 501 shows as 0.1 on
    // the display.
    Wheel(editor, 120, editor->ThumbRect().center().toPoint());
    ASSERT_EQ(Codes(), (std::vector<int>{47}));
    EXPECT_EQ(Last().value, 501);
    EXPECT_DOUBLE_EQ(page->Display()->GetPeqGain(2), 0.1);

    host->messages.clear();
    page->ApplyCodeValue(17, 1000);
    // Right moves the frequency by one editor step, 1000 Hz to 1020 Hz, under code 17 (15 + band
    // 2).
    QTest::keyClick(editor, Qt::Key_Right);
    ASSERT_EQ(Codes(), (std::vector<int>{17}));
    EXPECT_EQ(Last().value, 1020);
    EXPECT_DOUBLE_EQ(page->Display()->GetPeqFreq(2), 1020);
}

// Dragging PEQ band 3 in the display: the editor takes the display's values, then 3, 48, 18
// and 33 go out in this order for every step of the drag.
TEST_F(InputActionsTest, DisplayDragOfBandThree) {
    Build(kMusicPage);
    SpreadBands();
    // Moved 30 pixels down, so the gain must end below the +6 dB that SpreadBands set.
    DragMarker(kFirstPeqBand + 3, QPoint(40, 30));
    const std::vector<int> codes = Codes();
    ASSERT_FALSE(codes.empty());
    // Each step sends type 3, gain 48, frequency 18 and Q 33, so the count of codes is a multiple
    // of four.
    ASSERT_EQ(codes.size() % 4, 0u);
    for (size_t i = 0; i < codes.size(); i += 4) {
        EXPECT_EQ(std::vector<int>(codes.begin() + i, codes.begin() + i + 4),
                  (std::vector<int>{3, 48, 18, 33}));
    }
    CKel_Scope& display = *page->Display();
    EXPECT_EQ(page->GetCodeValue(48), PeqGainValue(display.GetPeqGain(3)));
    EXPECT_EQ(page->GetCodeValue(18), FreqCode(display.GetPeqFreq(3)));
    EXPECT_LT(display.GetPeqGain(3), 6.0);  // dragged down
    // Each message carried the value the editor held when it went out.
    EXPECT_EQ(host->messages[codes.size() - 3].value, page->GetCodeValue(48));
}

TEST_F(InputActionsTest, DisplayDragOfTheCrossoversMovesTheirKnobs) {
    Build(kMicPage);
    SpreadBands();
    // Marker 0 is the HPF. Moving it 30 pixels right reports only 78, and the knob lands on the
    // full-range index of the display's new frequency; that index's code is what the page reads
    // back.
    DragMarker(0, QPoint(30, 0));
    std::vector<int> codes = Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(std::set<int>(codes.begin(), codes.end()), std::set<int>{78});
    CKel_Scope& display = *page->Display();
    EXPECT_EQ(page->Knob(CWinIn::kHpfKnob)->Value(), FullRangeIndex(display.GetXoverFreq(0)));
    EXPECT_EQ(page->GetCodeValue(78), FullRangeCode(FullRangeIndex(display.GetXoverFreq(0))));

    host->messages.clear();
    // Marker 1 is the LPF. Its drag reports only 80, and its knob follows the upper-range index
    // instead.
    DragMarker(1, QPoint(-60, 0));
    codes = Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(std::set<int>(codes.begin(), codes.end()), std::set<int>{80});
    EXPECT_EQ(page->Knob(CWinIn::kLpfKnob)->Value(), UpperRangeIndex(display.GetXoverFreq(1)));
}

TEST_F(InputActionsTest, TypeListsAndFeedbackEliminator) {
    Build(kMicPage);
    // One Down on the HPF type list moves to item 1 and sends 79 with type 28, and the display's
    // model takes that type.
    QTest::keyClick(page->List(0), Qt::Key_Down);
    Deliver();
    ASSERT_EQ(Codes(), (std::vector<int>{79}));
    EXPECT_EQ(Last().value, 28);  // item 1, "Bessel 48db"
    EXPECT_EQ(page->Display()->Model().HpfType(), 28);

    host->messages.clear();
    QTest::keyClick(page->List(1), Qt::Key_Down);
    // Two Downs on the LPF list send two 81 messages, one for each item passed; the last carries
    // item 2's type, 21.
    QTest::keyClick(page->List(1), Qt::Key_Down);
    Deliver();
    ASSERT_EQ(Codes(), (std::vector<int>{81, 81}));
    EXPECT_EQ(Last().value, 21);  // item 2, "Butterworth 24db"
    EXPECT_EQ(page->Display()->Model().LpfType(), 21);

    host->messages.clear();
    QTest::keyClick(page->List(2), Qt::Key_Down);
    Deliver();
    ASSERT_EQ(Codes(), (std::vector<int>{82}));
    EXPECT_EQ(Last().value, 1);
}

// "REST": 45 messages, band by band, frequency, gain and Q; the types stay.
TEST_F(InputActionsTest, RestResetsEveryBandButItsType) {
    Build(kMusicPage);
    // Every band starts away from its reset values, with alternating shelf types, gain 380 (-12
    // dB) and Q 4.0, so the reset shows on each band.
    for (int k = 0; k < 15; ++k) {
        page->ApplyCodeValue(k, k % 2 ? kLowShelfType : kHighShelfType);
        page->ApplyCodeValue(45 + k, 380);
        page->ApplyCodeValue(30 + k, 400);
    }
    host->messages.clear();
    Click(page->Button(EqPage::kRestButton));
    std::vector<int> expected;
    // For each band the order is frequency, gain, Q (codes 15 + k, 45 + k, 30 + k), which gives 45
    // messages in all.
    for (int k = 0; k < 15; ++k)
        expected.insert(expected.end(), {15 + k, 45 + k, 30 + k});
    ASSERT_EQ(Codes(), expected);
    // Reset frequencies, each looked up in the page's table; each is about 1.61 times the one
    // before.
    const double rest[15] = {19.7,  31.7,   51.1,   82.2,   132.3,  213.0,  342.9,  552.0,
                             888.7, 1430.6, 2303.1, 3707.7, 5968.8, 9608.9, 15468.9};
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(page->GetCodeValue(k), k % 2 ? kLowShelfType : kHighShelfType);
        // Gain code 500 is 0 dB and Q code 150 is 1.5, matching the display checks below.
        EXPECT_EQ(page->GetCodeValue(45 + k), 500);
        EXPECT_EQ(page->GetCodeValue(30 + k), 150);
        EXPECT_EQ(page->GetCodeValue(15 + k), FreqCode(LookupFreq(rest[k])));
        EXPECT_DOUBLE_EQ(page->Display()->GetPeqFreq(k), LookupFreq(rest[k]));
        EXPECT_DOUBLE_EQ(page->Display()->GetPeqGain(k), 0);
        EXPECT_DOUBLE_EQ(page->Display()->GetPeqQ(k), 1.5);
    }
}

TEST_F(InputActionsTest, EqPassTogglesTheDisplay) {
    Build(kMicPage);
    page->ApplyCodeValue(60, 1);
    CGDI_Button* pass = page->Button(EqPage::kEqPassButton);
    // The value was applied as 1, so the first click turns EQ off: it sends 60 with 0 and the
    // display reports EQ off. The second click sends 1 again, and the button's text does not
    // change.
    Click(pass);
    ASSERT_EQ(Codes(), (std::vector<int>{60}));
    EXPECT_EQ(Last().value, 0);
    EXPECT_EQ(page->Display()->IsEqOn(), 0);
    Click(pass);
    EXPECT_EQ(Codes(), (std::vector<int>{60, 60}));
    EXPECT_EQ(Last().value, 1);
    EXPECT_EQ(pass->WindowText(), QStringLiteral("EQ PASS"));
}

// The display's Copy/Paste popup reports 91 and 92 on the Mic page; the Music page has none.
TEST_F(InputActionsTest, CopyAndPasteOnTheMicPageOnly) {
    for (int pageNumber : {kMicPage, kMusicPage}) {
        SCOPED_TRACE(pageNumber);
        Build(pageNumber);
        CKel_Scope* display = page->Display();
        const QPoint at(300, 60);
        // A right click opens the popup. A left click 10 pixels down and right picks the item
        // reported as 91, and a left click 30 down picks the one reported as 92.
        QTest::mouseClick(display, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseClick(display, Qt::LeftButton, Qt::NoModifier, at + QPoint(10, 10));
        QTest::mouseClick(display, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseClick(display, Qt::LeftButton, Qt::NoModifier, at + QPoint(10, 30));
        if (pageNumber == kMicPage) {
            EXPECT_EQ(Codes(), (std::vector<int>{91, 92}));
        } else {
            EXPECT_TRUE(Codes().empty());
        }
    }
}

// Every control of a page exercised once: the codes that go out are exactly the page's own.
TEST_F(InputActionsTest, EachPageSendsExactlyItsOwnCodes) {
    for (int pageNumber : {kMusicPage, kMicPage}) {
        SCOPED_TRACE(pageNumber);
        Build(pageNumber);
        SpreadBands();
        // Only visible knobs and lists are used, since each page hides different ones; one wheel
        // notch or one Down is enough to send each control's code.
        for (int i = 0; i < CWinIn::kKnobs; ++i) {
            CEA_Kel2* knob = page->Knob(i);
            if (knob->isVisible()) Wheel(knob, 120, Centre(knob));
        }
        for (int i = 0; i < CWinIn::kLists; ++i) {
            if (page->List(i)->isVisible()) QTest::keyClick(page->List(i), Qt::Key_Down);
        }
        Deliver();
        for (int k = 0; k < 15; ++k)
            DragMarker(kFirstPeqBand + k, QPoint(0, 10));
        DragMarker(0, QPoint(20, 0));
        DragMarker(1, QPoint(-20, 0));
        CKel_Scope* display = page->Display();
        QTest::mouseClick(display, Qt::RightButton, Qt::NoModifier, QPoint(300, 60));
        QTest::mouseClick(display, Qt::LeftButton, Qt::NoModifier, QPoint(310, 70));
        QTest::mouseClick(display, Qt::RightButton, Qt::NoModifier, QPoint(300, 60));
        QTest::mouseClick(display, Qt::LeftButton, Qt::NoModifier, QPoint(310, 90));
        for (int i = 0; i < CWinIn::kButtons; ++i) {
            if (page->Button(i)->isVisible()) Click(page->Button(i));
        }
        const std::vector<int> codes = Codes();
        std::set<int> expected;
        for (int code = 0; code <= 60; ++code)
            expected.insert(code);
        if (pageNumber == kMusicPage) {
            expected.insert({78, 79, 80, 81, 83});
        } else {
            expected.insert({73, 74, 75, 76, 78, 79, 80, 81, 82, 91, 92});
        }
        // Compared as sets, so repeats do not matter, but any missing or extra code fails.
        EXPECT_EQ(std::set<int>(codes.begin(), codes.end()), expected);
    }
}

}  // namespace
}  // namespace velto::test
