#include "menu/menu_state.h"

namespace tovalin {
namespace {

bool gMenuOpen = false;

} // namespace

bool isMenuOpen() {
    return gMenuOpen;
}

void setMenuOpen(bool open) {
    gMenuOpen = open;
}

} // namespace tovalin
