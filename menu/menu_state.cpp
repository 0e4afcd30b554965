#include "menu/menu_state.h"
#include "menu/shell_edge.h"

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

ShellEdge& shellEdge() {
    static ShellEdge edge;
    return edge;
}

} // namespace tovalin
