#include "pickers/picker_state.h"

namespace tovalin {
namespace {

bool gSizePickerActive = false;
bool gRegionPickerActive = false;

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

} // namespace tovalin
