#pragma once
// The numbered messages the main window handles.

namespace velto {

inline constexpr int kWindowButtonMessage = 3024;    // + button index 0 … 8 (lParam: the index)
inline constexpr int kTabMessage = 5034;             // + tab index 0 … 8 (lParam: the index)
inline constexpr int kMusicInputMessage = 13224;     // the music input list
inline constexpr int kPageControlMessage = 22524;    // a page's control changed (page, code)
inline constexpr int kApplyLanguageMessage = 22624;  // set every text in the current language
inline constexpr int kClampFadersMessage = 22824;    // the System page changed a maximum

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
