#include "menu/menu_items.h"

#include "base/unique_resource.h"

namespace tovalin {
namespace {

constexpr COLORREF kTopmostColour = RGB(22, 163, 74);
constexpr COLORREF kSizeColour = RGB(37, 99, 180);
constexpr COLORREF kPositionColour = RGB(124, 58, 237);

MenuItems gItems;

// The menu font, bold for a marked item.
unique_hfont createItemFont(MarkKind mark) {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    if (mark != MarkKind::None) {
        font.lfWeight = FW_BOLD;
    }
    return unique_hfont{CreateFontIndirectW(&font)};
}

const MenuItemRecord* recordForItemData(ULONG_PTR itemData) {
    if (itemData == 0 || itemData > gItems.records.size()) {
        return nullptr;
    }
    return &gItems.records[itemData - 1];
}

void line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void drawCheckMark(HDC dc, const RECT& item, int cx) {
    const unique_hfont marlett{CreateFontW(-MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0,
                                           FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                           DEFAULT_PITCH, L"Marlett")};
    const unique_select_object font = selectObject(dc, marlett.get());
    const COLORREF oldColour = SetTextColor(dc, kTopmostColour);
    RECT column{item.left, item.top, item.left + cx, item.bottom};
    DrawTextW(dc, L"a", 1, &column, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, oldColour);
}

void drawGlyph(HDC dc, MarkKind mark, const RECT& item, int cx) {
    if (mark == MarkKind::None) {
        return;
    }
    if (mark == MarkKind::AlwaysOnTop) {
        drawCheckMark(dc, item, cx);
        return;
    }
    const int xc = item.left + cx / 2;
    const int yc = (item.top + item.bottom) / 2;
    const unique_hpen pen{
        CreatePen(PS_SOLID, 1, mark == MarkKind::InitialPosition ? kPositionColour : kSizeColour)};
    const unique_select_object penSelection = selectObject(dc, pen.get());
    const unique_select_object brushSelection = selectObject(dc, GetStockObject(NULL_BRUSH));
    switch (mark) {
    case MarkKind::MinimumSize:
        line(dc, xc - 5, yc + 3, xc + 5, yc + 3);
        line(dc, xc - 5, yc + 3, xc - 5, yc - 2);
        line(dc, xc, yc - 5, xc, yc);
        MoveToEx(dc, xc - 2, yc - 2, nullptr);
        LineTo(dc, xc, yc - 5);
        LineTo(dc, xc + 2, yc - 2);
        break;
    case MarkKind::MaximumSize:
        line(dc, xc - 5, yc - 3, xc + 5, yc - 3);
        line(dc, xc - 5, yc - 3, xc - 5, yc + 2);
        line(dc, xc, yc + 5, xc, yc);
        MoveToEx(dc, xc - 2, yc + 2, nullptr);
        LineTo(dc, xc, yc + 5);
        LineTo(dc, xc + 2, yc + 2);
        break;
    case MarkKind::MoveRegion:
        Rectangle(dc, xc - 5, yc - 4, xc + 5, yc + 4);
        break;
    case MarkKind::InitialPosition:
        Rectangle(dc, xc - 5, yc - 4, xc + 5, yc + 4);
        MoveToEx(dc, xc - 3, yc - 2, nullptr);
        LineTo(dc, xc - 3, yc + 1);
        LineTo(dc, xc, yc + 1);
        break;
    default:
        break;
    }
}

} // namespace

MenuItems& menuItems() {
    return gItems;
}

void clearMenuItems() {
    gItems.records.clear();
    gItems.indexMap.clear();
    gItems.rectMap.clear();
    gItems.clickPoint.reset();
}

std::optional<POINT> savedClickPoint() {
    return gItems.clickPoint;
}

void saveClickPoint(POINT point) {
    gItems.clickPoint = point;
}

std::wstring shortenText(std::wstring_view text, size_t n) {
    if (text.size() <= n) {
        return std::wstring(text);
    }
    return std::wstring(text.substr(0, n >= 3 ? n - 3 : 0)) + L"...";
}

void appendOwnerDrawnItem(HMENU menu, UINT commandId, std::wstring_view displayText, MarkKind mark,
                          std::wstring_view fullTitle) {
    MenuItemRecord record;
    record.label = shortenText(displayText, kLabelLength);
    record.fullTitle = std::wstring(fullTitle.empty() ? displayText : fullTitle);
    record.truncated = record.label.size() < displayText.size();
    record.mark = mark;
    record.commandId = commandId;
    const size_t index = gItems.records.size();
    gItems.records.push_back(std::move(record));
    gItems.indexMap[commandId] = index;
    AppendMenuW(menu, MF_OWNERDRAW, commandId, reinterpret_cast<LPCWSTR>(index + 1));
}

const MenuItemRecord* findItemRecord(UINT commandId) {
    const auto it = gItems.indexMap.find(commandId);
    if (it == gItems.indexMap.end() || it->second >= gItems.records.size()) {
        return nullptr;
    }
    return &gItems.records[it->second];
}

bool inMarkColumn(const RECT& itemRect, int x, int checkWidth) {
    return x < itemRect.left + checkWidth + 8;
}

bool clickRemoves(const std::optional<POINT>& click, const RECT* itemRect, int checkWidth) {
    if (!click) {
        return false;
    }
    if (!itemRect) {
        return true;
    }
    return PtInRect(itemRect, *click) && inMarkColumn(*itemRect, click->x, checkWidth);
}

bool inRemovalZone(UINT commandId, int x) {
    const MenuItemRecord* record = findItemRecord(commandId);
    const auto drawn = gItems.rectMap.find(commandId);
    return record && record->mark != MarkKind::None && drawn != gItems.rectMap.end() &&
           inMarkColumn(drawn->second.rect, x, GetSystemMetrics(SM_CXMENUCHECK));
}

bool measureMenuItem(HWND mainWindow, MEASUREITEMSTRUCT& item) {
    const MenuItemRecord* record =
        item.CtlType == ODT_MENU ? recordForItemData(item.itemData) : nullptr;
    if (!record) {
        return false;
    }
    const unique_hdc_window dc = getDc(mainWindow);
    if (!dc) {
        return false;
    }
    const unique_hfont font = createItemFont(record->mark);
    SIZE size{0, 0};
    {
        const unique_select_object selection = selectObject(dc.get(), font.get());
        GetTextExtentPoint32W(dc.get(), record->label.c_str(),
                              static_cast<int>(record->label.size()), &size);
    }
    item.itemWidth = static_cast<UINT>(size.cx + 8 + GetSystemMetrics(SM_CXMENUCHECK));
    item.itemHeight = static_cast<UINT>(size.cy + 4);
    return true;
}

bool drawMenuItem(const DRAWITEMSTRUCT& item) {
    const MenuItemRecord* record =
        item.CtlType == ODT_MENU ? recordForItemData(item.itemData) : nullptr;
    if (!record) {
        return false;
    }
    RECT onScreen = item.rcItem;
    if (HWND window = WindowFromDC(item.hDC)) {
        MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&onScreen), 2);
    }
    gItems.rectMap[record->commandId] = DrawnRect{onScreen, ++gItems.drawCount};

    HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    SetBkMode(dc, TRANSPARENT);
    const int cx = GetSystemMetrics(SM_CXMENUCHECK);
    drawGlyph(dc, record->mark, item.rcItem, cx);

    const COLORREF oldColour =
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    const unique_hfont font = createItemFont(record->mark);
    {
        const unique_select_object selection = selectObject(dc, font.get());
        RECT text = item.rcItem;
        text.left += cx;
        DrawTextW(dc, record->label.c_str(), static_cast<int>(record->label.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT);
    }
    SetTextColor(dc, oldColour);
    return true;
}

} // namespace tovalin
