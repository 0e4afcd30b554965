#pragma once

#include <windows.h>

#include <optional>

namespace tovalin {

// The colours of the program's own windows (About, the rules window).
struct AboutTheme {
    COLORREF background;
    COLORREF text;
    bool dark;
};
// Dark only when AppsUseLightTheme reads 0; missing or anything else is light.
// High contrast is always the system's colours.
[[nodiscard]] AboutTheme themeFor(std::optional<DWORD> appsUseLightTheme,
                                  bool highContrast = false);
// The apps' mode and high contrast as they are now.
[[nodiscard]] AboutTheme currentWindowTheme();

// A button's face in the dark theme where the system has no dark buttons:
// (face, border, text).
struct ButtonColours {
    COLORREF face;
    COLORREF border;
    COLORREF text;
};
[[nodiscard]] ButtonColours darkButtonColours(bool pressed, bool focused);
// Draws an owner-drawn push button so, with its own text.
void drawDarkButton(const DRAWITEMSTRUCT& item, UINT dpi);

[[nodiscard]] HFONT createUiFont(int points, UINT dpi);

} // namespace tovalin
