#include "base/window_look.h"

#include "base/names.h"
#include "base/system_theme.h"

#include <algorithm>

namespace tovalin {

AboutTheme themeFor(std::optional<DWORD> appsUseLightTheme, bool highContrast) {
    if (!highContrast && isDarkValue(appsUseLightTheme)) {
        return AboutTheme{RGB(32, 32, 32), RGB(255, 255, 255), true};
    }
    return AboutTheme{GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT), false};
}

AboutTheme currentWindowTheme() {
    return themeFor(readPersonalizeValue(names::kThemeValue), highContrastOn());
}

ButtonColours darkButtonColours(bool pressed, bool focused) {
    return ButtonColours{pressed ? RGB(40, 40, 40) : RGB(55, 55, 55),
                         focused ? RGB(255, 255, 255) : RGB(130, 130, 130), RGB(255, 255, 255)};
}

void drawDarkButton(const DRAWITEMSTRUCT& item, UINT dpi) {
    const ButtonColours colours =
        darkButtonColours((item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_FOCUS) != 0);
    const HDC dc = item.hDC;
    RECT face = item.rcItem;
    const COLORREF oldBrush = SetDCBrushColor(dc, colours.border);
    FillRect(dc, &face, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const int border = std::max(1, MulDiv(1, static_cast<int>(dpi), 96));
    InflateRect(&face, -border, -border);
    SetDCBrushColor(dc, colours.face);
    FillRect(dc, &face, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, oldBrush);
    wchar_t text[128] = {};
    GetWindowTextW(item.hwndItem, text, 128);
    SetBkMode(dc, TRANSPARENT);
    const COLORREF oldText =
        SetTextColor(dc, (item.itemState & ODS_DISABLED) ? RGB(120, 120, 120) : colours.text);
    // The mnemonic stays underlined, as on a button the system draws.
    DrawTextW(dc, text, -1, &face,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE |
                  ((item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0));
    SetTextColor(dc, oldText);
}

HFONT createUiFont(int points, UINT dpi) {
    return CreateFontW(-MulDiv(points, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Segoe UI");
}

} // namespace tovalin
