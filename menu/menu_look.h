#pragma once

#include "menu/mark_glyphs.h"

#include <windows.h>

namespace tovalin {

// How the menu is drawn at one opening. Light follows the theme where one is
// active; dark and high contrast are the user's modes (high contrast wins).
enum class MenuMode { Light, Dark, HighContrast };
[[nodiscard]] MenuMode menuModeFor(bool highContrast, bool systemDark);

// The system colours an opening reads once (GetSysColor values).
struct SystemMenuColours {
    COLORREF menu;
    COLORREF menuText;
    COLORREF highlight;
    COLORREF highlightText;
    COLORREF grayText;
};
[[nodiscard]] SystemMenuColours readSystemMenuColours();

struct MenuPalette {
    COLORREF background;
    COLORREF text;
    COLORREF selectedBackground;
    COLORREF selectedText;
    COLORREF grayText;
    COLORREF separator;
};
// Dark is the program's own where the system paints no dark menus; the rest
// come from the system colours.
[[nodiscard]] MenuPalette menuPalette(MenuMode mode, const SystemMenuColours& system);

// A mark's colour on its item: its own colour on a normal light item; on a
// selected or dark one, its own colour or a lighter (on dark) or deeper (on
// light) shade of it where that stands out from the background, else the
// item's text colour; in high contrast always the text colour.
[[nodiscard]] COLORREF markColour(const MarkShades& shades, MenuMode mode, bool selected,
                                  COLORREF background, COLORREF text);
// WCAG contrast ratio, 1 to 21.
[[nodiscard]] double contrastRatio(COLORREF a, COLORREF b);
inline constexpr double kMarkContrast = 3.0; // what graphics need to be seen

// A length given at 96 DPI, at dpi.
[[nodiscard]] int scaleForDpi(int length, UINT dpi);

} // namespace tovalin
