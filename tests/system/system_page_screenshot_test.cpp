// The System page on the main window's skin in the three languages, saved as pictures in the
// build tree for a person to judge, with the checks a picture would show: every caption fits
// its control and no two controls overlap.

#include <QCheckBox>
#include <QFontMetricsF>
#include <QRadioButton>

#include "controls/ckel_cstatic.h"
#include "tests/system/system_page_fixture.h"

namespace velto::test {
namespace {

// The width a skinned control's caption needs in the pages' font at the page's scale.
double CaptionWidth(const QString& text, double pixelSize) {
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(static_cast<int>(pixelSize));
    return QFontMetricsF(font).horizontalAdvance(text);
}

class SystemPageScreenshotTest : public SystemPageTest,
                                 public ::testing::WithParamInterface<int> {};

TEST_P(SystemPageScreenshotTest, EveryCaptionFitsAndThePictureIsSaved) {
    // Settings a processor holds (the simulated one starts with random values).
    const std::pair<int, int32_t> values[] = {{901, 20}, {900, 85},   {897, 10}, {896, 90},
                                              {899, 10}, {898, 90},   {903, 0},  {902, 100},
                                              {921, 40}, {916, 2500}, {240, 9},  {906, 1}};
    for (const auto& [slot, value] : values)
        device.SetValue(slot, value);
    Build();
    SetLanguageIndex(GetParam());
    for (int type = 0; type <= CWinSystem::kAllTexts; ++type)
        page->RefreshCaption(type);
    QTest::qWait(50);
    const double s = page->Scale().s;

    for (Ckel_CStatic* label : page->findChildren<Ckel_CStatic*>())
        EXPECT_LE(CaptionWidth(label->Text(), std::trunc(12 * s)), label->width())
            << label->Text().toStdString();
    for (int k = 0; k < CWinSystem::kButtons; ++k) {
        CGDI_Button* button = page->SkinnedButton(k);
        EXPECT_LE(CaptionWidth(button->WindowText(), 12 * s), button->width() - 8)
            << button->WindowText().toStdString();
    }
    // A slider's caption: the part up to ':' on the left, the value on the right.
    for (int i = 0; i < CWinSystem::kSliders; ++i) {
        CEA_Kel2* slider = page->Slider(i);
        const QString text = slider->Text();
        const int colon = text.indexOf(QLatin1Char(':'));
        const double size = slider->height() - std::trunc(20.0 * slider->height() / 33) - 1;
        const double needed = CaptionWidth(text.left(colon + 1), size) +
                              CaptionWidth(text.mid(colon + 1).trimmed(), size);
        EXPECT_LE(needed + 6, slider->width()) << text.toStdString();
    }
    std::vector<QWidget*> standard;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->parentWidget() != page || w->isHidden()) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<CGDI_Button*>(w)) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        }
        standard.push_back(w);
    }
    for (size_t i = 0; i < standard.size(); ++i)
        for (size_t j = i + 1; j < standard.size(); ++j)
            EXPECT_FALSE(standard[i]->geometry().intersects(standard[j]->geometry()))
                << standard[i]->objectName().toStdString() << " / "
                << standard[j]->objectName().toStdString();

    const QString path = QStringLiteral(VELTO_SCREENSHOT_DIR "/system_page_%1.png").arg(GetParam());
    EXPECT_TRUE(host->Render().save(path, "PNG"));
}

INSTANTIATE_TEST_SUITE_P(Languages, SystemPageScreenshotTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace velto::test
