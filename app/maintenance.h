#pragma once

#include "app/command_line.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

// Runs the switch and returns its exit code.
[[nodiscard]] int runMaintenanceSwitch(MaintenanceSwitch which);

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

// Opening config.txt for "Open settings": with the user's editor for .txt
// files (the shell's "open"), else with Notepad. Each attempt says whether
// a program started; tests inject their own.
struct SettingsOpeners {
    std::function<bool(const std::wstring& path)> withEditor;
    std::function<bool(const std::wstring& path)> withNotepad;
};
enum class SettingsOpened { Editor, Notepad, Nothing };
[[nodiscard]] SettingsOpened openSettingsWith(const std::wstring& settingsFilePath,
                                              const SettingsOpeners& openers);
[[nodiscard]] const SettingsOpeners& systemSettingsOpeners();
// Nothing when there is no path (no settings folder): then nothing is tried.
[[nodiscard]] SettingsOpened openSettingsFile(const std::wstring& settingsFilePath);

// Deletes the settings folder and everything in it; links inside it are
// removed as links, so nothing outside the folder is ever touched. A portable
// folder keeps everything but Tovalin's own files.
[[nodiscard]] bool removeProgramData();
// Deletes the files named in the list of Tovalin's own files, and nothing
// else; a folder or link of such a name is left. False when one stays.
[[nodiscard]] bool removeOwnFiles(const std::wstring& folder);
[[nodiscard]] bool removeSettingsFolder(const std::wstring& folder);
// The safety test on the folder itself.
[[nodiscard]] bool mayRemoveSettingsFolder(const std::wstring& folder, DWORD attributes);

enum class RemovalAction { RemoveLink, RemoveFolder, DeleteFile };
// How one entry below the folder is removed, from its attributes.
[[nodiscard]] RemovalAction removalActionFor(DWORD attributes);

} // namespace tovalin
