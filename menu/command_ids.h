#pragma once

#include <windows.h>

namespace tovalin {

// Fixed commands (handled by the shell).
inline constexpr UINT IDM_APPLY_NOW = 1001;
inline constexpr UINT IDM_ENABLE_FEATURES = 1002;
inline constexpr UINT IDM_OPEN_SETTINGS = 1003;
inline constexpr UINT IDM_EXIT = 1004;
inline constexpr UINT IDM_ABOUT = 1009;
inline constexpr UINT IDM_START_WITH_WINDOWS = 1010;
inline constexpr UINT IDM_RULES_WINDOW = 1020;
inline constexpr UINT IDM_KEEP_PLACES = 1016;

// The feature items' ids are in the feature table (menu/features.h).

} // namespace tovalin
