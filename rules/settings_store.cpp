#include "rules/settings_store.h"

#include "base/failure_log.h"
#include "base/names.h"
#include "base/unique_resource.h"
#include "rules/settings_text.h"
#include "rules/utf8.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <utility>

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

// What a replace may find at the path: anything, nothing, or the bytes the
// change was made from (anything else means another program wrote meanwhile).
struct Expected {
    enum Kind { Anything, Nothing, Bytes } kind = Anything;
    std::string_view bytes;
};

enum class Replaced { Written, Failed, ChangedMeanwhile };

// The file's bytes; nothing when it does not exist. False when it exists but
// cannot be read.
bool readExisting(const std::wstring& path, std::optional<std::string>& bytes) {
    bytes.reset();
    unique_hfile file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    std::string read;
    if (!readAll(file.get(), read)) {
        return false;
    }
    bytes = std::move(read);
    return true;
}

bool stillAsExpected(const std::wstring& path, const Expected& expected) {
    if (expected.kind == Expected::Anything) {
        return true;
    }
    std::optional<std::string> now;
    if (!readExisting(path, now)) {
        return false;
    }
    return expected.kind == Expected::Nothing ? !now : now && *now == expected.bytes;
}

// For a config.txt that cannot be replaced (an editor holds it open without
// delete sharing). A failed write puts the old bytes back: they fit in the
// space they had, so the file is never left cut or mixed.
Replaced writeInPlace(const std::wstring& path, std::string_view bytes, const WriteFaults& faults,
                      const Expected& expected) {
    unique_hfile file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string old;
    if (!file || !readAll(file.get(), old) || !rewind(file.get())) {
        return Replaced::Failed;
    }
    if (expected.kind == Expected::Bytes && old != expected.bytes) {
        return Replaced::ChangedMeanwhile;
    }
    const size_t limit = faults.failInPlaceAfter.value_or(std::string_view::npos);
    if (writeAll(file.get(), bytes, limit) && SetEndOfFile(file.get()) &&
        FlushFileBuffers(file.get())) {
        return closeFile(file) ? Replaced::Written : Replaced::Failed;
    }
    if (rewind(file.get()) && writeAll(file.get(), old)) {
        (void)SetEndOfFile(file.get());
        (void)FlushFileBuffers(file.get());
    }
    return Replaced::Failed;
}

bool isRetryableReplaceError(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_LOCK_VIOLATION;
}

} // namespace

bool operator==(const FileStamp& a, const FileStamp& b) {
    return a.volume == b.volume && a.index == b.index && a.size == b.size &&
           a.lastWrite == b.lastWrite;
}

std::optional<FileStamp> readFileStamp(const std::wstring& path) {
    unique_hfile file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !GetFileInformationByHandle(file.get(), &info)) {
        return std::nullopt;
    }
    const auto join = [](DWORD high, DWORD low) {
        return (static_cast<uint64_t>(high) << 32) | low;
    };
    return FileStamp{info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
                     join(info.nFileSizeHigh, info.nFileSizeLow),
                     join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)};
}

bool isSettledStamp(const FileStamp& stamp, uint64_t now, uint64_t settleTime) {
    // A time far ahead of the clock (a file from a machine whose clock runs
    // ahead) says nothing of a write now: waiting for it would never end.
    return now > stamp.lastWrite ? now - stamp.lastWrite > settleTime
                                 : stamp.lastWrite - now > settleTime;
}

uint64_t fileTimeNow() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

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

bool isPortableFolder(DWORD settingsFileAttributes, DWORD markerAttributes) {
    const auto isFile = [](DWORD attributes) {
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    };
    return isFile(settingsFileAttributes) || isFile(markerAttributes);
}

std::wstring programFolder() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) {
        return {};
    }
    path.resize(length);
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

namespace {

// The portable folder, decided at the first ask; empty when the program does not run portable.
const std::wstring& portableFolder() {
    static const std::wstring folder = [] {
        std::wstring own = programFolder();
        if (own.empty() ||
            !isPortableFolder(
                GetFileAttributesW((own + L"\\" + names::kSettingsFileName).c_str()),
                GetFileAttributesW((own + L"\\" + names::kPortableMarkerName).c_str()))) {
            own.clear();
        }
        return own;
    }();
    return folder;
}

} // namespace

bool runsPortable() {
    return !portableFolder().empty();
}

std::wstring settingsFolder() {
    if (runsPortable()) {
        return portableFolder(); // never created, never %APPDATA%
    }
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
    // A file that another program is writing is taken as it is now.
    (void)readAll(file.get(), bytes);
    file.reset();
    return parseRuleSet(bytes, screen, GetACP());
}

std::wstring temporarySettingsPath(const std::wstring& path) {
    return path + names::kTemporarySuffix;
}

void removeLeftoverTemporary(const std::wstring& path) {
    if (path.empty()) {
        return;
    }
    if (const std::optional<std::wstring> target = saveTarget(path)) {
        const std::wstring temporary = temporarySettingsPath(*target);
        if (GetFileAttributesW(target->c_str()) == INVALID_FILE_ATTRIBUTES &&
            GetLastError() == ERROR_FILE_NOT_FOUND &&
            GetFileAttributesW(temporary.c_str()) != INVALID_FILE_ATTRIBUTES &&
            MoveFileExW(temporary.c_str(), target->c_str(), MOVEFILE_WRITE_THROUGH)) {
            logFailure(L"config.txt taken back from config.txt.tmp after a cut-short save", 0, 0);
            return;
        }
        DeleteFileW(temporary.c_str());
    }
}

namespace {

// From the compare to the replace the file stays open to this program alone
// for writing (others may read it, and delete it, which the replace needs),
// so no write lands in between. ReplaceFileW keeps the file's ACL, creation
// time and attributes; the hidden and system ones are put back where it did
// not keep them. Nothing when the file cannot be held so or not replaced:
// the caller then replaces it as it can.
std::optional<Replaced> replaceGuarded(const std::wstring& path, const std::wstring& temporary,
                                       DWORD kept, const Expected& expected) {
    // A program that writes often holds the file only a moment each time.
    for (int attempt = 0; attempt < 30; ++attempt) {
        unique_hfile guard(CreateFileW(path.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!guard) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND && expected.kind == Expected::Bytes) {
                DeleteFileW(temporary.c_str());
                return Replaced::ChangedMeanwhile; // deleted meanwhile
            }
            if (error != ERROR_SHARING_VIOLATION) {
                return std::nullopt;
            }
            // Another program is writing it right now.
            Sleep(static_cast<DWORD>(1 + attempt));
            continue;
        }
        std::string now;
        if (!readAll(guard.get(), now)) {
            return std::nullopt;
        }
        if (expected.kind == Expected::Bytes && now != expected.bytes) {
            DeleteFileW(temporary.c_str());
            return Replaced::ChangedMeanwhile;
        }
        if (!ReplaceFileW(path.c_str(), temporary.c_str(), nullptr,
                          REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                          nullptr)) {
            return std::nullopt;
        }
        guard.reset();
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kept) != kept) {
            (void)SetFileAttributesW(path.c_str(), attributes | kept);
        }
        return Replaced::Written;
    }
    return std::nullopt;
}

// The new text goes to a temporary file beside the file, which then replaces
// it; the check for another program's write comes last, right before that.
Replaced replaceFile(const std::wstring& path, std::string_view bytes, const WriteFaults& faults,
                     const Expected& expected) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A read-only file is how a user freezes a hand-made one.
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
        return Replaced::Failed;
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
            return exists ? writeInPlace(path, bytes, faults, expected) : Replaced::Failed;
        }
        const bool written = !faults.failTemporaryWrite && writeAll(file.get(), bytes) &&
                             !faults.failTemporaryFlush && FlushFileBuffers(file.get());
        if (!closeFile(file) || !written) {
            DeleteFileW(temporary.c_str());
            return Replaced::Failed;
        }
    }
    if (faults.beforeReplace) {
        faults.beforeReplace();
    }
    if (exists && !faults.refuseReplace) {
        const std::optional<Replaced> guarded = replaceGuarded(path, temporary, kept, expected);
        if (guarded) {
            return *guarded;
        }
    }
    const DWORD replace = expected.kind == Expected::Nothing ? 0 : MOVEFILE_REPLACE_EXISTING;
    // Virus scanners and indexers hold new files for a moment.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!stillAsExpected(path, expected)) {
            DeleteFileW(temporary.c_str());
            return Replaced::ChangedMeanwhile;
        }
        if (!faults.refuseReplace &&
            MoveFileExW(temporary.c_str(), path.c_str(), replace | MOVEFILE_WRITE_THROUGH)) {
            return Replaced::Written;
        }
        const DWORD error = GetLastError();
        if (!faults.refuseReplace &&
            (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
            DeleteFileW(temporary.c_str()); // a new file appeared meanwhile
            return Replaced::ChangedMeanwhile;
        }
        if (!faults.refuseReplace && !isRetryableReplaceError(error)) {
            break;
        }
        Sleep(static_cast<DWORD>(20 << attempt));
    }
    DeleteFileW(temporary.c_str());
    return exists ? writeInPlace(path, bytes, faults, expected) : Replaced::Failed;
}

} // namespace

bool writeSettingsBytes(const std::wstring& path, std::string_view bytes,
                        const WriteFaults& faults) {
    return replaceFile(path, bytes, faults, Expected{}) == Replaced::Written;
}

namespace {

// Whether a name that shows no file is free. Wine shows a Unix link whose
// target is gone as nothing at all, yet no new file can be made there.
bool isFreeName(const std::wstring& path) {
    unique_hfile probe(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (probe) {
        return true;
    }
    const DWORD error = GetLastError();
    return error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS;
}

} // namespace

std::optional<std::wstring> saveTarget(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        if (missing && !isFreeName(path)) {
            return std::nullopt;
        }
        return path; // a new file
    }
    // A link of any kind (Wine shows a Unix one as a plain file): the handle
    // opened through it is its target's.
    const bool reparse = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    unique_hfile file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) {
        return reparse ? std::nullopt : std::optional<std::wstring>(path); // a link to nothing
    }
    std::wstring target(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(
            file.get(), target.data(), static_cast<DWORD>(target.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            return reparse ? std::nullopt : std::optional<std::wstring>(path);
        }
        if (length < target.size()) {
            target.resize(length);
            return target;
        }
        target.resize(length);
    }
}

namespace {

// The file's bytes once it has settled: unchanged for the settle time, or as
// Tovalin's own last write left it, and the same before and after the read.
// False when it cannot be read, or the deadline passed first.
bool readSettled(const std::wstring& path, SaveWatch& watch, uint64_t startTick,
                 std::optional<std::string>& bytes) {
    for (;;) {
        const std::optional<FileStamp> stamp = readFileStamp(path);
        const bool settled = !stamp || (watch.ownWrite && *stamp == *watch.ownWrite) ||
                             isSettledStamp(*stamp, fileTimeNow(), watch.settleTime);
        if (settled) {
            if (!readExisting(path, bytes)) {
                return false;
            }
            if (readFileStamp(path) == stamp) {
                return true;
            }
        }
        const uint64_t waited = GetTickCount64() - startTick;
        if (waited >= watch.deadline) {
            return false;
        }
        const DWORD pause = static_cast<DWORD>(std::min<uint64_t>(100, watch.deadline - waited));
        if (watch.pause) {
            if (!watch.pause(pause)) {
                return false;
            }
        } else {
            Sleep(pause);
        }
    }
}

// The lines this save added, and of those saved before the ones it kept.
void rememberWrittenLines(SaveWatch& watch, const std::optional<std::string>& before,
                          std::string_view after, unsigned codePage) {
    const uint64_t now = fileTimeNow();
    (void)takeDroppedLines(watch, after, now, codePage);
    if (!before) {
        return; // a new file: no editor holds an older one
    }
    for (std::wstring& line : addedLines(*before, after, codePage)) {
        watch.writtenLines.push_back(SaveWatch::WrittenLine{std::move(line), now});
    }
}

SaveOutcome trySaveChange(const std::wstring& path, const RuleChange& change, SaveWatch& watch,
                          const WriteFaults& faults) {
    watch.keptAnsiCopy = false;
    if (path.empty()) {
        return SaveOutcome::Failed;
    }
    const std::optional<std::wstring> target = saveTarget(path);
    if (!target) {
        return SaveOutcome::Failed;
    }
    const VirtualScreen screen = readVirtualScreen();
    const unsigned codePage = GetACP();
    const uint64_t startTick = GetTickCount64();
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        std::optional<std::string> before;
        if (!readSettled(*target, watch, startTick, before)) {
            return SaveOutcome::Failed;
        }
        const SettingsText text =
            readSettingsText(before.value_or(std::string()), screen, codePage);
        RuleSet wanted = text.ruleSet;
        if (!change(wanted)) {
            watch.namedRule.reset();
            return SaveOutcome::Unchanged;
        }
        SettingEdits edits = watch.settingEdits;
        const std::optional<size_t> named = std::exchange(watch.namedRule, std::nullopt);
        const std::optional<std::string> bytes = before ? applyRuleSet(text, wanted, &edits, named)
                                                        : newSettingsFile(wanted, screen, codePage);
        if (!bytes) {
            return SaveOutcome::Failed; // it would not read back as the change
        }
        if (before && *bytes == *before) {
            return SaveOutcome::Saved;
        }
        // A file in another code page than the system's reads as the wrong
        // letters, which UTF-8 would keep for good: the bytes as they were stay.
        const bool ansiCopy = before && becameUtf8(text, *bytes);
        if (ansiCopy && !writeSettingsBytes(*target + names::kAnsiCopySuffix, *before)) {
            return SaveOutcome::Failed;
        }
        const Expected expected =
            before ? Expected{Expected::Bytes, *before} : Expected{Expected::Nothing, {}};
        switch (replaceFile(*target, *bytes, faults, expected)) {
        case Replaced::Written:
            if (const std::optional<FileStamp> stamp = readFileStamp(*target);
                stamp && stamp->size == bytes->size()) {
                watch.ownWrite = stamp;
            }
            watch.keptAnsiCopy = ansiCopy;
            watch.settingEdits = before ? std::move(edits) : SettingEdits{};
            rememberWrittenLines(watch, before, *bytes, codePage);
            return SaveOutcome::Saved;
        case Replaced::Failed:
            return SaveOutcome::Failed;
        case Replaced::ChangedMeanwhile:
            break; // again, from what the file holds now
        }
    }
    return SaveOutcome::Failed;
}

} // namespace

SaveOutcome saveChange(const std::wstring& path, const RuleChange& change,
                       const WriteFaults& faults) {
    SaveWatch watch;
    return saveChange(path, change, watch, faults);
}

SaveOutcome saveChange(const std::wstring& path, const RuleChange& change, SaveWatch& watch,
                       const WriteFaults& faults) {
    const SaveOutcome outcome = trySaveChange(path, change, watch, faults);
    if (outcome == SaveOutcome::Failed) {
        logFailure(L"config.txt not saved", 0, GetLastError(),
                   [&path] { return path.empty() ? std::wstring(L"no settings folder") : path; });
    }
    return outcome;
}

bool writeSettingsFile(const std::wstring& path, const RuleSet& ruleSet) {
    return writeSettingsBytes(path, formatRuleSet(ruleSet));
}

bool ensureSettingsFile(const std::wstring& settingsPath, const RuleSet& ruleSet) {
    if (settingsPath.empty() || !saveTarget(settingsPath)) {
        return false;
    }
    if (GetFileAttributesW(settingsPath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    if (!writeSettingsFile(settingsPath, ruleSet)) {
        logFailure(L"config.txt not created", 0, GetLastError(),
                   [&settingsPath] { return settingsPath; });
        return false;
    }
    return true;
}

std::vector<std::wstring> takeDroppedLines(SaveWatch& watch, std::string_view bytes, uint64_t now,
                                           unsigned codePage) {
    std::vector<std::wstring> dropped;
    if (watch.writtenLines.empty()) {
        return dropped;
    }
    std::vector<std::wstring> lines = textLines(bytes, codePage);
    std::sort(lines.begin(), lines.end());
    std::vector<SaveWatch::WrittenLine> kept;
    for (SaveWatch::WrittenLine& line : watch.writtenLines) {
        if (now > line.time && now - line.time > kWrittenLinesKept) {
            continue;
        }
        if (std::binary_search(lines.begin(), lines.end(), line.text)) {
            kept.push_back(std::move(line));
        } else {
            dropped.push_back(std::move(line.text));
        }
    }
    watch.writtenLines = std::move(kept);
    return dropped;
}

std::string lostLinesEntry(const std::vector<std::wstring>& lines, const SYSTEMTIME& time) {
    char stamp[64];
    std::snprintf(stamp, sizeof(stamp), "# %04u-%02u-%02u %02u:%02u:%02u ", time.wYear, time.wMonth,
                  time.wDay, time.wHour, time.wMinute, time.wSecond);
    std::string entry = std::string(stamp) + "removed from config.txt by another program's save\n";
    for (const std::wstring& line : lines) {
        appendUtf8(entry, line);
        entry += '\n';
    }
    return entry;
}

bool keepLostLines(const std::wstring& settingsPath, const std::vector<std::wstring>& lines,
                   const SYSTEMTIME& time) {
    const std::optional<std::wstring> target = saveTarget(settingsPath);
    if (!target || lines.empty()) {
        return false;
    }
    const std::wstring path = *target + names::kLostLinesSuffix;
    unique_hfile file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && writeAll(file.get(), lostLinesEntry(lines, time)) && closeFile(file);
}

std::optional<std::string> readSettingsBytes(const std::wstring& path) {
    std::optional<std::string> bytes;
    if (!readExisting(path, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace tovalin
