#pragma once

#include <windows.h>

namespace tovalin {

[[nodiscard]] bool registerMainWindowClass(HINSTANCE instance);

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace tovalin
