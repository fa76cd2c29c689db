// Pictures of the main window on every page in the three languages, and at twice the pixel
// density, saved in the build tree for a person to judge.

#include <QPixmap>
#include <QTest>

#include "link/default_image.h"
#include "tests/ui/ui_test_support.h"
#include "tests/window/window_fixture.h"

namespace velto::test {
namespace {

class WindowScreenshotTest : public MainWindowFixture {
  protected:
    // The processor as it leaves the factory (with the fixture's master section), so that the
    // pages show values a person meets, not the simulator's random ones.
    void SetUp() override {
        MainWindowFixture::SetUp();
        const std::array<int32_t, kSlotCount>& factory = DefaultParamImage();
        for (int slot = 1; slot < kSlotCount; ++slot)
            if (slot < kCurrentModeSlot || slot > kKeepAliveSlot)
                device_.SetValue(slot, factory[slot]);
        SetPlausibleMaster();
    }
    // A person's click on a tab, then the pointer on its way to the page over the window's top
    // strip.  Both go through the window as the platform delivers them, so the tab is told
    // when the pointer leaves it and is pictured without its hover frame.
    void ChooseTab(int page) {
        QWindow* surface = window_->windowHandle();
        CGDI_Button& tab = window_->TabAt(page);
        const QPoint centre = tab.mapTo(window_.get(), tab.rect().center());
        QTest::mouseMove(surface, centre);
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseMove(surface, QPoint(600, 12));
        Drain();
    }
};

TEST_F(WindowScreenshotTest, EveryPageInEveryLanguage) {
    for (int language = 0; language < 3; ++language) {
        OpenConnected(language);
        for (int page = 0; page < kTabCount; ++page) {
            ChooseTab(page);
            ASSERT_EQ(window_->ShownPage(), page);
            const QPixmap shot = window_->grab();
            ASSERT_EQ(shot.size(), QSize(kDesignWidth, kDesignHeight));
            const QString path = QStringLiteral(VELTO_SCREENSHOT_DIR "/window-%1-page%2.png")
                                     .arg(language)
                                     .arg(page);
            ASSERT_TRUE(shot.save(path, "PNG"));
        }
        window_.reset();
        Drain();
    }
}

}  // namespace
}  // namespace velto::test

namespace velto::test {
namespace {

// Run with QT_SCALE_FACTOR=2 (its own test entry); skipped at the normal density.
TEST_F(WindowScreenshotTest, TwiceThePixelDensity) {
    if (App().devicePixelRatio() < 2) GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    OpenConnected(2);
    const QPixmap shot = window_->grab();
    EXPECT_EQ(shot.size(), QSize(2 * kDesignWidth, 2 * kDesignHeight));
    ASSERT_TRUE(shot.save(QStringLiteral(VELTO_SCREENSHOT_DIR "/window-scale2.png"), "PNG"));
    // Drawn at the dense screen's own pixels: a picture drawn at half the density and
    // enlarged would repeat every pixel as a 2 x 2 block across the tab captions.
    const QImage image = shot.toImage();
    int blocks = 0;
    int detailed = 0;
    for (int y = 2 * 82; y < 2 * 325; y += 2) {
        for (int x = 2 * 60; x < 2 * 220; x += 2, ++blocks) {
            const QRgb p = image.pixel(x, y);
            detailed += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                        image.pixel(x + 1, y + 1) != p;
        }
    }
    EXPECT_GT(detailed * 10, blocks) << detailed << " of " << blocks;
    // The shown page covers its whole area: a page that took its surface's pixels for window
    // units would show a quarter of itself at half the size and leave the rest unpainted.
    const QRect pages(2 * 282, 2 * 27, 2 * 922, 2 * 676);
    int samples = 0;
    int black = 0;
    for (int y = pages.top(); y <= pages.bottom(); y += 3) {
        for (int x = pages.left(); x <= pages.right(); x += 3, ++samples)
            black += (image.pixel(x, y) & 0xFFFFFF) == 0;
    }
    EXPECT_LT(black * 100, samples) << black << " unpainted of " << samples;
    // The left column at full resolution, where blurring would show first.
    ASSERT_TRUE(shot.toImage()
                    .copy(0, 0, 620, 1000)
                    .save(QStringLiteral(VELTO_SCREENSHOT_DIR "/window-scale2-detail.png"), "PNG"));
}

}  // namespace
}  // namespace velto::test
