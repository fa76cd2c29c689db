// What the screen shows after values arrive and the user edits must be what painting the whole
// window afresh shows.  The controls repaint only what changed (skin layers kept per state,
// edit boxes that cover themselves, texts set again unchanged); nothing may be left behind.

#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "app/core/language.h"
#include "input_page_fixture.h"

namespace velto::test {
namespace {

class ScreenPictureTest : public InputPageTest, public testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        Build(GetParam());
        // The marker animation would change the picture between the two looks.
        page->Display()->SetAnimation(0);
        Settle();
    }

    void Settle() {
        Deliver();
        QCoreApplication::processEvents();
    }

    // What the window shows now, and what painting it afresh shows.
    QImage Screen() const {
        return host->screen()
            ->grabWindow(host->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage Fresh() const { return host->Render().convertToFormat(QImage::Format_RGB32); }

    // The number of pixels the screen shows differently (the pictures are saved when any is).
    int StalePixels(const char* step) const {
        const QImage screen = Screen();
        const QImage fresh = Fresh();
        if (screen.size() != fresh.size()) return -1;
        int stale = 0;
        for (int y = 0; y < screen.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
            for (int x = 0; x < screen.width(); ++x)
                stale += a[x] != b[x];
        }
        if (stale) {
            const QString name = QStringLiteral("%1/screen-%2-%3")
                                     .arg(QStringLiteral(VELTO_PAGES_PNG_DIR),
                                          QString::number(GetParam()), QString::fromLatin1(step));
            screen.save(name + QStringLiteral("-screen.png"));
            fresh.save(name + QStringLiteral("-fresh.png"));
        }
        return stale;
    }

    void ApplyAll(int shift) {
        for (int code = 0; code <= CWinIn::kLastTextCode; ++code) {
            // Types, codes and positions within their ranges; every value moves with `shift`.
            int value = 0;
            if (code < 15)
                value = 5 + (code + shift) % 3;
            else if (code < 30)
                value = 150 + 900 * ((code + shift) % 15);
            else if (code < 45)
                value = 60 + 20 * ((code + shift) % 9);
            else if (code < 60)
                value = 300 + 25 * ((code + shift) % 13);
            else if (code == 78)
                value = 32768 + 400 + 30 * shift;
            else if (code == 80)
                value = 9000 + 1000 * shift;
            else
                value = (code + shift) % 4;
            page->ApplyCodeValue(code, value);
        }
        Settle();
    }
};

TEST_P(ScreenPictureTest, BurstsOfValuesLeaveNothingBehind) {
    ApplyAll(1);
    EXPECT_EQ(StalePixels("first"), 0);
    ApplyAll(2);
    EXPECT_EQ(StalePixels("second"), 0);
    ApplyAll(2);  // the same values and texts again
    EXPECT_EQ(StalePixels("again"), 0);
    SetLanguageIndex(kSimplifiedChinese);
    page->RefreshCodeText(CWinIn::kTextsCode);
    Settle();
    EXPECT_EQ(StalePixels("language"), 0);
    SetLanguageIndex(kEnglish);
}

TEST_P(ScreenPictureTest, EditsLeaveNothingBehind) {
    ApplyAll(3);
    CEQ_Kel0* strip = page->Editor(4);
    QLineEdit* freq = strip->Box(1);
    QTest::mouseClick(freq, Qt::LeftButton);
    freq->selectAll();
    QTest::keyClicks(freq, QStringLiteral("2500"));
    Settle();
    EXPECT_EQ(StalePixels("typing"), 0);
    QTest::mouseClick(page->Editor(9), Qt::LeftButton, Qt::NoModifier,
                      page->Editor(9)->TypeButtonRect(kLowShelfType).center().toPoint());
    Settle();
    EXPECT_EQ(StalePixels("type"), 0);
    QTest::keyClick(page->Editor(9), Qt::Key_Up);
    QTest::mouseClick(page->Button(EqPage::kRestButton), Qt::LeftButton);
    Settle();
    EXPECT_EQ(StalePixels("rest"), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, ScreenPictureTest, testing::Values(kMusicPage, kMicPage));

}  // namespace
}  // namespace velto::test
