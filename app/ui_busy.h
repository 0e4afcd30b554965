#pragma once

namespace tovalin {

// True while the tray menu and the command picked in it, a picker or the
// About window runs. Meanwhile the enforcement tick pauses, and a tray click,
// a command from elsewhere or a hotkey is not acted on: each would nest a
// second modal loop inside the first.
[[nodiscard]] bool isUiBusy();

enum class Admission {
    Run,    // now
    Ignore, // the UI is busy with something modal
    Later,  // posted back: a pass is waiting on another program and must not be undone
};

// What to do with a tray click or a command that arrives now. The menu's own
// command (handed over by the menu) always runs.
[[nodiscard]] Admission admitRequest(bool uiBusy, bool passRunning, bool handedByMenu);

} // namespace tovalin
