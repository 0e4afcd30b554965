#pragma once

#include "engine/process_names.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tovalin {

// A window of another program that shows config.txt: saved there, its older
// copy would undo what a change from the menu wrote meanwhile.
struct SettingsEditor {
    HWND window = nullptr;
    std::wstring program; // its executable's name, or empty when it cannot be read
};

// Notepad's title and most editors' start with the file's name, an
// unsaved one with a '*' before it.
[[nodiscard]] bool isSettingsEditorTitle(std::wstring_view title);
// The visible top-level windows of other programs whose title says so.
[[nodiscard]] std::vector<SettingsEditor> findSettingsEditors(ProcessNameCache& names);

// What saves and reads of config.txt have to say beyond a command's own
// outcome, until a balloon says it.
struct SaveNotes {
    bool saved = false; // the editors are looked for once a balloon is due
    bool ansiCopyKept = false;
    std::vector<SettingsEditor> editors;    // open at the last save
    std::unordered_set<HWND> warnedEditors; // told of in a balloon of their own already
    std::vector<std::wstring> droppedLines; // another program's save removed them
};

} // namespace tovalin
