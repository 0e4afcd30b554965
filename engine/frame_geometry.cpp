/*
 * Turns a window's visible bounds into the frame rectangle drawn around it, and cuts that
 * rectangle's band into dashes. frameShape picks the rectangle, thickness and corner radii, and
 * its result is what frameDashes takes, with the DPI carried along so that both scale alike.
 * Everything is computed from the arguments, with no state kept between calls.
 */
#include "engine/frame_geometry.h"

#include <algorithm>

namespace tovalin {
namespace {

// The corner radii Windows 11 draws at 96 DPI.
constexpr int kRoundRadius = 8;
constexpr int kRoundSmallRadius = 4;

// Rectangles that only touch or lie apart give all zeros, which isEmpty recognises.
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

// MulDiv rounds to the nearest pixel: 2 at 120 DPI is 2.5 and gives 3. A DPI of 0 counts as 96,
// and the result is at least 1, so even a width of 0 still gives a visible frame.
int scaledForDpi(int pixelsAt96, UINT dpi) {
    const int scaled = MulDiv(pixelsAt96, static_cast<int>(dpi == 0 ? 96 : dpi), 96);
    return std::max(scaled, 1);
}

FrameShape frameShape(const FrameInput& input) {
    FrameShape shape;
    shape.thickness = scaledForDpi(input.width, input.dpi);
    shape.dpi = input.dpi;
    const RECT& w = input.window;
    const RECT& m = input.monitor;
    if (input.maximized) {
        // Windows lets a maximized window's edges hang over its monitor.
        shape.outer = intersection(w, input.workArea);
        if (isEmpty(shape.outer)) {
            shape.outer = intersection(w, m);
        }
        // On neither the work area nor the monitor: the window's own bounds keep the rectangle
        // from being empty. The radii stay 0 on this whole branch.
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
    // True only when no side was stopped at the monitor's edge. With a thickness of 2, a window 1
    // pixel from the left edge grows by 1 there, so its frame gets square corners.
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

DashPattern dashPattern(int thickness, UINT dpi) {
    const int t = std::max(thickness, 1);
    return DashPattern{std::max(3 * t, scaledForDpi(6, dpi)),
                       std::max(2 * t, scaledForDpi(4, dpi))};
}

std::vector<RECT> frameDashes(const FrameShape& shape) {
    const int width = shape.outer.right - shape.outer.left;
    const int height = shape.outer.bottom - shape.outer.top;
    const int t = shape.thickness;
    if (width <= 0 || height <= 0 || t <= 0) {
        return {};
    }
    const DashPattern pattern = dashPattern(t, shape.dpi);
    // A corner piece reaches past the curve by half a dash. Capping it at half the side keeps
    // opposite pieces from overlapping on a small window.
    const int arm = std::max(t, shape.outerRadius) + pattern.dash / 2;
    const int armX = std::min(arm, width / 2), armY = std::min(arm, height / 2);
    std::vector<RECT> pieces{
        {0, 0, armX, armY},
        {width - armX, 0, width, armY},
        {0, height - armY, armX, height},
        {width - armX, height - armY, width, height},
    };
    // The dashes between the corner pieces of a side `length` long, as
    // (start, end) along it.
    const auto along = [&](int length, int cornerArm, auto&& add) {
        const int span = length - 2 * cornerArm;
        if (span <= 0) {
            return;
        }
        // Also fills the odd pixel left when the arms were capped: a width of 9 gives arms of 4
        // and a span of 1.
        if (span < pattern.gap) {
            add(cornerArm, length - cornerArm);
            return;
        }
        const int step = pattern.dash + pattern.gap;
        // n dashes with a gap at both ends take n * step + gap, so this rounds to the nearest n. A
        // span of 90 with dash 6 and gap 4 gives 91 / 10 = 9.
        int count = std::max(0, (span - pattern.gap + step / 2) / step);
        // Every gap at least a pixel wide.
        while (count > 0 && span - count * pattern.dash < count + 1) {
            --count;
        }
        const int gaps = span - count * pattern.dash;
        for (int i = 0; i < count; ++i) {
            // Multiplying before dividing spreads the remainder over the gaps: 36 pixels in 10
            // gaps come out as 3 or 4 each, never adding up to a drift at the far end.
            const int start = cornerArm + i * pattern.dash + gaps * (i + 1) / (count + 1);
            add(start, start + pattern.dash);
        }
    };
    along(width, armX, [&](int from, int to) {
        pieces.push_back({from, 0, to, t});
        pieces.push_back({from, height - t, to, height});
    });
    along(height, armY, [&](int from, int to) {
        pieces.push_back({0, from, t, to});
        pieces.push_back({width - t, from, width, to});
    });
    return pieces;
}

} // namespace tovalin
