#include "app/ui_busy.h"

#include "app/about_window.h"
#include "menu/menu_state.h"
#include "pickers/picker_state.h"

namespace tovalin {

bool isUiBusy() {
    return isMenuOpen() || isSizePickerActive() || isRegionPickerActive() ||
           isOpacityPickerActive() || isAboutWindowOpen();
}

Admission admitRequest(Request request, bool uiBusy, bool passRunning, bool handedByMenu) {
    if (handedByMenu) {
        return Admission::Run;
    }
    if (uiBusy) {
        return Admission::Ignore;
    }
    return passRunning && request == Request::TrayClick ? Admission::Later : Admission::Run;
}

} // namespace tovalin
