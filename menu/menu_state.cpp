#include "menu/menu_state.h"

namespace tovalin {
namespace {

MenuState* gAttached = nullptr;

} // namespace

void attachMenuState(MenuState* state) {
    gAttached = state;
}

MenuState& menuState() {
    return *gAttached;
}

bool isMenuOpen() {
    return gAttached && gAttached->open;
}

void setMenuOpen(bool open) {
    menuState().open = open;
}

void handOverMenuCommand(unsigned id) {
    menuState().handedCommand = id;
}

bool takeMenuCommand(unsigned id) {
    if (id == 0 || !gAttached || id != gAttached->handedCommand) {
        return false;
    }
    gAttached->handedCommand = 0; // once: the same id sent again from inside it is not the menu's
    return true;
}

} // namespace tovalin
