#pragma once

#include <windows.h>

namespace tovalin {

// Runs the thread's messages while `modal` lives, its owner disabled
// meanwhile and enabled and in front again afterwards; with dialogKeys, Tab,
// Enter and Esc work in it as in a dialog. A WM_QUIT ends the loop and is
// posted again, so that the program's own loop still ends; the modal window
// is destroyed if it is still there then.
// ownerInFront false: the modal window gave the foreground away itself (a
// hidden owner cannot take it).
void runModalLoop(HWND owner, HWND modal, bool dialogKeys, bool ownerInFront = true);

// Runs the thread's messages for about `milliseconds` while `window` lives.
// False when the window is gone or a WM_QUIT came (posted again for the
// outer loop).
[[nodiscard]] bool runMessagesFor(HWND window, DWORD milliseconds);

} // namespace tovalin
