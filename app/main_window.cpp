#include "app/main_window.h"

#include "app/commands.h"
#include "app/entry.h"
#include "app/hotkey.h"
#include "app/maintenance.h"
#include "app/session_window.h"
#include "app/tray_icon.h"
#include "app/ui_busy.h"
#include "engine/drag_tracker.h"
#include "engine/enforcement.h"
#include "engine/opacity.h"
#include "engine/topmost_release.h"
#include "base/names.h"
#include "menu/menu_items.h"
#include "menu/menu_state.h"
#include "menu/menu_tooltip.h"
#include "menu/registration.h"
#include "menu/shell_edge.h"
#include "menu/tray_menu.h"
#include "resources/resource.h"

#include <commctrl.h>

namespace tovalin {
namespace {

constexpr UINT_PTR ENFORCE_TIMER_ID = 1;
constexpr UINT kEnforcePeriodMs = 500;

// The master switch and the chord change from the menu and from hand edits
// alike, so the icon and the hotkey follow the settings as last read.
void followSettings(HWND window) {
    if (!IsWindow(window)) {
        return; // "Exit" has just destroyed it
    }
    const RuleSet& rules = engineContext().ruleSet;
    showFeaturesState(rules.enabled, programInstance());
    followHotkeySetting(window, rules.hotkey);
}

// Each step runs even when an earlier one failed.
LRESULT onCreate(HWND window) {
    shellEdge().startupShortcutInstalled = isStartupShortcutInstalled;
    shellEdge().showBalloon = showTrayBalloon;
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), 0xFF};
    InitCommonControlsEx(&controls);
    EngineContext& engine = engineContext();
    engine.ownClassName = names::kMainWindowClass;
    syncEngineContext(engine, mainWindow());
    (void)ensureSettingsFile(engine);
    syncEngineContext(engine, mainWindow());
    reloadRuleSet(engine);
    SetTimer(window, ENFORCE_TIMER_ID, kEnforcePeriodMs, nullptr);
    showFeaturesState(engine.ruleSet.enabled, programInstance());
    (void)addTrayIcon(window, programInstance()); // a failure is retried by the tick
    DragTracker& tracker = dragTracker();
    tracker.engine = &engine;
    tracker.messageWindow = window;
    (void)install(tracker); // without it the pass still corrects windows afterwards
    createSessionWindow(programInstance());
    syncEngineContext(engine, mainWindow());
    applyAll(engine);
    followSettings(window); // after the icon, which a warning about the chord needs
    return 0;
}

// The @fade windows between passes; paused with the pass, so that the
// opacity picker's preview holds.
void onFadeTick() {
    if (!isUiBusy()) {
        followFadeWindows(engineContext());
    }
}

void onTimer(HWND window, UINT_PTR id) {
    if (id == kFadeTimerId) {
        onFadeTick();
        return;
    }
    if (id != ENFORCE_TIMER_ID) {
        return;
    }
    // A skipped tick is not made up later.
    if (isUiBusy()) {
        return;
    }
    watchTaskbar(window, programInstance());
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow());
    applyAll(engine);
    followSettings(window);
}

void onDestroy(HWND window) {
    releaseHotkey(window);
    destroyMenuTooltip();
    uninstall(dragTracker());
    destroySessionWindow();
    KillTimer(window, ENFORCE_TIMER_ID);
    stopPasses(); // a pass this runs inside must not pin anything again
    releaseAllTopmost(engineContext());
    releaseAllOpacity(engineContext());
    deleteTrayIcon();
    PostQuitMessage(0);
}

// A tray click or a command runs now, is dropped while the UI is busy, or
// comes back after the pass that is waiting on another program.
bool admitted(Request request, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              bool handedByMenu) {
    switch (admitRequest(request, isUiBusy(), isPassRunning(), handedByMenu)) {
    case Admission::Run:
        return true;
    case Admission::Later:
        PostMessageW(window, message, wParam, lParam);
        return false;
    case Admission::Ignore:
        return false;
    }
    return false;
}

void onTrayCallback(HWND window, WPARAM wParam, LPARAM lParam) {
    const std::optional<TrayMenuRequest> request =
        trayMenuRequest(wParam, lParam, trayIconSpeaksVersion4());
    if (!request || !admitted(Request::TrayClick, window, WM_TRAYICON, wParam, lParam, false)) {
        return;
    }
    POINT anchor{0, 0};
    if (request->anchor) {
        anchor = *request->anchor;
    } else {
        GetCursorPos(&anchor);
    }
    if (showTrayMenu(window, anchor, request->fromKeyboard) == 0 && request->fromKeyboard) {
        returnFocusToTray();
    }
}

void onCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    const WORD id = LOWORD(wParam);
    if (!admitted(Request::Command, window, WM_COMMAND, wParam, lParam, takeMenuCommand(id))) {
        return;
    }
    interruptPass(); // a pass this runs inside must not undo it
    if (!runFixedCommand(window, id)) {
        runFeatureCommand(window, id); // any other id does nothing
    }
    followSettings(window);
}

// A command like any other: dropped while the menu, a picker or the About
// window is open (the window in front then is one of them anyway).
void onHotkey(HWND window, WPARAM wParam, LPARAM lParam) {
    if (wParam != kPinHotkeyId ||
        !admitted(Request::Command, window, WM_HOTKEY, wParam, lParam, false)) {
        return;
    }
    interruptPass(); // a pass this runs inside must not undo it
    toggleTopmostForActiveWindow(window);
    followSettings(window);
}

} // namespace

bool registerMainWindowClass(HINSTANCE instance) {
    WNDCLASSW windowClass = {};
    windowClass.style = 0;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_TOVALIN));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = names::kMainWindowClass;
    return RegisterClassW(&windowClass) != 0;
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate(window);
    case WM_TIMER:
        onTimer(window, static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_COMMAND:
        onCommand(window, wParam, lParam);
        return 0;
    case WM_HOTKEY:
        onHotkey(window, wParam, lParam);
        return 0;
    case WM_TRAYICON:
        onTrayCallback(window, wParam, lParam);
        return 0;
    case WM_MEASUREITEM:
        if (measureMenuItem(window, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) {
            return TRUE;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_DRAWITEM:
        if (drawMenuItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) {
            return TRUE;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_MENUSELECT:
        onMenuSelect(window, LOWORD(wParam), HIWORD(wParam));
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_DRAGTICK:
        onDragTick(dragTracker());
        return 0;
    case WM_FADETICK:
        onFadeTick();
        return 0;
    case WM_DESTROY:
        onDestroy(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace tovalin
