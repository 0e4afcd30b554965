#pragma once

namespace tovalin {

// Set while a picker runs; the enforcement tick pauses meanwhile.
[[nodiscard]] bool isSizePickerActive();
[[nodiscard]] bool isRegionPickerActive();
void setSizePickerActive(bool active);
void setRegionPickerActive(bool active);

} // namespace tovalin
