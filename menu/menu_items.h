#pragma once

#include "menu/features.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tovalin {

inline constexpr size_t kLabelLength = 80;

struct MenuItemRecord {
    std::wstring label;     // the display text cut to 80 units
    std::wstring fullTitle; // the window title or rule pattern it stands for
    bool marked = false;    // the rule for it has the feature: bold, with the feature's glyph
    bool truncated = false;
    UINT commandId = 0;
};

struct DrawnRect {
    RECT rect{};
    uint64_t order = 0; // later drawings win where rectangles overlap
};

using ItemRecordList = std::vector<MenuItemRecord>;
using ItemIndexMap = std::unordered_map<UINT, size_t>;
using ItemRectMap = std::unordered_map<UINT, DrawnRect>;

// The owner-drawn items of the menu being shown.
struct MenuItems {
    ItemRecordList records;
    ItemIndexMap indexMap;
    ItemRectMap rectMap;
    uint64_t drawCount = 0;
    std::optional<POINT> clickPoint; // the last left-button press or release inside the menu
};
[[nodiscard]] MenuItems& menuItems();
void clearMenuItems();

// Where the left button was last pressed or released inside the menu.
[[nodiscard]] std::optional<POINT> savedClickPoint();
void saveClickPoint(POINT point);

// At most n units: longer texts keep n - 3 units and "...".
[[nodiscard]] std::wstring shortenText(std::wstring_view text, size_t n);

void appendOwnerDrawnItem(HMENU menu, UINT commandId, std::wstring_view displayText, bool marked,
                          std::wstring_view fullTitle);
[[nodiscard]] const MenuItemRecord* findItemRecord(UINT commandId);

// The mark column and 8 pixels more; only x counts.
[[nodiscard]] bool inMarkColumn(const RECT& itemRect, int x, int checkWidth);
// Whether activating a marked item removes its registration: only a left
// click recorded in this menu does, on the item (null: never drawn) and in
// its removal zone. Enter or an accelerator, with no click, registers.
[[nodiscard]] bool clickRemoves(const std::optional<POINT>& click, const RECT* itemRect,
                                int checkWidth);

// WM_MEASUREITEM / WM_DRAWITEM; false when the message is not for a record.
[[nodiscard]] bool measureMenuItem(HWND mainWindow, MEASUREITEMSTRUCT& item);
[[nodiscard]] bool drawMenuItem(const DRAWITEMSTRUCT& item);

} // namespace tovalin
