#pragma once

#include <windows.h>

namespace tovalin {

// A hidden top-level window of the program: the main window is message-only
// and never hears the end of the session, this one does. It also owns the
// tray menu, its tooltip and the pickers, and hands the menu's messages to the
// main window. Created and destroyed with the main window; a failure leaves
// the program without it.
[[nodiscard]] HWND createSessionWindow(HINSTANCE instance, HWND mainWindow);

} // namespace tovalin
