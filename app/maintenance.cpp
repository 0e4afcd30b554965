/*
 * Puts the Startup shortcut in place or takes it away, opens the settings file for editing, and
 * deletes what the program keeps on disk. A maintenance switch enters through
 * runMaintenanceSwitch, which turns the outcome of these steps into an exit code. Deletion takes
 * one of two paths: a portable run loses only the files on a fixed list, any other run loses its
 * settings folder with all its contents, once the folder's name and attributes have been checked.
 * Steps report failure by false or an empty string, which callers test before they build a path
 * from it.
 */
#include "app/maintenance.h"

#include "app/entry.h"
#include "base/failure_log.h"
#include "base/unique_resource.h"
#include "l10n/catalog.h"
#include "base/names.h"
#include "rules/pattern.h"
#include "rules/settings_store.h"

#include <knownfolders.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>

namespace tovalin {
namespace {

std::wstring startupFolder() {
    unique_cotaskmem_string path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Startup, 0, nullptr, path.put())) && path) {
        return path.get();
    }
    return {};
}

// Both kinds of slash count: `C:\Data\App` gives `App`, a bare name comes back whole, and a path
// that ends in a slash gives an empty string.
std::wstring lastComponent(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Works depth first, because RemoveDirectoryW takes only an empty folder. A failure is kept in
// `ok` while the remaining entries are still tried, so one locked file leaves as little behind as
// possible.
bool removeTree(const std::wstring& folder) {
    bool ok = true;
    WIN32_FIND_DATAW entry;
    const unique_hfind find{FindFirstFileW((folder + L"\\*").c_str(), &entry)};
    if (find) {
        do {
            const std::wstring name = entry.cFileName;
            // Without this, `.` would recurse into the same folder without end and `..` would
            // delete the parent's contents.
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + L"\\" + name;
            switch (removalActionFor(entry.dwFileAttributes)) {
            case RemovalAction::RemoveLink:
                // The link itself, never what it points to.
                ok = ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                          ? RemoveDirectoryW(path.c_str())
                          : DeleteFileW(path.c_str())) &&
                     ok;
                break;
            case RemovalAction::RemoveFolder:
                // The call stands before `&& ok` so that it runs even after an earlier failure;
                // the other way round it would be skipped.
                ok = removeTree(path) && ok;
                break;
            case RemovalAction::DeleteFile:
                ok = DeleteFileW(path.c_str()) && ok;
                break;
            }
        } while (FindNextFileW(find.get(), &entry));
    }
    return RemoveDirectoryW(folder.c_str()) && ok;
}

} // namespace

int runMaintenanceSwitch(MaintenanceSwitch which) {
    switch (which) {
    case MaintenanceSwitch::InstallStartup:
        return installStartupShortcut() ? kExitOk : kExitMaintenanceFailed;
    case MaintenanceSwitch::RemoveStartup:
        removeStartupShortcut();
        return kExitOk;
    case MaintenanceSwitch::RemoveData:
        // The shortcut goes first, and the exit code speaks only for the data.
        removeStartupShortcut();
        return removeProgramData() ? kExitOk : kExitMaintenanceFailed;
    }
    return kExitOk;
}

std::wstring startupShortcutPath() {
    const std::wstring folder = startupFolder();
    return folder.empty() ? std::wstring() : folder + L"\\" + names::kStartupShortcutName;
}

bool isStartupShortcutInstalled() {
    const std::wstring path = startupShortcutPath();
    return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring executablePath() {
    return readWholePath(
        [](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); });
}

std::wstring readWholePath(const PathReader& read) {
    // Grows until the path fits: a shortcut must never point at a cut path.
    constexpr DWORD kLongestPathBuffer = 32768; // the longest path there is and its zero
    // The sizes run 260, 520, 1040 and so on to 16640; doubling that gives 33280, which is cut to
    // 32768.
    for (DWORD size = MAX_PATH;; size = std::min(size * 2, kLongestPathBuffer)) {
        std::wstring path(size, L'\0');
        // A reader that succeeds may leave the last error as it was, and an old
        // ERROR_INSUFFICIENT_BUFFER would make a whole path look cut.
        SetLastError(ERROR_SUCCESS);
        const DWORD length = read(path.data(), size);
        if (length == 0) {
            return {};
        }
        if (length < size && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            path.resize(length);
            return path;
        }
        // At the cap the size no longer grows, so the loop would never end without this.
        if (size == kLongestPathBuffer) {
            return {};
        }
    }
}

// The calling thread must have COM initialised, or CoCreateInstance fails. Nothing is written
// before the final Save, so an earlier failure leaves an existing shortcut as it was.
bool installStartupShortcut() {
    const std::wstring folder = startupFolder();
    if (folder.empty()) {
        return false;
    }
    const std::wstring target = executablePath();
    if (target.empty()) {
        return false;
    }
    const std::wstring shortcut = folder + L"\\" + names::kStartupShortcutName;
    com_ptr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.put())))) {
        return false;
    }
    if (FAILED(link->SetPath(target.c_str())) ||
        FAILED(link->SetDescription(catalogText(msg::ShortcutDescription)))) {
        return false;
    }
    com_ptr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.put())))) {
        return false;
    }
    return SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
}

void removeStartupShortcut() {
    const std::wstring path = startupShortcutPath();
    if (!path.empty()) {
        DeleteFileW(path.c_str());
    }
}

namespace {

// The program associated with .txt, without the shell's "choose an app"
// dialog where there is none (Notepad comes next).
bool openWithEditor(const std::wstring& path) {
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof(open);
    open.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    open.lpVerb = L"open";
    open.lpFile = path.c_str();
    open.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&open)) {
        return true;
    }
    logFailure(L"config.txt not opened with the editor for .txt", 0, GetLastError(),
               [&path] { return path; });
    return false;
}

bool openWithNotepad(const std::wstring& path) {
    // The quotes keep a path with spaces together as one argument.
    const std::wstring parameters = L"\"" + path + L"\"";
    wchar_t system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    // The full path keeps a program of the same name elsewhere from being started. When the system
    // folder does not fit, `length` is the size needed, not below MAX_PATH, and the bare name is
    // used.
    const std::wstring notepad = (length > 0 && length < MAX_PATH)
                                     ? std::wstring(system) + L"\\" + names::kNotepadName
                                     : std::wstring(names::kNotepadName);
    // A result above 32 is success.
    if (reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", notepad.c_str(),
                                                parameters.c_str(), nullptr, SW_SHOW)) > 32) {
        return true;
    }
    logFailure(L"config.txt not opened with Notepad", 0, GetLastError(),
               [&notepad] { return notepad; });
    return false;
}

} // namespace

SettingsOpened openSettingsWith(const std::wstring& settingsFilePath,
                                const SettingsOpeners& openers) {
    if (settingsFilePath.empty()) {
        return SettingsOpened::Nothing;
    }
    if (openers.withEditor(settingsFilePath)) {
        return SettingsOpened::Editor;
    }
    return openers.withNotepad(settingsFilePath) ? SettingsOpened::Notepad
                                                 : SettingsOpened::Nothing;
}

const SettingsOpeners& systemSettingsOpeners() {
    static const SettingsOpeners openers{openWithEditor, openWithNotepad};
    return openers;
}

SettingsOpened openSettingsFile(const std::wstring& settingsFilePath) {
    return openSettingsWith(settingsFilePath, systemSettingsOpeners());
}

// The gate before a recursive delete. INVALID_FILE_ATTRIBUTES has every bit set, so it is ruled
// out before the reparse bit is tested; otherwise a missing folder would pass for a link.
bool mayRemoveSettingsFolder(const std::wstring& folder, DWORD attributes) {
    if (folder.empty()) {
        return false;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return false;
    }
    return equalsIgnoreCase(lastComponent(folder), names::kSettingsFolderName);
}

// The link bit is tested first: a junction to a folder carries both bits (0x410), and taking it
// for a folder would send removeTree into its target.
RemovalAction removalActionFor(DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        return RemovalAction::RemoveLink;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemovalAction::RemoveFolder
                                                   : RemovalAction::DeleteFile;
}

bool removeSettingsFolder(const std::wstring& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (!mayRemoveSettingsFolder(folder, attributes)) {
        return false;
    }
    // Reached only with the right folder name; a missing folder with another name has already been
    // refused.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return true; // nothing there
    }
    return removeTree(folder);
}

// The folder itself stays, with everything not on the list, since a portable folder may hold other
// files too.
bool removeOwnFiles(const std::wstring& folder) {
    if (folder.empty()) {
        return false;
    }
    bool ok = true;
    for (const wchar_t* name : names::kOwnFileNames) {
        const std::wstring path = folder + L"\\" + name;
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES ||
            (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
            continue; // not there, or not a file Tovalin wrote
        }
        ok = DeleteFileW(path.c_str()) && ok;
    }
    return ok;
}

bool removeProgramData() {
    if (runsPortable()) {
        return removeOwnFiles(settingsFolder());
    }
    return removeSettingsFolder(settingsFolder());
}

} // namespace tovalin
