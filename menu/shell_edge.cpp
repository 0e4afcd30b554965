#include "menu/shell_edge.h"

#include "l10n/catalog.h"

namespace tovalin {

ShellEdge& shellEdge() {
    static ShellEdge edge;
    return edge;
}

void showMenuBalloon(std::wstring_view body, DWORD iconKind) {
    if (shellEdge().holdingBalloons) {
        shellEdge().heldBalloons.push_back({std::wstring(body), iconKind});
        return;
    }
    if (shellEdge().showBalloon) {
        shellEdge().showBalloon(catalogText(msg::ProductName), body, iconKind);
    }
}

void holdMenuBalloons() {
    shellEdge().holdingBalloons = true;
}

void releaseMenuBalloons() {
    ShellEdge& edge = shellEdge();
    edge.holdingBalloons = false;
    const std::vector<ShellEdge::HeldBalloon> held = std::move(edge.heldBalloons);
    edge.heldBalloons.clear();
    for (const ShellEdge::HeldBalloon& balloon : held) {
        showMenuBalloon(balloon.body, balloon.iconKind);
    }
}

HWND uiOwnerFor(HWND mainWindow) {
    const HWND owner = shellEdge().uiOwner;
    return owner && IsWindow(owner) ? owner : mainWindow;
}

} // namespace tovalin
