#pragma once

#include <windows.h>

#include <optional>

namespace tovalin {

// The user's colour mode and contrast, read afresh each time: a switch while
// the program runs shows at the next menu and in an open About window.
[[nodiscard]] std::optional<DWORD> readPersonalizeValue(const wchar_t* name);
// Dark only when the value reads 0; missing or anything else is light.
[[nodiscard]] bool isDarkValue(std::optional<DWORD> usesLightTheme);
[[nodiscard]] bool systemUsesDarkMode(); // the taskbar's and its menus' mode
[[nodiscard]] bool highContrastOn();

// The build of Windows the program runs on (0 when unreadable).
[[nodiscard]] DWORD windowsBuild();
// uxtheme's dark-mode entry points exist only by ordinal and only from the
// build that brought them (1903); older builds held other functions there.
[[nodiscard]] bool darkModeOrdinalsUsable(DWORD build);
// The documented title-bar attribute took the number 20 with 20H1; 19 before.
[[nodiscard]] DWORD immersiveDarkModeAttribute(DWORD build);

// What uxtheme offers for popup menus and windows; each false where missing.
enum class AppMode { Default = 0, AllowDark = 1, ForceDark = 2, ForceLight = 3 };
bool setPreferredAppMode(AppMode mode);
bool flushMenuThemes();
// Reads the user's mode afresh first (RefreshImmersiveColorPolicyState).
bool allowDarkModeForWindow(HWND window, bool allow);
// Whether the system paints its own popup menus dark: a theme is active and
// the entry points exist.
[[nodiscard]] bool systemDrawsDarkMenus();

// The title bar dark or light.
void setDarkTitleBar(HWND window, bool dark);

} // namespace tovalin
