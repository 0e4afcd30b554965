#include "app/commands.h"

#include "app/about_window.h"
#include "app/maintenance.h"
#include "app/tray_icon.h"
#include "engine/enforcement.h"
#include "engine/rule_edits.h"
#include "l10n/catalog.h"
#include "menu/shell_edge.h"
#include "menu/tray_menu.h"
#include "ruleswin/rules_window.h"

namespace tovalin {
namespace {

void toggleStartWithWindows(const TrayIcon& icon) {
    const bool wasInstalled = isStartupShortcutInstalled();
    bool installed = false;
    if (wasInstalled) {
        removeStartupShortcut(); // reported as removed whatever the deletion did
    } else {
        installed = installStartupShortcut();
    }
    const StartupOutcome outcome = startupOutcome(wasInstalled, installed);
    showTrayBalloon(icon, catalogText(msg::ProductName), catalogText(outcome.messageId),
                    outcome.iconKind);
}

} // namespace

StartupOutcome startupOutcome(bool wasInstalled, bool installSucceeded) {
    if (wasInstalled) {
        return {msg::StartupRemoved, NIIF_INFO};
    }
    return installSucceeded ? StartupOutcome{msg::StartupInstalled, NIIF_INFO}
                            : StartupOutcome{msg::StartupFailed, NIIF_WARNING};
}

bool runFixedCommand(HWND mainWindow, WORD id, const TrayIcon& icon) {
    EngineContext& engine = engineContext();
    switch (id) {
    case IDM_EXIT:
        DestroyWindow(mainWindow);
        return true;
    case IDM_APPLY_NOW:
        syncEngineContext(engine, mainWindow);
        applyAll(engine);
        return true;
    case IDM_OPEN_SETTINGS:
        syncEngineContext(engine, mainWindow);
        (void)ensureSettingsFile(engine);
        syncEngineContext(engine, mainWindow);
        reloadRuleSet(engine);
        // The path is shown so that the user can open the file some other way.
        if (!engine.settingsPath.empty() &&
            openSettingsFile(engine.settingsPath) == SettingsOpened::Nothing) {
            showTrayBalloon(icon, catalogText(msg::ProductName),
                            catalogFormat(msg::SettingsNotOpened, engine.settingsPath),
                            NIIF_WARNING);
        }
        return true;
    case IDM_ENABLE_FEATURES:
        syncEngineContext(engine, mainWindow);
        // A switch that could not be saved keeps the value the file holds.
        if (toggleMasterSwitch(engine) == EditOutcome::NotSaved) {
            showTrayBalloon(icon, catalogText(msg::ProductName),
                            catalogText(msg::MasterSwitchSaveFailed), NIIF_WARNING);
        }
        return true;
    case IDM_START_WITH_WINDOWS:
        toggleStartWithWindows(icon);
        return true;
    case IDM_RULES_WINDOW:
        showRulesWindow(mainWindow);
        return true;
    case IDM_KEEP_PLACES:
        syncEngineContext(engine, mainWindow);
        if (toggleKeepPlaces(engine) == EditOutcome::NotSaved) {
            showTrayBalloon(icon, catalogText(msg::ProductName),
                            catalogText(msg::KeepPlacesSaveFailed), NIIF_WARNING);
        }
        return true;
    case IDM_ABOUT:
        // Where the user was: the window in front now (a command from outside
        // the menu), else the one in front as the menu opened (the click may
        // have put the taskbar there), else the menu's active window.
        showAboutWindow(uiOwnerFor(mainWindow), {GetForegroundWindow(), menuData().foregroundBefore,
                                                 menuData().activeCandidate});
        return true;
    default:
        return false;
    }
}

} // namespace tovalin
