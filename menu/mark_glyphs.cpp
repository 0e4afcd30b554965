#include "menu/mark_glyphs.h"

#include "base/unique_resource.h"

#include <algorithm>

namespace tovalin {
namespace {

void line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

POINT centre(const RECT& item, int checkWidth) {
    return POINT{item.left + checkWidth / 2, (item.top + item.bottom) / 2};
}

// A length given at 96 DPI.
struct Scale {
    UINT dpi;
    int operator()(int length) const { return MulDiv(length, static_cast<int>(dpi), 96); }
};

// The glyph's pen and no brush for its lines, put back after.
struct GlyphPen {
    unique_hpen pen;
    unique_select_object penSelection;
    unique_select_object brushSelection;
};
GlyphPen glyphPen(HDC dc, COLORREF colour, UINT dpi) {
    GlyphPen held{unique_hpen{CreatePen(PS_SOLID, markPenWidth(dpi), colour)}, {}, {}};
    held.penSelection = selectObject(dc, held.pen.get());
    held.brushSelection = selectObject(dc, GetStockObject(NULL_BRUSH));
    return held;
}

} // namespace

int markPenWidth(UINT dpi) {
    return std::max(1, MulDiv(1, static_cast<int>(dpi), 96));
}

void drawCheckGlyph(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour) {
    const unique_hfont marlett{CreateFontW(-MulDiv(10, static_cast<int>(dpi), 72), 0, 0, 0,
                                           FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                           DEFAULT_PITCH, L"Marlett")};
    const unique_select_object font = selectObject(dc, marlett.get());
    const COLORREF oldColour = SetTextColor(dc, colour);
    RECT column{item.left, item.top, item.left + checkWidth, item.bottom};
    DrawTextW(dc, L"a", 1, &column, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, oldColour);
}

void drawMinimumSizeGlyph(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour) {
    const auto [xc, yc] = centre(item, checkWidth);
    const Scale s{dpi};
    const GlyphPen pen = glyphPen(dc, colour, dpi);
    line(dc, xc - s(5), yc + s(3), xc + s(5), yc + s(3));
    line(dc, xc - s(5), yc + s(3), xc - s(5), yc - s(2));
    line(dc, xc, yc - s(5), xc, yc);
    MoveToEx(dc, xc - s(2), yc - s(2), nullptr);
    LineTo(dc, xc, yc - s(5));
    LineTo(dc, xc + s(2), yc - s(2));
}

void drawMaximumSizeGlyph(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour) {
    const auto [xc, yc] = centre(item, checkWidth);
    const Scale s{dpi};
    const GlyphPen pen = glyphPen(dc, colour, dpi);
    line(dc, xc - s(5), yc - s(3), xc + s(5), yc - s(3));
    line(dc, xc - s(5), yc - s(3), xc - s(5), yc + s(2));
    line(dc, xc, yc + s(5), xc, yc);
    MoveToEx(dc, xc - s(2), yc + s(2), nullptr);
    LineTo(dc, xc, yc + s(5));
    LineTo(dc, xc + s(2), yc + s(2));
}

void drawMoveRegionGlyph(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour) {
    const auto [xc, yc] = centre(item, checkWidth);
    const Scale s{dpi};
    const GlyphPen pen = glyphPen(dc, colour, dpi);
    Rectangle(dc, xc - s(5), yc - s(4), xc + s(5), yc + s(4));
}

void drawInitialPositionGlyph(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour) {
    const auto [xc, yc] = centre(item, checkWidth);
    const Scale s{dpi};
    const GlyphPen pen = glyphPen(dc, colour, dpi);
    Rectangle(dc, xc - s(5), yc - s(4), xc + s(5), yc + s(4));
    MoveToEx(dc, xc - s(3), yc - s(2), nullptr);
    LineTo(dc, xc - s(3), yc + s(1));
    LineTo(dc, xc, yc + s(1));
}

// A circle with its left half filled: half see-through.
void drawOpacityGlyph(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour) {
    const auto [xc, yc] = centre(item, checkWidth);
    const Scale s{dpi};
    const GlyphPen pen = glyphPen(dc, colour, dpi);
    const RECT box{xc - s(5), yc - s(5), xc + s(6), yc + s(6)};
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    const unique_hbrush fill{CreateSolidBrush(colour)};
    const unique_select_object brush = selectObject(dc, fill.get());
    // Counter-clockwise from the top to the bottom: the left half.
    Chord(dc, box.left, box.top, box.right, box.bottom, xc, box.top, xc, box.bottom);
}

} // namespace tovalin
