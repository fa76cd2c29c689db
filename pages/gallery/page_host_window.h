#pragma once
// PageHostWindow: a stand-in for the main window around one page.  It holds the main window's
// skin (bitmap 134 stretched to its client), places the page where the main window does,
// (282, 27)-(1204, 703) scaled edge by edge, and records what the page sends and posts; for
// message 22524 it reads the value with GetCodeValue at once, as the main window does.

#include <QImage>
#include <vector>

#include "controls/mem_dc_class.h"
#include "controls/message_window.h"
#include "link/param_table.h"
#include "pages/page_owner.h"
#include "pages/page_window.h"

namespace velto {

class PageHostWindow : public MessageWindow, public PageOwner {
    Q_OBJECT
  public:
    struct Message {
        int message;
        WParam wParam;
        LParam lParam;
        int value;  // GetCodeValue(lParam) when the page sent 22524; else 0
        bool posted;
        bool operator==(const Message&) const = default;
    };

    explicit PageHostWindow(QSize client = QSize(1204, 703));

    // Gives the page (a child of this window, created with it as owner) the skin and places it.
    void Host(PageWindow& page);
    PageWindow* Page() const { return page_; }
    const CMemDcClass& Skin() const { return skin_; }
    // The table a page reads directly (the Mic page's MICA/MICB reload); default image loaded.
    ParamTable& Table() { return table_; }

    std::vector<Message> messages;
    // The codes of the 22524 messages received so far, in order.
    std::vector<int> ReportedCodes() const;

    LResult SendPageMessage(int message, WParam wParam, LParam lParam) override;
    void PostPageMessage(int message, WParam wParam, LParam lParam) override;

    // The window with its page as a person sees it.
    QImage Render();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void StretchSkin();
    void PlacePage();

    CMemDcClass skin_;
    ParamTable table_;
    PageWindow* page_ = nullptr;
};

}  // namespace velto
