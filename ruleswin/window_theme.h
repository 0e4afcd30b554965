#pragma once

#include "base/unique_resource.h"
#include "base/window_look.h"

#include <windows.h>

namespace tovalin {

// The colours of the rules window and its dialog, as About takes them: the
// apps' mode, high contrast the system's colours; followed when they change.
struct WindowColouring {
    AboutTheme theme{};
    unique_hbrush background;
    unique_hbrush field; // edit boxes and lists
    COLORREF fieldBack = 0;
    COLORREF fieldText = 0;
    COLORREF greyText = 0;
    bool ownButtons = false; // push buttons drawn dark by the program
};

// Reads the mode afresh and themes the window and every child: push buttons
// drawn by the program where the system has no dark ones, list views and
// their headers in the field colours.
void applyColouring(HWND window, WindowColouring& colouring);
// WM_CTLCOLOR* of the window: the brush, with the text colours set.
[[nodiscard]] LRESULT colourControl(const WindowColouring& colouring, UINT message, HDC dc);
// WM_ERASEBKGND: the client in the mode's background; gives 1.
LRESULT eraseBackground(const WindowColouring& colouring, HWND window, HDC dc);
// WM_SETTINGCHANGE: the apps' mode or high contrast switched.
[[nodiscard]] bool isColourChange(WPARAM wParam, LPARAM lParam);
// A list view's header painted in the dark colours, which the system's
// header never takes; call from the list's subclass on its WM_NOTIFY.
[[nodiscard]] bool paintDarkHeader(const WindowColouring& colouring, NMHDR* header,
                                   LRESULT& result);

} // namespace tovalin
