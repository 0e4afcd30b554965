#pragma once

#include <windows.h>

namespace tovalin {

// How the corners of a window are drawn (its DWM corner preference).
enum class Corners { Square, Round, RoundSmall };

// What the frame around one window is drawn from, read at the edge.
struct FrameInput {
    RECT window{};   // the visible bounds of the window
    RECT monitor{};  // the monitor it is on
    RECT workArea{}; // that monitor's work area
    bool maximized = false;
    UINT dpi = 96; // the monitor's
    int width = 2; // at 96 DPI
    Corners corners = Corners::Square;
};

// The frame window's rectangle and the band inside it. Corner radii are 0
// for square corners; the inner radius is the window's own.
struct FrameShape {
    RECT outer{};
    int thickness = 0;
    int outerRadius = 0;
    int innerRadius = 0;
};

[[nodiscard]] int scaledForDpi(int pixelsAt96, UINT dpi);

// The window's rectangle grown by the width, scaled for the monitor. A side
// that would leave the window's monitor stops at its edge, so the band lies
// inside the window there (a maximized window's frame lies inside the part
// of it on the work area); a side already beyond the monitor (a window across
// two monitors, or partly off screen) is grown as usual. Rounded corners
// follow the window's only when the band lies outside it on every side.
[[nodiscard]] FrameShape frameShape(const FrameInput& input);

} // namespace tovalin
