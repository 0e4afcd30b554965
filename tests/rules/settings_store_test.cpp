// config.txt against a real folder of the Wine prefix.
#include "rules/settings_store.h"

#include "base/names.h"
#include "rules/settings_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tovalin {
namespace {

namespace fs = std::filesystem;

const VirtualScreen kScreen{0, 0, 1280, 720};

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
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
    EXPECT_EQ(readBytes(path).substr(readBytes(path).size() - 11), "@enabled=1\n");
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
    EXPECT_FALSE(saveRuleSet(path, oneRule()));
    EXPECT_TRUE(fs::is_directory(fs::path(path)));
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
}

TEST_F(SettingsStore, EmptyPathStoresNothing) {
    EXPECT_FALSE(saveRuleSet(L"", oneRule()));
    EXPECT_FALSE(ensureSettingsFile(L"", oneRule()));
    EXPECT_EQ(loadRuleSet(L""), defaultRuleSet());
}

TEST_F(SettingsStore, SaveAndReadBack) {
    const std::wstring path = file();
    ASSERT_TRUE(saveRuleSet(path, oneRule()));
    EXPECT_EQ(readSettingsFile(path, kScreen), oneRule());
    EXPECT_EQ(loadRuleSet(path), oneRule());
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
}

TEST_F(SettingsStore, FailedSaveLeavesTheOldFileWhole) {
    const std::wstring path = file();
    ASSERT_TRUE(saveRuleSet(path, oneRule()));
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
    ASSERT_TRUE(saveRuleSet(path, oneRule()));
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
    ASSERT_TRUE(saveRuleSet(path, oneRule()));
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
    ASSERT_TRUE(saveRuleSet(path, oneRule()));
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
        ASSERT_TRUE(saveRuleSet(path, oneRule()));
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SettingsStore, SaveLandsWhileAnotherProgramHoldsTheFileOpen) {
    const std::wstring path = file();
    ASSERT_TRUE(saveRuleSet(path, defaultRuleSet()));
    // An editor that keeps the file open for reading and writing, without delete sharing.
    HANDLE other =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(saveRuleSet(path, oneRule()));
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
    EXPECT_EQ(saveChange(path, addCalc, faults), SaveOutcome::Saved);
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
    EXPECT_EQ(saveChange(path, addCalc, faults), SaveOutcome::Saved);
    EXPECT_EQ(readBytes(path), "Made meanwhile\nCalc\n");

    // A file that changes under every attempt: the other program's text stays.
    faults.beforeReplace = [&] { writeBytes(path, "Busy " + std::to_string(writes++) + "\n"); };
    runs = 0;
    EXPECT_EQ(saveChange(path, addCalc, faults), SaveOutcome::Failed);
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
    EXPECT_EQ(readBytes(path), settingsHeader() + "@enabled=0\n");
}

// config.txt as a link into another folder (a synced one, say): the save goes
// to the file it points to, and the link stays a link.
TEST_F(SettingsStore, ALinkStaysALinkAndItsTargetGetsTheChange) {
    const std::wstring path = file();
    const fs::path target = appData_ / L"synced" / L"my config.txt";
    fs::create_directories(target.parent_path());
    writeBytes(target, "# synced\r\nNotepad\r\n");
    if (!CreateSymbolicLinkW(path.c_str(), target.c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        GTEST_SKIP() << "this system cannot create a file link (error " << GetLastError() << ")";
    }
    const auto isLink = [&] {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    };
    if (!isLink()) {
        // Wine 8's CreateSymbolicLinkW reports success and creates nothing.
        GTEST_SKIP() << "the link was not created, though CreateSymbolicLinkW succeeded";
    }
    const auto addCalc = [](RuleSet& rules) {
        rules.rules.push_back(Rule{.pattern = L"Calc"});
        return true;
    };
    EXPECT_EQ(saveChange(path, addCalc), SaveOutcome::Saved);
    EXPECT_TRUE(isLink()) << "the link was replaced by a file";
    EXPECT_EQ(readBytes(target), "# synced\r\nNotepad\r\nCalc\r\n");
    EXPECT_EQ(readSettingsFile(path, kScreen).rules.size(), 2u);
    EXPECT_FALSE(fs::exists(fs::path(temporarySettingsPath(path))));
    EXPECT_FALSE(fs::exists(fs::path(target.wstring() + L".tmp")));

    // A link whose target is gone: the save fails and nothing appears.
    fs::remove(target);
    EXPECT_EQ(saveChange(path, addCalc), SaveOutcome::Failed);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(isLink());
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

} // namespace
} // namespace tovalin
