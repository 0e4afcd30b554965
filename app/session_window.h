#pragma once

#include <windows.h>

namespace tovalin {

// A hidden top-level window of the program: the main window is message-only
// and never hears the end of the session, a change of the monitors or a close
// request sent to the program's windows (taskkill), this one does. A close
// request ends the program as Exit does; a change of the monitors goes on to
// the main window. It also owns the tray menu, its tooltip and the pickers,
// and hands the menu's messages to the main window. Created and destroyed
// with the main window; a failure leaves the program without it.
[[nodiscard]] HWND createSessionWindow(HINSTANCE instance, HWND mainWindow);

// The shell's TaskbarCreated, heard by the session window (let through even
// to an elevated program) and handed to the main window as this message.
inline constexpr UINT WM_TASKBAR_CREATED = WM_APP + 3;
// Its registered number; 0 when it could not be registered.
[[nodiscard]] UINT taskbarCreatedMessage();

// A message after which the monitors may be others, or windows may still be
// moved by the system: a display, work area or DPI change, a resume, an
// unlock or a console or remote connect.
[[nodiscard]] bool isMonitorEvent(UINT message, WPARAM wParam);

} // namespace tovalin
