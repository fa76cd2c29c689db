#pragma once
// An Output or Effect page on the main window's skin inside a recording host, shown on the
// offscreen platform as the main window shows it, in English with every text built, plus the
// input the action tests use (clicks, display drags, the display's popup).

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <span>

#include "app/core/address_map.h"
#include "app/core/language.h"
#include "controls/ckel_scope.h"
#include "controls/core/peq_types.h"
#include "controls/core/response_edit.h"
#include "controls/core/response_tables.h"
#include "pages/core/band_codes.h"
#include "pages/core/page_frequencies.h"
#include "pages/gallery/page_host_window.h"
#include "tests/pages/page_instances.h"
#include "tests/ui/ui_test_support.h"

namespace velto::test {

inline constexpr int kAbsent = -1;

// A code applied and read back.  The instances in `where` have its control and read `read`;
// the others read `elsewhere`, or, with kAbsent, do not know the code: 0, and nothing changes.
struct CodeCase {
    int code;
    int applied;
    int read;
    int where;
    int elsewhere = kAbsent;
};

// Every band of a page with values from the scales' own tables, so that each round-trips, and
// values between the band editor's steps or beyond its range, which land on a step.
inline std::vector<CodeCase> BandCodeCases(const BandCodeLayout& layout, int where) {
    std::vector<CodeCase> cases;
    const int pitch = kFullRangeLastIndex / layout.bands;
    for (int k = 0; k < layout.bands; ++k) {
        const int type = k % 3 == 0 ? kHighShelfType : (k % 3 == 1 ? kLowShelfType : 7);
        const int freq = TableFreqCode(1 + pitch * k);
        const int q = static_cast<int>(std::lround(kQSteps[kQStepCount * k / layout.bands] * 100));
        const int gain = 260 + 360 * k / layout.bands;
        for (const auto& [field, value] : {std::pair{BandField::Type, type},
                                           {BandField::Freq, freq},
                                           {BandField::Q, q},
                                           {BandField::Gain, gain}}) {
            const int code = BandCodeOf(layout, k, field);
            cases.push_back({code, value, value, where});
        }
    }
    const int last = layout.bands - 1;
    cases.push_back({BandCodeOf(layout, 1, BandField::Freq), 1005, 1020, where});
    cases.push_back({BandCodeOf(layout, 1, BandField::Q), 41, 42, where});
    cases.push_back({BandCodeOf(layout, last, BandField::Gain), 700, 620, where});  // +20 dB
    cases.push_back({BandCodeOf(layout, last, BandField::Gain), 100, 260, where});  // -40 dB
    return cases;
}

template <typename Page>
class HostedPageTest : public testing::Test {
  protected:
    // Builds the page with the main window's presence flags for its page number.
    void Build(int pageNumber, QSize client = QSize(1204, 703), bool show = true) {
        SetLanguageIndex(kEnglish);
        host = std::make_unique<PageHostWindow>(client);
        page = new Page(*host, host.get());
        page->SetPageNumber(pageNumber);
        page->SetPresence(Page::PresenceFor(pageNumber));
        host->Host(*page);
        for (int code = 0; code <= Page::kLastTextCode; ++code)
            page->RefreshCodeText(code);
        if (show) {
            host->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        }
        host->messages.clear();
    }

    // Every value the page reports for the codes the main window refreshes.
    std::vector<int> Snapshot() const {
        std::vector<int> values;
        for (int code = 0; code <= Page::kLastTextCode; ++code)
            values.push_back(page->GetCodeValue(code));
        return values;
    }

    // Applies each case in turn on the built instance; nothing may be reported meanwhile.
    void CheckCodeCases(std::span<const CodeCase> cases) {
        const int instance = InstanceOf(page->PageNumber());
        for (const CodeCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << " <- " << c.applied);
            const std::vector<int> before = Snapshot();
            page->ApplyCodeValue(c.code, c.applied);
            if (c.where & instance) {
                EXPECT_EQ(page->GetCodeValue(c.code), c.read);
            } else if (c.elsewhere != kAbsent) {
                EXPECT_EQ(page->GetCodeValue(c.code), c.elsewhere);
            } else {
                EXPECT_EQ(page->GetCodeValue(c.code), 0);
                EXPECT_EQ(Snapshot(), before);
            }
        }
        for (const auto& m : host->messages)
            ADD_FAILURE() << "reported " << m.message << " " << m.lParam;
    }

    // Codes the page does not know give 0 and change nothing.
    void CheckUnknownCodes(std::initializer_list<int> codes) {
        const std::vector<int> before = Snapshot();
        for (int code : codes) {
            SCOPED_TRACE(code);
            page->ApplyCodeValue(code, 123);
            EXPECT_EQ(page->GetCodeValue(code), 0);
            EXPECT_EQ(Snapshot(), before);
        }
    }

    // Posted notifications (buttons, lists) reach the page.
    void Deliver() { QCoreApplication::sendPostedEvents(); }

    void Click(QWidget* w, QPoint at) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
        Deliver();
    }
    void Click(QWidget* w) { Click(w, w->rect().center()); }

    QPoint MarkerOf(int displayBand) const {
        const ResponseModel& model = page->Display()->Model();
        return {MarkerX(model, displayBand), MarkerY(model, displayBand)};
    }

    // Press on a marker of the display (0 HPF, 1 LPF, 2 + k PEQ band k), move it, release.
    void DragMarker(int displayBand, QPoint by) {
        CKel_Scope* display = page->Display();
        const QPoint from = MarkerOf(displayBand);
        QTest::mousePress(display, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(display, from + by / 2);
        QTest::mouseMove(display, from + by);
        QTest::mouseRelease(display, Qt::LeftButton, Qt::NoModifier, from + by);
    }

    // "Copy" or "Paste" from the display's right-click popup.
    void ChooseFromPopup(bool paste) {
        CKel_Scope* display = page->Display();
        QTest::mouseClick(display, Qt::RightButton, Qt::NoModifier, QPoint(300, 60));
        const IntRect item = paste ? display->Popup().PasteRect() : display->Popup().CopyRect();
        const QPoint centre((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        QTest::mouseClick(display, Qt::LeftButton, Qt::NoModifier, centre);
    }

    std::vector<int> Codes() const { return host->ReportedCodes(); }
    const PageHostWindow::Message& Last() const { return host->messages.back(); }

    QApplication& app = App();
    std::unique_ptr<PageHostWindow> host;
    Page* page = nullptr;
};

}  // namespace velto::test
