#pragma once

#include "menu/menu_items.h"
#include "menu/menu_tooltip.h"
#include "menu/tray_menu.h"

namespace tovalin {

// The tray menu of one run: the opening being shown (its data and items),
// the tooltip that outlives it, and the two flags of the window procedure.
// The main window's state holds it; the menu code, the menu's hook procedure
// among it, reaches it through the one pointer the window attaches at its
// creation (tests attach their own).
struct MenuState {
    MenuData data;
    MenuItems items;
    MenuTooltip tooltip;
    // Set while the tray menu is shown and the command picked in it runs; the
    // enforcement tick pauses meanwhile.
    bool open = false;
    unsigned handedCommand = 0;
};
void attachMenuState(MenuState* state);
[[nodiscard]] MenuState& menuState();

[[nodiscard]] bool isMenuOpen();
void setMenuOpen(bool open);

// The command picked in the menu reaches the main window while the menu still
// counts as open; the window procedure takes it as the one command that may
// run then. Handing over 0 withdraws an id that was not taken.
void handOverMenuCommand(unsigned id);
[[nodiscard]] bool takeMenuCommand(unsigned id);

} // namespace tovalin
