#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

enum class MaintenanceSwitch { InstallStartup, RemoveStartup, RemoveData };

// ASCII case ignored, found anywhere in the arguments; the first in the fixed
// order --install-startup, --remove-startup, --remove-data wins.
[[nodiscard]] std::optional<MaintenanceSwitch> findMaintenanceSwitch(std::wstring_view arguments);

// Runs the switch found in the arguments and returns its exit code; nothing
// when the arguments hold none (a normal run).
[[nodiscard]] std::optional<int> runMaintenanceSwitch(std::wstring_view arguments);

// Startup folder + \Tovalin.lnk, or empty.
[[nodiscard]] std::wstring startupShortcutPath();
[[nodiscard]] bool isStartupShortcutInstalled();
[[nodiscard]] bool installStartupShortcut();
void removeStartupShortcut();

// The running executable's whole path; empty when it cannot be read whole.
[[nodiscard]] std::wstring executablePath();
// Answers as GetModuleFileNameW does for a buffer of that size.
using PathReader = std::function<DWORD(wchar_t* buffer, DWORD size)>;
// The whole path, the buffer grown until it fits; empty on a failure or past 32768 units.
[[nodiscard]] std::wstring readWholePath(const PathReader& read);

void openSettingsInNotepad(const std::wstring& settingsFilePath);

// Deletes the settings folder and everything in it. Links inside it are
// removed as links: nothing outside the folder is ever touched.
[[nodiscard]] bool removeProgramData();
[[nodiscard]] bool removeSettingsFolder(const std::wstring& folder);
// The safety test on the folder itself.
[[nodiscard]] bool mayRemoveSettingsFolder(const std::wstring& folder, DWORD attributes);

enum class RemovalAction { RemoveLink, RemoveFolder, DeleteFile };
// How one entry below the folder is removed, from its attributes.
[[nodiscard]] RemovalAction removalActionFor(DWORD attributes);

} // namespace tovalin
