#pragma once
// The window that owns the pages (the main window), as the pages see it: numbered messages
// sent to it synchronously or posted to it.  The main window implements it; tests record.

#include "controls/message_window.h"

namespace velto {

// Message 22524 (0x57FC): wParam page number, lParam control code.  The control with this code
// has changed; the owner reads its value with the page's GetCodeValue.
inline constexpr int kPageControlChanged = 22524;

class PageOwner {
  public:
    virtual ~PageOwner() = default;
    // The owner's handler has run when this returns.
    virtual LResult SendPageMessage(int message, WParam wParam, LParam lParam) = 0;
    // Queued behind whatever the owner already has to handle.
    virtual void PostPageMessage(int message, WParam wParam, LParam lParam) = 0;
};

}  // namespace velto
