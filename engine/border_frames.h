#pragma once

#include "base/unique_resource.h"
#include "engine/frame_geometry.h"
#include "rules/border.h"

#include <windows.h>

#include <optional>
#include <unordered_map>
#include <vector>

namespace tovalin {

// The frame around one window this program keeps on top: a layered window of
// its own that the mouse passes through, never activated, directly above the
// window in the Z order. It exists only while it is shown.
struct BorderFrame {
    unique_hwnd window;
    DWORD processId = 0; // of the window framed
    Corners corners = Corners::Square;
    FrameShape shape;  // as last applied
    RECT seenBounds{}; // the window's, when the shape was made
    bool seenMaximized = false;
    COLORREF colour = 0;
    BYTE alpha = 255;          // as last applied
    BYTE wantedAlpha = 255;    // the window's
    bool dashed = false;       // as last applied
    bool wantedDashed = false; // clicks pass through the window
};

// The events of one program whose windows are framed, so that a frame follows
// its window at once (Windows raises them; Wine does not, and the pass does).
// Hooked per program, not per thread: Wine delivers no events to a hook on
// another program's thread.
struct FramedProcess {
    DWORD processId = 0;
    unique_hwineventhook objectEvents; // destroy, show, hide, reorder ... location change
    unique_hwineventhook systemEvents; // foreground ... minimize end
    unique_hwineventhook cloakEvents;
};

// Every frame, by the window it surrounds; one process-wide object. No
// window, hook or timer exists while no window is framed.
struct BorderFrames {
    // A hidden window of its own that owns every frame: owned windows stay
    // out of Alt+Tab and the taskbar, Wine's included. Not the session
    // window, which owns the tray menu: activating an owner brings its owned
    // windows up with it. Made with the first frame, gone with the last.
    unique_hwnd owner;
    std::unordered_map<HWND, BorderFrame> frames;
    std::vector<FramedProcess> processes;
    Border setting;
    COLORREF colour = 0; // what every frame is drawn in now
    // Monitors, DPI or the accent colour may have changed: the next pass reads
    // them again. Otherwise a frame whose window stayed put keeps its shape.
    bool stale = true;
};

[[nodiscard]] BorderFrames& borderFrames();

// A window to frame, with the opacity it is shown at (its frame takes the same).
struct FramedWindow {
    HWND window = nullptr;
    BYTE alpha = 255;
    // Clicks pass through it: its frame is dashed.
    bool passesClicks = false;
    // The window right above it in the Z order, when the pass has just read
    // it (null: the window is at the very top).
    std::optional<HWND> above;
};

// After a pass: a frame around exactly these windows (none when the setting
// is off), each in place.
void followPinnedWindows(BorderFrames& frames, const Border& setting,
                         const std::vector<FramedWindow>& pinned);
// The frame of one framed window brought up to date: moved, or gone when the
// window is closed, hidden, minimized or cloaked.
void followFramedWindow(BorderFrames& frames, HWND window,
                        std::optional<HWND> above = std::nullopt);
// The monitors, their DPI or the accent colour changed.
void frameLookChanged(BorderFrames& frames);
// The window was just put after insertAfter (HWND_TOPMOST: at the top): its
// frame goes right above it.
void placeFrame(BorderFrames& frames, HWND window, HWND insertAfter);
// The window is shown at another opacity now; nothing when it has no frame.
void followFrameAlpha(BorderFrames& frames, HWND window, BYTE alpha);
// Clicks pass through the window now, or no longer: its frame is dashed, or
// whole again; nothing when it has no frame or is drawn so already.
void followFrameClicks(BorderFrames& frames, HWND window, bool passesClicks);
void dropFrame(BorderFrames& frames, HWND window);
// Every frame and hook gone.
void dropAllFrames(BorderFrames& frames);
[[nodiscard]] bool isFrameWindow(const BorderFrames& frames, HWND window);

// --- Pieces with values in and out -------------------------------------------

// The frame's colour: the user's, or the accent colour DWM reports
// (DwmGetColorizationColor, 0xAARRGGBB), or a fixed blue where it fails.
[[nodiscard]] COLORREF frameColour(const Border& setting, HRESULT colorizationResult,
                                   DWORD colorization);
// The corners Windows draws for a window (its corner preference can be set,
// never read): from Windows 11 (build 22000) rounded for a window with a
// caption and a sizing frame that is neither maximized nor snapped, square
// otherwise and on every earlier Windows.
[[nodiscard]] Corners cornersFor(DWORD windowsBuild, LONG_PTR style, bool snapped);
// The band of a frame window, in its own coordinates: the region the window
// is cut to, dashed cut to frameDashes. Empty when it cannot be made.
[[nodiscard]] unique_hrgn makeFrameRegion(const FrameShape& shape, bool dashed = false);

} // namespace tovalin
