#include "engine/clip_geometry.h"

#include <algorithm>

namespace tovalin {
namespace {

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
    const RECT both = intersection(*answer, part);
    answer = isEmptyClip(both) ? std::nullopt : std::optional<RECT>(both);
}

bool anyEdge(Edges edges) {
    return edges.left || edges.right || edges.top || edges.bottom;
}

} // namespace

bool isEmptyClip(const RECT& rect) {
    return rect.left > rect.right || rect.top > rect.bottom;
}

std::optional<RECT> moveClipRect(const RECT& region, const RECT& window, POINT grab) {
    const int ww = window.right - window.left;
    const int wh = window.bottom - window.top;
    const int rw = region.right - region.left;
    const int rh = region.bottom - region.top;
    if (ww < 1 || wh < 1 || rw < 1 || rh < 1) {
        return std::nullopt;
    }
    return RECT{region.left + grab.x, region.top + grab.y,
                (ww < rw ? region.right - ww : region.left) + grab.x,
                (wh < rh ? region.bottom - wh : region.top) + grab.y};
}

std::optional<RECT> sizingClipRect(const RECT& window, POINT cursor, Edges edges, SizeLimit minimum,
                                   SizeLimit maximum, std::optional<RECT> region, const RECT& vs) {
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    const int mw = minimum.width, mh = minimum.height;
    const int Mw = maximum.width, Mh = maximum.height;
    std::optional<RECT> answer;

    // Already outside the limits: the cursor may only move back toward them.
    const bool wBad = (mw > 0 && w < mw) || (Mw > 0 && w > Mw);
    const bool hBad = (mh > 0 && h < mh) || (Mh > 0 && h > Mh);
    const bool hx = wBad && (edges.left || edges.right);
    const bool hy = hBad && (edges.top || edges.bottom);
    if (hx || hy) {
        RECT start = vs;
        if (hx) {
            const bool tooWide = Mw > 0 && w > Mw;
            if (edges.right) {
                (tooWide ? start.right : start.left) = cursor.x;
            }
            if (edges.left) {
                (tooWide ? start.left : start.right) = cursor.x;
            }
        }
        if (hy) {
            const bool tooTall = Mh > 0 && h > Mh;
            if (edges.bottom) {
                (tooTall ? start.bottom : start.top) = cursor.y;
            }
            if (edges.top) {
                (tooTall ? start.top : start.bottom) = cursor.y;
            }
        }
        answer = start;
    }

    if (minimum.present && (mw > 0 || mh > 0) && anyEdge(edges)) {
        RECT part = vs;
        if (mw > 0) {
            if (edges.right) {
                part.left = std::max(vs.left, window.left + mw);
            }
            if (edges.left) {
                part.right = std::min(window.right - mw, vs.right);
            }
        }
        if (mh > 0) {
            if (edges.bottom) {
                part.top = std::max(vs.top, window.top + mh);
            }
            if (edges.top) {
                part.bottom = std::min(window.bottom - mh, vs.bottom);
            }
        }
        if (!isEmptyClip(part)) {
            combine(answer, part);
        }
    }

    if (maximum.present && (Mw > 0 || Mh > 0) && anyEdge(edges)) {
        RECT part = vs;
        if (Mw > 0) {
            if (edges.right) {
                part.right = std::min(vs.right, window.left + Mw);
            }
            if (edges.left) {
                part.left = std::max(vs.left, window.right - Mw);
            }
        }
        if (Mh > 0) {
            if (edges.bottom) {
                part.bottom = std::min(vs.bottom, window.top + Mh);
            }
            if (edges.top) {
                part.top = std::max(vs.top, window.bottom - Mh);
            }
        }
        if (!isEmptyClip(part)) {
            combine(answer, part);
        }
    }

    if (region && region->right - region->left >= 1 && region->bottom - region->top >= 1 &&
        w >= 1 && h >= 1 && anyEdge(edges)) {
        const RECT& g = *region;
        const bool fitsW = w >= g.right - g.left;
        const bool fitsH = h >= g.bottom - g.top;
        RECT part = vs;
        // An edge already outside may stay there, but not move further out.
        if (edges.right) {
            part.right =
                std::min(vs.right, (window.right > g.right || fitsW) ? window.right : g.right);
        }
        if (edges.left) {
            part.left = std::max(vs.left, (window.left < g.left || fitsW) ? window.left : g.left);
        }
        if (edges.bottom) {
            part.bottom =
                std::min(vs.bottom, (window.bottom > g.bottom || fitsH) ? window.bottom : g.bottom);
        }
        if (edges.top) {
            part.top = std::max(vs.top, (window.top < g.top || fitsH) ? window.top : g.top);
        }
        if (!isEmptyClip(part)) {
            combine(answer, part);
        }
    }

    if (answer) {
        if (hx) {
            answer->left = std::min(answer->left, cursor.x);
            answer->right = std::max(answer->right, cursor.x);
        }
        if (hy) {
            answer->top = std::min(answer->top, cursor.y);
            answer->bottom = std::max(answer->bottom, cursor.y);
        }
    }
    return answer;
}

ClipStep advanceClipState(const CursorClipState& state, std::optional<RECT> candidate,
                          POINT cursor) {
    ClipStep step{state, std::nullopt};
    if (!candidate) {
        if (state.keepLast && state.hasLast) {
            step.apply = state.lastRect;
        }
        return step;
    }
    const RECT& c = *candidate;
    const bool inside =
        c.left <= cursor.x && cursor.x <= c.right && c.top <= cursor.y && cursor.y <= c.bottom;
    if (!state.engaged && inside) {
        step.state.engaged = true;
        step.state.lastRect = c;
        step.state.hasLast = true;
        step.state.keepLast = true;
        step.apply = c;
        return step;
    }
    step.state.lastRect = state.hasLast ? intersection(state.lastRect, c) : c;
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
