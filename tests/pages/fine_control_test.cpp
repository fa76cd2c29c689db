// Fine control on an Input page, through real input events: a value typed on a display marker
// or a knob goes out as the codes a drag of that control sends, and a Shift-drag of a marker a
// tenth as far as a plain one.

#include <QLineEdit>
#include <QTest>

#include "controls/core/response_edit.h"
#include "input_page_fixture.h"
#include "pages/core/band_codes.h"
#include "pages/core/page_frequencies.h"

namespace velto::test {
namespace {

constexpr int kBand = 3;  // PEQ index; display band 5

class FineControlTest : public InputPageTest {
  protected:
    QPoint MarkerOf(int displayBand) const {
        const ResponseModel& model = page->Display()->Model();
        return {MarkerX(model, displayBand), MarkerY(model, displayBand)};
    }
    void DoubleClickMarker(int displayBand) {
        CKel_Scope* display = page->Display();
        QTest::mouseDClick(host->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           display->mapTo(host.get(), MarkerOf(displayBand)));
        host->messages.clear();
    }
    void RightClick(QWidget* w) {
        QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, w->rect().center());
        host->messages.clear();
    }
    std::vector<int> Codes() const { return host->ReportedCodes(); }
};

TEST_F(FineControlTest, AValueTypedOnAMarkerGoesOutAsTheBandsCodes) {
    Build(kMusicPage);
    page->ApplyCodeValue(15 + kBand, TableFreqCode(150));
    page->ApplyCodeValue(45 + kBand, 560);
    DoubleClickMarker(kFirstPeqBand + kBand);
    TypeIntoEntry(page, "2.5k -3 dB Q 1.4");
    // The page's answer to a display change: the band's type, gain, frequency and Q codes.
    EXPECT_EQ(Codes(), (std::vector<int>{kBand, 45 + kBand, 15 + kBand, 30 + kBand}));
    EXPECT_EQ(page->GetCodeValue(15 + kBand), FreqCode(2520));
    EXPECT_EQ(page->GetCodeValue(45 + kBand), PeqGainValue(-3.0));
    EXPECT_EQ(page->GetCodeValue(30 + kBand), PeqQValue(1.4));
    CEQ_Kel0* strip = page->Editor(kBand);
    EXPECT_EQ(strip->BoxText(0), "-3.0");
    EXPECT_EQ(strip->BoxText(1), "2520");
    EXPECT_EQ(strip->BoxText(2), "1.40");

    // Refused: nothing goes out and nothing changes.
    DoubleClickMarker(kFirstPeqBand + kBand);
    TypeIntoEntry(page, "2.5k -30 dB");
    EXPECT_EQ(OpenEntry(page)->Message(), "-30.0 dB is below the lowest value, -24.0 dB.");
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(page->GetCodeValue(45 + kBand), PeqGainValue(-3.0));
    // The entry with its reason, over the page, for a person to judge.
    ASSERT_TRUE(host->grab().save(QStringLiteral(VELTO_PAGES_PNG_DIR "/typed-entry-refused.png")));
}

TEST_F(FineControlTest, AKnobTakesAValueInTheUnitItShows) {
    Build(kMicPage);
    CEA_Kel2* hpf = page->Knob(CWinIn::kHpfKnob);
    RightClick(hpf);
    TypeIntoEntry(page, "150 Hz");  // between the steps 149 and 152 Hz: the nearer one
    EXPECT_EQ(Codes(), std::vector<int>{78});
    EXPECT_EQ(page->GetCodeValue(78), FreqCode(149));
    EXPECT_DOUBLE_EQ(page->Display()->GetXoverFreq(0), 149);
    EXPECT_EQ(hpf->Text(), QStringLiteral("HPF Freq:    149Hz"));

    RightClick(hpf);
    EXPECT_EQ(OpenEntry(page)->Edit()->text(), "149 Hz");
    TypeIntoEntry(page, "-3 dB");
    EXPECT_EQ(OpenEntry(page)->Message(), "This takes Hz, not dB.");
    TypeIntoEntry(page, "1k");  // this knob ends at 303 Hz
    EXPECT_EQ(OpenEntry(page)->Message(), "1000 Hz is above the highest value, 303 Hz.");
    EXPECT_TRUE(Codes().empty());

    CEA_Kel2* threshold = page->Knob(CWinIn::kThresholdKnob);
    RightClick(threshold);
    TypeIntoEntry(page, "-10 dB");  // a level in dB, shown in dBu
    EXPECT_EQ(Codes(), std::vector<int>{73});
    EXPECT_TRUE(threshold->Text().endsWith(QStringLiteral("-10dBu")))
        << threshold->Text().toStdString();
}

TEST_F(FineControlTest, AShiftDragOfAMarkerMovesItATenthAsFar) {
    Build(kMusicPage);
    page->ApplyCodeValue(15 + kBand, TableFreqCode(150));
    CKel_Scope* display = page->Display();
    const QPoint start = MarkerOf(kFirstPeqBand + kBand);
    QTest::mousePress(display, Qt::LeftButton, Qt::NoModifier, start);
    for (int k = 1; k <= 10; ++k) {
        const QPointF at = start + QPoint(8 * k, -4 * k);
        QMouseEvent move(QEvent::MouseMove, at, display->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(display, &move);
    }
    EXPECT_EQ(MarkerOf(kFirstPeqBand + kBand) - start, QPoint(8, -4));
    QTest::mouseRelease(display, Qt::LeftButton, Qt::NoModifier, start + QPoint(80, -40));
    // The strip follows, as after any drag.
    EXPECT_EQ(page->Editor(kBand)->BoxText(1).toStdString(),
              QString::number(display->GetPeqFreq(kBand)).toStdString());
}

}  // namespace
}  // namespace velto::test
