#include "menu/shell_edge.h"

#include "l10n/catalog.h"

namespace tovalin {

ShellEdge& shellEdge() {
    static ShellEdge edge;
    return edge;
}

void showMenuBalloon(std::wstring_view body, DWORD iconKind) {
    if (shellEdge().showBalloon) {
        shellEdge().showBalloon(catalogText(msg::ProductName), body, iconKind);
    }
}

HWND uiOwnerFor(HWND mainWindow) {
    const HWND owner = shellEdge().uiOwner;
    return owner && IsWindow(owner) ? owner : mainWindow;
}

} // namespace tovalin
