#pragma once

#include "base/window_look.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovalin {

// Shows the About window and returns when it has been closed; does nothing
// while one is already open. The owner is the program's hidden top-level
// window; as About closes, the foreground goes to the first of `returnTo`
// that can still take it (the window the user was in), before About is
// destroyed, so that Windows does not choose another program's window.
void showAboutWindow(HWND owner, std::vector<HWND> returnTo = {});

// The first window that can take the foreground back, null when none can.
[[nodiscard]] HWND focusReturnTarget(const std::vector<HWND>& returnTo,
                                     const std::function<bool(HWND)>& canTakeFocus);
[[nodiscard]] bool isAboutWindowOpen();

// ProductVersion of the running executable, or "?".
[[nodiscard]] std::wstring readProductVersion();
[[nodiscard]] std::wstring readProductVersionOf(const std::wstring& path);

// The About text: product name, a blank line, the version line.
// The name, the version and the folder Tovalin keeps its files in (its
// portable folder, said so, where it runs portable).
[[nodiscard]] std::wstring aboutText(const std::wstring& version, const std::wstring& folder,
                                     bool portable);

// The buttons in their row: open the folder, open config.txt, Close.
inline constexpr int kAboutButtons = 3;

struct AboutLayout {
    RECT label; // left, top, right, bottom in client coordinates
    RECT buttons[kAboutButtons];
    int clientWidth;  // at least the one asked for; wider where the buttons need it
    int windowHeight; // outer
};
// From the client width, the measured text height, each button's text width
// and the difference between outer and client height, at the window's DPI:
// the two open buttons from the left, Close at the right.
[[nodiscard]] AboutLayout layoutAbout(int clientWidth, int textHeight,
                                      const int (&buttonTextWidths)[kAboutButtons], int frameHeight,
                                      UINT dpi = 96);
// The outer width of the window at dpi.
[[nodiscard]] int aboutWidth(UINT dpi);

void placeBottomRight(HWND window, int margin);

// Opens the folder in the user's file manager.
void openFolder(const std::wstring& folder);

} // namespace tovalin
