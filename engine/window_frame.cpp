/*
 * Splits a window's rectangle into the part the user sees and the margins around it, and puts the
 * two together again. readWindowFrame makes the system calls and frameFromReads judges their
 * results. Adding a frame's margins back with outerRect gives the rectangle that was read, also
 * where DWM's bounds were not used, as the margins are then 0.
 */
#include "engine/window_frame.h"

#include <dwmapi.h>

namespace tovalin {

WindowFrame frameFromReads(const RECT& outer, const std::optional<RECT>& bounds) {
    WindowFrame frame{outer, {}};
    if (!bounds) {
        return frame;
    }
    const RECT& b = *bounds;
    // Bounds outside the rectangle would give negative margins, which no
    // window has: the rectangle is then the better answer.
    const bool inside = b.left >= outer.left && b.top >= outer.top && b.right <= outer.right &&
                        b.bottom <= outer.bottom;
    if (!inside || b.right <= b.left || b.bottom <= b.top) {
        return frame;
    }
    frame.visible = b;
    // An outer rectangle of (100, 100, 900, 700) with bounds (107, 100, 893, 693) gives margins of
    // 7 left, 0 top, 7 right and 7 bottom.
    frame.margins = FrameMargins{b.left - outer.left, b.top - outer.top, outer.right - b.right,
                                 outer.bottom - b.bottom};
    return frame;
}

RECT outerRect(const RECT& visible, const FrameMargins& margins) {
    return RECT{visible.left - margins.left, visible.top - margins.top,
                visible.right + margins.right, visible.bottom + margins.bottom};
}

RECT outerRect(const WindowFrame& frame) {
    return outerRect(frame.visible, frame.margins);
}

std::optional<WindowFrame> readWindowFrame(HWND window) {
    RECT outer;
    if (!GetWindowRect(window, &outer)) {
        return std::nullopt;
    }
    RECT bounds;
    if (FAILED(
            DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &bounds, sizeof(bounds)))) {
        // Missing bounds are no failure: the whole rectangle then counts as visible.
        return frameFromReads(outer, std::nullopt);
    }
    return frameFromReads(outer, bounds);
}

} // namespace tovalin
