#include "menu/menu_state.h"

namespace tovalin {
namespace {

bool gMenuOpen = false;
unsigned gHandedCommand = 0;

} // namespace

bool isMenuOpen() {
    return gMenuOpen;
}

void setMenuOpen(bool open) {
    gMenuOpen = open;
}

void handOverMenuCommand(unsigned id) {
    gHandedCommand = id;
}

bool takeMenuCommand(unsigned id) {
    if (id == 0 || id != gHandedCommand) {
        return false;
    }
    gHandedCommand = 0; // once: the same id sent again from inside it is not the menu's
    return true;
}

} // namespace tovalin
