#pragma once

#include "menu/menu_items.h"

#include <windows.h>

#include <optional>
#include <string>

namespace tovalin {

// Where a tooltip of that size goes beside (x, y): right and below, flipped
// at the bounds, never left of or above them.
[[nodiscard]] POINT placeTooltip(int x, int y, int width, int height, const RECT& bounds);

[[nodiscard]] std::wstring selectionTooltipText(const MenuItemRecord& record);
[[nodiscard]] std::wstring pointerTooltipText(const MenuItemRecord& record, UINT commandId,
                                              bool inZone);

void showMenuTooltip(HWND mainWindow, const std::wstring& text, int x, int y);
void hideMenuTooltip();
void destroyMenuTooltip();

// Around each opening of the tray menu.
void beginMenuTracking(HWND mainWindow);
void endMenuTracking();
void resetHoverState();

void onMenuSelect(HWND mainWindow, UINT itemId, UINT flags);
void onMenuMouseMove(HWND mainWindow, POINT point);

// Where the left button was last pressed or released inside the menu.
[[nodiscard]] std::optional<POINT> savedClickPoint();
void saveClickPoint(POINT point);

// The hovered item under a point: the most recently drawn rectangle wins.
[[nodiscard]] UINT itemAtPoint(const ItemRectMap& rects, POINT point);

} // namespace tovalin
