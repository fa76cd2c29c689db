// Pictures of the main window on every page in the three languages, and at twice the pixel
// density, saved in the build tree for a person to judge.

#include <QPixmap>
#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "tests/window/window_fixture.h"

namespace velto::test {
namespace {

class WindowScreenshotTest : public MainWindowFixture {
  protected:
    // The pointer leaves the tab it clicked, as it would on its way to the page.
    void LeaveTab(int page) {
        QTest::mouseMove(&window_->TabAt(page), QPoint(-20, -20));
        Drain();
    }
};

TEST_F(WindowScreenshotTest, EveryPageInEveryLanguage) {
    for (int language = 0; language < 3; ++language) {
        OpenConnected(language);
        for (int page = 0; page < kTabCount; ++page) {
            Click(&window_->TabAt(page));
            LeaveTab(page);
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
    // The left column at full resolution, where blurring would show first.
    ASSERT_TRUE(shot.toImage()
                    .copy(0, 0, 620, 1000)
                    .save(QStringLiteral(VELTO_SCREENSHOT_DIR "/window-scale2-detail.png"), "PNG"));
}

}  // namespace
}  // namespace velto::test
