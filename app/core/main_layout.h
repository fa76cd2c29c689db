#pragma once
// Where the main window's own controls go at a given client size, on the pages' layout rule
// (design rectangles of a 1204 x 703 client, sx, sy and s = min(sx, sy), each step truncating).
// Below s = 0.5 the window is not laid out again: the controls keep their last places.

#include "pages/core/page_layout.h"

namespace velto {

inline constexpr int kWindowButtonCount = 9;
inline constexpr int kTabCount = 9;

struct MainLayout {
    PageScale scale;

    static MainLayout ForClient(int width, int height);
    // s < 0.5: too small to lay out.
    bool Lays() const { return scale.s >= 0.5; }

    // Window buttons 0 … 8: positions and widths follow the axes; the height is scaled by s and
    // rounded, so the small buttons keep their shape on a wide window.
    PageRect WindowButton(int index) const;
    // Page tabs 0 … 8.
    PageRect Tab(int index) const;
    // Master faders 0 … 4 keep their 41 x 205 proportions; a fader that is not shown is placed
    // at left -1000.
    PageRect Fader(int index, bool shown) const;
    // The name and value labels under each fader (off-screen with a hidden fader).
    PageRect FaderNameLabel(int index, bool shown) const;
    PageRect FaderValueLabel(int index, bool shown) const;
    PageRect MusicInputLabel() const;
    // The music input list's field: 129 x 22 design units scaled by s.
    PageRect MusicInputList() const;
    PageRect StatusLabel() const;
    // The area the pages fill.
    PageRect Pages() const;
    // A press above this height drags the window.
    double DragStripHeight() const { return 34 * scale.sy; }
    // Font sizes are given for the design size and scaled by s.
    double Font(double designSize) const { return designSize * scale.s; }
};

}  // namespace velto
