#pragma once

namespace tovalin {

// Set while a picker runs; the enforcement tick pauses meanwhile.
[[nodiscard]] bool isSizePickerActive();
[[nodiscard]] bool isRegionPickerActive();
void setSizePickerActive(bool active);
void setRegionPickerActive(bool active);
[[nodiscard]] bool isOpacityPickerActive();
void setOpacityPickerActive(bool active);
// Whether any picker runs: a second one refuses to start.
[[nodiscard]] bool isAnyPickerActive();

} // namespace tovalin
