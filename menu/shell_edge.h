#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    // Whether something modal runs (the menu, a picker, About, a save that
    // waits for the file): the rules window then takes no command.
    bool (*uiBusy)() = nullptr;
    // While the menu opens again after a command, that command's balloons
    // wait for it to close: a balloon and a menu must never cover each other,
    // and a toast's place cannot be read to keep them apart.
    struct HeldBalloon {
        std::wstring body;
        DWORD iconKind;
    };
    bool holdingBalloons = false;
    std::vector<HeldBalloon> heldBalloons;
};

[[nodiscard]] ShellEdge& shellEdge();
// That owner; the main window while there is none.
[[nodiscard]] HWND uiOwnerFor(HWND mainWindow);

// A balloon under the program's name, when the shell is there to show it;
// held while balloons are held.
void showMenuBalloon(std::wstring_view body, DWORD iconKind);
// From now until the release, balloons wait; the release shows them in order.
void holdMenuBalloons();
void releaseMenuBalloons();

} // namespace tovalin
