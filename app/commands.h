#pragma once

#include <windows.h>

namespace tovalin {

inline constexpr WORD IDM_APPLY_NOW = 1001;
inline constexpr WORD IDM_ENABLE_FEATURES = 1002;
inline constexpr WORD IDM_OPEN_SETTINGS = 1003;
inline constexpr WORD IDM_EXIT = 1004;
inline constexpr WORD IDM_ABOUT = 1009;
inline constexpr WORD IDM_START_WITH_WINDOWS = 1010;

// Handles a fixed command; false when the id is not one of them.
bool runFixedCommand(HWND mainWindow, WORD id);

struct StartupOutcome {
    int messageId;
    DWORD iconKind;
};
// What "Start with Windows" reports.
[[nodiscard]] StartupOutcome startupOutcome(bool wasInstalled, bool installSucceeded);

} // namespace tovalin
