/*
 * Places the main window's controls for a client size by scaling design rectangles with the
 * PageScale that ForClient builds. Most rectangles go through Spanned, which truncates the scaled
 * left and top, then adds the scaled width and height and truncates again. Faders and the music
 * input list use scale.At with fixed design sizes instead. A hidden fader gets a left of -1000,
 * which puts it outside the client.
 */
#include "app/core/main_layout.h"

#include <algorithm>

namespace velto {
namespace {

struct DesignRect {
    double left, top, right, bottom;
};

constexpr DesignRect kWindowButtons[kWindowButtonCount] = {
    {1116, 6, 1132, 22}, {1139, 6, 1155, 22},  {1161, 6, 1177, 22},
    {11, 60, 96, 77},    {96, 60, 181, 77},    {181, 60, 266, 77},
    {28, 376, 94, 398},  {104, 376, 170, 398}, {180, 376, 246, 398},
};
constexpr double kFaderPitch = 69.5;
constexpr double kFaderInset = 18;
constexpr double kOffScreen = -1000;

int Trunc(double v) {
    return static_cast<int>(v);
}

double FaderLeft(const PageScale& k, int index, bool shown) {
    // The pitch is scaled by sx but the 18-unit inset is added as is: fader 2 at sx = 1.5 starts
    // at 69.5 × 2 × 1.5 + 18 = 226.5.
    return shown ? kFaderPitch * index * k.sx + kFaderInset : kOffScreen;
}

// A rectangle whose left and top are truncated first, then widened on each axis.
PageRect Spanned(double left, double top, double width, double height) {
    const int x = Trunc(left);
    const int y = Trunc(top);
    // Widths are added to the truncated origin, so left 10.7 and width 5.6 give x = 10 and right =
    // Trunc(15.6) = 15.
    return {x, y, Trunc(x + width), Trunc(y + height)};
}

}  // namespace

MainLayout MainLayout::ForClient(int width, int height) {
    return {PageScale::ForClient(width, height)};
}

PageRect MainLayout::WindowButton(int index) const {
    // An index out of range is clamped to the first or the last button.
    const DesignRect& d = kWindowButtons[std::clamp(index, 0, kWindowButtonCount - 1)];
    // Adding 0.5 to the height makes the truncation in Spanned round the bottom edge rather than
    // cut it.
    return Spanned(d.left * scale.sx, d.top * scale.sy, (d.right - d.left) * scale.sx,
                   (d.bottom - d.top) * scale.s + 0.5);
}

PageRect MainLayout::Tab(int index) const {
    return Spanned(0, (82 + 27 * index) * scale.sy, 278 * scale.sx, 26 * scale.sy);
}

PageRect MainLayout::Fader(int index, bool shown) const {
    return scale.At(FaderLeft(scale, index, shown), 475 * scale.sy, 41, 205);
}

PageRect MainLayout::FaderNameLabel(int index, bool shown) const {
    return Spanned(FaderLeft(scale, index, shown), 425 * scale.sy, 41 * scale.sx, 20 * scale.sy);
}

PageRect MainLayout::FaderValueLabel(int index, bool shown) const {
    return Spanned(FaderLeft(scale, index, shown), 455 * scale.sy, 41 * scale.sx, 20 * scale.sy);
}

PageRect MainLayout::MusicInputLabel() const {
    return scale.Stretched(28, 346, 112, 366);
}

PageRect MainLayout::MusicInputList() const {
    // The list starts 5 design units past the label's right edge at 112, and both terms are scaled
    // by sx.
    return scale.At(112 * scale.sx + 5 * scale.sx, 346 * scale.sy, 129, 22);
}

PageRect MainLayout::StatusLabel() const {
    return scale.Stretched(20, 16, 220, 49);
}

PageRect MainLayout::Pages() const {
    return scale.Stretched(282, 27, 1204, 703);
}

}  // namespace velto
