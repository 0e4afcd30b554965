#pragma once

#include <windows.h>

namespace tovalin {

// True while the tray menu and the command picked in it, a picker or the
// About window runs. Meanwhile the enforcement tick pauses, and a tray click,
// a command from elsewhere or a hotkey is not acted on: each would nest a
// second modal loop inside the first.
[[nodiscard]] bool isUiBusy();

// A save waiting for config.txt to settle (another program has just written
// it): the messages run meanwhile, and the program is busy as above. False
// when the program is ending.
[[nodiscard]] bool waitForSettingsFile(HWND mainWindow, DWORD milliseconds);

enum class Request { TrayClick, Command };

enum class Admission {
    Run,    // now
    Ignore, // the UI is busy with something modal
    Later,  // posted back, to run once the pass that waits on another program has ended
};

// What to do with a tray click or a command that arrives now. The menu's own
// command (handed over by the menu) always runs. A command that arrives while
// a pass waits runs at once, so that whoever sent it finds it done; it
// interrupts the pass instead (interruptPass). A tray click would open the
// menu inside the pass, and comes back after it.
[[nodiscard]] Admission admitRequest(Request request, bool uiBusy, bool passRunning,
                                     bool handedByMenu);

} // namespace tovalin
