#pragma once

#include "menu/command_ids.h"

#include <windows.h>

namespace tovalin {

struct TrayIcon;

// Handles a fixed command; false when the id is not one of them.
bool runFixedCommand(HWND mainWindow, WORD id, const TrayIcon& icon);

struct StartupOutcome {
    int messageId;
    DWORD iconKind;
};
// What "Start with Windows" reports.
[[nodiscard]] StartupOutcome startupOutcome(bool wasInstalled, bool installSucceeded);

} // namespace tovalin
