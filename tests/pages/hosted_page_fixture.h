#pragma once
// An Output or Effect page on the main window's skin inside a recording host, shown on the
// offscreen platform as the main window shows it, in English with every text built, plus the
// input the action tests use (clicks, display drags, the display's popup).

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>

#include "app/core/address_map.h"
#include "app/core/language.h"
#include "controls/ckel_scope.h"
#include "controls/core/eq_band_values.h"
#include "controls/core/peq_types.h"
#include "controls/core/response_edit.h"
#include "controls/core/response_tables.h"
#include "pages/core/band_codes.h"
#include "pages/core/page_frequencies.h"
#include "pages/eq_page.h"
#include "pages/gallery/page_host_window.h"
#include "tests/pages/page_instances.h"
#include "tests/ui/ui_test_support.h"

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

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

// A knob's text after a value was applied, in languages 0, 1 and 2.
struct KnobTextCase {
    int page;
    int code;
    int value;
    int knob;
    const char* texts[3];
};

// The captions every EQ page shows, in one language.
struct SharedCaptions {
    const char* rows[4];
    const char* hpfSlope;
    const char* lpfSlope;
};
inline constexpr SharedCaptions kSharedCaptions[3] = {
    {{"增益:\n(db)", "类型:", "频率:\n(Hz)", "Q值:"}, "高通滤波器斜率:", "低通滤波器斜率:"},
    {{"增益:\n(db)", "類型:", "頻率:\n(Hz)", "Q值:"}, "高通濾波器斜率:", "低通濾波器斜率:"},
    {{"Gain:\n(db)", "Type:", "Freq:\n(Hz)", "Q/HL:"}, "HPF Slope:", "LPF Slope:"},
};

// How a knob was created: its range, whether its toggle box is there, whether it steps by
// tenths below 50.
struct KnobSetting {
    int knob;
    double min, max;
    bool dual;
    bool fineBelowFifty;
};

// The codes an instance sends: its band codes and its own.
struct InstanceCodes {
    int page;
    std::set<int> own;

    std::set<int> All(const BandCodeLayout& layout) const {
        std::set<int> codes = own;
        for (int k = 0; k < layout.bands; ++k) {
            for (BandField field : kBandFields)
                codes.insert(BandCodeOf(layout, k, field));
        }
        return codes;
    }
};

// The codes 0 … last of a page that the main window's address map stores or acts on.
inline std::set<int> MappedCodes(int page, int last) {
    std::set<int> codes;
    for (int code = 0; code <= last; ++code) {
        if (ResolvePageCode(page, code, BindingContext{}).action != CodeAction::Ignore)
            codes.insert(code);
    }
    return codes;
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

    void CheckKnobSettings(std::span<const KnobSetting> settings) {
        for (const KnobSetting& k : settings) {
            SCOPED_TRACE(testing::Message() << "knob " << k.knob);
            CEA_Kel2& knob = *page->Knob(k.knob);
            EXPECT_DOUBLE_EQ(knob.Snap(-1e9), k.min);
            EXPECT_DOUBLE_EQ(knob.Snap(1e9), k.max);
            EXPECT_NEAR(knob.Snap(k.min + 0.34), k.fineBelowFifty ? k.min + 0.3 : k.min, 1e-9);
            if (k.fineBelowFifty) {
                EXPECT_NEAR(knob.Snap(49.94), 49.9, 1e-9);
                EXPECT_DOUBLE_EQ(knob.Snap(50.34), 50);
            }
            knob.SetValue(530);
            EXPECT_EQ(knob.ToggleOn(), k.dual);
            EXPECT_DOUBLE_EQ(knob.GetValue(), 530);
        }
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

    // Builds each instance once and checks its cases in every language.
    void CheckKnobTexts(std::initializer_list<int> pageNumbers,
                        std::span<const KnobTextCase> cases) {
        for (int pageNumber : pageNumbers) {
            Build(pageNumber);
            for (const KnobTextCase& c : cases) {
                if (c.page != pageNumber) continue;
                for (int language = 0; language < 3; ++language) {
                    SCOPED_TRACE(testing::Message()
                                 << "page " << pageNumber << " code " << c.code << " <- " << c.value
                                 << ", language " << language);
                    SetLanguageIndex(language);
                    page->ApplyCodeValue(c.code, c.value);
                    EXPECT_EQ(page->Knob(c.knob)->Text(), QString::fromUtf8(c.texts[language]));
                }
            }
        }
        SetLanguageIndex(kEnglish);
    }

    // After the page's caption code in `language`: the row labels, the slope labels, "REST" and
    // "EQ PASS".
    void CheckSharedCaptions(int language, int hpfSlopeLabel, int lpfSlopeLabel) {
        const SharedCaptions& captions = kSharedCaptions[language];
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(page->RowLabel(j)->Text(), QString::fromUtf8(captions.rows[j]));
        EXPECT_EQ(page->Label(hpfSlopeLabel)->Text(), QString::fromUtf8(captions.hpfSlope));
        EXPECT_EQ(page->Label(lpfSlopeLabel)->Text(), QString::fromUtf8(captions.lpfSlope));
        EXPECT_EQ(page->Button(EqPage::kRestButton)->WindowText(), QStringLiteral("REST"));
        EXPECT_EQ(page->Button(EqPage::kEqPassButton)->WindowText(), QStringLiteral("EQ PASS"));
    }

    // Posted notifications (buttons, lists) reach the page.
    void Deliver() { QCoreApplication::sendPostedEvents(); }

    void Click(QWidget* w, QPoint at) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
        Deliver();
    }
    void Click(QWidget* w) { Click(w, w->rect().center()); }

    void WheelUp(QWidget* w) { Wheel(w, 120, w->rect().center()); }

    // Steps a crossover list down by `items` with the keyboard, as a user picks a type.
    void StepList(int list, int items) {
        for (int i = 0; i < items; ++i)
            QTest::keyClick(page->List(list), Qt::Key_Down);
        Deliver();
    }

    // Bands spread over the range and lifted above the zero line, the HPF at 25 Hz and the LPF
    // at 18 kHz, so that no marker hides under another.
    void SpreadBands() {
        const EqPageSpec& spec = page->Spec();
        const int bands = spec.bandCodes.bands;
        for (int k = 0; k < bands; ++k) {
            page->ApplyCodeValue(BandCodeOf(spec.bandCodes, k, BandField::Freq),
                                 TableFreqCode(30 + 300 * k / bands));
            page->ApplyCodeValue(BandCodeOf(spec.bandCodes, k, BandField::Gain), 560);
        }
        page->ApplyCodeValue(spec.hpf.freqCode, 32768 + 250);
        page->ApplyCodeValue(spec.lpf.freqCode, 18000);
        host->messages.clear();
    }

    // Every control of the instance used once, the lists stepped to their last item (where the
    // Sub's user-Q knobs take input); the codes that went out.
    std::set<int> ExerciseEveryControl() {
        SpreadBands();
        const EqPageSpec& spec = page->Spec();
        for (int i = 0; i < spec.lists; ++i)
            StepList(i, page->List(i)->count() - 1);
        for (int i = 0; i < spec.knobs; ++i) {
            if (page->Knob(i)->isVisible()) WheelUp(page->Knob(i));
        }
        for (int k = 0; k < spec.bandCodes.bands; ++k)
            DragMarker(kFirstPeqBand + k, QPoint(0, 10));
        DragMarker(kHpfBand, QPoint(20, 0));
        DragMarker(kLpfBand, QPoint(-20, 0));
        ChooseFromPopup(false);
        ChooseFromPopup(true);
        for (int i = 0; i < spec.buttons; ++i) {
            if (page->Button(i)->isVisible()) Click(page->Button(i));
        }
        const std::vector<int> codes = Codes();
        return std::set<int>(codes.begin(), codes.end());
    }

    // "REST" after every band was moved: band by band the frequency, gain and Q codes go out,
    // each band is back at its rest frequency (`rest`, as the editor snaps it), 0 dB and Q 1.5,
    // and keeps its type.
    void CheckRest(std::span<const double> rest) {
        const BandCodeLayout& layout = page->Spec().bandCodes;
        auto code = [&](int k, BandField field) { return BandCodeOf(layout, k, field); };
        const auto typeOf = [](int k) { return k % 2 ? kLowShelfType : kHighShelfType; };
        for (int k = 0; k < layout.bands; ++k) {
            page->ApplyCodeValue(code(k, BandField::Type), typeOf(k));
            page->ApplyCodeValue(code(k, BandField::Gain), 380);
            page->ApplyCodeValue(code(k, BandField::Q), 400);
        }
        host->messages.clear();
        Click(page->Button(EqPage::kRestButton));
        std::vector<int> expected;
        for (int k = 0; k < layout.bands; ++k)
            expected.insert(expected.end(), {code(k, BandField::Freq), code(k, BandField::Gain),
                                             code(k, BandField::Q)});
        ASSERT_EQ(Codes(), expected);
        ASSERT_EQ(rest.size(), static_cast<size_t>(layout.bands));
        for (int k = 0; k < layout.bands; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(page->GetCodeValue(code(k, BandField::Type)), typeOf(k));
            EXPECT_EQ(page->GetCodeValue(code(k, BandField::Gain)), 500);
            EXPECT_EQ(page->GetCodeValue(code(k, BandField::Q)), 150);
            EXPECT_EQ(page->GetCodeValue(code(k, BandField::Freq)), FreqCode(LookupFreq(rest[k])));
            EXPECT_DOUBLE_EQ(page->Display()->GetPeqFreq(k), LookupFreq(rest[k]));
            EXPECT_DOUBLE_EQ(page->Display()->GetPeqGain(k), 0);
            EXPECT_DOUBLE_EQ(page->Display()->GetPeqQ(k), 1.5);
        }
    }

    // Every control of each instance used once: exactly the instance's codes go out.
    void CheckEachInstanceSendsExactly(std::span<const InstanceCodes> instances) {
        for (const InstanceCodes& instance : instances) {
            SCOPED_TRACE(instance.page);
            Build(instance.page);
            EXPECT_EQ(ExerciseEveryControl(), instance.All(page->Spec().bandCodes));
        }
    }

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
