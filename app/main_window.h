#pragma once

#include "app/hotkey.h"
#include "app/tray_icon.h"
#include "base/unique_resource.h"
#include "menu/menu_state.h"

#include <windows.h>

namespace tovalin {

// What one run of the program owns, created by runProgram and attached to
// the main window when it is created.
struct MainWindowState {
    HINSTANCE instance = nullptr;
    MenuState menu;
    TrayIcon trayIcon;
    ChordState chords;
    unique_hwnd sessionWindow;
    bool runningScriptCommand = false; // a command from a script never runs inside another
};

// Posted by a second start of the program: the running one says that it runs.
inline constexpr UINT WM_SECONDSTART = WM_APP + 30;

[[nodiscard]] bool registerMainWindowClass(HINSTANCE instance);
// The message-only main window, with the state attached; null when it cannot be created.
[[nodiscard]] HWND createMainWindow(MainWindowState& state);

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace tovalin
