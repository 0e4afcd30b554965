#pragma once

#include "menu/menu_items.h"
#include "menu/tray_menu.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

struct MenuHover {
    UINT hoveredId = 0;
    bool inZone = false; // the pointer was in the hovered item's removal zone
};

// The tooltip window, created at its first show and kept until the main
// window goes, and the hover tracking of the menu being shown.
struct MenuTooltip {
    unique_hwnd window;
    std::wstring text; // the tooltip reads its text from here
    HWND mainWindow = nullptr;
    unique_hhook hook;
    MenuHover hover;
    std::optional<MenuMode> look; // the mode the tooltip was last coloured for
};

// Where a tooltip of that size goes beside (x, y): right and below, flipped
// at the bounds, never left of or above them.
[[nodiscard]] POINT placeTooltip(int x, int y, int width, int height, const RECT& bounds);

// program: the executable name of a window item's program, for the
// Shift+click line; empty for none. giving: the rule that gives a marked
// window item its feature when it is not the window's own, which a removal
// names; null for none.
[[nodiscard]] std::wstring selectionTooltipText(const MenuItemRecord& record,
                                                std::wstring_view program = {},
                                                const GivingRule* giving = nullptr);
[[nodiscard]] std::wstring pointerTooltipText(const MenuItemRecord& record, UINT commandId,
                                              bool inZone, std::wstring_view program = {},
                                              const GivingRule* giving = nullptr);

void showMenuTooltip(HWND mainWindow, const std::wstring& text, int x, int y);
void hideMenuTooltip();
void destroyMenuTooltip();

// Around each opening of the tray menu.
void beginMenuTracking(HWND mainWindow);
void endMenuTracking();
void resetHoverState();

void onMenuSelect(HWND mainWindow, UINT itemId, UINT flags);
void onMenuMouseMove(HWND mainWindow, POINT point);

// The hovered item under a point: the most recently drawn rectangle wins.
[[nodiscard]] UINT itemAtPoint(const ItemRectMap& rects, POINT point);

} // namespace tovalin
