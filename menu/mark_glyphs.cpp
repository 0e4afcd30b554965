#include "menu/mark_glyphs.h"

#include "base/unique_resource.h"

namespace tovalin {
namespace {

constexpr COLORREF kTopmostColour = RGB(22, 163, 74);
constexpr COLORREF kSizeColour = RGB(37, 99, 180);
constexpr COLORREF kPositionColour = RGB(124, 58, 237);

void line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

POINT centre(const RECT& item, int checkWidth) {
    return POINT{item.left + checkWidth / 2, (item.top + item.bottom) / 2};
}

// A one-pixel pen of the colour and no brush for the glyph's lines, put back after.
struct GlyphPen {
    unique_hpen pen;
    unique_select_object penSelection;
    unique_select_object brushSelection;
};
GlyphPen glyphPen(HDC dc, COLORREF colour) {
    GlyphPen held{unique_hpen{CreatePen(PS_SOLID, 1, colour)}, {}, {}};
    held.penSelection = selectObject(dc, held.pen.get());
    held.brushSelection = selectObject(dc, GetStockObject(NULL_BRUSH));
    return held;
}

} // namespace

void drawCheckGlyph(HDC dc, const RECT& item, int checkWidth) {
    const unique_hfont marlett{CreateFontW(-MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0,
                                           FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                           DEFAULT_PITCH, L"Marlett")};
    const unique_select_object font = selectObject(dc, marlett.get());
    const COLORREF oldColour = SetTextColor(dc, kTopmostColour);
    RECT column{item.left, item.top, item.left + checkWidth, item.bottom};
    DrawTextW(dc, L"a", 1, &column, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, oldColour);
}

void drawMinimumSizeGlyph(HDC dc, const RECT& item, int checkWidth) {
    const auto [xc, yc] = centre(item, checkWidth);
    const GlyphPen pen = glyphPen(dc, kSizeColour);
    line(dc, xc - 5, yc + 3, xc + 5, yc + 3);
    line(dc, xc - 5, yc + 3, xc - 5, yc - 2);
    line(dc, xc, yc - 5, xc, yc);
    MoveToEx(dc, xc - 2, yc - 2, nullptr);
    LineTo(dc, xc, yc - 5);
    LineTo(dc, xc + 2, yc - 2);
}

void drawMaximumSizeGlyph(HDC dc, const RECT& item, int checkWidth) {
    const auto [xc, yc] = centre(item, checkWidth);
    const GlyphPen pen = glyphPen(dc, kSizeColour);
    line(dc, xc - 5, yc - 3, xc + 5, yc - 3);
    line(dc, xc - 5, yc - 3, xc - 5, yc + 2);
    line(dc, xc, yc + 5, xc, yc);
    MoveToEx(dc, xc - 2, yc + 2, nullptr);
    LineTo(dc, xc, yc + 5);
    LineTo(dc, xc + 2, yc + 2);
}

void drawMoveRegionGlyph(HDC dc, const RECT& item, int checkWidth) {
    const auto [xc, yc] = centre(item, checkWidth);
    const GlyphPen pen = glyphPen(dc, kSizeColour);
    Rectangle(dc, xc - 5, yc - 4, xc + 5, yc + 4);
}

void drawInitialPositionGlyph(HDC dc, const RECT& item, int checkWidth) {
    const auto [xc, yc] = centre(item, checkWidth);
    const GlyphPen pen = glyphPen(dc, kPositionColour);
    Rectangle(dc, xc - 5, yc - 4, xc + 5, yc + 4);
    MoveToEx(dc, xc - 3, yc - 2, nullptr);
    LineTo(dc, xc - 3, yc + 1);
    LineTo(dc, xc, yc + 1);
}

} // namespace tovalin
