#pragma once

#include "base/unique_resource.h"
#include "menu/features.h"
#include "menu/menu_look.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tovalin {

inline constexpr size_t kLabelLength = 80;

// Window and rule items of the feature submenus, and, where the program
// paints the whole menu itself (dark mode without the system's dark menus),
// the fixed items and separators.
enum class ItemStyle { Feature, Plain, Separator };

struct MenuItemRecord {
    std::wstring label;     // the display text cut to 80 units
    std::wstring fullTitle; // the window title or rule pattern it stands for
    bool marked = false;    // the rule for it has the feature: bold, with the feature's glyph
    bool truncated = false;
    bool unavailable = false; // disabled: the row's condition fails for the window
    UINT commandId = 0;
    ItemStyle style = ItemStyle::Feature;
};

struct DrawnRect {
    RECT rect{};
    uint64_t order = 0; // later drawings win where rectangles overlap
};

using ItemRecordList = std::vector<MenuItemRecord>;
using ItemIndexMap = std::unordered_map<UINT, size_t>;
using ItemRectMap = std::unordered_map<UINT, DrawnRect>;

// How one opening draws: read when it is prepared, so that a switch of the
// mode shows at the next opening.
struct MenuLook {
    MenuMode mode = MenuMode::Light;
    MenuPalette palette{};
    UINT dpi = 96;            // of the monitor the menu opens on
    bool paintsAll = false;   // every item owner-drawn: dark without the system's dark menus
    unique_htheme theme;      // the popup-menu parts, light mode with a theme only
    unique_hbrush background; // the menu's own background: what the items stand on
};

// The owner-drawn items of the menu being shown.
struct MenuItems {
    MenuLook look;
    ItemRecordList records;
    ItemIndexMap indexMap;
    ItemRectMap rectMap;
    uint64_t drawCount = 0;
    std::optional<POINT> clickPoint; // the last left-button press or release inside the menu
    UINT selectedId = 0;             // the item the menu shows selected
    UINT deleteKeyId = 0;            // the item the Delete key was pressed on
};
[[nodiscard]] MenuItems& menuItems();
void clearMenuItems();

// Where the left button was last pressed or released inside the menu; a key
// forgets it, so that an item chosen with Enter was not clicked.
[[nodiscard]] std::optional<POINT> savedClickPoint();
void saveClickPoint(POINT point);
void forgetClickPoint();

// At most n units: longer texts keep n - 3 units and "...".
[[nodiscard]] std::wstring shortenText(std::wstring_view text, size_t n);

// Reads the mode, colours, theme and DPI for an opening at that point.
void beginMenuLook(HWND mainWindow, POINT menuPoint);
// A fixed item, placeholder, submenu entry or separator (AppendMenuW's
// arguments): drawn by the system, or by the program where it paints all.
bool appendPlainItem(HMENU menu, UINT flags, UINT_PTR id, const wchar_t* text);
// The menu's background where the program paints all; nothing otherwise.
void applyMenuBackground(HMENU menu);
// The width of the mark column and the DPI of the opening.
[[nodiscard]] int menuCheckWidth();
[[nodiscard]] UINT menuDpi();

// The system's menu font at dpi, bold for a marked item.
[[nodiscard]] LOGFONTW menuItemFont(bool marked, UINT dpi);

// unavailable: shown disabled, its tooltip the row's text for it.
void appendOwnerDrawnItem(HMENU menu, UINT commandId, std::wstring_view displayText, bool marked,
                          std::wstring_view fullTitle, bool unavailable = false);
[[nodiscard]] const MenuItemRecord* findItemRecord(UINT commandId);

// The mark column and 8 pixels more (at 96 DPI); only x counts.
[[nodiscard]] bool inMarkColumn(const RECT& itemRect, int x, int checkWidth, UINT dpi = 96);
// Whether activating a marked item removes its registration: only a left
// click recorded in this menu does, on the item (null: never drawn) and in
// its removal zone. Enter or an accelerator, with no click, registers.
[[nodiscard]] bool clickRemoves(const std::optional<POINT>& click, const RECT* itemRect,
                                int checkWidth, UINT dpi = 96);

// WM_MEASUREITEM / WM_DRAWITEM; false when the message is not for a record.
[[nodiscard]] bool measureMenuItem(HWND mainWindow, MEASUREITEMSTRUCT& item);
[[nodiscard]] bool drawMenuItem(const DRAWITEMSTRUCT& item);

} // namespace tovalin
