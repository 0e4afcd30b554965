#pragma once

#include <windows.h>

#include <optional>

namespace tovalin {

// The window edges the user drags.
struct Edges {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
};

// A minimum or maximum size as the drag tracker hands it over: an axis whose
// limit is not active arrives as 0.
struct SizeLimit {
    int width = 0;
    int height = 0;
    bool present = false;
};

// Memory of the clip of one sizing drag.
struct CursorClipState {
    RECT lastRect{0, 0, 0, 0};
    bool hasLast = false;
    bool keepLast = false;
    bool engaged = false;
};

struct ClipStep {
    CursorClipState state;
    std::optional<RECT> apply; // the rectangle to clip the cursor to, if any
};

// Empty when left > right or top > bottom (equal edges are not empty here).
[[nodiscard]] bool isEmptyClip(const RECT& rect);

// Keeps the window's top-left corner (plus the grab offset) where the whole
// window stays inside the region.
[[nodiscard]] std::optional<RECT> moveClipRect(const RECT& region, const RECT& window, POINT grab);

// The range in which the dragged edges may lie (the caller adds its grab offset).
[[nodiscard]] std::optional<RECT> sizingClipRect(const RECT& window, POINT cursor, Edges edges,
                                                 SizeLimit minimum, SizeLimit maximum,
                                                 std::optional<RECT> region,
                                                 const RECT& virtualScreen);

// Once the cursor has been inside, the applied rectangle can only shrink.
[[nodiscard]] ClipStep advanceClipState(const CursorClipState& state, std::optional<RECT> candidate,
                                        POINT cursor);

// At least 1 x 1: ClipCursor takes right and bottom as exclusive.
[[nodiscard]] RECT normalizeClipRect(RECT rect);

} // namespace tovalin
