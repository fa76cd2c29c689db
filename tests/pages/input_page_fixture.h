#pragma once
// An Input page (Music or Mic) on the main window's skin inside a recording host, shown on the
// offscreen platform as the main window shows it.

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "app/core/address_map.h"
#include "app/core/language.h"
#include "pages/cwin_in.h"
#include "pages/gallery/page_host_window.h"
#include "tests/ui/ui_test_support.h"

namespace velto::test {

class InputPageTest : public testing::Test {
  protected:
    // Builds page 0 (Music) or 1 (Mic) with the main window's presence flags for it.
    // The language is English and every text has been built, as after the main window's start.
    void Build(int pageNumber, QSize client = QSize(1204, 703), bool show = true) {
        SetLanguageIndex(kEnglish);
        host = std::make_unique<PageHostWindow>(client);
        page = new CWinIn(*host, host->Table(), host.get());
        page->SetPageNumber(pageNumber);
        page->SetPresence(pageNumber == kMicPage ? CWinIn::MicPresence() : CWinIn::MusicPresence());
        host->Host(*page);
        for (int code = 0; code <= CWinIn::kLastTextCode; ++code)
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
        for (int code = 0; code <= CWinIn::kLastTextCode; ++code)
            values.push_back(page->GetCodeValue(code));
        return values;
    }

    // Posted notifications (buttons, lists) reach the page.
    void Deliver() { QCoreApplication::sendPostedEvents(); }

    QApplication& app = App();
    std::unique_ptr<PageHostWindow> host;
    CWinIn* page = nullptr;
};

}  // namespace velto::test
