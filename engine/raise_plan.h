#pragma once

#include <windows.h>

#include <vector>

namespace tovalin {

// How pinned windows are kept on top without covering what another program
// shows above them: its menus, drop-down lists, tooltips and windows that are
// topmost on their own stay where they are. A pinned window moves only when
// it is not topmost, when its order among the pinned windows is wrong, or
// when a window that is not topmost stands above it; it then goes right
// below the pinned window that should be above it, never to the top of the
// band over another program's topmost window.

// One window of the Z order, top first, as the pass sees it: a pinned window
// (its rank, 0 the highest) or a window of another program that shows. Hidden
// and cloaked windows, the frames, this program's windows and the windows
// that pinned windows own are left out: they never make the pass move one.
struct StackEntry {
    HWND window = nullptr;
    bool topmost = false;
    int pinnedRank = -1;
};

// A SetWindowPos to make: the window after insertAfter (HWND_TOPMOST: at the
// very top), in this order.
struct Placement {
    HWND window = nullptr;
    HWND insertAfter = nullptr;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The fewest moves that bring the pinned windows (ranks 0 to pinnedCount - 1;
// one missing from the Z order is left out) into that order. Empty when they
// are in order already.
[[nodiscard]] std::vector<Placement> planRaises(const std::vector<StackEntry>& topFirst,
                                                size_t pinnedCount);

} // namespace tovalin
