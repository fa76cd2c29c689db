/*
 * Maps design rectangles of the 1204 x 703 layout onto the current client size. Each position
 * scales on its own axis, while sizes scale by the smaller factor s so controls keep their shape.
 * Rect and Corner both pass through At, which truncates the position before it adds the scaled
 * size.
 */
#include "pages/core/page_layout.h"

#include <algorithm>
#include <cmath>

namespace velto {
namespace {

constexpr int kLiftedTop = -1000;

int Trunc(double x) {
    return static_cast<int>(std::trunc(x));
}

}  // namespace

PageScale PageScale::ForClient(int width, int height) {
    PageScale scale;
    scale.sx = static_cast<double>(width) / kDesignWidth;
    scale.sy = static_cast<double>(height) / kDesignHeight;
    // Taking the smaller factor means a scaled control never grows past its share of either axis.
    scale.s = std::min(scale.sx, scale.sy);
    return scale;
}

PageRect PageScale::Rect(double l, double t, double r, double b) const {
    return At(l * sx, t * sy, r - l, b - t);
}

PageRect PageScale::Corner(double l, double t, double width, double height) const {
    return At(l * sx, t * sy, width, height);
}

PageRect PageScale::At(double left, double top, double width, double height) const {
    const int x = Trunc(left);
    const int y = Trunc(top);
    // Example: with s = 0.5, left 100.7 and width 40, x is 100 and right is trunc(20 + 100) = 120.
    return {x, y, Trunc(width * s + x), Trunc(height * s + y)};
}

PageRect PageScale::Stretched(double l, double t, double r, double b) const {
    return {Trunc(l * sx), Trunc(t * sy), Trunc(r * sx), Trunc(b * sy)};
}

PageRect Lifted(const PageRect& rect) {
    // Keeps the horizontal edges and the height; only the vertical position moves.
    return {rect.left, kLiftedTop, rect.right, kLiftedTop + rect.Height()};
}

}  // namespace velto
