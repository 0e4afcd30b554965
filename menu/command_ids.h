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

// Feature items.
inline constexpr UINT IDM_MINSIZE_ACTIVE = 1006;
inline constexpr UINT IDM_MOVEREGION_ACTIVE = 1011;
inline constexpr UINT IDM_TOPMOST_ACTIVE = 1012;
inline constexpr UINT IDM_INITPOS_ACTIVE = 1013;
inline constexpr UINT IDM_MAXSIZE_ACTIVE = 1014;
inline constexpr UINT IDM_TOPMOST_WINDOW_FIRST = 2500;
inline constexpr UINT IDM_MINSIZE_WINDOW_FIRST = 3000;
inline constexpr UINT IDM_MOVEREGION_WINDOW_FIRST = 3500;
inline constexpr UINT IDM_TOPMOST_RULE_FIRST = 3600;
inline constexpr UINT IDM_MINSIZE_RULE_FIRST = 3700;
inline constexpr UINT IDM_MOVEREGION_RULE_FIRST = 3800;
inline constexpr UINT IDM_INITPOS_WINDOW_FIRST = 3900;
inline constexpr UINT IDM_INITPOS_RULE_FIRST = 4000;
inline constexpr UINT IDM_MAXSIZE_WINDOW_FIRST = 4100;
inline constexpr UINT IDM_MAXSIZE_RULE_FIRST = 4600;
inline constexpr UINT IDM_FEATURE_LAST = 4699;

[[nodiscard]] constexpr bool isAlwaysOnTopItem(UINT id) {
    return id == IDM_TOPMOST_ACTIVE || (id >= 2500 && id <= 2999) || (id >= 3600 && id <= 3699);
}

[[nodiscard]] constexpr bool isRegisteredRuleItem(UINT id) {
    return (id >= 3600 && id <= 3899) || (id >= 4000 && id <= 4099) || (id >= 4600 && id <= 4699);
}

// The ids after which the menu opens again.
[[nodiscard]] constexpr bool isFeatureCommand(UINT id) {
    return id == IDM_MINSIZE_ACTIVE || id == IDM_MOVEREGION_ACTIVE || id == IDM_TOPMOST_ACTIVE ||
           id == IDM_INITPOS_ACTIVE || id == IDM_MAXSIZE_ACTIVE ||
           (id >= IDM_TOPMOST_WINDOW_FIRST && id <= IDM_FEATURE_LAST);
}

} // namespace tovalin
