#pragma once

namespace tovalin {

// Set while the tray menu is shown and the command picked in it runs; the
// enforcement tick pauses meanwhile.
[[nodiscard]] bool isMenuOpen();
void setMenuOpen(bool open);

} // namespace tovalin
