#pragma once
// The window that owns the pages (the main window), as the pages see it: numbered messages
// sent to it synchronously or posted to it.  The main window implements it; tests record.

#include "controls/message_window.h"

namespace velto {

// Message 22524 (0x57FC): wParam page number, lParam control code.  The control with this code
// has changed; the owner reads its value with the page's GetCodeValue.
inline constexpr int kPageControlChanged = 22524;

// Message 22525, posted: the user asks an EQ page to import a room EQ file.  wParam page number,
// lParam kEqFileAsked (the "Import EQ file…" button: the owner asks for the file) or
// kEqFileDropped (a file dropped on the page's response display: the page's DroppedEqFile()).
inline constexpr int kEqFileRequested = 22525;
inline constexpr int kEqFileAsked = 0;
inline constexpr int kEqFileDropped = 1;

class PageOwner {
  public:
    virtual ~PageOwner() = default;
    // The owner's handler has run when this returns.
    virtual LResult SendPageMessage(int message, WParam wParam, LParam lParam) = 0;
    // Queued behind whatever the owner already has to handle.
    virtual void PostPageMessage(int message, WParam wParam, LParam lParam) = 0;
};

}  // namespace velto
