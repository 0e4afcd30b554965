#include "pickers/picker_state.h"

namespace tovalin {
namespace {

bool gSizePickerActive = false;
bool gRegionPickerActive = false;
bool gOpacityPickerActive = false;

} // namespace

bool isSizePickerActive() {
    return gSizePickerActive;
}

bool isRegionPickerActive() {
    return gRegionPickerActive;
}

void setSizePickerActive(bool active) {
    gSizePickerActive = active;
}

void setRegionPickerActive(bool active) {
    gRegionPickerActive = active;
}

bool isOpacityPickerActive() {
    return gOpacityPickerActive;
}

void setOpacityPickerActive(bool active) {
    gOpacityPickerActive = active;
}

bool isAnyPickerActive() {
    return gSizePickerActive || gRegionPickerActive || gOpacityPickerActive;
}

} // namespace tovalin
