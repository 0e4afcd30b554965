#pragma once

#include <windows.h>

namespace tovalin {

// The glyph a registered item shows in the mark column of its menu item:
// item is the item's rectangle, checkWidth the column's width.
using MarkGlyph = void (*)(HDC dc, const RECT& item, int checkWidth);

void drawCheckGlyph(HDC dc, const RECT& item, int checkWidth);
void drawMinimumSizeGlyph(HDC dc, const RECT& item, int checkWidth);
void drawMaximumSizeGlyph(HDC dc, const RECT& item, int checkWidth);
void drawMoveRegionGlyph(HDC dc, const RECT& item, int checkWidth);
void drawInitialPositionGlyph(HDC dc, const RECT& item, int checkWidth);

} // namespace tovalin
