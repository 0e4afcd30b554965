#include "menu/menu_items.h"

#include "menu/menu_state.h"

#include "base/system_theme.h"
#include "base/text_fit.h"
#include "base/unique_resource.h"

#include <shellscalingapi.h>
#include <vssym32.h>

#include <algorithm>

namespace tovalin {
namespace {

MenuItems& items() {
    return menuState().items;
}

unique_hfont createItemFont(bool marked, UINT dpi) {
    const LOGFONTW font = menuItemFont(marked, dpi);
    return unique_hfont{CreateFontIndirectW(&font)};
}

const MenuItemRecord* recordForItemData(ULONG_PTR itemData) {
    if (itemData == 0 || itemData > items().records.size()) {
        return nullptr;
    }
    return &items().records[itemData - 1];
}

void fillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    const COLORREF old = SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, old);
}

// Between the check or mark column and the label, so that they never touch.
int textGap(UINT dpi) {
    return scaleForDpi(4, dpi);
}

struct ItemColours {
    COLORREF background; // what the mark and the text stand on
    COLORREF text;
};

// The item's background, from the theme's popup parts where one is used;
// gives the colours the rest is drawn in.
ItemColours paintItemBackground(HDC dc, const RECT& rect, bool selected, bool grayed, int cx) {
    const MenuLook& look = items().look;
    const MenuPalette& palette = look.palette;
    ItemColours colours{selected ? palette.selectedBackground : palette.background,
                        grayed     ? palette.grayText
                        : selected ? palette.selectedText
                                   : palette.text};
    if (!look.theme) {
        fillSolid(dc, rect, colours.background);
        return colours;
    }
    const HTHEME theme = look.theme.get();
    DrawThemeBackground(theme, dc, MENU_POPUPBACKGROUND, 0, &rect, nullptr);
    const int state = grayed     ? (selected ? MPI_DISABLEDHOT : MPI_DISABLED)
                      : selected ? MPI_HOT
                                 : MPI_NORMAL;
    if (selected) {
        DrawThemeBackground(theme, dc, MENU_POPUPITEM, state, &rect, nullptr);
    }
    // The theme's hot part may be an image: the colour under the mark is what counts.
    const COLORREF under = GetPixel(dc, rect.left + cx / 2, (rect.top + rect.bottom) / 2);
    if (under != CLR_INVALID) {
        colours.background = under;
    }
    COLORREF text;
    if (SUCCEEDED(GetThemeColor(theme, MENU_POPUPITEM, state, TMT_TEXTCOLOR, &text))) {
        colours.text = text;
    }
    return colours;
}

// The colour the theme gives a popup menu's background, read off a drawing of it.
std::optional<COLORREF> themedMenuBackground(HTHEME theme) {
    const unique_hdc_window screen = getDc(nullptr);
    const unique_hdc dc{CreateCompatibleDC(screen.get())};
    const unique_hbitmap bitmap{CreateCompatibleBitmap(screen.get(), 8, 8)};
    if (!dc || !bitmap) {
        return std::nullopt;
    }
    const unique_select_object selection = selectObject(dc.get(), bitmap.get());
    const RECT area{0, 0, 8, 8};
    if (FAILED(DrawThemeBackground(theme, dc.get(), MENU_POPUPBACKGROUND, 0, &area, nullptr))) {
        return std::nullopt;
    }
    const COLORREF colour = GetPixel(dc.get(), 4, 4);
    return colour == CLR_INVALID ? std::nullopt : std::optional<COLORREF>(colour);
}

void drawSeparator(HDC dc, const RECT& rect) {
    const UINT dpi = items().look.dpi;
    fillSolid(dc, rect, items().look.palette.background);
    const int y = (rect.top + rect.bottom) / 2;
    const RECT rule{rect.left + scaleForDpi(4, dpi), y, rect.right - scaleForDpi(4, dpi),
                    y + std::max(1, scaleForDpi(1, dpi))};
    fillSolid(dc, rule, items().look.palette.separator);
}

// The glyph of the item's feature, for a marked item.
void drawMark(HDC dc, const MenuItemRecord& record, const RECT& item, int cx, bool selected,
              const ItemColours& colours) {
    const std::optional<FeatureItem> feature = featureItemFor(record.commandId);
    if (record.marked && feature && feature->info->glyph) {
        const MarkGlyph& glyph = feature->info->glyph;
        const MenuLook& look = items().look;
        glyph.draw(dc, item, cx, look.dpi,
                   markColour(glyph.shades, look.mode, selected, colours.background, colours.text));
    }
}

} // namespace

MenuItems& menuItems() {
    return items();
}

void clearMenuItems() {
    items().records.clear();
    items().indexMap.clear();
    items().rectMap.clear();
    items().clickPoint.reset();
    items().selectedId = 0;
    items().deleteKeyId = 0;
    items().look = MenuLook{};
}

std::optional<POINT> savedClickPoint() {
    return items().clickPoint;
}

void saveClickPoint(POINT point) {
    items().clickPoint = point;
}

void forgetClickPoint() {
    items().clickPoint.reset();
}

std::wstring shortenText(std::wstring_view text, size_t n) {
    if (text.size() <= n) {
        return std::wstring(text);
    }
    return std::wstring(text.substr(0, n >= 3 ? n - 3 : 0)) + L"...";
}

LOGFONTW menuItemFont(bool marked, UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    }
    LOGFONTW font = metrics.lfMenuFont;
    if (marked) {
        font.lfWeight = FW_BOLD;
    }
    return font;
}

void beginMenuLook(HWND mainWindow, POINT menuPoint) {
    MenuLook& look = items().look;
    look = MenuLook{};
    look.mode = menuModeFor(highContrastOn(), systemUsesDarkMode());
    look.palette = menuPalette(look.mode, readSystemMenuColours());
    UINT dpiX = 96, dpiY = 96;
    if (SUCCEEDED(GetDpiForMonitor(MonitorFromPoint(menuPoint, MONITOR_DEFAULTTONEAREST),
                                   MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) &&
        dpiY > 0) {
        look.dpi = dpiY;
    }
    const bool systemDark = systemDrawsDarkMenus();
    if (systemDark) {
        // The taskbar's mode, not the apps': the menu opens from the taskbar.
        (void)setPreferredAppMode(look.mode == MenuMode::Dark    ? AppMode::ForceDark
                                  : look.mode == MenuMode::Light ? AppMode::ForceLight
                                                                 : AppMode::Default);
        (void)flushMenuThemes();
    }
    look.paintsAll = look.mode == MenuMode::Dark && !systemDark;
    if (look.mode == MenuMode::Light && IsAppThemed()) {
        look.theme.reset(OpenThemeData(mainWindow, L"MENU"));
        if (const std::optional<COLORREF> themed = themedMenuBackground(look.theme.get())) {
            look.palette.background = *themed;
        }
    }
    // Where the menu's window paints another colour than the items (classic
    // menus under a theme), the rows would stand in strips of it.
    look.background.reset(CreateSolidBrush(look.palette.background));
}

bool appendPlainItem(HMENU menu, UINT flags, UINT_PTR id, const wchar_t* text) {
    if (!items().look.paintsAll) {
        return AppendMenuW(menu, flags, id, text) != FALSE;
    }
    MenuItemRecord record;
    record.label = text && !(flags & MF_SEPARATOR) ? text : L"";
    record.fullTitle = record.label;
    record.style = (flags & MF_SEPARATOR) ? ItemStyle::Separator : ItemStyle::Plain;
    record.commandId = (flags & MF_POPUP) ? 0 : static_cast<UINT>(id);
    const size_t index = items().records.size();
    items().records.push_back(std::move(record));
    // Not in the index: tooltips and commands know only the feature items.
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_DATA | MIIM_ID;
    info.fType = MFT_OWNERDRAW | ((flags & MF_SEPARATOR) ? MFT_SEPARATOR : 0);
    info.fState = ((flags & MF_CHECKED) ? MFS_CHECKED : 0) | ((flags & MF_GRAYED) ? MFS_GRAYED : 0);
    info.dwItemData = index + 1;
    if (flags & MF_POPUP) {
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = reinterpret_cast<HMENU>(id);
    } else {
        info.wID = static_cast<UINT>(id);
    }
    return InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info) != FALSE;
}

void applyMenuBackground(HMENU menu) {
    if (!items().look.background) {
        return;
    }
    MENUINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIM_BACKGROUND | MIM_APPLYTOSUBMENUS;
    info.hbrBack = items().look.background.get();
    SetMenuInfo(menu, &info);
}

UINT menuDpi() {
    return items().look.dpi;
}

int menuCheckWidth() {
    return GetSystemMetricsForDpi(SM_CXMENUCHECK, items().look.dpi);
}

void appendOwnerDrawnItem(HMENU menu, UINT commandId, std::wstring_view displayText, bool marked,
                          std::wstring_view fullTitle, bool unavailable) {
    MenuItemRecord record;
    // In the middle, so that a window's size or position at the end stays.
    record.label = displayText.size() > kLabelLength
                       ? shortenInMiddle(displayText, kLabelLength - 1)
                       : std::wstring(displayText);
    record.fullTitle = std::wstring(fullTitle.empty() ? displayText : fullTitle);
    record.truncated = record.label != displayText;
    record.marked = marked;
    record.unavailable = unavailable;
    record.commandId = commandId;
    const size_t index = items().records.size();
    items().records.push_back(std::move(record));
    items().indexMap[commandId] = index;
    AppendMenuW(menu, MF_OWNERDRAW | (unavailable ? MF_GRAYED : 0), commandId,
                reinterpret_cast<LPCWSTR>(index + 1));
}

const MenuItemRecord* findItemRecord(UINT commandId) {
    const auto it = items().indexMap.find(commandId);
    if (it == items().indexMap.end() || it->second >= items().records.size()) {
        return nullptr;
    }
    return &items().records[it->second];
}

bool inMarkColumn(const RECT& itemRect, int x, int checkWidth, UINT dpi) {
    return x < itemRect.left + checkWidth + scaleForDpi(8, dpi);
}

bool clickRemoves(const std::optional<POINT>& click, const RECT* itemRect, int checkWidth,
                  UINT dpi) {
    if (!click) {
        return false;
    }
    if (!itemRect) {
        return true;
    }
    return PtInRect(itemRect, *click) && inMarkColumn(*itemRect, click->x, checkWidth, dpi);
}

bool measureMenuItem(HWND mainWindow, MEASUREITEMSTRUCT& item) {
    const MenuItemRecord* record =
        item.CtlType == ODT_MENU ? recordForItemData(item.itemData) : nullptr;
    if (!record) {
        return false;
    }
    const UINT dpi = items().look.dpi;
    if (record->style == ItemStyle::Separator) {
        item.itemWidth = 0;
        item.itemHeight = static_cast<UINT>(scaleForDpi(7, dpi));
        return true;
    }
    const unique_hdc_window dc = getDc(mainWindow);
    if (!dc) {
        return false;
    }
    const unique_hfont font = createItemFont(record->marked, dpi);
    SIZE size{0, 0};
    {
        const unique_select_object selection = selectObject(dc.get(), font.get());
        GetTextExtentPoint32W(dc.get(), record->label.c_str(),
                              static_cast<int>(record->label.size()), &size);
    }
    item.itemWidth =
        static_cast<UINT>(size.cx + scaleForDpi(8, dpi) + menuCheckWidth() + textGap(dpi));
    item.itemHeight = static_cast<UINT>(size.cy + scaleForDpi(4, dpi));
    return true;
}

bool drawMenuItem(const DRAWITEMSTRUCT& item) {
    const MenuItemRecord* record =
        item.CtlType == ODT_MENU ? recordForItemData(item.itemData) : nullptr;
    if (!record) {
        return false;
    }
    HDC dc = item.hDC;
    if (record->style == ItemStyle::Separator) {
        drawSeparator(dc, item.rcItem);
        return true;
    }
    if (record->style == ItemStyle::Feature) {
        RECT onScreen = item.rcItem;
        if (HWND window = WindowFromDC(item.hDC)) {
            MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&onScreen), 2);
        }
        items().rectMap[record->commandId] = DrawnRect{onScreen, ++items().drawCount};
    }

    const MenuLook& look = items().look;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool grayed = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const int cx = menuCheckWidth();
    const ItemColours colours = paintItemBackground(dc, item.rcItem, selected, grayed, cx);
    SetBkMode(dc, TRANSPARENT);
    if (record->style == ItemStyle::Plain) {
        if (item.itemState & ODS_CHECKED) {
            drawCheckGlyph(dc, item.rcItem, cx, look.dpi, colours.text);
        }
    } else {
        drawMark(dc, *record, item.rcItem, cx, selected, colours);
    }

    const unique_hfont font = createItemFont(record->marked, look.dpi);
    {
        const unique_select_object selection = selectObject(dc, font.get());
        SetTextColor(dc, colours.text);
        RECT text = item.rcItem;
        text.left += cx + textGap(look.dpi);
        DrawTextW(dc, record->label.c_str(), static_cast<int>(record->label.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT | DT_NOPREFIX);
    }
    // Left for the submenu arrow, which the system draws after the item.
    SetTextColor(dc, colours.text);
    SetBkColor(dc, colours.background);
    return true;
}

} // namespace tovalin
