#include "menu/menu_items.h"

#include "base/unique_resource.h"

namespace tovalin {
namespace {

MenuItems gItems;

// The menu font, bold for a marked item.
unique_hfont createItemFont(bool marked) {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    if (marked) {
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

// The glyph of the item's feature, for a marked item.
void drawMark(HDC dc, const MenuItemRecord& record, const RECT& item, int cx) {
    const std::optional<FeatureItem> feature = featureItemFor(record.commandId);
    if (record.marked && feature) {
        feature->info->glyph(dc, item, cx);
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

void appendOwnerDrawnItem(HMENU menu, UINT commandId, std::wstring_view displayText, bool marked,
                          std::wstring_view fullTitle) {
    MenuItemRecord record;
    record.label = shortenText(displayText, kLabelLength);
    record.fullTitle = std::wstring(fullTitle.empty() ? displayText : fullTitle);
    record.truncated = record.label.size() < displayText.size();
    record.marked = marked;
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
    const unique_hfont font = createItemFont(record->marked);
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
    drawMark(dc, *record, item.rcItem, cx);

    const COLORREF oldColour =
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    const unique_hfont font = createItemFont(record->marked);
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
