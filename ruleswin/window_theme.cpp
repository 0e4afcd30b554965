/*
 * Colours a window and its child controls for the light or dark mode. applyColouring reads the
 * current theme, fills the caller's WindowColouring and walks the children, giving each kind of
 * control its visual style; it has to run again when isColourChange reports a switch. The painting
 * functions only read that structure, so it must live as long as the window paints. Before the
 * first applyColouring there are no brushes, and system ones stand in.
 */
#include "ruleswin/window_theme.h"

#include "base/system_theme.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <cwchar>

namespace tovalin {
namespace {

bool isClass(HWND window, const wchar_t* name) {
    wchar_t buffer[64] = {};
    GetClassNameW(window, buffer, 64);
    return _wcsicmp(buffer, name) == 0;
}

bool isPushButton(HWND window) {
    if (!isClass(window, L"Button")) {
        return false;
    }
    const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
    // BS_OWNERDRAW counts too: themeChild may have set it on an earlier pass and must find the
    // button again to turn it back.
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

struct ThemeChildren {
    const WindowColouring* colouring;
    bool systemDark;
};

BOOL CALLBACK themeChild(HWND child, LPARAM context) {
    const auto* c = reinterpret_cast<const ThemeChildren*>(context);
    const bool dark = c->colouring->theme.dark;
    if (isPushButton(child)) {
        // The owner-draw type overwrites the default-button type in the same style bits, so on the
        // way back the default button is known only by its IDOK id.
        const LONG_PTR kind =
            c->colouring->ownButtons
                ? BS_OWNERDRAW
                : (GetDlgCtrlID(child) == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if ((GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) != kind) {
            SendMessageW(child, BM_SETSTYLE, static_cast<WPARAM>(kind), TRUE);
        }
        (void)allowDarkModeForWindow(child, dark);
        SetWindowTheme(child, dark && c->systemDark ? L"DarkMode_Explorer" : L"Explorer", nullptr);
    } else if (isClass(child, L"Button")) {
        // A themed check box ignores the text colour; a classic one takes it.
        SetWindowTheme(child, dark ? L"" : L"Explorer", dark ? L"" : nullptr);
    } else if (isClass(child, WC_LISTVIEWW)) {
        SetWindowTheme(child, dark ? L"DarkMode_Explorer" : L"Explorer", nullptr);
        ListView_SetBkColor(child, c->colouring->fieldBack);
        ListView_SetTextBkColor(child, c->colouring->fieldBack);
        ListView_SetTextColor(child, c->colouring->fieldText);
        if (const HWND header = ListView_GetHeader(child)) {
            SetWindowTheme(header, dark ? L"DarkMode_ItemsView" : L"Explorer", nullptr);
            InvalidateRect(header, nullptr, TRUE);
        }
    } else {
        SetWindowTheme(child, dark ? L"DarkMode_Explorer" : L"Explorer", nullptr);
    }
    return TRUE;
}

} // namespace

void applyColouring(HWND window, WindowColouring& colouring) {
    colouring.theme = currentWindowTheme();
    const bool dark = colouring.theme.dark;
    const bool contrast = highContrastOn();
    colouring.fieldBack = dark ? RGB(43, 43, 43) : GetSysColor(COLOR_WINDOW);
    colouring.fieldText = dark ? RGB(255, 255, 255) : GetSysColor(COLOR_WINDOWTEXT);
    colouring.greyText = dark && !contrast ? RGB(140, 140, 140) : GetSysColor(COLOR_GRAYTEXT);
    // The old brushes go here, so handles that colourControl returned earlier are no longer valid;
    // the RedrawWindow below makes the controls ask again.
    colouring.background.reset(CreateSolidBrush(colouring.theme.background));
    colouring.field.reset(CreateSolidBrush(colouring.fieldBack));
    setDarkTitleBar(window, dark);
    (void)setPreferredAppMode(AppMode::AllowDark);
    // Called in light mode as well, to switch the window back; dark is tested after the call so
    // that the call is not skipped.
    const bool systemDark = allowDarkModeForWindow(window, dark) && dark;
    colouring.ownButtons = dark && !systemDark;
    ThemeChildren children{&colouring, systemDark};
    EnumChildWindows(window, themeChild, reinterpret_cast<LPARAM>(&children));
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

LRESULT colourControl(const WindowColouring& colouring, UINT message, HDC dc) {
    // Read-only and disabled edit boxes send WM_CTLCOLORSTATIC, so they get the window's
    // background, not the field's.
    const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    SetTextColor(dc, field ? colouring.fieldText : colouring.theme.text);
    SetBkColor(dc, field ? colouring.fieldBack : colouring.theme.background);
    if (!field) {
        SetBkMode(dc, TRANSPARENT);
    }
    const HBRUSH brush = field ? colouring.field.get() : colouring.background.get();
    return reinterpret_cast<LRESULT>(brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
}

// WM_SETTINGCHANGE may carry a null lParam, so the name is compared only when there is one.
bool isColourChange(WPARAM wParam, LPARAM lParam) {
    const auto* area = reinterpret_cast<const wchar_t*>(lParam);
    return wParam == SPI_SETHIGHCONTRAST || (area && wcscmp(area, L"ImmersiveColorSet") == 0);
}

// Works in two stages: the whole header is filled first, then each cell is drawn over it. False
// leaves result untouched, and the caller must pass the message on.
bool paintDarkHeader(const WindowColouring& colouring, NMHDR* header, LRESULT& result) {
    if (!colouring.theme.dark || header->code != NM_CUSTOMDRAW) {
        return false;
    }
    auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
    if (draw->dwDrawStage == CDDS_PREPAINT) {
        // The header past its last column, which no item paints.
        RECT whole;
        GetClientRect(header->hwndFrom, &whole);
        const COLORREF old = SetDCBrushColor(draw->hdc, RGB(55, 55, 55));
        FillRect(draw->hdc, &whole, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        SetDCBrushColor(draw->hdc, old);
        // Without this answer the header sends no CDDS_ITEMPREPAINT, and the cell code below would
        // not run.
        result = CDRF_NOTIFYITEMDRAW;
        return true;
    }
    if (draw->dwDrawStage != CDDS_ITEMPREPAINT) {
        return false;
    }
    const HDC dc = draw->hdc;
    RECT cell = draw->rc;
    const COLORREF old = SetDCBrushColor(dc, RGB(55, 55, 55));
    FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, RGB(90, 90, 90));
    // A divider one pixel wide inside the cell's right edge: a cell from 0 to 120 gets it at 119.
    RECT line{cell.right - 1, cell.top, cell.right, cell.bottom};
    FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, old);
    wchar_t text[128] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 128;
    Header_GetItem(header->hwndFrom, static_cast<int>(draw->dwItemSpec), &item);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    InflateRect(&cell, -6, 0);
    DrawTextW(dc, text, -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The cell is finished; the default drawing would cover it.
    result = CDRF_SKIPDEFAULT;
    return true;
}

LRESULT eraseBackground(const WindowColouring& colouring, HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client,
             colouring.background ? colouring.background.get() : GetSysColorBrush(COLOR_BTNFACE));
    return 1;
}

} // namespace tovalin
