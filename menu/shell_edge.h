#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

namespace tovalin {

// The few services of the shell that the menu calls up to; the shell fills
// them in when its main window is created.
struct ShellEdge {
    bool (*startupShortcutInstalled)() = nullptr;
    std::function<void(std::wstring_view title, std::wstring_view body, DWORD iconKind)>
        showBalloon;
    // A hidden top-level window of the program, the owner of the menu, its
    // tooltip and the pickers. The main window is message-only, which is for
    // messages, not for owning what the user sees: Windows never makes it the
    // foreground window, and Wine's taskbar gives a window without an owner a
    // button.
    HWND uiOwner = nullptr;
};

[[nodiscard]] ShellEdge& shellEdge();
// That owner; the main window while there is none.
[[nodiscard]] HWND uiOwnerFor(HWND mainWindow);

// A balloon under the program's name, when the shell is there to show it.
void showMenuBalloon(std::wstring_view body, DWORD iconKind);

} // namespace tovalin
