#pragma once

#include "engine/window_frame.h"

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

// How the user holds a window at the start of a drag: sizing with these
// edges, or moving; the grab offsets are the cursor's from the visible edges
// (sizing) or the visible top-left corner (moving), so the clip holds what the
// user sees.
struct DragGrip {
    bool sizing = false;
    Edges edges;
    POINT sizeGrabOffset{0, 0};
    POINT moveGrabOffset{0, 0};
};

// From the window's answer to WM_NCHITTEST (nothing when it did not answer in
// time) or, failing a plain move or size code, from the cursor's distance to
// the window's rectangle, where its invisible borders take the drag too.
// Nothing when a sizing drag holds no edge.
[[nodiscard]] std::optional<DragGrip> dragGripFor(const WindowFrame& frame, POINT cursor,
                                                  std::optional<LRESULT> hit, int margin);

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
