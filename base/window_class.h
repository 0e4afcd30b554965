#pragma once

#include <windows.h>

namespace tovalin {

// Registers a window class of the program's module; one already registered
// counts as done, so every caller may ask at every use. False when the system
// refuses it (asked again at the next use).
[[nodiscard]] bool registerWindowClass(const wchar_t* name, WNDPROC procedure,
                                       LPCWSTR cursor = IDC_ARROW, HICON icon = nullptr);

} // namespace tovalin
