#include "rules/settings_store.h"

#include "base/names.h"
#include "base/unique_resource.h"

#include <shlobj.h>

namespace tovalin {
namespace {

// A write can still fail when its file is closed, so writers ask.
[[nodiscard]] bool closeFile(unique_hfile& file) {
    return !file || CloseHandle(file.release());
}

// At most `limit` bytes reach the file; false when not all of them did.
bool writeAll(HANDLE file, std::string_view bytes, size_t limit = std::string_view::npos) {
    const bool cut = limit < bytes.size();
    bytes = bytes.substr(0, limit);
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return !cut;
}

bool rewind(HANDLE file) {
    LARGE_INTEGER start{};
    return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) != 0;
}

bool readAll(HANDLE file, std::string& bytes) {
    char buffer[16384];
    DWORD read = 0;
    for (;;) {
        if (!ReadFile(file, buffer, sizeof(buffer), &read, nullptr)) {
            return false;
        }
        if (read == 0) {
            return true;
        }
        bytes.append(buffer, read);
    }
}

// For a config.txt that cannot be replaced (an editor holds it open without
// delete sharing). A failed write puts the old bytes back: they fit in the
// space they had, so the file is never left cut or mixed.
bool writeInPlace(const std::wstring& path, std::string_view bytes, const WriteFaults& faults) {
    unique_hfile file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string old;
    if (!file || !readAll(file.get(), old) || !rewind(file.get())) {
        return false;
    }
    const size_t limit = faults.failInPlaceAfter.value_or(std::string_view::npos);
    if (writeAll(file.get(), bytes, limit) && SetEndOfFile(file.get()) &&
        FlushFileBuffers(file.get())) {
        return closeFile(file);
    }
    if (rewind(file.get()) && writeAll(file.get(), old)) {
        (void)SetEndOfFile(file.get());
        (void)FlushFileBuffers(file.get());
    }
    return false;
}

bool isRetryableReplaceError(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_LOCK_VIOLATION;
}

} // namespace

bool isUsableSettingsFolder(DWORD attributes) {
    return attributes == INVALID_FILE_ATTRIBUTES ||
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

std::wstring settingsFolderIn(const std::wstring& appDataFolder) {
    if (appDataFolder.empty()) {
        return {};
    }
    std::wstring folder = appDataFolder + L"\\" + names::kSettingsFolderName;
    CreateDirectoryW(folder.c_str(), nullptr); // usually exists already
    if (!isUsableSettingsFolder(GetFileAttributesW(folder.c_str()))) {
        return {};
    }
    return folder;
}

std::wstring settingsFolder() {
    wchar_t appData[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
        return {};
    }
    return settingsFolderIn(appData);
}

std::wstring settingsFilePath() {
    const std::wstring folder = settingsFolder();
    return folder.empty() ? std::wstring() : folder + L"\\" + names::kSettingsFileName;
}

RuleSet readSettingsFile(const std::wstring& path) {
    return readSettingsFile(path, readVirtualScreen());
}

RuleSet readSettingsFile(const std::wstring& path, const VirtualScreen& screen) {
    unique_hfile file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return defaultRuleSet();
    }
    std::string bytes;
    char buffer[16384];
    DWORD read = 0;
    // A file that another program is writing is taken as it is now.
    while (ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    file.reset();
    return parseRuleSet(bytes, screen);
}

std::wstring temporarySettingsPath(const std::wstring& path) {
    return path + L".tmp";
}

bool writeSettingsBytes(const std::wstring& path, std::string_view bytes,
                        const WriteFaults& faults) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A read-only file is how a user freezes a hand-made one.
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
        return false;
    }
    const DWORD kept = exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) : 0;
    const std::wstring temporary = temporarySettingsPath(path);
    {
        unique_hfile file(faults.refuseTemporary
                              ? INVALID_HANDLE_VALUE
                              : CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, kept ? kept : FILE_ATTRIBUTE_NORMAL,
                                            nullptr));
        if (!file) {
            // A folder that takes no new files may still let the file itself be written.
            return exists && writeInPlace(path, bytes, faults);
        }
        const bool written = !faults.failTemporaryWrite && writeAll(file.get(), bytes) &&
                             !faults.failTemporaryFlush && FlushFileBuffers(file.get());
        if (!closeFile(file) || !written) {
            DeleteFileW(temporary.c_str());
            return false;
        }
    }
    // Virus scanners and indexers hold new files for a moment.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!faults.refuseReplace &&
            MoveFileExW(temporary.c_str(), path.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        if (!faults.refuseReplace && !isRetryableReplaceError(GetLastError())) {
            break;
        }
        Sleep(static_cast<DWORD>(20 << attempt));
    }
    DeleteFileW(temporary.c_str());
    return exists && writeInPlace(path, bytes, faults);
}

bool writeSettingsFile(const std::wstring& path, const RuleSet& ruleSet) {
    return writeSettingsBytes(path, formatRuleSet(ruleSet));
}

bool saveRuleSet(const std::wstring& settingsPath, const RuleSet& ruleSet) {
    return !settingsPath.empty() && writeSettingsFile(settingsPath, ruleSet);
}

bool ensureSettingsFile(const std::wstring& settingsPath, const RuleSet& ruleSet) {
    if (settingsPath.empty()) {
        return false;
    }
    if (GetFileAttributesW(settingsPath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    return writeSettingsFile(settingsPath, ruleSet);
}

RuleSet loadRuleSet(const std::wstring& settingsPath) {
    return settingsPath.empty() ? defaultRuleSet() : readSettingsFile(settingsPath);
}

} // namespace tovalin
