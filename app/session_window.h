#pragma once

#include <windows.h>

namespace tovalin {

// A hidden top-level window of the program: the main window is message-only
// and never hears the end of the session, this one does. Created and
// destroyed with the main window; a failure leaves the program without it.
[[nodiscard]] HWND createSessionWindow(HINSTANCE instance);

} // namespace tovalin
