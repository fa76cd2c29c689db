// The pages as a person sees them: every gallery page (Music, Mic, Echo, Reverb and the four
// outputs) in the three languages is saved as a PNG in the build tree for a person to judge,
// and no text a knob, label or button can show outgrows its control.

#include <QFontMetricsF>
#include <QImage>
#include <cmath>

#include "app/core/language.h"
#include "controls/font_map.h"
#include "input_page_fixture.h"
#include "pages/core/knob_codes.h"
#include "pages/eq_page.h"
#include "pages/gallery/page_gallery.h"

namespace velto::test {
namespace {

TEST(PageScreenshotsTest, EveryPageInEveryLanguageIsSaved) {
    App();
    for (const QString& name : GalleryPageNames()) {
        for (int language = 0; language < 3; ++language) {
            SCOPED_TRACE(testing::Message() << name.toStdString() << " " << language);
            auto host = MakeGalleryPage(name, language);
            ASSERT_NE(host, nullptr);
            const QImage shot = host->Render();
            ASSERT_EQ(shot.size(), QSize(1204, 703));
            const QString path =
                QStringLiteral(VELTO_PAGES_PNG_DIR "/%1-%2.png").arg(name).arg(language);
            EXPECT_TRUE(shot.save(path, "PNG"));
            // The page drew over the skin: the display and the strips are there.
            const QRect pageRect = host->Page()->geometry();
            EXPECT_NE(shot.copy(pageRect), host->Skin().Image().copy(pageRect));
        }
    }
    SetLanguageIndex(kEnglish);
}

// The widths of a knob text's two parts (up to and including the first ':' left-aligned, the
// rest right-aligned in the same band) must leave a gap between them.
bool Fits(const QString& text, const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    const int colon = text.indexOf(QLatin1Char(':'));
    const double used = colon < 0 ? metrics.horizontalAdvance(text)
                                  : metrics.horizontalAdvance(text.left(colon + 1)) +
                                        metrics.horizontalAdvance(text.mid(colon + 1)) + 4;
    return used <= width;
}

// Every position of every knob, in every language.
TEST_F(InputPageTest, EveryKnobTextFitsItsKnob) {
    for (int pageNumber : {kMusicPage, kMicPage}) {
        Build(pageNumber);
        const struct {
            int knob, code;
        } knobs[] = {{9, 73}, {10, 74}, {11, 75}, {12, 76}, {14, 78}, {15, 80}, {16, 83}};
        for (int language = 0; language < 3; ++language) {
            SetLanguageIndex(language);
            for (const auto& k : knobs) {
                CEA_Kel2* knob = page->Knob(k.knob);
                if (knob->isHidden()) continue;
                const int h = knob->height();
                const QFont font = MakeFont(QStringLiteral("微软雅黑"), h - (20 * h / 33) - 1);
                for (int p = 0; p <= 143; ++p) {
                    knob->SetValue(p);
                    page->RefreshCodeText(k.code);
                    EXPECT_TRUE(Fits(knob->Text(), font, knob->width()))
                        << knob->Text().toStdString() << " on knob " << k.knob;
                }
            }
        }
    }
    SetLanguageIndex(kEnglish);
}

TEST_F(InputPageTest, EveryCaptionFitsItsControl) {
    Build(kMicPage);
    for (int language = 0; language < 3; ++language) {
        SetLanguageIndex(language);
        page->RefreshCodeText(CWinIn::kTextsCode);
        const QFont caption = MakeFont(QStringLiteral("微软雅黑"), 12);
        for (int i : {3, 4, 5}) {
            const QString text = page->Label(i)->Text();
            EXPECT_LE(QFontMetricsF(caption).horizontalAdvance(text), page->Label(i)->width())
                << text.toStdString();
        }
        for (int j = 0; j < 4; ++j) {
            const QString text = page->RowLabel(j)->Text();
            for (const QString& line : text.split(QLatin1Char('\n')))
                EXPECT_LE(QFontMetricsF(caption).horizontalAdvance(line),
                          page->Editor(0)->x() - page->RowLabel(j)->x() + 4)
                    << line.toStdString();
        }
        for (int i : {3, 4, 5, 6}) {
            const QString text = page->Button(i)->WindowText();
            EXPECT_LE(QFontMetricsF(caption).horizontalAdvance(text), page->Button(i)->width())
                << text.toStdString();
        }
    }
    SetLanguageIndex(kEnglish);
}

// The Output and Effect pages: every position of every knob in the visible canvas, in every
// language, and every caption.
TEST(PageScreenshotsTest, OutputAndEffectTextsFitTheirControls) {
    App();
    const QFont caption = MakeFont(QStringLiteral("微软雅黑"), 12);
    const QFontMetricsF captionMetrics(caption);
    for (const char* name : {"echo", "reverb", "main", "center", "sub", "rear"}) {
        for (int language = 0; language < 3; ++language) {
            SCOPED_TRACE(testing::Message() << name << " " << language);
            auto host = MakeGalleryPage(QString::fromLatin1(name), language);
            auto* page = dynamic_cast<EqPage*>(host->Page());
            ASSERT_NE(page, nullptr);
            const EqPageSpec& spec = page->Spec();
            std::vector<KnobCode> knobs(spec.knobCodes.begin(), spec.knobCodes.end());
            knobs.push_back({spec.hpf.knob, spec.hpf.freqCode, KnobScale::Whole});
            knobs.push_back({spec.lpf.knob, spec.lpf.freqCode, KnobScale::Whole});
            for (const KnobCode& k : knobs) {
                CEA_Kel2* knob = page->Knob(k.knob);
                if (knob->isHidden() || !page->rect().contains(knob->geometry())) continue;
                const int h = knob->height();
                const QFont font = MakeFont(QStringLiteral("微软雅黑"), h - (20 * h / 33) - 1);
                // Tenths below the fine threshold, whole steps above: every text the knob shows.
                const double last = knob->Snap(1e9);
                int positions = 0;
                for (double p = 0; p <= last; ++positions) {
                    knob->SetValue(p);
                    page->RefreshCodeText(k.code);
                    EXPECT_TRUE(Fits(knob->Text(), font, knob->width()))
                        << knob->Text().toStdString() << " on knob " << k.knob;
                    const double fine = knob->Snap(p + 0.1);
                    p = std::abs(fine - (p + 0.1)) < 1e-6 ? fine : p + 1;
                }
                EXPECT_GE(positions, static_cast<int>(last) + 1) << "knob " << k.knob;
            }
            for (int i = 0; i < spec.labels; ++i) {
                const QString text = page->Label(i)->Text();
                if (page->Label(i)->isHidden()) continue;
                EXPECT_LE(captionMetrics.horizontalAdvance(text), page->Label(i)->width())
                    << text.toStdString();
            }
            for (int i = 0; i < spec.buttons; ++i) {
                const QString text = page->Button(i)->WindowText();
                if (page->Button(i)->isHidden()) continue;
                EXPECT_LE(captionMetrics.horizontalAdvance(text), page->Button(i)->width())
                    << text.toStdString();
            }
            for (int j = 0; j < 4; ++j) {
                for (const QString& line : page->RowLabel(j)->Text().split(QLatin1Char('\n')))
                    EXPECT_LE(captionMetrics.horizontalAdvance(line),
                              page->Editor(0)->x() - page->RowLabel(j)->x() + 4)
                        << line.toStdString();
            }
        }
    }
    SetLanguageIndex(kEnglish);
}

}  // namespace
}  // namespace velto::test
