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
};

[[nodiscard]] ShellEdge& shellEdge();

// A balloon under the program's name, when the shell is there to show it.
void showMenuBalloon(std::wstring_view body, DWORD iconKind);

} // namespace tovalin
