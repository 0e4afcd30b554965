/*
 * Holds the one ShellEdge through which the menu reaches the shell, and sends balloons through it.
 * A balloon first takes on the save notes, then joins the queue while holding is on, or goes to
 * showBalloon. Each hold needs a release, or the queued balloons stay unseen.
 */
#include "menu/shell_edge.h"

#include "engine/engine_context.h"
#include "l10n/catalog.h"
#include "menu/save_notes.h"

namespace tovalin {

ShellEdge& shellEdge() {
    static ShellEdge edge;
    return edge;
}

void showMenuBalloon(std::wstring_view body, DWORD iconKind) {
    // A command's balloon right after a save also says what the save found.
    std::wstring text(body);
    EngineContext& engine = engineContext();
    findEditorsAfterSave(engine.saveNotes, engine.processNames);
    const std::wstring notes = takeSaveNoteLines(engine.saveNotes);
    if (!notes.empty()) {
        text += L'\n';
        text += notes;
    }
    if (shellEdge().holdingBalloons) {
        shellEdge().heldBalloons.push_back({std::move(text), iconKind});
        return;
    }
    if (shellEdge().showBalloon) {
        shellEdge().showBalloon(catalogText(msg::ProductName), text, iconKind);
    }
}

void holdMenuBalloons() {
    shellEdge().holdingBalloons = true;
}

void releaseMenuBalloons() {
    ShellEdge& edge = shellEdge();
    // Has to come before the loop, or showMenuBalloon would queue the balloons again instead of
    // showing them.
    edge.holdingBalloons = false;
    const std::vector<ShellEdge::HeldBalloon> held = std::move(edge.heldBalloons);
    edge.heldBalloons.clear();
    for (const ShellEdge::HeldBalloon& balloon : held) {
        showMenuBalloon(balloon.body, balloon.iconKind);
    }
}

HWND uiOwnerFor(HWND mainWindow) {
    const HWND owner = shellEdge().uiOwner;
    // A handle whose window has been destroyed counts as no owner.
    return owner && IsWindow(owner) ? owner : mainWindow;
}

} // namespace tovalin
