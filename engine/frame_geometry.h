#pragma once

#include <windows.h>

#include <vector>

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
    UINT dpi = 96; // of the monitor it was made for
};

[[nodiscard]] int scaledForDpi(int pixelsAt96, UINT dpi);

// The window's rectangle grown by the width, scaled for the monitor. A side
// that would leave the window's monitor stops at its edge, so the band lies
// inside the window there (a maximized window's frame lies inside the part
// of it on the work area); a side already beyond the monitor (a window across
// two monitors, or partly off screen) is grown as usual. Rounded corners
// follow the window's only when the band lies outside it on every side.
[[nodiscard]] FrameShape frameShape(const FrameInput& input);

// Along a side of a dashed frame: in proportion to the thickness, so that a
// thick frame does not read as dots, and never under a few pixels at the DPI,
// so that a thin one does not read as a blur.
struct DashPattern {
    int dash = 0;
    int gap = 0;
};
[[nodiscard]] DashPattern dashPattern(int thickness, UINT dpi);

// The pieces of a dashed frame, in the frame window's own coordinates: the
// band cut to them is what shows. One piece covers each corner, the whole
// curve of a rounded one, so that the corners read as the window's; between
// them each side has dashes of the pattern's length with the gaps evened out
// (within a pixel), so that it begins and ends alike. A side too short for a
// gap is whole.
[[nodiscard]] std::vector<RECT> frameDashes(const FrameShape& shape);

} // namespace tovalin
