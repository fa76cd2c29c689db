#pragma once
// The pages' proportional layout.  Positions are design rectangles of a 1204 x 703 client;
// the top-level window's client size gives sx, sy and s = min(sx, sy).  Positions follow each
// axis, sizes keep their proportions by s, every step truncating toward zero.

namespace velto {

inline constexpr int kDesignWidth = 1204;
inline constexpr int kDesignHeight = 703;

struct PageRect {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PageRect&) const = default;
};

// Where a control absent on a page instance is parked (and hidden).
inline constexpr PageRect kParkedRect{-1000, -1000, -900, -900};

struct PageScale {
    double sx = 1, sy = 1, s = 1;
    // The factors for a top-level client of width x height.
    static PageScale ForClient(int width, int height);

    // A base rectangle (l, t, r, b): left trunc(l sx), top trunc(t sy), right
    // trunc((r - l) s + left), bottom trunc((b - t) s + top).
    PageRect Rect(double l, double t, double r, double b) const;
    // A control given by its top-left corner and its design size.
    PageRect Corner(double l, double t, double width, double height) const;
    // A control whose left and top are already scaled positions (before truncation).
    PageRect At(double left, double top, double width, double height) const;
    // Every edge scaled on its own axis (the response display and the pages themselves).
    PageRect Stretched(double l, double t, double r, double b) const;
};

// A control that keeps its size but is lifted out of sight to the top position -1000 (the
// absent knobs of the Output and Effect pages).
PageRect Lifted(const PageRect& rect);

}  // namespace velto
