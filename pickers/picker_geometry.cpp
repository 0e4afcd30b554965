/*
 * Computes where a picker's rectangle, button, hint and readout go, and paints the pickers
 * straight into a pixel buffer. hitTestPicker turns a point into a part, dragRect turns that part
 * and the cursor into a new rectangle, and clampRectToScreen fits it into the bounds. Painting
 * describes the whole picture each time, but put and fill drop what lies outside the buffer's
 * clip. The marks functions tell where the picture differs from the veil, and repaintArea joins
 * the marks of two frames into the area to draw. No state is kept between calls.
 */
#include "pickers/picker_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace tovalin {
namespace {

// A tenth of the screen, from 1 to 100 pixels: 640 gives 64, 1920 gives 100 and 5 gives 1. An
// extent of 0 or less counts as unknown and gets 100.
int minimumFor(int extent) {
    if (extent <= 0) {
        return 100;
    }
    return std::clamp(extent / 10, 1, 100);
}

// A corner belongs to two of these four tests, so dragRect can treat it as two independent edges.
bool hasLeft(PickerPart part) {
    return part == PickerPart::Left || part == PickerPart::TopLeft ||
           part == PickerPart::BottomLeft;
}
bool hasRight(PickerPart part) {
    return part == PickerPart::Right || part == PickerPart::TopRight ||
           part == PickerPart::BottomRight;
}
bool hasTop(PickerPart part) {
    return part == PickerPart::Top || part == PickerPart::TopLeft || part == PickerPart::TopRight;
}
bool hasBottom(PickerPart part) {
    return part == PickerPart::Bottom || part == PickerPart::BottomLeft ||
           part == PickerPart::BottomRight;
}

void put(PixelBuffer b, int x, int y, uint32_t value) {
    if (x >= std::max<LONG>(b.clip.left, 0) && y >= std::max<LONG>(b.clip.top, 0) &&
        x < std::min<LONG>(b.clip.right, b.width) && y < std::min<LONG>(b.clip.bottom, b.height)) {
        b.pixels[static_cast<size_t>(y) * b.width + x] = value;
    }
}

void fill(PixelBuffer b, int left, int top, int right, int bottom, uint32_t value) {
    left = std::max<LONG>({left, 0, b.clip.left});
    top = std::max<LONG>({top, 0, b.clip.top});
    right = std::min<LONG>({right, b.width, b.clip.right});
    bottom = std::min<LONG>({bottom, b.height, b.clip.bottom});
    for (int y = top; y < bottom; ++y) {
        // When the clipped range is empty, right may be less than left; the larger of the two as
        // the end makes the range empty instead of running backwards.
        std::fill(b.pixels + static_cast<size_t>(y) * b.width + left,
                  b.pixels + static_cast<size_t>(y) * b.width + std::max(left, right), value);
    }
}

// 10 pixels on, 5 off, counted from the line's first visible pixel.
void dashedRow(PixelBuffer b, int y, int left, int right) {
    if (y < 0 || y >= b.height) {
        return;
    }
    // The clip is left to put and must not move the start: dashes counted from the clip's edge
    // would shift with each partial repaint and no longer meet those already drawn. A row from -20
    // starts at 0, with 0 to 9 drawn and 10 to 14 left out.
    const int start = std::max(left, 0);
    for (int x = start; x < std::min(right, b.width); ++x) {
        if ((x - start) % 15 < 10) {
            put(b, x, y, kBorder);
        }
    }
}

void dashedColumn(PixelBuffer b, int x, int top, int bottom) {
    if (x < 0 || x >= b.width) {
        return;
    }
    const int start = std::max(top, 0);
    for (int y = start; y < std::min(bottom, b.height); ++y) {
        if ((y - start) % 15 < 10) {
            put(b, x, y, kBorder);
        }
    }
}

void dashedOutline(PixelBuffer b, const RECT& r) {
    dashedRow(b, r.top, r.left, r.right);
    // The right and bottom edges are exclusive, so the last row is bottom - 1. In a rectangle one
    // pixel high that is the top row, already drawn.
    if (r.bottom - r.top >= 2) {
        dashedRow(b, r.bottom - 1, r.left, r.right);
    }
    dashedColumn(b, r.left, r.top, r.bottom);
    if (r.right - r.left >= 2) {
        dashedColumn(b, r.right - 1, r.top, r.bottom);
    }
}

// A square of 2 x reach, its border one pixel at every DPI.
void handle(PixelBuffer b, int x, int y, int reach) {
    // At x = 100 with a reach of 4 the border square covers 96 to 103 and the fill 97 to 102.
    fill(b, x - reach, y - reach, x + reach, y + reach, kHandleBorder);
    fill(b, x - reach + 1, y - reach + 1, x + reach - 1, y + reach - 1, kHandleFill);
}

bool isEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// An extent within the minimum and a maximum above 0; the minimum wins a clash.
int limitExtent(int extent, LONG minimum, LONG maximum) {
    if (maximum > 0) {
        extent = std::min<int>(extent, maximum);
    }
    // The extent is negative when a drag passes the opposite edge; it comes out as the minimum
    // too, so the rectangle never flips over.
    return std::max<int>(extent, minimum);
}

} // namespace

PickerMetrics pickerMetrics(UINT dpi) {
    const auto s = [dpi](int length) { return MulDiv(length, static_cast<int>(dpi), 96); };
    const PickerMetrics base;
    // A field not scaled here keeps its default for 96 DPI. MulDiv rounds to the nearest: 3 at 120
    // DPI is 3.75 and becomes 4.
    PickerMetrics m;
    m.grip = s(base.grip);
    m.buttonHalfWidth = s(base.buttonHalfWidth);
    m.buttonHalfHeight = s(base.buttonHalfHeight);
    m.buttonFrame = s(base.buttonFrame);
    m.handleReach = s(base.handleReach);
    m.readoutGap = s(base.readoutGap);
    m.bandTop = s(base.bandTop);
    m.bandBottom = s(base.bandBottom);
    m.hintFont = s(base.hintFont);
    m.readoutPadding = s(base.readoutPadding);
    return m;
}

SIZE pickerMinimumSize(int screenWidth, int screenHeight) {
    return SIZE{minimumFor(screenWidth), minimumFor(screenHeight)};
}

// A size outside the limits is changed around the centre: 500 to 540 with a minimum of 100 becomes
// 470 to 570. The clamp comes last because the grown rectangle may reach past the bounds.
RECT normalizeInitialRect(const RECT& rect, SIZE minimum, const RECT& bounds, SIZE maximum) {
    RECT result = rect;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int newWidth = limitExtent(width, minimum.cx, maximum.cx);
    const int newHeight = limitExtent(height, minimum.cy, maximum.cy);
    if (newWidth != width || newHeight != height) {
        result.left = (rect.left + rect.right) / 2 - newWidth / 2;
        result.top = (rect.top + rect.bottom) / 2 - newHeight / 2;
        result.right = result.left + newWidth;
        result.bottom = result.top + newHeight;
    }
    return clampRectToScreen(result, bounds, minimum);
}

PickerPart hitTestPicker(const RECT& r, POINT p, const PickerMetrics& m) {
    if (isEmpty(r)) {
        return PickerPart::None;
    }
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    // The button comes before the grips, so that on a small rectangle a point on it is not taken
    // for a handle.
    if (std::abs(p.x - cx) <= m.buttonHalfWidth && std::abs(p.y - cy) <= m.buttonHalfHeight) {
        return PickerPart::None;
    }
    const int grip = m.grip;
    const bool left = std::abs(p.x - r.left) <= grip, right = std::abs(p.x - r.right) <= grip;
    const bool top = std::abs(p.y - r.top) <= grip, bottom = std::abs(p.y - r.bottom) <= grip;
    const bool centreX = std::abs(p.x - cx) <= grip, centreY = std::abs(p.y - cy) <= grip;
    // Corners go before edge middles, and those before the inside, because the zones overlap on
    // small rectangles. An edge has a grip at its middle alone: with a grip of 8 and a rectangle
    // of 100,100 to 500,400, the point 300,95 is Top, while 200,100 is Move.
    if (left && top) {
        return PickerPart::TopLeft;
    }
    if (right && top) {
        return PickerPart::TopRight;
    }
    if (left && bottom) {
        return PickerPart::BottomLeft;
    }
    if (right && bottom) {
        return PickerPart::BottomRight;
    }
    if (centreX && top) {
        return PickerPart::Top;
    }
    if (centreX && bottom) {
        return PickerPart::Bottom;
    }
    if (left && centreY) {
        return PickerPart::Left;
    }
    if (right && centreY) {
        return PickerPart::Right;
    }
    if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) {
        return PickerPart::Move;
    }
    return PickerPart::None;
}

RECT dragRect(PickerPart part, POINT cursor, const RECT& start, SIZE minimum, POINT startCursor,
              SIZE maximum) {
    RECT r = start;
    // A move keeps the size, so neither limit applies, and the result may leave the screen.
    if (part == PickerPart::Move) {
        OffsetRect(&r, cursor.x - startCursor.x, cursor.y - startCursor.y);
        return r;
    }
    if (hasLeft(part)) {
        // Each edge is measured from the opposite edge of `start`, which stays put, so repeated
        // calls in one drag add up no error. With the right edge at 500, a minimum of 100 and the
        // cursor at 450, the left edge stops at 400.
        r.left = start.right - limitExtent(start.right - cursor.x, minimum.cx, maximum.cx);
    }
    if (hasRight(part)) {
        r.right = start.left + limitExtent(cursor.x - start.left, minimum.cx, maximum.cx);
    }
    if (hasTop(part)) {
        r.top = start.bottom - limitExtent(start.bottom - cursor.y, minimum.cy, maximum.cy);
    }
    if (hasBottom(part)) {
        r.bottom = start.top + limitExtent(cursor.y - start.top, minimum.cy, maximum.cy);
    }
    return r;
}

// Moves a rectangle back in rather than cutting it: 1800 to 2100 in bounds of 0 to 1920 becomes
// 1620 to 1920. One larger than the bounds shrinks to them, and one already inside is returned
// unchanged. The minimum counts when an edge has to be moved: -50 to 0 with a minimum of 100
// becomes 0 to 100.
RECT clampRectToScreen(RECT r, const RECT& bounds, SIZE minimum) {
    const int w =
        std::min<int>(std::max<int>(r.right - r.left, minimum.cx), bounds.right - bounds.left);
    const int h =
        std::min<int>(std::max<int>(r.bottom - r.top, minimum.cy), bounds.bottom - bounds.top);
    if (r.left < bounds.left) {
        r.left = bounds.left;
        r.right = r.left + w;
    }
    if (r.top < bounds.top) {
        r.top = bounds.top;
        r.bottom = r.top + h;
    }
    if (r.right > bounds.right) {
        r.right = bounds.right;
        r.left = r.right - w;
    }
    if (r.bottom > bounds.bottom) {
        r.bottom = bounds.bottom;
        r.top = r.bottom - h;
    }
    return r;
}

RECT confirmButtonArea(const RECT& r, const PickerMetrics& m) {
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const int outerW = m.buttonHalfWidth + m.buttonFrame,
              outerH = m.buttonHalfHeight + m.buttonFrame;
    // Must match the frame paintSizePicker draws, or sizePickerMarks would miss part of it on a
    // small rectangle.
    return RECT{cx - outerW, cy - outerH, cx + outerW, cy + outerH};
}

// Both metrics are distances up from the bottom edge: with bandTop 120 and bandBottom 40, a height
// of 1080 gives 960 to 1040.
RECT hintBand(int width, int height, const PickerMetrics& m) {
    return RECT{0, height - m.bandTop, width, height - m.bandBottom};
}

RECT hintBandOn(const RECT& monitor, int width, int height, const PickerMetrics& m) {
    const RECT whole{0, 0, width, height};
    RECT on{0, 0, 0, 0};
    if (IsRectEmpty(&monitor) || !IntersectRect(&on, &monitor, &whole)) {
        return hintBand(width, height, m);
    }
    return RECT{on.left, on.bottom - m.bandTop, on.right, on.bottom - m.bandBottom};
}

RECT placeReadout(const RECT& target, SIZE readout, const RECT& bounds,
                  std::span<const RECT> blocked, const PickerMetrics& m) {
    const LONG w = readout.cx, h = readout.cy;
    const LONG gap = m.readoutGap;
    const LONG rightAligned = target.right - w, leftAligned = target.left;
    const LONG below = target.bottom + gap, above = target.top - gap - h;
    // In order of preference: below the target, above it, then inside its corners for a target
    // that leaves no room around it.
    const POINT candidates[] = {
        {rightAligned, below},
        {leftAligned, below},
        {rightAligned, above},
        {leftAligned, above},
        {target.right - gap - w, target.bottom - gap - h},
        {target.left + gap, target.top + gap},
    };
    const auto inside = [&](POINT p) {
        RECT r{p.x, p.y, p.x + w, p.y + h};
        // Moved onto the bounds, never out past their left or top edge.
        OffsetRect(&r, std::min<LONG>(0, bounds.right - r.right),
                   std::min<LONG>(0, bounds.bottom - r.bottom));
        OffsetRect(&r, std::max<LONG>(0, bounds.left - r.left),
                   std::max<LONG>(0, bounds.top - r.top));
        return r;
    };
    const auto clear = [&](const RECT& r) {
        for (const RECT& b : blocked) {
            RECT overlap;
            if (IntersectRect(&overlap, &r, &b)) {
                return false;
            }
        }
        return true;
    };
    // The first pass takes only places that need no shift. With a target ending at 1060, a gap of
    // 10 and a readout 30 high, below would be 1070 to 1100; bounds of 1080 push it up to 1050,
    // over the target, so a place above is tried first.
    for (const POINT& p : candidates) {
        const RECT r = inside(p);
        // A candidate that had to be moved onto the screen may land on the rectangle's edge.
        if (r.left == p.x && r.top == p.y && clear(r)) {
            return r;
        }
    }
    // Now a shifted place will do, as long as it keeps off the blocked areas; if none does, the
    // first candidate is used even over them.
    for (const POINT& p : candidates) {
        const RECT r = inside(p);
        if (clear(r)) {
            return r;
        }
    }
    return inside(candidates[0]);
}

RECT selectionRect(POINT anchor, POINT current) {
    // The drag may go in either direction; without extent on one axis the result is empty and is
    // not painted.
    return RECT{std::min(anchor.x, current.x), std::min(anchor.y, current.y),
                std::max(anchor.x, current.x), std::max(anchor.y, current.y)};
}

// Later layers cover earlier ones, so the order matters: veil, interior, outline, handles, button
// frame. Whatever is drawn outside the rectangle has to be within sizePickerMarks, or it stays
// behind when the rectangle moves.
void paintSizePicker(PixelBuffer b, const RECT& r, const PickerMetrics& m) {
    fill(b, 0, 0, b.width, b.height, kVeil);
    if (isEmpty(r)) {
        return;
    }
    fill(b, r.left, r.top, r.right, r.bottom, kSizeInterior);
    dashedOutline(b, r);
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const POINT handles[] = {{r.left, r.top},     {r.right, r.top}, {r.left, r.bottom},
                             {r.right, r.bottom}, {cx, r.top},      {cx, r.bottom},
                             {r.left, cy},        {r.right, cy}};
    for (const POINT& h : handles) {
        handle(b, h.x, h.y, m.handleReach);
    }
    const int outerW = m.buttonHalfWidth + m.buttonFrame,
              outerH = m.buttonHalfHeight + m.buttonFrame;
    for (int y = cy - outerH; y < cy + outerH; ++y) {
        for (int x = cx - outerW; x < cx + outerW; ++x) {
            const bool inner = x >= cx - m.buttonHalfWidth && x < cx + m.buttonHalfWidth &&
                               y >= cy - m.buttonHalfHeight && y < cy + m.buttonHalfHeight;
            // Only the ring is painted; the button's own place keeps what lies beneath.
            if (!inner) {
                put(b, x, y, kButtonFrame);
            }
        }
    }
}

void paintRegionPicker(PixelBuffer b, const RECT& selection, const RECT& window) {
    fill(b, 0, 0, b.width, b.height, kVeil);
    if (!isEmpty(window)) {
        fill(b, window.left, window.top, window.right, window.top + 1, kWindowOutline);
        fill(b, window.left, window.bottom - 1, window.right, window.bottom, kWindowOutline);
        fill(b, window.left, window.top, window.left + 1, window.bottom, kWindowOutline);
        fill(b, window.right - 1, window.top, window.right, window.bottom, kWindowOutline);
    }
    if (isEmpty(selection)) {
        return;
    }
    // Drawn after the window's outline, which the selection covers where they cross.
    fill(b, selection.left, selection.top, selection.right, selection.bottom, kRegionInterior);
    dashedOutline(b, selection);
}

// Empty rectangles are ignored: joined as a point at 0,0 they would stretch the result to the
// origin.
RECT unite(const RECT& a, const RECT& b) {
    if (isEmpty(a)) {
        return isEmpty(b) ? RECT{0, 0, 0, 0} : b;
    }
    if (isEmpty(b)) {
        return a;
    }
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT sizePickerMarks(const RECT& r, const PickerMetrics& m) {
    if (isEmpty(r)) {
        return RECT{0, 0, 0, 0};
    }
    // The handles stand out of the edges, the button frame out of a small rectangle.
    const RECT handles{r.left - m.handleReach, r.top - m.handleReach, r.right + m.handleReach,
                       r.bottom + m.handleReach};
    return unite(handles, confirmButtonArea(r, m));
}

// The window's outline is not counted, so this holds while the window stays the same from frame to
// frame.
RECT regionPickerMarks(const RECT& selection) {
    return isEmpty(selection) ? RECT{0, 0, 0, 0} : selection;
}

RECT repaintArea(const std::optional<RECT>& marksBefore, const RECT& marksNow, int width,
                 int height, const PickerMetrics& m) {
    return repaintArea(marksBefore, marksNow, width, height, hintBand(width, height, m));
}

// Both frames' marks are needed, the old ones to wipe and the new ones to draw. Touching the band
// adds all of it, since its text is drawn as one piece: marks from y 900 to 990 and a band from
// 960 to 1040 give 900 to 1040. Empty marks in both frames give an empty area.
RECT repaintArea(const std::optional<RECT>& marksBefore, const RECT& marksNow, int width,
                 int height, const RECT& band) {
    const RECT whole{0, 0, width, height};
    if (!marksBefore) {
        return whole;
    }
    RECT area{0, 0, 0, 0};
    const RECT marks = unite(*marksBefore, marksNow);
    if (!IntersectRect(&area, &marks, &whole)) {
        return RECT{0, 0, 0, 0};
    }
    RECT common;
    return IntersectRect(&common, &area, &band) ? unite(area, band) : area;
}

// Fitting the subject comes first; lines are broken only if the result is still too wide. `width`
// has to measure with the font the text is drawn in.
std::vector<std::wstring> hintLines(const HintText& hint, int maxWidth, const TextWidth& width) {
    std::wstring fitted = fitSubject(hint.pattern, hint.subject, maxWidth, width);
    if (width(fitted) <= maxWidth) {
        return {std::move(fitted)};
    }
    return wrapLines(fitted, maxWidth, width);
}

POINT placeSliderTip(POINT cursor, SIZE tip, const RECT& slider, const RECT& below,
                     const RECT& work, int gap) {
    // Centred on the cursor and pushed into the work area; the left edge wins for a tip wider than
    // it.
    const LONG x = std::max(work.left, std::min<LONG>(cursor.x - tip.cx / 2, work.right - tip.cx));
    const LONG above = slider.top - gap - tip.cy;
    if (above >= work.top) {
        return POINT{x, above};
    }
    // Under the lower of the slider and `below`, to cover neither, unless the work area's bottom
    // pushes it up. A slider at 50 with a gap of 8 and a tip of 60 has -18 above it, so in a work
    // area from 0 it comes here.
    return POINT{x,
                 std::min<LONG>(std::max(slider.bottom, below.bottom) + gap, work.bottom - tip.cy)};
}

RECT placeBeside(const RECT& window, SIZE panel, const RECT& area, int gap) {
    const auto within = [&](LONG low, LONG size, LONG areaLow, LONG areaHigh) {
        return std::max(areaLow, std::min(low, areaHigh - size));
    };
    const LONG alignedY = within(window.top, panel.cy, area.top, area.bottom);
    const LONG alignedX = within(window.left, panel.cx, area.left, area.right);
    // Right, left, below, above. A window ending at 1900 with a gap of 10 and a panel of 300 would
    // need 2210, so in an area of 1920 the left side is tried next.
    const POINT tries[] = {
        {window.right + gap, alignedY},
        {window.left - gap - panel.cx, alignedY},
        {alignedX, window.bottom + gap},
        {alignedX, window.top - gap - panel.cy},
    };
    for (const POINT& at : tries) {
        if (at.x >= area.left && at.x + panel.cx <= area.right && at.y >= area.top &&
            at.y + panel.cy <= area.bottom) {
            return RECT{at.x, at.y, at.x + panel.cx, at.y + panel.cy};
        }
    }
    // No side has room, as with a window that fills the area: the panel goes inside its top right
    // corner, pushed into the area if needed.
    const LONG x = within(window.right - gap - panel.cx, panel.cx, area.left, area.right);
    const LONG y = within(window.top + gap, panel.cy, area.top, area.bottom);
    return RECT{x, y, x + panel.cx, y + panel.cy};
}

} // namespace tovalin
