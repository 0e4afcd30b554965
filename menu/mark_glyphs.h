#pragma once

#include <windows.h>

namespace tovalin {

// A glyph's colour and the shades it takes where that would not stand out.
struct MarkShades {
    COLORREF normal; // on a normal light item
    COLORREF light;  // on dark backgrounds
    COLORREF deep;   // on light backgrounds that the normal colour is too close to
};

// The glyph a registered item shows in the mark column of its menu item:
// item is the item's rectangle, checkWidth the column's width, every length
// at dpi, in the colour given.
using MarkDraw = void (*)(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour);
struct MarkGlyph {
    MarkDraw draw = nullptr;
    MarkShades shades{};
    [[nodiscard]] constexpr explicit operator bool() const { return draw != nullptr; }
};

void drawCheckGlyph(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour);
void drawMinimumSizeGlyph(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour);
void drawMaximumSizeGlyph(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour);
void drawMoveRegionGlyph(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour);
void drawInitialPositionGlyph(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour);
void drawOpacityGlyph(HDC dc, const RECT& item, int checkWidth, UINT dpi, COLORREF colour);

inline constexpr MarkShades kTopmostShades{RGB(22, 163, 74), RGB(74, 222, 128), RGB(21, 128, 61)};
inline constexpr MarkShades kSizeShades{RGB(37, 99, 180), RGB(96, 165, 250), RGB(30, 64, 175)};
inline constexpr MarkShades kPositionShades{RGB(124, 58, 237), RGB(167, 139, 250),
                                            RGB(91, 33, 182)};
inline constexpr MarkShades kOpacityShades{RGB(71, 85, 105), RGB(203, 213, 225), RGB(30, 41, 59)};

inline constexpr MarkGlyph kCheckGlyph{drawCheckGlyph, kTopmostShades};
inline constexpr MarkGlyph kMinimumSizeGlyph{drawMinimumSizeGlyph, kSizeShades};
inline constexpr MarkGlyph kMaximumSizeGlyph{drawMaximumSizeGlyph, kSizeShades};
inline constexpr MarkGlyph kMoveRegionGlyph{drawMoveRegionGlyph, kSizeShades};
inline constexpr MarkGlyph kInitialPositionGlyph{drawInitialPositionGlyph, kPositionShades};
inline constexpr MarkGlyph kOpacityGlyph{drawOpacityGlyph, kOpacityShades};

// A glyph's pen at dpi: 1 pixel at 96 DPI.
[[nodiscard]] int markPenWidth(UINT dpi);

} // namespace tovalin
