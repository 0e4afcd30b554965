#pragma once

#include "menu/command_ids.h"

#include <windows.h>

namespace tovalin {

// Handles a fixed command; false when the id is not one of them.
bool runFixedCommand(HWND mainWindow, WORD id);

struct StartupOutcome {
    int messageId;
    DWORD iconKind;
};
// What "Start with Windows" reports.
[[nodiscard]] StartupOutcome startupOutcome(bool wasInstalled, bool installSucceeded);

} // namespace tovalin
