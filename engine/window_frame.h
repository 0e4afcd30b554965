#pragma once

#include <windows.h>

#include <optional>

namespace tovalin {

// How far a window's rectangle (GetWindowRect, and what SetWindowPos places)
// reaches beyond what the user sees of it, on each side. Windows 10 and 11
// give a window with a sizing frame invisible resize borders, about 7 px at
// the left, right and bottom; Wine and windows without such a frame have none.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

// A window as the user sees it, with its margins. Every size, region and
// position of the rules, the menu and the pickers is the visible one.
struct WindowFrame {
    RECT visible{};
    FrameMargins margins;
};

// From the window's rectangle and DWM's extended frame bounds (none where DWM
// gave none): the bounds where they lie within the rectangle and are not
// empty, the rectangle itself otherwise.
[[nodiscard]] WindowFrame frameFromReads(const RECT& outer, const std::optional<RECT>& bounds);
// The window's rectangle that shows this visible one.
[[nodiscard]] RECT outerRect(const RECT& visible, const FrameMargins& margins);
[[nodiscard]] RECT outerRect(const WindowFrame& frame);

// Nothing when the window's rectangle cannot be read (the window is gone).
[[nodiscard]] std::optional<WindowFrame> readWindowFrame(HWND window);

} // namespace tovalin
