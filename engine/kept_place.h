#pragma once

#include <windows.h>

#include <string>

namespace tovalin {

enum class PlaceState { Normal, Maximized, Minimized };

// Where a window is on one set of monitors.
struct KeptPlace {
    PlaceState state = PlaceState::Normal;
    // The visible frame where it is. A snapped window's is its actual
    // rectangle, which its placement's normal rectangle is not.
    RECT frame{};
    // The rectangle it restores to (its placement's, in workspace
    // coordinates): kept for a maximized or minimized window.
    RECT normal{};
    bool restoresMaximized = false; // a minimized window that was maximized
    std::wstring monitor;           // the device it is maximized on
};

[[nodiscard]] bool operator==(const KeptPlace& a, const KeptPlace& b);

} // namespace tovalin
