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

} // namespace tovalin
