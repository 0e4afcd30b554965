#include "engine/frame_geometry.h"

#include <algorithm>

namespace tovalin {
namespace {

// The corner radii Windows 11 draws at 96 DPI.
constexpr int kRoundRadius = 8;
constexpr int kRoundSmallRadius = 4;

RECT intersection(const RECT& a, const RECT& b) {
    RECT out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
    if (out.left >= out.right || out.top >= out.bottom) {
        return RECT{0, 0, 0, 0};
    }
    return out;
}

bool isEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

} // namespace

int scaledForDpi(int pixelsAt96, UINT dpi) {
    const int scaled = MulDiv(pixelsAt96, static_cast<int>(dpi == 0 ? 96 : dpi), 96);
    return std::max(scaled, 1);
}

FrameShape frameShape(const FrameInput& input) {
    FrameShape shape;
    shape.thickness = scaledForDpi(input.width, input.dpi);
    const RECT& w = input.window;
    const RECT& m = input.monitor;
    if (input.maximized) {
        // Windows lets a maximized window's edges hang over its monitor.
        shape.outer = intersection(w, input.workArea);
        if (isEmpty(shape.outer)) {
            shape.outer = intersection(w, m);
        }
        if (isEmpty(shape.outer)) {
            shape.outer = w;
        }
        return shape;
    }
    const int t = shape.thickness;
    shape.outer = RECT{w.left >= m.left ? std::max(w.left - t, m.left) : w.left - t,
                       w.top >= m.top ? std::max(w.top - t, m.top) : w.top - t,
                       w.right <= m.right ? std::min(w.right + t, m.right) : w.right + t,
                       w.bottom <= m.bottom ? std::min(w.bottom + t, m.bottom) : w.bottom + t};
    const bool outsideEverywhere = shape.outer.left == w.left - t && shape.outer.top == w.top - t &&
                                   shape.outer.right == w.right + t &&
                                   shape.outer.bottom == w.bottom + t;
    if (outsideEverywhere && input.corners != Corners::Square) {
        shape.innerRadius = scaledForDpi(
            input.corners == Corners::Round ? kRoundRadius : kRoundSmallRadius, input.dpi);
        shape.outerRadius = shape.innerRadius + t;
    }
    return shape;
}

} // namespace tovalin
