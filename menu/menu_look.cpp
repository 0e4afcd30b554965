#include "menu/menu_look.h"

#include <algorithm>
#include <cmath>

namespace tovalin {
namespace {

double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(COLORREF colour) {
    return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) +
           0.0722 * channel(GetBValue(colour));
}

} // namespace

MenuMode menuModeFor(bool highContrast, bool systemDark) {
    if (highContrast) {
        return MenuMode::HighContrast;
    }
    return systemDark ? MenuMode::Dark : MenuMode::Light;
}

SystemMenuColours readSystemMenuColours() {
    return SystemMenuColours{GetSysColor(COLOR_MENU), GetSysColor(COLOR_MENUTEXT),
                             GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT),
                             GetSysColor(COLOR_GRAYTEXT)};
}

MenuPalette menuPalette(MenuMode mode, const SystemMenuColours& system) {
    if (mode == MenuMode::Dark) {
        // As Windows paints its own dark popup menus.
        return MenuPalette{RGB(43, 43, 43),    RGB(255, 255, 255), RGB(65, 65, 65),
                           RGB(255, 255, 255), RGB(128, 128, 128), RGB(128, 128, 128)};
    }
    return MenuPalette{system.menu,          system.menuText, system.highlight,
                       system.highlightText, system.grayText, system.grayText};
}

double contrastRatio(COLORREF a, COLORREF b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

COLORREF markColour(const MarkShades& shades, MenuMode mode, bool selected, COLORREF background,
                    COLORREF text) {
    if (mode == MenuMode::HighContrast) {
        return text;
    }
    if (mode == MenuMode::Light && !selected) {
        return shades.normal;
    }
    // Dark where white would stand out more than black.
    const bool darkBackground = luminance(background) < 0.179;
    const COLORREF tries[] = {darkBackground ? shades.light : shades.normal,
                              darkBackground ? shades.light : shades.deep};
    for (COLORREF colour : tries) {
        if (contrastRatio(colour, background) >= kMarkContrast) {
            return colour;
        }
    }
    return text;
}

int scaleForDpi(int length, UINT dpi) {
    return MulDiv(length, static_cast<int>(dpi), 96);
}

} // namespace tovalin
