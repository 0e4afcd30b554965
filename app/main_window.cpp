#include "app/main_window.h"

#include "app/command_message.h"
#include "app/commands.h"
#include "app/script_commands.h"
#include "l10n/catalog.h"
#include "app/hotkey.h"
#include "app/maintenance.h"
#include "app/session_window.h"
#include "app/tray_icon.h"
#include "app/ui_busy.h"
#include "engine/border_frames.h"
#include "engine/drag_tracker.h"
#include "engine/enforcement.h"
#include "engine/opacity.h"
#include "engine/topmost_release.h"
#include "engine/window_marks.h"
#include "engine/window_places.h"
#include "base/names.h"
#include "base/wine_host.h"
#include "base/window_class.h"
#include "menu/candidates.h"
#include "menu/menu_items.h"
#include "menu/menu_state.h"
#include "menu/menu_tooltip.h"
#include "menu/registration.h"
#include "menu/save_notes.h"
#include "menu/shell_edge.h"
#include "menu/tray_menu.h"
#include "resources/resource.h"
#include "ruleswin/rules_window.h"

#include <commctrl.h>

namespace tovalin {
namespace {

constexpr UINT_PTR ENFORCE_TIMER_ID = 1;
constexpr UINT kEnforcePeriodMs = 500;

TrayState trayStateOf(const EngineContext& engine) {
    return TrayState{engine.ruleSet.enabled, engine.throughPaused};
}

// The master switch and the chord change from the menu and from hand edits
// alike, so the icon and the hotkey follow the settings as last read.
void followSettings(MainWindowState& state, HWND window) {
    if (!IsWindow(window)) {
        return; // "Exit" has just destroyed it
    }
    const RuleSet& rules = engineContext().ruleSet;
    showTrayState(state.trayIcon, trayStateOf(engineContext()), state.instance);
    followHotkeySetting(state.chords, window, rules.hotkey, state.trayIcon);
    followChordSetting(state.chords, window, kOpacityDownHotkeyId, rules.opacityDown,
                       kOpacityDownChord, state.trayIcon);
    followChordSetting(state.chords, window, kOpacityUpHotkeyId, rules.opacityUp, kOpacityUpChord,
                       state.trayIcon);
    followChordSetting(state.chords, window, kThroughPauseHotkeyId, rules.throughPause,
                       kThroughPauseChord, state.trayIcon);
    followRulesWindow();
}

MainWindowState* stateOf(HWND window) {
    return reinterpret_cast<MainWindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Each step runs even when an earlier one failed.
LRESULT onCreate(MainWindowState& state, HWND window) {
    shellEdge().startupShortcutInstalled = isStartupShortcutInstalled;
    shellEdge().uiBusy = isUiBusy;
    shellEdge().showBalloon = [icon = &state.trayIcon](std::wstring_view title,
                                                       std::wstring_view body, DWORD kind) {
        showTrayBalloon(*icon, title, body, kind);
    };
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), 0xFF};
    InitCommonControlsEx(&controls);
    EngineContext& engine = engineContext();
    engine.ownClassName = names::kMainWindowClass;
    engine.saveWatch.pause = [window](DWORD milliseconds) {
        return waitForSettingsFile(window, milliseconds);
    };
    engine.places.candidateTest = isCandidateWindow;
    engine.places.onSetAside = [icon = &state.trayIcon] {
        showTrayBalloon(*icon, catalogText(msg::ProductName), catalogText(msg::PlacesFileSetAside),
                        NIIF_WARNING);
    };
    syncEngineContext(engine, window);
    removeLeftoverTemporary(engine.settingsPath);
    // A link whose target is gone is never replaced by a new file: no rules until it is back.
    const bool linkBroken = !engine.settingsPath.empty() && !saveTarget(engine.settingsPath);
    (void)ensureSettingsFile(engine);
    syncEngineContext(engine, window);
    reloadRuleSet(engine);
    SetTimer(window, ENFORCE_TIMER_ID, kEnforcePeriodMs, nullptr);
    // A failure is retried by the tick.
    if (addTrayIcon(state.trayIcon, window, state.instance, trayStateOf(engine)) && linkBroken) {
        showTrayBalloon(state.trayIcon, catalogText(msg::ProductName),
                        catalogText(msg::SettingsLinkBroken), NIIF_WARNING);
    }
    DragTracker& tracker = dragTracker();
    tracker.engine = &engine;
    tracker.messageWindow = window;
    (void)install(tracker); // without it the pass still corrects windows afterwards
    state.sessionWindow.reset(createSessionWindow(state.instance, window));
    shellEdge().uiOwner = state.sessionWindow.get();
    state.trayIcon.taskbar.hearsTaskbarCreated = taskbarMessageArrives(
        static_cast<bool>(state.sessionWindow), taskbarCreatedMessage() != 0, isWineHost());
    // What a run that was killed or crashed left on other programs' windows
    // goes first; the pass then applies the rules afresh.
    giveBackMarkedWindows();
    syncEngineContext(engine, window);
    applyAll(engine);
    followSettings(state, window); // after the icon, which a warning about the chord needs
    return 0;
}

// The @fade windows between passes; paused with the pass, so that the
// opacity picker's preview holds.
void onFadeTick() {
    if (!isUiBusy()) {
        followFadeWindows(engineContext());
    }
}

void onTimer(MainWindowState& state, HWND window, UINT_PTR id) {
    if (id == kFadeTimerId) {
        onFadeTick();
        return;
    }
    if (id == kChordReleaseTimerId) {
        watchHeldChords(state.chords, window);
        return;
    }
    if (id != ENFORCE_TIMER_ID) {
        return;
    }
    // A skipped tick is not made up later.
    if (isUiBusy()) {
        return;
    }
    EngineContext& engine = engineContext();
    watchTaskbar(state.trayIcon, window, state.instance, trayStateOf(engine));
    syncEngineContext(engine, window);
    applyAll(engine);
    followSettings(state, window);
    showPendingSaveNotes(); // another program's save may have dropped lines
}

// The monitors changed: windows a rule places or holds are checked against
// the new layout at once rather than at the next tick.
void onDisplayChange(MainWindowState& state, HWND window) {
    noteMonitorEvent(engineContext());
    if (isUiBusy()) {
        return;
    }
    EngineContext& engine = engineContext();
    syncEngineContext(engine, window);
    applyAll(engine);
    followSettings(state, window);
}

// Whoever asks (taskkill, the session window), the program ends as Exit ends it.
void onClose(HWND window) {
    interruptPass(engineContext()); // a pass this runs inside must not undo the release
    DestroyWindow(window);
}

void onDestroy(MainWindowState& state, HWND window) {
    closeRulesWindow();
    releaseHotkey(state.chords, window);
    destroyMenuTooltip();
    uninstall(dragTracker());
    dropAllFrames(borderFrames());
    shellEdge().uiOwner = nullptr;
    state.sessionWindow.reset();
    KillTimer(window, ENFORCE_TIMER_ID);
    savePlacesNow(engineContext());
    engineContext().places.onSetAside = nullptr; // the icon goes
    stopPasses(engineContext()); // a pass this runs inside must not pin anything again
    releaseAllTopmost(engineContext());
    releaseAllOpacity(engineContext());
    deleteTrayIcon(state.trayIcon);
    shellEdge().showBalloon = nullptr; // the icon is gone
    PostQuitMessage(0);
}

// A tray click or a command runs now, is dropped while the UI is busy, or
// comes back after the pass that is waiting on another program.
bool admitted(Request request, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              bool handedByMenu) {
    switch (admitRequest(request, isUiBusy(), isPassRunning(engineContext()), handedByMenu)) {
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

void onTrayCallback(MainWindowState& state, HWND window, WPARAM wParam, LPARAM lParam) {
    const std::optional<TrayMenuRequest> request =
        trayMenuRequest(wParam, lParam, state.trayIcon.version4);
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
        returnFocusToTray(state.trayIcon);
    }
}

void onCommand(MainWindowState& state, HWND window, WPARAM wParam, LPARAM lParam) {
    const WORD id = LOWORD(wParam);
    if (!admitted(Request::Command, window, WM_COMMAND, wParam, lParam, takeMenuCommand(id))) {
        return;
    }
    interruptPass(engineContext()); // a pass this runs inside must not undo it
    if (!runFixedCommand(window, id, state.trayIcon)) {
        runFeatureCommand(window, id); // any other id does nothing
    }
    followSettings(state, window);
    showPendingSaveNotes(); // what the command's own balloon, if any, did not say
}

// A command like any other, once per press: dropped while the menu, a picker
// or the About window is open (the window in front then is one of them anyway).
void onHotkey(MainWindowState& state, HWND window, WPARAM wParam, LPARAM lParam) {
    const bool known = wParam == kPinHotkeyId || wParam == kOpacityDownHotkeyId ||
                       wParam == kOpacityUpHotkeyId || wParam == kThroughPauseHotkeyId;
    if (!known || !isNewChordPress(state.chords, window, wParam, lParam) ||
        !admitted(Request::Command, window, WM_HOTKEY, wParam, lParam, false)) {
        return;
    }
    interruptPass(engineContext()); // a pass this runs inside must not undo it
    if (wParam == kPinHotkeyId) {
        toggleTopmostForForegroundWindow(window);
    } else if (wParam == kThroughPauseHotkeyId) {
        // Every click-through window takes clicks until the next press.
        EngineContext& engine = engineContext();
        engine.throughPaused = !engine.throughPaused;
        applyAll(engine);
    } else {
        stepOpacityForForegroundWindow(window, wParam == kOpacityUpHotkeyId ? kOpacityChordStep
                                                                            : -kOpacityChordStep);
    }
    followSettings(state, window);
    showPendingSaveNotes();
}

// A command from a script (tovalin.exe VERB ...): the sender waits for it.
// Only a process of this user at this or a higher integrity level can send
// it (no message filter is opened for it); anything malformed is refused
// unread. Refused too while the menu, a picker or About is open, or while
// another command runs: never nested.
LRESULT onCopyData(MainWindowState& state, HWND window, HWND sender, const COPYDATASTRUCT* data) {
    if (!data || data->dwData != kCommandRequestTag) {
        return FALSE;
    }
    const std::optional<std::vector<std::wstring>> words =
        decodeWords(data->lpData, data->cbData, kMaxRequestBytes, kMaxRequestWords);
    if (!words) {
        return FALSE;
    }
    CommandReply reply;
    const std::optional<VerbCommand> command = parseVerbCommand(*words);
    if (!command) {
        reply.code = kCommandBadArguments;
        reply.messageId = msg::CommandBadArguments;
    } else if (state.runningScriptCommand ||
               admitRequest(Request::Command, isUiBusy(), isPassRunning(engineContext()), false) !=
                   Admission::Run) {
        reply.code = kCommandBusy;
        reply.messageId = msg::CommandBusy;
    } else {
        state.runningScriptCommand = true;
        const scope_exit done{[&state] { state.runningScriptCommand = false; }};
        interruptPass(engineContext()); // a pass this runs inside must not undo it
        reply = runScriptCommand(window, *command);
        followSettings(state, window);
    }
    sendCommandReply(window, sender, reply);
    if (command && reply.code == kCommandDone && command->verb == Verb::Exit) {
        onClose(window);
    }
    return kCommandAnswered + reply.code;
}

void onSecondStart(const MainWindowState& state) {
    showTrayBalloon(state.trayIcon, catalogText(msg::ProductName), catalogText(msg::AlreadyRunning),
                    NIIF_INFO);
}

} // namespace

bool registerMainWindowClass(HINSTANCE instance) {
    return registerWindowClass(names::kMainWindowClass, mainWindowProc, IDC_ARROW,
                               LoadIconW(instance, MAKEINTRESOURCEW(IDI_TOVALIN)));
}

HWND createMainWindow(MainWindowState& state) {
    return CreateWindowExW(0, names::kMainWindowClass, catalogText(msg::ProductName), 0, 0, 0, 0, 0,
                           HWND_MESSAGE, nullptr, state.instance, &state);
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<MainWindowState*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        // Until runProgram ends: "Exit" destroys the window inside the menu's opening.
        attachMenuState(&created->menu);
    }
    MainWindowState* state = stateOf(window);
    if (!state) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE:
        return onCreate(*state, window);
    case WM_TIMER:
        onTimer(*state, window, static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_COMMAND:
        onCommand(*state, window, wParam, lParam);
        return 0;
    case WM_HOTKEY:
        onHotkey(*state, window, wParam, lParam);
        return 0;
    case WM_TRAYICON:
        onTrayCallback(*state, window, wParam, lParam);
        return 0;
    case WM_COPYDATA:
        return onCopyData(*state, window, reinterpret_cast<HWND>(wParam),
                          reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_SECONDSTART:
        onSecondStart(*state);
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
    case WM_CHORDKEYUP:
        onChordKeyUp(state->chords, wParam);
        return 0;
    case WM_DISPLAYCHANGE:
        onDisplayChange(*state, window);
        return 0;
    case WM_TASKBAR_CREATED:
        onTaskbarCreated(state->trayIcon, window, state->instance, trayStateOf(engineContext()));
        return 0;
    case WM_CLOSE:
        onClose(window);
        return 0;
    case WM_DESTROY:
        onDestroy(*state, window);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace tovalin
