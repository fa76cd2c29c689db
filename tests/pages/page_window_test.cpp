// The machinery every page shares, shown on a minimal page: one label always present, one that
// is present only when knob flag 1 is set.

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "controls/ckel_cstatic.h"
#include "pages/gallery/page_host_window.h"
#include "pages/page_window.h"
#include "tests/ui/ui_test_support.h"

namespace velto {
namespace {

constexpr QRgb kPresentFill = 0xFFFF0000;
constexpr QRgb kOptionalFill = 0xFF00FF00;

class MinimalPage : public PageWindow {
  public:
    using PageWindow::PageWindow;
    Ckel_CStatic* always = nullptr;
    Ckel_CStatic* optional = nullptr;
    int arranged = 0;
    int created = 0;
    std::vector<bool> showCalls;

    void Report(int code) { ReportControlChanged(code); }
    int GetCodeValue(int code) override { return code * 10; }

  protected:
    void Arrange(const PageScale& scale) override {
        ++arranged;
        CreateOrMove(always, 4024, scale.Rect(100, 100, 300, 140), true, [&](Ckel_CStatic& l) {
            ++created;
            l.SetSkin(Skin(), kPresentFill, 0);
        });
        const bool present = Presence().Knob(1);
        CreateOrMove(optional, 4025, present ? scale.Rect(100, 200, 300, 240) : kParkedRect,
                     present, [&](Ckel_CStatic& l) {
                         ++created;
                         l.SetSkin(Skin(), kOptionalFill, 0);
                     });
    }
    void ComposeChildren(CMemDcClass& surface) override {
        PaintChild(always, surface);
        PaintChild(optional, surface);
    }
    void OnShowWindow(bool shown) override { showCalls.push_back(shown); }
};

class PageWindowTest : public testing::Test {
  protected:
    PageWindowTest() : host(std::make_unique<PageHostWindow>()) {
        page = new MinimalPage(*host, host.get());
        page->SetPageNumber(5);
    }

    QApplication& app = test::App();
    std::unique_ptr<PageHostWindow> host;
    MinimalPage* page;
};

TEST_F(PageWindowTest, BuildsNothingWithoutTheSkin) {
    page->Place(QRect(282, 27, 922, 676));
    EXPECT_FALSE(page->ControlsCreated());
    EXPECT_EQ(page->always, nullptr);
    host->show();
    page->repaint();  // paints nothing and does not fail
    EXPECT_TRUE(page->ComposedPicture().isNull());
}

// The first size message creates every control, even on a hidden page (Qt keeps size events
// from hidden widgets); an absent control is parked and hidden; the flags are then fixed.
TEST_F(PageWindowTest, FirstLayoutCreatesEvenWhileHiddenAndParksAbsentControls) {
    ASSERT_FALSE(host->isVisible());
    host->Host(*page);
    ASSERT_TRUE(page->ControlsCreated());
    EXPECT_EQ(page->geometry(), QRect(282, 27, 922, 676));
    EXPECT_EQ(page->always->geometry(), QRect(100, 100, 200, 40));
    EXPECT_FALSE(page->always->isHidden());
    EXPECT_EQ(page->always->ControlId(), 4024);
    EXPECT_EQ(page->optional->geometry(), QRect(-1000, -1000, 100, 100));
    EXPECT_TRUE(page->optional->isHidden());
    EXPECT_FALSE(page->optional->IsShown());
    EXPECT_FALSE(page->SetPresence(PagePresence::With({1}, {})));
    EXPECT_EQ(page->Presence().Knob(1), false);
}

TEST_F(PageWindowTest, PresenceSetBeforeCreationShowsTheControl) {
    ASSERT_TRUE(page->SetPresence(PagePresence::With({1}, {})));
    host->Host(*page);
    EXPECT_EQ(page->optional->geometry(), QRect(100, 200, 200, 40));
    EXPECT_FALSE(page->optional->isHidden());
}

// Later size messages move the same controls: positions follow each axis, sizes keep s.
TEST_F(PageWindowTest, LaterLayoutsMoveTheSameControls) {
    host->Host(*page);
    Ckel_CStatic* const first = page->always;
    host->resize(2408, 703);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    EXPECT_EQ(page->always, first);
    EXPECT_EQ(page->created, 2);
    EXPECT_EQ(page->geometry(), QRect(564, 27, 1844, 676));
    EXPECT_EQ(page->always->geometry(), QRect(200, 100, 200, 40));
    EXPECT_EQ(page->optional->geometry(), QRect(-1000, -1000, 100, 100));
    EXPECT_DOUBLE_EQ(page->Scale().sx, 2);
    EXPECT_DOUBLE_EQ(page->Scale().s, 1);
    const int arranged = page->arranged;
    page->Place(page->geometry());  // nothing changed: nothing to move
    EXPECT_EQ(page->arranged, arranged);
}

// One surface: the skin under the page and every child, copied to the page in one step.
TEST_F(PageWindowTest, PaintComposesTheSkinAndEveryChildIntoOneSurface) {
    host->Host(*page);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    page->repaint();
    const QImage picture = page->ComposedPicture();
    ASSERT_EQ(picture.size(), page->size());
    EXPECT_EQ(picture.pixel(150, 120), kPresentFill);
    const QPoint away(50, 400);
    EXPECT_EQ(picture.pixel(away), host->Skin().Image().pixel(away + page->pos()));
    // What reaches the screen is that same picture.
    const QImage shown = host->Render().copy(page->geometry());
    EXPECT_EQ(shown.pixel(150, 120), kPresentFill);
    EXPECT_EQ(shown.pixel(away), picture.pixel(away));
}

TEST_F(PageWindowTest, ShowingAndHidingNotifiesThePage) {
    host->Host(*page);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    page->hide();
    page->show();
    EXPECT_EQ(page->showCalls, (std::vector<bool>{true, false, true}));
}

// 22524 goes to the owner before ReportControlChanged returns, with the page number and the
// code; the owner reads the value there and then.
TEST_F(PageWindowTest, ReportsChangesSynchronouslyToTheOwner) {
    host->Host(*page);
    page->Report(73);
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0], (PageHostWindow::Message{22524, 5, 73, 730, false}));
}

}  // namespace
}  // namespace velto
