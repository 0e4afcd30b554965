#pragma once

#include <windows.h>

namespace tovalin {

// Opens the rules window, or brings it to the front when it is open. It is
// an ordinary window: the pass, the tray menu and the chords go on meanwhile.
void showRulesWindow(HWND mainWindow);
// After every pass, command and chord: the list follows the file and the
// open windows, keeping its selection.
void followRulesWindow();
// Tab, Enter, Esc, Delete and Ctrl+Z in the rules window and its dialog;
// true when the message was handled there.
[[nodiscard]] bool rulesWindowMessage(MSG& message);
// At exit: its place is kept.
void closeRulesWindow();

} // namespace tovalin
