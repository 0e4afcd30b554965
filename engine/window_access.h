#pragma once

#include <windows.h>

#include <optional>

namespace tovalin {

// --- Cloaked windows ---------------------------------------------------------
// Suspended store apps and windows on other virtual desktops have WS_VISIBLE
// but are cloaked: nothing of them is on screen. The menu leaves them out;
// the pass and the frames leave them as they are but keep what they know of
// them: a window that counted as hidden while cloaked would be put at its
// initial position again each time it is uncloaked (a switch of virtual
// desktop), and a pinned one would be let go.

// DWMWA_CLOAKED as read; a failed read (no DWM, or Wine) counts as not cloaked.
[[nodiscard]] bool cloakedFromAttribute(HRESULT result, DWORD value);
[[nodiscard]] bool isCloakedWindow(HWND window);

// --- Windows of elevated programs --------------------------------------------
// User Interface Privilege Isolation: a program may not change the windows of
// a program that is elevated or of higher integrity; the calls fail with
// ERROR_ACCESS_DENIED or are dropped.

struct ProcessPrivilege {
    bool elevated = false;
    DWORD integrity = SECURITY_MANDATORY_MEDIUM_RID;
};

// What could be learnt about the program behind a window.
struct WindowOwnerAccess {
    std::optional<ProcessPrivilege> privilege; // none when it could not be read
    bool accessDenied = false; // its process or token refused to be opened, or a window call
};

[[nodiscard]] bool isShieldedFrom(const ProcessPrivilege& own, const WindowOwnerAccess& owner);

// This process's own, read once.
[[nodiscard]] const ProcessPrivilege& ownPrivilege();
[[nodiscard]] WindowOwnerAccess readWindowOwnerAccess(HWND window);
// Whether this program may not change the window: the two above together.
[[nodiscard]] bool isShieldedWindow(HWND window);

} // namespace tovalin
