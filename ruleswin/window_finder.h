#pragma once

#include <windows.h>

namespace tovalin {

// A control the user presses and drags onto any window: the window under
// the pointer is outlined, and on release the parent gets WM_COMMAND with
// kFinderPicked and the control's id; windowFinderPick then gives the window.
// Esc, or losing the capture, cancels without a notification.
inline constexpr WORD kFinderPicked = 1;

[[nodiscard]] HWND createWindowFinder(HWND parent, int id, const wchar_t* text);
[[nodiscard]] HWND windowFinderPick(HWND finder);
void setWindowFinderColours(HWND finder, COLORREF background, COLORREF text, HFONT font);

// The top-level window at a screen point that the finder offers: not one of
// this program's (the skip test), not the desktop; null when there is none.
[[nodiscard]] HWND finderTargetAt(POINT point, DWORD ownProcess);

} // namespace tovalin
