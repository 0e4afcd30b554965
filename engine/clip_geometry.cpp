/*
 * Turns a window's rectangle, the cursor position and a rule's limits into the rectangle the
 * cursor may move in during a drag, so that the window cannot be dragged past those limits. A drag
 * begins with dragGripFor, which tells moving from sizing and measures the grab offsets. For a
 * move, moveClipRect then gives the rectangle outright; for sizing, sizingClipRect gives a
 * candidate and advanceClipState weighs it against what earlier calls left. Nothing is stored
 * here: the caller keeps the CursorClipState and passes it back in. Right and bottom count as
 * allowed positions throughout, until normalizeClipRect prepares the result for ClipCursor.
 */
#include "engine/clip_geometry.h"

#include <algorithm>

namespace tovalin {
namespace {

// Rectangles that do not overlap give an inverted one: 0..10 with 20..30 becomes 20..10. Callers
// must test the result with isEmptyClip before using it.
RECT intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Combining a partial rectangle into the answer; an empty intersection gives
// none, and the next partial rectangle starts afresh.
void combine(std::optional<RECT>& answer, const RECT& part) {
    if (!answer) {
        answer = part;
        return;
    }
    // Ranges that merely touch still combine: 0..100 and 100..200 leave the single position 100.
    const RECT both = intersection(*answer, part);
    answer = isEmptyClip(both) ? std::nullopt : std::optional<RECT>(both);
}

bool anyEdge(Edges edges) {
    return edges.left || edges.right || edges.top || edges.bottom;
}

// HTCLIENT is included, so a drag that begins in the client area counts as a move. Codes in
// neither this set nor the sizing one, such as HTBORDER, leave the decision to the cursor's
// distance.
bool isMoveHit(LRESULT hit) {
    return hit == HTCLIENT || hit == HTCAPTION || hit == HTSYSMENU || hit == HTMINBUTTON ||
           hit == HTMAXBUTTON || hit == HTCLOSE;
}

// Relies on the eight sizing codes being consecutive, from HTLEFT (10) to HTBOTTOMRIGHT (17).
bool isSizingHit(LRESULT hit) {
    return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

} // namespace

// The hit code decides only between moving and sizing. Which edges are held comes from the
// cursor's distance to the outer rectangle, even when the code names an edge.
std::optional<DragGrip> dragGripFor(const WindowFrame& frame, POINT cursor,
                                    std::optional<LRESULT> hit, int margin) {
    const RECT rect = outerRect(frame);
    const RECT& seen = frame.visible;
    DragGrip grip;
    if (hit && isMoveHit(*hit)) {
        grip.sizing = false;
    } else if (hit && isSizingHit(*hit)) {
        grip.sizing = true;
    } else {
        // The exact opposite of the four edge tests below, so a cursor that is not inside holds at
        // least one edge.
        const bool inside = cursor.x > rect.left + margin && cursor.x < rect.right - margin &&
                            cursor.y > rect.top + margin && cursor.y < rect.bottom - margin;
        grip.sizing = !inside;
    }
    if (!grip.sizing) {
        grip.moveGrabOffset = POINT{cursor.x - seen.left, cursor.y - seen.top};
        return grip;
    }
    Edges& edges = grip.edges;
    edges.left = cursor.x <= rect.left + margin;
    edges.right = cursor.x >= rect.right - margin;
    edges.top = cursor.y <= rect.top + margin;
    edges.bottom = cursor.y >= rect.bottom - margin;
    // Reached only when the window answered with a sizing code although the cursor is further in
    // than the margin.
    if (!edges.left && !edges.right && !edges.top && !edges.bottom) {
        return std::nullopt;
    }
    // In a window narrower than two margins both side edges can be held; the left one, assigned
    // later, then sets the offset. Top wins over bottom in the same way.
    if (edges.right) {
        grip.sizeGrabOffset.x = cursor.x - seen.right;
    }
    if (edges.left) {
        grip.sizeGrabOffset.x = cursor.x - seen.left;
    }
    if (edges.bottom) {
        grip.sizeGrabOffset.y = cursor.y - seen.bottom;
    }
    if (edges.top) {
        grip.sizeGrabOffset.y = cursor.y - seen.top;
    }
    return grip;
}

bool isEmptyClip(const RECT& rect) {
    return rect.left > rect.right || rect.top > rect.bottom;
}

// The result holds cursor positions, not window positions. With a region from 0 to 1000, a window
// 300 wide and a grab offset of 50, the cursor may go from 50 to 750.
std::optional<RECT> moveClipRect(const RECT& region, const RECT& window, POINT grab) {
    const int ww = window.right - window.left;
    const int wh = window.bottom - window.top;
    const int rw = region.right - region.left;
    const int rh = region.bottom - region.top;
    if (ww < 1 || wh < 1 || rw < 1 || rh < 1) {
        return std::nullopt;
    }
    // A window as large as the region or larger gets equal low and high sides, which pins it to
    // the region's left or top edge.
    return RECT{region.left + grab.x, region.top + grab.y,
                (ww < rw ? region.right - ww : region.left) + grab.x,
                (wh < rh ? region.bottom - wh : region.top) + grab.y};
}

namespace {

// The axes on which the window is already outside its limits while the drag
// moves one of that axis's edges.
struct OutsideAxes {
    bool x = false;
    bool y = false;
};

// A limit of 0 is no limit. An axis whose edges are not being dragged is not reported, as this
// drag cannot correct it.
OutsideAxes outsideLimits(const RECT& window, Edges edges, SizeLimit minimum, SizeLimit maximum) {
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    const bool wBad =
        (minimum.width > 0 && w < minimum.width) || (maximum.width > 0 && w > maximum.width);
    const bool hBad =
        (minimum.height > 0 && h < minimum.height) || (maximum.height > 0 && h > maximum.height);
    return OutsideAxes{wBad && (edges.left || edges.right), hBad && (edges.top || edges.bottom)};
}

// From outside the limits the cursor may only move back toward them.
RECT wayBack(const RECT& window, POINT cursor, Edges edges, SizeLimit maximum, OutsideAxes outside,
             const RECT& vs) {
    RECT range = vs;
    if (outside.x) {
        // On an axis known to be outside, not too wide means too narrow. With a maximum of 800, a
        // window 900 wide and the right edge held at x 950, range.right becomes 950: the cursor
        // can go left, which shrinks the window, but not further right.
        const bool tooWide = maximum.width > 0 && window.right - window.left > maximum.width;
        if (edges.right) {
            (tooWide ? range.right : range.left) = cursor.x;
        }
        if (edges.left) {
            (tooWide ? range.left : range.right) = cursor.x;
        }
    }
    if (outside.y) {
        const bool tooTall = maximum.height > 0 && window.bottom - window.top > maximum.height;
        if (edges.bottom) {
            (tooTall ? range.bottom : range.top) = cursor.y;
        }
        if (edges.top) {
            (tooTall ? range.top : range.bottom) = cursor.y;
        }
    }
    return range;
}

// Raises the low side to the value, or lowers the high side to it.
void bound(LONG& low, LONG& high, LONG value, bool atLeast) {
    if (atLeast) {
        low = std::max(low, value);
    } else {
        high = std::min(high, value);
    }
}

// The dragged edges stay at least (a minimum) or at most (a maximum) the
// limit away from the opposite ones.
std::optional<RECT> limitRange(const RECT& window, Edges edges, SizeLimit limit, bool isMaximum,
                               const RECT& vs) {
    if (!limit.present || (limit.width <= 0 && limit.height <= 0)) {
        return std::nullopt;
    }
    RECT range = vs;
    if (limit.width > 0) {
        // With window.left at 100, a minimum of 300 keeps the right edge at 400 or more, and a
        // maximum of 800 keeps it at 900 or less.
        if (edges.right) {
            bound(range.left, range.right, window.left + limit.width, !isMaximum);
        }
        // The direction is reversed for the left edge: with window.right at 500, a minimum of 300
        // means the left edge may be at most 200. Hence isMaximum here and !isMaximum above; top
        // and bottom follow the same pattern.
        if (edges.left) {
            bound(range.left, range.right, window.right - limit.width, isMaximum);
        }
    }
    if (limit.height > 0) {
        if (edges.bottom) {
            bound(range.top, range.bottom, window.top + limit.height, !isMaximum);
        }
        if (edges.top) {
            bound(range.top, range.bottom, window.bottom - limit.height, isMaximum);
        }
    }
    return range;
}

// The dragged edges stay inside the move region; an edge already outside may
// stay there, but not move further out.
std::optional<RECT> regionRange(const RECT& window, Edges edges, std::optional<RECT> region,
                                const RECT& vs) {
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    if (!region || region->right - region->left < 1 || region->bottom - region->top < 1 || w < 1 ||
        h < 1) {
        return std::nullopt;
    }
    const RECT& g = *region;
    // True when the window is at least as wide as the region. The edge's present position is then
    // its outer bound, even if it lies inside the region.
    const bool fitsW = w >= g.right - g.left;
    const bool fitsH = h >= g.bottom - g.top;
    RECT range = vs;
    // With the region's right side at 1000, a window edge at 900 may go to 1000, while one already
    // at 1050 may stay there but go no further.
    if (edges.right) {
        range.right =
            std::min(vs.right, (window.right > g.right || fitsW) ? window.right : g.right);
    }
    if (edges.left) {
        range.left = std::max(vs.left, (window.left < g.left || fitsW) ? window.left : g.left);
    }
    if (edges.bottom) {
        range.bottom =
            std::min(vs.bottom, (window.bottom > g.bottom || fitsH) ? window.bottom : g.bottom);
    }
    if (edges.top) {
        range.top = std::max(vs.top, (window.top < g.top || fitsH) ? window.top : g.top);
    }
    return range;
}

// Where the window is outside its limits, the cursor's own position stays allowed.
void keepCursorInside(RECT& answer, POINT cursor, OutsideAxes outside) {
    // Without this, clipping would make the cursor jump. A window 200 wide with its left side at 0
    // and a minimum of 300 gives a range from 300 on; a cursor at 200 widens it to start at 200.
    if (outside.x) {
        answer.left = std::min(answer.left, cursor.x);
        answer.right = std::max(answer.right, cursor.x);
    }
    if (outside.y) {
        answer.top = std::min(answer.top, cursor.y);
        answer.bottom = std::max(answer.bottom, cursor.y);
    }
}

} // namespace

std::optional<RECT> sizingClipRect(const RECT& window, POINT cursor, Edges edges, SizeLimit minimum,
                                   SizeLimit maximum, std::optional<RECT> region, const RECT& vs) {
    if (!anyEdge(edges)) {
        return std::nullopt;
    }
    const OutsideAxes outside = outsideLimits(window, edges, minimum, maximum);
    std::optional<RECT> answer;
    if (outside.x || outside.y) {
        answer = wayBack(window, cursor, edges, maximum, outside, vs);
    }
    // The order matters. If the two limits exclude each other, the region's range then stands
    // alone; if the region is what conflicts, nothing comes after it and there is no answer.
    for (const std::optional<RECT>& range :
         {limitRange(window, edges, minimum, false, vs),
          limitRange(window, edges, maximum, true, vs), regionRange(window, edges, region, vs)}) {
        if (range && !isEmptyClip(*range)) {
            combine(answer, *range);
        }
    }
    if (answer) {
        keepCursorInside(*answer, cursor, outside);
    }
    return answer;
}

// Changes nothing itself: the caller must store step.state as well as apply step.apply, or the
// next call starts from old memory.
ClipStep advanceClipState(const CursorClipState& state, std::optional<RECT> candidate,
                          POINT cursor) {
    ClipStep step{state, std::nullopt};
    // With nothing to go by this time, the last rectangle is applied again and the memory stays as
    // it was.
    if (!candidate) {
        if (state.keepLast && state.hasLast) {
            step.apply = state.lastRect;
        }
        return step;
    }
    const RECT& c = *candidate;
    const bool inside =
        c.left <= cursor.x && cursor.x <= c.right && c.top <= cursor.y && cursor.y <= c.bottom;
    // The first time the cursor is inside, the candidate replaces whatever was gathered before.
    // From then on engaged stays true until the caller starts with a fresh state.
    if (!state.engaged && inside) {
        step.state.engaged = true;
        step.state.lastRect = c;
        step.state.hasLast = true;
        step.state.keepLast = true;
        step.apply = c;
        return step;
    }
    // Keeps what both allow: a last range of 100..500 and a candidate of 200..600 leave 200..500.
    step.state.lastRect = state.hasLast ? intersection(state.lastRect, c) : c;
    // When nothing is left in common, the memory is dropped: an engaged drag gets no rectangle
    // this time, and the next candidate is taken whole.
    step.state.hasLast = !isEmptyClip(step.state.lastRect);
    step.state.keepLast = step.state.hasLast;
    if (state.engaged) {
        if (step.state.hasLast) {
            step.apply = step.state.lastRect;
        }
    } else {
        step.apply = c; // pulls the cursor into the allowed area
    }
    return step;
}

// A single allowed position 500..500 becomes 500..501, which holds the cursor at 500. An inverted
// side collapses to one pixel at its left or top; a side already at least 1 long is unchanged.
RECT normalizeClipRect(RECT rect) {
    if (rect.right <= rect.left) {
        rect.right = rect.left + 1;
    }
    if (rect.bottom <= rect.top) {
        rect.bottom = rect.top + 1;
    }
    return rect;
}

} // namespace tovalin
