#include "app/ui_busy.h"

#include "app/about_window.h"
#include "base/modal_loop.h"
#include "menu/menu_state.h"
#include "pickers/picker_state.h"

namespace tovalin {

namespace {

bool saveWaiting = false;

} // namespace

bool isUiBusy() {
    return isMenuOpen() || isSizePickerActive() || isRegionPickerActive() ||
           isOpacityPickerActive() || isAboutWindowOpen() || saveWaiting;
}

bool waitForSettingsFile(HWND mainWindow, DWORD milliseconds) {
    const bool outer = saveWaiting;
    saveWaiting = true;
    const bool running = runMessagesFor(mainWindow, milliseconds);
    saveWaiting = outer;
    return running;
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
