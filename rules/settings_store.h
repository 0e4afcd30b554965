#pragma once

#include "rules/rule.h"
#include "rules/settings_format.h"
#include "rules/settings_text.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

// Tovalin's folder, the one place every file it keeps lives: the folder of
// tovalin.exe when it runs portable, else %APPDATA%\Tovalin, created when
// missing; empty when there is no application data folder or that folder is
// a junction or link (then nothing is stored). Everyone asks here.
[[nodiscard]] std::wstring settingsFolder();
// Whether a folder that holds tovalin.exe is its portable folder, from what
// GetFileAttributesW says of config.txt and of a file named "portable" there.
[[nodiscard]] bool isPortableFolder(DWORD settingsFileAttributes, DWORD markerAttributes);
// Decided once per run, at the first ask, so that deleting a portable
// config.txt never sends the program to %APPDATA%.
[[nodiscard]] bool runsPortable();
// The folder of the running executable; empty when it cannot be read whole.
[[nodiscard]] std::wstring programFolder();
// The same decision for a given application-data folder.
[[nodiscard]] std::wstring settingsFolderIn(const std::wstring& appDataFolder);
// Attributes of an existing folder: a reparse point is refused.
[[nodiscard]] bool isUsableSettingsFolder(DWORD attributes);
// settingsFolder + \config.txt, or empty.
[[nodiscard]] std::wstring settingsFilePath();

// What tells one version of a file from another without reading it.
struct FileStamp {
    DWORD volume = 0;
    uint64_t index = 0; // the file's identity on its volume
    uint64_t size = 0;
    uint64_t lastWrite = 0; // FILETIME units
};
[[nodiscard]] bool operator==(const FileStamp& a, const FileStamp& b);
// Nothing when the file cannot be opened.
[[nodiscard]] std::optional<FileStamp> readFileStamp(const std::wstring& path);
// Whether a stamp taken at `now` can tell the next write from this one: a
// write in the same timestamp tick could leave size and time as they were,
// so a file written in the last two seconds counts as still changing (and
// one dated more than that ahead of the clock as settled).
inline constexpr uint64_t kSettleTime = 2 * 10'000'000; // FAT's tick; NTFS updates lazily
[[nodiscard]] bool isSettledStamp(const FileStamp& stamp, uint64_t now,
                                  uint64_t settleTime = kSettleTime);
[[nodiscard]] uint64_t fileTimeNow();

// defaultRuleSet when the file cannot be opened. Never denies others access.
[[nodiscard]] RuleSet readSettingsFile(const std::wstring& path);
[[nodiscard]] RuleSet readSettingsFile(const std::wstring& path, const VirtualScreen& screen);

// Faults a test can ask for, to see what a failing disk leaves behind.
struct WriteFaults {
    bool refuseTemporary = false;           // the folder takes no new file
    bool failTemporaryWrite = false;        // the new text never reaches the disk
    bool failTemporaryFlush = false;        // it is written but cannot be flushed
    bool refuseReplace = false;             // another program keeps the file from being replaced
    std::optional<size_t> failInPlaceAfter; // the write in place stops after so many bytes
    std::function<void()> beforeReplace;    // another program writes right before the replace
};

// True when the whole file was written. The new text goes to a temporary file
// that then replaces config.txt, keeping its hidden and system attributes;
// where config.txt cannot be replaced, it is written in place, and a write
// that fails there puts the old text back. A read-only config.txt is never
// written. Whatever fails, the file holds the old text or the new one, whole.
[[nodiscard]] bool writeSettingsFile(const std::wstring& path, const RuleSet& ruleSet);
[[nodiscard]] bool writeSettingsBytes(const std::wstring& path, std::string_view bytes,
                                      const WriteFaults& faults = {});
[[nodiscard]] std::wstring temporarySettingsPath(const std::wstring& path);
// A temporary file that a save killed midway left beside the file it saves
// to goes; where the file itself is missing, the temporary one is the whole
// new file (it is complete before a replace starts, and Wine's ReplaceFileW
// moves the old file away before it moves the new one in), and it becomes the file.
void removeLeftoverTemporary(const std::wstring& path);

// Where a save goes: the path, or the file that a link at the path points
// to, so the link stays a link. Nothing when the link leads nowhere (also a
// Unix link, which Wine shows as no file at all).
[[nodiscard]] std::optional<std::wstring> saveTarget(const std::wstring& path);

// Edits the rules the file holds right now; false when there is nothing to change.
using RuleChange = std::function<bool(RuleSet&)>;
enum class SaveOutcome { Saved, Unchanged, Failed };
// How often a save starts again when another program wrote the file between
// its read and its replace.
inline constexpr int kSaveAttempts = 5;
// What a save knows of the file besides its bytes. A file another program
// wrote in the last settle time may be half-written: the save waits for it
// to settle, through `pause` (false: give up; empty: sleep), at most until
// the deadline. A file that still has the stamp of Tovalin's own last write
// counts as settled, so that quick changes in a row never wait on themselves.
struct SaveWatch {
    std::optional<FileStamp> ownWrite; // updated by every save that writes
    std::function<bool(DWORD milliseconds)> pause;
    uint64_t settleTime = kSettleTime;
    DWORD deadline = 5000; // milliseconds
    // The last save kept the ANSI file as config.txt.ansi before it became UTF-8.
    bool keptAnsiCopy = false;
    // The lines saves wrote in the last ten minutes, while an editor may
    // still show an older copy of the file.
    struct WrittenLine {
        std::wstring text;
        uint64_t time = 0; // FILETIME units
    };
    std::vector<WrittenLine> writtenLines;
    // What saves made of the setting lines, so that a change back restores them.
    SettingEdits settingEdits;
    // Set by a change that is about one rule (its index before the change);
    // taken by the save.
    std::optional<size_t> namedRule;
};
inline constexpr uint64_t kWrittenLinesKept = 10ull * 60 * 10'000'000; // ten minutes

// The lines Tovalin wrote in the last ten minutes that the file's bytes no
// longer hold: another program's save dropped them. They are forgotten, and
// so are the older ones.
[[nodiscard]] std::vector<std::wstring> takeDroppedLines(SaveWatch& watch, std::string_view bytes,
                                                         uint64_t now, unsigned codePage);
// Appends the lines, after a comment line with the time, to config.txt.lost
// beside the file (UTF-8). False when it cannot be written.
[[nodiscard]] bool keepLostLines(const std::wstring& settingsPath,
                                 const std::vector<std::wstring>& lines, const SYSTEMTIME& time);
[[nodiscard]] std::string lostLinesEntry(const std::vector<std::wstring>& lines,
                                         const SYSTEMTIME& time);
// The file's bytes; nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> readSettingsBytes(const std::wstring& path);
// Reads the settled file, applies the change to what it holds, and writes
// only the lines that the change touched (a new file gets the header).
// Failed when the path is empty, a link leads nowhere, the file did not
// settle before the deadline, the result would not read back as the change,
// the write fails, or the file kept changing under every attempt.
[[nodiscard]] SaveOutcome saveChange(const std::wstring& path, const RuleChange& change,
                                     SaveWatch& watch, const WriteFaults& faults = {});
[[nodiscard]] SaveOutcome saveChange(const std::wstring& path, const RuleChange& change,
                                     const WriteFaults& faults = {});

// Writes the rule set only when nothing exists at the path yet; false, and
// nothing written, when the path is a link that leads nowhere.
[[nodiscard]] bool ensureSettingsFile(const std::wstring& settingsPath, const RuleSet& ruleSet);

} // namespace tovalin
