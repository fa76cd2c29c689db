#pragma once
// The numbered messages the main window handles.

namespace velto {

inline constexpr int kWindowButtonMessage = 3024;  // + button index 0 … 8 (lParam: the index)
inline constexpr int kTabMessage = 5034;           // + tab index 0 … 8 (lParam: the index)
inline constexpr int kMusicInputMessage = 13224;   // the music input list
// The pages' message 22524 is pages/page_owner.h's kPageControlChanged; the System page's
// 22624 (apply the language) and 22824 (a maximum changed) are system/cwin_system.h's.

// The window buttons.
enum WindowButton : int {
    kHideButton = 0,
    kMaximiseButton = 1,
    kCloseButton = 2,
    kLinkUpButton = 3,     // "Successful"; a click pauses or resumes the link
    kSearchingButton = 4,  // "Search.."
    kWifiButton = 5,
    kAutoHandButton = 6,
    kSingButton = 7,
    kDanceButton = 8,
};

}  // namespace velto
