/*
 * Looks for windows of other programs whose title begins with the settings file's name.
 * EnumWindows hands each top-level window to a callback, which passes over this process's own
 * windows and hidden or owned ones, then puts the title to the prefix test. Only a match has its
 * program's name looked up, through the caller's cache.
 */
#include "engine/settings_editors.h"

#include "base/names.h"
#include "engine/eligibility.h"
#include "rules/pattern.h"

namespace tovalin {

bool isSettingsEditorTitle(std::wstring_view title) {
    // One star at most is dropped: "*config.txt" matches, "**config.txt" does not. front() needs
    // the check for an empty title before it.
    if (!title.empty() && title.front() == L'*') {
        title.remove_prefix(1);
    }
    const std::wstring_view name = names::kSettingsFileName;
    // A title that gets past this is at least as long as the name, so where the lengths differ the
    // index in the last line is in range.
    if (title.size() < name.size() || !equalsIgnoreCase(title.substr(0, name.size()), name)) {
        return false;
    }
    // "config.txt - Notepad", "config.txt", not "config.txt.ansi" or "config.txtx".
    return title.size() == name.size() || title[name.size()] == L' ';
}

std::vector<SettingsEditor> findSettingsEditors(ProcessNameCache& names) {
    struct Search {
        ProcessNameCache* names;
        std::vector<SettingsEditor> found;
    } search{&names, {}};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            // EnumWindows takes a plain function pointer, so the lambda captures nothing and its
            // state comes through the parameter. The pointer to a local holds because EnumWindows
            // returns only after the last callback.
            auto& search = *reinterpret_cast<Search*>(parameter);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId() || !IsWindowVisible(window) ||
                GetWindow(window, GW_OWNER)) {
                // TRUE goes on to the next window; FALSE would end the whole search.
                return TRUE;
            }
            if (isSettingsEditorTitle(readWindowTitle(window))) {
                search.found.push_back(
                    SettingsEditor{window, windowProgramName(*search.names, window)});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace tovalin
