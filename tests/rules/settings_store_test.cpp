// config.txt against a real folder of the Wine prefix.
#include "rules/settings_store.h"

#include "base/names.h"
#include "rules/settings_format.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace tovalin {
namespace {

namespace fs = std::filesystem;

const VirtualScreen kScreen{0, 0, 1280, 720};

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    ASSERT_TRUE(test::writeFileBytes(path.wstring(), bytes));
}

// A fresh application-data folder per test.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        appData_ = fs::temp_directory_path() /
                   (L"tovalin-store-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    std::to_wstring(GetTickCount64()));
        fs::create_directories(appData_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(appData_, ignored);
    }
    std::wstring folder() { return settingsFolderIn(appData_.wstring()); }
    std::wstring file() { return folder() + L"\\config.txt"; }

    fs::path appData_;
};

RuleSet oneRule() {
    RuleSet ruleSet;
    ruleSet.rules.push_back(Rule{.pattern = L"Notepad", .minWidth = 800, .minHeight = 600});
    return ruleSet;
}

TEST_F(SettingsStore, FirstRunCreatesFolderAndDefaultFile) {
    const std::wstring path = file();
    ASSERT_TRUE(fs::is_directory(fs::path(folder())));
    EXPECT_FALSE(fs::exists(fs::path(path)));
    ASSERT_TRUE(ensureSettingsFile(path, defaultRuleSet()));
    EXPECT_EQ(readBytes(path), formatRuleSet(defaultRuleSet()));
    EXPECT_EQ(readBytes(path).substr(readBytes(path).size() - 28),
              "@enabled=1\n@keep-places=off\n");
    // Something exists now: nothing is written again.
    writeBytes(path, "hand edited\n");
    ASSERT_TRUE(ensureSettingsFile(path, oneRule()));
    EXPECT_EQ(readBytes(path), "hand edited\n");
}

TEST_F(SettingsStore, MissingOrEmptyFileReadsAsDefault) {
    const std::wstring path = file();
    EXPECT_EQ(readSettingsFile(path, kScreen), defaultRuleSet());
    writeBytes(path, "");
    EXPECT_EQ(readSettingsFile(path, kScreen), defaultRuleSet());
    EXPECT_EQ(fs::file_size(fs::path(path)), 0u) << "reading must never write";
}

TEST_F(SettingsStore, FolderNamedConfigTxt) {
    const std::wstring path = file();
    fs::create_directory(fs::path(path));
    EXPECT_EQ(readSettingsFile(path, kScreen), defaultRuleSet());
    EXPECT_TRUE(ensureSettingsFile(path, oneRule()));
    EXPECT_FALSE(writeSettingsFile(path, oneRule()));
    EXPECT_TRUE(fs::is_directory(fs::path(path)));
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
}

TEST_F(SettingsStore, EmptyPathStoresNothing) {
    EXPECT_FALSE(ensureSettingsFile(L"", oneRule()));
}

TEST_F(SettingsStore, SaveAndReadBack) {
    const std::wstring path = file();
    ASSERT_TRUE(writeSettingsFile(path, oneRule()));
    EXPECT_EQ(readSettingsFile(path, kScreen), oneRule());
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
}

TEST_F(SettingsStore, FailedSaveLeavesTheOldFileWhole) {
    const std::wstring path = file();
    ASSERT_TRUE(writeSettingsFile(path, oneRule()));
    const std::string before = readBytes(path);
    RuleSet changed = oneRule();
    changed.enabled = false;
    WriteFaults faults;
    faults.failTemporaryWrite = true;
    EXPECT_FALSE(writeSettingsBytes(path, formatRuleSet(changed), faults));
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
}

TEST_F(SettingsStore, RefusedReplaceFallsBackToWritingInPlace) {
    const std::wstring path = file();
    ASSERT_TRUE(writeSettingsFile(path, oneRule()));
    WriteFaults faults;
    faults.refuseReplace = true;
    EXPECT_TRUE(writeSettingsBytes(path, formatRuleSet(defaultRuleSet()), faults));
    EXPECT_EQ(readBytes(path), formatRuleSet(defaultRuleSet()));
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
}

// A fault at each step of a save: afterwards the file holds the old text or
// the new one, whole, and no temporary file is left.
TEST_F(SettingsStore, EveryFailingStepLeavesTheOldOrTheNewTextWhole) {
    const std::string shortText = formatRuleSet(oneRule());
    RuleSet many = oneRule();
    for (int i = 0; i < 50; ++i) {
        many.rules.push_back(Rule{.pattern = L"Rule " + std::to_wstring(i)});
    }
    const std::string longText = formatRuleSet(many);
    struct Case {
        const char* step;
        WriteFaults faults;
        bool saved;
    };
    const Case cases[] = {
        {"temporary write fails", {.failTemporaryWrite = true}, false},
        {"flush fails", {.failTemporaryFlush = true}, false},
        {"replace refused: written in place", {.refuseReplace = true}, true},
        {"no temporary file: written in place", {.refuseTemporary = true}, true},
        {"replace refused, the write in place fails midway",
         {.refuseReplace = true, .failInPlaceAfter = 300},
         false},
        {"replace refused, the write in place fails at once",
         {.refuseReplace = true, .failInPlaceAfter = 0},
         false},
        {"no temporary file, the write in place fails midway",
         {.refuseTemporary = true, .failInPlaceAfter = 700},
         false},
    };
    const std::wstring path = file();
    for (const Case& c : cases) {
        for (const auto& [before, after] :
             {std::pair{shortText, longText}, std::pair{longText, shortText}}) {
            writeBytes(path, before);
            EXPECT_EQ(writeSettingsBytes(path, after, c.faults), c.saved) << c.step;
            EXPECT_EQ(readBytes(path), c.saved ? after : before)
                << c.step << (before.size() < after.size() ? ", growing" : ", shrinking");
            EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path)))) << c.step;
        }
    }
}

TEST_F(SettingsStore, AReadOnlyFileIsNeverReplacedNorMadeWritable) {
    const std::wstring path = file();
    ASSERT_TRUE(writeSettingsFile(path, oneRule()));
    const std::string before = readBytes(path);
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    for (const WriteFaults& faults : {WriteFaults{}, WriteFaults{.refuseReplace = true},
                                      WriteFaults{.refuseTemporary = true}}) {
        EXPECT_FALSE(writeSettingsBytes(path, formatRuleSet(defaultRuleSet()), faults));
        EXPECT_EQ(readBytes(path), before);
        EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY);
        EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
    }
    EXPECT_EQ(readSettingsFile(path, kScreen), oneRule()) << "still read";
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SettingsStore, HiddenAndSystemAttributesStayOnTheNewFile) {
    const std::wstring path = file();
    ASSERT_TRUE(writeSettingsFile(path, oneRule()));
    constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (!SetFileAttributesW(path.c_str(), kHiddenSystem) ||
        (GetFileAttributesW(path.c_str()) & kHiddenSystem) != kHiddenSystem) {
        GTEST_SKIP() << "this file system keeps no hidden or system attribute";
    }
    for (const WriteFaults& faults : {WriteFaults{}, WriteFaults{.refuseReplace = true}}) {
        ASSERT_TRUE(writeSettingsBytes(path, formatRuleSet(defaultRuleSet()), faults));
        EXPECT_EQ(readBytes(path), formatRuleSet(defaultRuleSet()));
        EXPECT_EQ(GetFileAttributesW(path.c_str()) & kHiddenSystem, kHiddenSystem)
            << "replace refused: " << faults.refuseReplace;
        ASSERT_TRUE(writeSettingsFile(path, oneRule()));
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SettingsStore, SaveLandsWhileAnotherProgramHoldsTheFileOpen) {
    const std::wstring path = file();
    ASSERT_TRUE(writeSettingsFile(path, defaultRuleSet()));
    // An editor that keeps the file open for reading and writing, without delete sharing.
    HANDLE other =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(writeSettingsFile(path, oneRule()));
    EXPECT_EQ(readSettingsFile(path, kScreen), oneRule()) << "readers must not be denied either";
    CloseHandle(other);
    EXPECT_EQ(readBytes(path), formatRuleSet(oneRule()));
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
}

TEST_F(SettingsStore, ReparsePointFolderIsRefused) {
    EXPECT_TRUE(isUsableSettingsFolder(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(isUsableSettingsFolder(INVALID_FILE_ATTRIBUTES));
    EXPECT_FALSE(isUsableSettingsFolder(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));

    const fs::path target = appData_ / L"elsewhere";
    fs::create_directory(target);
    const fs::path link = appData_ / L"Tovalin";
    if (!CreateSymbolicLinkW(link.c_str(), target.c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY |
                                 SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        GTEST_SKIP() << "this system cannot create a directory link (error " << GetLastError()
                     << "); only the attribute decision was checked";
    }
    const DWORD attributes = GetFileAttributesW(link.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        GTEST_SKIP() << "the link does not report FILE_ATTRIBUTE_REPARSE_POINT here";
    }
    EXPECT_EQ(settingsFolderIn(appData_.wstring()), L"");
}

// Another program (an editor, a sync client) writes config.txt between the
// read a change starts from and the replace: the change starts again from
// what the file holds then, and both survive.
TEST_F(SettingsStore, AWriteDuringASaveIsKeptAndTheChangeAppliedToIt) {
    const std::wstring path = file();
    writeBytes(path, "# mine\nNotepad\n");
    int writes = 0;
    WriteFaults faults;
    faults.beforeReplace = [&] {
        if (writes++ == 0) {
            writeBytes(path, "# mine\nNotepad\nAppended meanwhile\n");
        }
    };
    int runs = 0;
    const auto addCalc = [&](RuleSet& rules) {
        ++runs;
        rules.rules.push_back(Rule{.pattern = L"Calc"});
        return true;
    };
    SaveWatch watch; // these writes are whole: no need to wait for them to settle
    watch.settleTime = 0;
    EXPECT_EQ(saveChange(path, addCalc, watch, faults), SaveOutcome::Saved);
    EXPECT_EQ(runs, 2) << "the change ran again on the new file";
    EXPECT_EQ(readBytes(path), "# mine\nNotepad\nAppended meanwhile\nCalc\n");
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));

    // A new file that appears meanwhile is never replaced unread.
    DeleteFileW(path.c_str());
    writes = 0;
    faults.beforeReplace = [&] {
        if (writes++ == 0) {
            writeBytes(path, "Made meanwhile\n");
        }
    };
    EXPECT_EQ(saveChange(path, addCalc, watch, faults), SaveOutcome::Saved);
    EXPECT_EQ(readBytes(path), "Made meanwhile\nCalc\n");

    // A file that changes under every attempt: the other program's text stays.
    faults.beforeReplace = [&] { writeBytes(path, "Busy " + std::to_string(writes++) + "\n"); };
    runs = 0;
    EXPECT_EQ(saveChange(path, addCalc, watch, faults), SaveOutcome::Failed);
    EXPECT_EQ(runs, kSaveAttempts);
    EXPECT_EQ(readBytes(path), "Busy " + std::to_string(writes - 1) + "\n");
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
}

TEST_F(SettingsStore, ASaveChangesNothingItNeedNot) {
    const std::wstring path = file();
    writeBytes(path, "Notepad\n");
    EXPECT_EQ(saveChange(path, [](RuleSet&) { return false; }), SaveOutcome::Unchanged);
    EXPECT_EQ(saveChange(L"", [](RuleSet&) { return true; }), SaveOutcome::Failed);
    // A change to a file that is missing writes a new one, with the header.
    DeleteFileW(path.c_str());
    EXPECT_EQ(saveChange(path,
                         [](RuleSet& rules) {
                             rules.enabled = false;
                             return true;
                         }),
              SaveOutcome::Saved);
    EXPECT_EQ(readBytes(path), settingsHeader() + "@enabled=0\n@keep-places=off\n");
}

// A Unix path of this prefix, for what only Linux can make.
std::optional<std::string> unixPath(const fs::path& path) {
    using Convert = char*(CDECL*)(const wchar_t*);
    const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* converted = convert ? convert(path.c_str()) : nullptr;
    if (!converted) {
        return std::nullopt;
    }
    std::string result(converted);
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

// A symbolic link: a Windows one, or under Wine (whose own are never made) a
// Unix one, as a user of Wine makes it.
bool makeFileLink(const fs::path& link, const fs::path& target) {
    if (!test::runningUnderWine()) {
        return CreateSymbolicLinkW(link.c_str(), target.c_str(),
                                   SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != FALSE;
    }
    const std::optional<std::string> from = unixPath(target), to = unixPath(link);
    if (!from || !to) {
        return false;
    }
    std::wstring command =
        L"/bin/ln -s \"" + fs::path(*from).wstring() + L"\" \"" + fs::path(*to).wstring() + L"\"";
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Wine does not wait for a Unix program: the link shows once it is there,
    // through its target, which is made for that moment when missing.
    const bool made = !fs::exists(target) && test::writeFileBytes(target.wstring(), "");
    const bool shown =
        test::waitUntil([&] { return GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES; },
                        test::Milliseconds(10000));
    if (made) {
        fs::remove(target);
    }
    return shown;
}

// config.txt as a link into another folder (a synced one, say): the save goes
// to the file it points to, and the link stays a link.
TEST_F(SettingsStore, ALinkStaysALinkAndItsTargetGetsTheChange) {
    const std::wstring path = file();
    const fs::path target = appData_ / L"synced" / L"my config.txt";
    fs::create_directories(target.parent_path());
    writeBytes(target, "# synced\r\nNotepad\r\n");
    if (!makeFileLink(path, target)) {
        GTEST_SKIP() << "this system cannot create a file link (error " << GetLastError() << ")";
    }
    // Wine shows a Unix link as the file it points to.
    const auto isLink = [&] {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (test::runningUnderWine() || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0);
    };
    ASSERT_TRUE(isLink());
    const auto addCalc = [](RuleSet& rules) {
        rules.rules.push_back(Rule{.pattern = L"Calc"});
        return true;
    };
    EXPECT_EQ(saveChange(path, addCalc), SaveOutcome::Saved);
    EXPECT_TRUE(isLink()) << "the link was replaced by a file";
    EXPECT_EQ(readBytes(target), "# synced\r\nNotepad\r\nCalc\r\n");
    writeBytes(target, "# synced\r\nNotepad\r\nCalc\r\nPaint\r\n");
    EXPECT_EQ(readSettingsFile(path, kScreen).rules.size(), 3u) << "the link was replaced";
    writeBytes(target, "# synced\r\nNotepad\r\nCalc\r\n");
    EXPECT_EQ(readSettingsFile(path, kScreen).rules.size(), 2u);
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
    EXPECT_FALSE(fs::exists(fs::path(target.wstring() + L".tmp")));

    // A link whose target is gone: the save fails and nothing appears.
    fs::remove(target);
    EXPECT_EQ(saveChange(path, addCalc), SaveOutcome::Failed);
    EXPECT_FALSE(fs::exists(target));
    if (!test::runningUnderWine()) { // there a link to nothing shows as nothing at all
        EXPECT_TRUE(isLink());
    }
}

bool rawWrite(const std::wstring& path, const std::string& bytes) {
    unique_hfile file(CreateFileW(path.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file &&
           (bytes.empty() || WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                       &written, nullptr));
}

bool switchOff(RuleSet& rules) {
    rules.enabled = false;
    return true;
}

// Another program empties config.txt and writes it back 0.8 s later, as a
// tool that saves in two steps does. A change saved in between waits for the
// file to settle and goes into what the writer wrote; it never builds on the
// empty file.
TEST_F(SettingsStore, ASaveWaitsForAFileAnotherProgramIsWriting) {
    const std::wstring path = file();
    const std::string theirs = "# notes\nNotepad\t800\t600\nPaint\n";
    writeBytes(path, theirs);
    ASSERT_TRUE(rawWrite(path, ""));
    std::thread writer([&] {
        Sleep(800);
        rawWrite(path, theirs + "Calculator\n");
    });
    SaveWatch watch;
    int pauses = 0;
    watch.pause = [&](DWORD milliseconds) {
        ++pauses;
        Sleep(milliseconds);
        return true;
    };
    EXPECT_EQ(saveChange(path, switchOff, watch), SaveOutcome::Saved);
    writer.join();
    EXPECT_EQ(readBytes(path), "# notes\n@enabled=0\nNotepad\t800\t600\nPaint\nCalculator\n");
    EXPECT_GT(pauses, 0);

    // Its own write counts as settled: the next change saves at once.
    pauses = 0;
    EXPECT_EQ(saveChange(
                  path, [](RuleSet& r) { return r.enabled = true; }, watch),
              SaveOutcome::Saved);
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(readBytes(path), "# notes\nNotepad\t800\t600\nPaint\nCalculator\n")
        << "the switch line it added goes again";

    // A file still being written when the deadline passes: the save fails and
    // the file is the writer's.
    std::atomic<bool> stop{false};
    std::string last;
    std::thread busy([&] {
        for (int i = 0; !stop; ++i) {
            last = "Busy " + std::to_string(i) + "\n";
            rawWrite(path, last);
            Sleep(50);
        }
    });
    watch.deadline = 600;
    EXPECT_EQ(saveChange(path, switchOff, watch), SaveOutcome::Failed);
    stop = true;
    busy.join();
    EXPECT_EQ(readBytes(path), last);

    // The program ends while the save waits: nothing is written.
    watch.pause = [](DWORD) { return false; };
    watch.deadline = 5000;
    ASSERT_TRUE(rawWrite(path, "Notepad\n"));
    EXPECT_EQ(saveChange(path, switchOff, watch), SaveOutcome::Failed);
    EXPECT_EQ(readBytes(path), "Notepad\n");
}

TEST(SettledStamp, OnlyAWriteWithinTheSettleTimeIsUnsettled) {
    const uint64_t now = 1'000'000'000'000;
    const struct {
        int64_t age; // FILETIME units before now; negative: ahead of the clock
        bool settled;
    } cases[] = {
        {0, false},
        {kSettleTime, false},
        {kSettleTime + 1, true},
        {-1, false},
        {-static_cast<int64_t>(kSettleTime) - 1, true}, // a clock that ran ahead
    };
    for (const auto& c : cases) {
        const FileStamp stamp{1, 2, 3, static_cast<uint64_t>(static_cast<int64_t>(now) - c.age)};
        EXPECT_EQ(isSettledStamp(stamp, now), c.settled) << c.age;
    }
}

// A program rewrites config.txt in a tight loop, holding it open to itself
// for writing while it writes, as Windows programs do; saves run meanwhile.
// No write of either side is lost: from its compare to its replace a save
// holds the file so that no write lands in between. (Under Wine this holds
// between Windows programs; a Linux program ignores Windows sharing, and
// nothing can keep its write out of that moment.)
TEST_F(SettingsStore, AWriterInATightLoopAndSavesLoseNothing) {
    const std::wstring path = file();
    writeBytes(path, "# writer 0\n");
    std::atomic<bool> stop{false};
    std::atomic<int> lost{0}, writes{0};
    std::thread writer([&] {
        int last = 0;
        while (!stop) {
            unique_hfile handle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!handle) {
                continue; // a save holds it
            }
            std::string bytes(1 << 16, '\0');
            DWORD read = 0;
            if (!ReadFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read,
                          nullptr)) {
                continue;
            }
            bytes.resize(read);
            const int seen = std::atoi(bytes.c_str() + 9);
            lost += seen != last;
            const size_t rest = bytes.find('\n');
            const std::string next =
                "# writer " + std::to_string(seen + 1) +
                (rest == std::string::npos ? std::string("\n") : bytes.substr(rest));
            LARGE_INTEGER start{};
            DWORD written = 0;
            SetFilePointerEx(handle.get(), start, nullptr, FILE_BEGIN);
            WriteFile(handle.get(), next.data(), static_cast<DWORD>(next.size()), &written,
                      nullptr);
            SetEndOfFile(handle.get());
            handle.reset();
            last = seen + 1;
            ++writes;
            Sleep(5);
        }
    });
    SaveWatch watch;
    watch.settleTime = 0; // every write here is whole; the race is the point
    std::vector<std::wstring> saved;
    for (int i = 0; i < 10; ++i) {
        const std::wstring pattern = L"Rule " + std::to_wstring(i);
        if (saveChange(
                path,
                [&](RuleSet& rules) {
                    rules.rules.push_back(Rule{.pattern = pattern});
                    return true;
                },
                watch) == SaveOutcome::Saved) {
            saved.push_back(pattern);
        }
    }
    stop = true;
    writer.join();
    std::vector<std::wstring> kept;
    for (const Rule& rule : readSettingsFile(path, kScreen).rules) {
        kept.push_back(rule.pattern);
    }
    EXPECT_EQ(lost, 0) << "a save replaced a write it had not seen";
    EXPECT_EQ(kept, saved) << "a write replaced a save";
    EXPECT_GT(writes, 0);
    EXPECT_FALSE(saved.empty());
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
}

// config.txt as a link whose target is gone (a synced folder not mounted
// yet): neither the start nor a save puts a file in the link's place; once
// the target is back, the link reads and saves through to it.
TEST_F(SettingsStore, ALinkWhoseTargetIsGoneIsNeverReplaced) {
    const std::wstring path = file();
    const fs::path target = appData_ / L"synced" / L"config.txt";
    fs::create_directories(target.parent_path());
    if (!makeFileLink(path, target)) {
        GTEST_SKIP() << "this system cannot create a file link (error " << GetLastError() << ")";
    }
    EXPECT_EQ(saveTarget(path), std::nullopt);
    EXPECT_FALSE(ensureSettingsFile(path, defaultRuleSet())) << "at start";
    const auto addCalc = [](RuleSet& rules) {
        rules.rules.push_back(Rule{.pattern = L"Calc"});
        return true;
    };
    EXPECT_EQ(saveChange(path, addCalc), SaveOutcome::Failed);
    EXPECT_EQ(readSettingsFile(path, kScreen), defaultRuleSet());
    EXPECT_FALSE(fs::exists(target));

    writeBytes(target, "Notepad\n");
    EXPECT_EQ(readSettingsFile(path, kScreen).rules.size(), 1u) << "the link is still there";
    EXPECT_EQ(saveChange(path, addCalc), SaveOutcome::Saved);
    EXPECT_EQ(readBytes(target), "Notepad\nCalc\n");
}

// A temporary file a killed save left is removed at start; nothing else is.
TEST_F(SettingsStore, ALeftoverTemporaryFileIsRemoved) {
    const std::wstring path = file();
    writeBytes(path, "Notepad\n");
    writeBytes(temporarySettingsPath(path), "half a");
    removeLeftoverTemporary(path);
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
    EXPECT_EQ(readBytes(path), "Notepad\n");
    removeLeftoverTemporary(L""); // no settings folder: nothing to remove

    // Killed inside a replace that had moved the old file away: the
    // temporary file is the whole new one and takes the file's place.
    DeleteFileW(path.c_str());
    writeBytes(temporarySettingsPath(path), "Notepad\nCalc\n");
    removeLeftoverTemporary(path);
    EXPECT_EQ(readBytes(path), "Notepad\nCalc\n");
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
}

// The replace keeps what the file system holds of the file besides its
// bytes; its creation time stands for them here.
TEST_F(SettingsStore, AReplaceKeepsTheFilesCreationTime) {
    if (test::runningUnderWine()) {
        GTEST_SKIP() << "Wine's files have no creation time of their own to keep: Linux gives "
                        "none that can be set";
    }
    const std::wstring path = file();
    writeBytes(path, "Notepad\n");
    const FILETIME old{0, 0x01C0'0000}; // in 2001
    {
        unique_hfile handle(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(handle && SetFileTime(handle.get(), &old, nullptr, nullptr));
    }
    EXPECT_EQ(saveChange(path, switchOff), SaveOutcome::Saved);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.ftCreationTime.dwHighDateTime, old.dwHighDateTime);
    EXPECT_EQ(readBytes(path), "@enabled=0\nNotepad\n");
}

} // namespace
} // namespace tovalin

namespace tovalin {
namespace {

TEST(SettingsPlace, AConfigOrAMarkerFileBesideTheProgramMakesItsFolderTovalins) {
    constexpr DWORD kNone = INVALID_FILE_ATTRIBUTES;
    constexpr DWORD kFile = FILE_ATTRIBUTE_ARCHIVE;
    constexpr DWORD kReadOnlyFile = FILE_ATTRIBUTE_READONLY;
    constexpr DWORD kFolder = FILE_ATTRIBUTE_DIRECTORY;
    EXPECT_FALSE(isPortableFolder(kNone, kNone));
    EXPECT_TRUE(isPortableFolder(kFile, kNone));
    EXPECT_TRUE(isPortableFolder(kReadOnlyFile, kNone)); // a read-only stick
    EXPECT_TRUE(isPortableFolder(kNone, kFile));
    EXPECT_TRUE(isPortableFolder(kNone, FILE_ATTRIBUTE_NORMAL));
    EXPECT_FALSE(isPortableFolder(kFolder, kNone)) << "a folder named config.txt";
    EXPECT_FALSE(isPortableFolder(kNone, kFolder)) << "a folder named portable";
    // The tests' own folder holds neither.
    EXPECT_FALSE(runsPortable());
    EXPECT_FALSE(programFolder().empty());
}

TEST(SettingsPlace, EveryFileASaveWritesIsInTheListOfOwnFiles) {
    const std::wstring folder = L"C:\\stick";
    const std::wstring written[] = {
        folder + L"\\" + names::kSettingsFileName,
        temporarySettingsPath(folder + L"\\" + names::kSettingsFileName)};
    for (const std::wstring& path : written) {
        const std::wstring name = path.substr(folder.size() + 1);
        EXPECT_NE(std::find(std::begin(names::kOwnFileNames), std::end(names::kOwnFileNames), name),
                  std::end(names::kOwnFileNames))
            << fs::path(name).string();
    }
}

// A file in another code page than the system's (cp1251 "Привет" read in
// cp1252 is "Ïðèâåò"): while every change fits, its bytes stay; when one
// does not and the file becomes UTF-8, the file as it was is kept beside it.
TEST_F(SettingsStore, AnAnsiFileThatBecomesUtf8IsKeptAsItWas) {
    const unsigned codePage = GetACP();
    if (codePage == CP_UTF8 || codePage == 932 || codePage == 936 || codePage == 949 ||
        codePage == 950) {
        GTEST_SKIP() << "the system's code page " << codePage
                     << " holds the letters this test needs it to lack";
    }
    const std::wstring path = file();
    const std::wstring copy = path + L".ansi";
    const std::string cyrillic = "# \xcf\xf0\xe8\xe2\xe5\xf2\r\nNotepad\r\n";
    writeBytes(path, cyrillic);
    SaveWatch watch;
    EXPECT_EQ(saveChange(path, switchOff, watch), SaveOutcome::Saved);
    EXPECT_FALSE(watch.keptAnsiCopy);
    EXPECT_FALSE(fs::exists(fs::path(copy)));
    const std::string switched = readBytes(path);
    EXPECT_EQ(switched.substr(0, 8), cyrillic.substr(0, 8)) << "the bytes stay while all fits";

    EXPECT_EQ(saveChange(
                  path,
                  [](RuleSet& rules) {
                      rules.rules.push_back(Rule{.pattern = L"\u65e5\u672c"});
                      return true;
                  },
                  watch),
              SaveOutcome::Saved);
    EXPECT_TRUE(watch.keptAnsiCopy);
    EXPECT_EQ(readBytes(copy), switched) << "the file as it was, byte for byte";
    const std::string after = readBytes(path);
    EXPECT_NE(after.find("\xe6\x97\xa5\xe6\x9c\xac"), std::string::npos) << "UTF-8 now";

    // Later changes to the UTF-8 file keep no copy again.
    EXPECT_EQ(saveChange(
                  path, [](RuleSet& r) { return !(r.enabled = true); }, watch),
              SaveOutcome::Unchanged);
    EXPECT_EQ(saveChange(path, switchOff, watch), SaveOutcome::Saved);
    EXPECT_FALSE(watch.keptAnsiCopy);
    EXPECT_EQ(readBytes(copy), switched);
}

// An editor that held an older copy saves it over a change from the menu:
// the lines the change wrote are found missing, kept in config.txt.lost with
// the time, and forgotten; lines older than ten minutes are not looked for.
TEST_F(SettingsStore, LinesAnotherProgramsSaveDroppedAreKept) {
    const std::wstring path = file();
    const std::string older = "# mine\r\nNotepad\r\n";
    writeBytes(path, older);
    SaveWatch watch;
    const auto pin = [](RuleSet& rules) {
        rules.rules.push_back(Rule{.pattern = L"Untitled - Paint"});
        return true;
    };
    ASSERT_EQ(saveChange(path, pin, watch), SaveOutcome::Saved);
    ASSERT_EQ(watch.writtenLines.size(), 1u);
    EXPECT_EQ(watch.writtenLines[0].text, L"Untitled - Paint");
    const uint64_t now = fileTimeNow();
    EXPECT_TRUE(takeDroppedLines(watch, readBytes(path), now, GetACP()).empty());

    writeBytes(path, older + "Calculator\r\n"); // the editor's save
    const std::vector<std::wstring> dropped =
        takeDroppedLines(watch, readBytes(path), now, GetACP());
    EXPECT_EQ(dropped, std::vector<std::wstring>{L"Untitled - Paint"});
    EXPECT_TRUE(watch.writtenLines.empty()) << "told once";

    const SYSTEMTIME time{2026, 12, 6, 19, 5, 30, 12, 0};
    ASSERT_TRUE(keepLostLines(path, dropped, time));
    ASSERT_TRUE(keepLostLines(path, {L"Caf\u00e9"}, time));
    EXPECT_EQ(readBytes(path + L".lost"),
              "# 2026-12-19 05:30:12 removed from config.txt by another program's save\n"
              "Untitled - Paint\n"
              "# 2026-12-19 05:30:12 removed from config.txt by another program's save\n"
              "Caf\xc3\xa9\n");

    // Ten minutes on, an older copy may drop the line without a word.
    ASSERT_EQ(saveChange(path, pin, watch), SaveOutcome::Saved);
    writeBytes(path, older);
    EXPECT_TRUE(
        takeDroppedLines(watch, readBytes(path), fileTimeNow() + kWrittenLinesKept + 1, GetACP())
            .empty());
    EXPECT_TRUE(watch.writtenLines.empty());

    // A line Tovalin itself removes again is not looked for.
    ASSERT_EQ(saveChange(path, pin, watch), SaveOutcome::Saved);
    ASSERT_EQ(saveChange(
                  path,
                  [](RuleSet& rules) {
                      rules.rules.pop_back();
                      return true;
                  },
                  watch),
              SaveOutcome::Saved);
    EXPECT_TRUE(watch.writtenLines.empty());
}

} // namespace
} // namespace tovalin
