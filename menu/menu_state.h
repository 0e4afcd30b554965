#pragma once

namespace tovalin {

// Set while the tray menu is shown and the command picked in it runs; the
// enforcement tick pauses meanwhile.
[[nodiscard]] bool isMenuOpen();
void setMenuOpen(bool open);

// The command picked in the menu reaches the main window while the menu still
// counts as open; the window procedure takes it as the one command that may
// run then. Handing over 0 withdraws an id that was not taken.
void handOverMenuCommand(unsigned id);
[[nodiscard]] bool takeMenuCommand(unsigned id);

} // namespace tovalin
