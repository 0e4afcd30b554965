#include "base/failure_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tovalin {
namespace {

std::wstring freshFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + name;
    CreateDirectoryW(folder.c_str(), nullptr);
    DeleteFileW((folder + L"\\tovalin.log").c_str());
    DeleteFileW((folder + L"\\tovalin.old.log").c_str());
    return folder;
}

std::string readFile(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

uint64_t fileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return 0;
    }
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A failure at every pass is one line in the run, then lines at round counts
// only; each window, kind and error is a failure of its own.
TEST(FailureLog, ARepeatIsWrittenOnceThenCounted) {
    FailureTally tally;
    const FailureKey refused{L"SetWindowPos refused", 0x1234, ERROR_ACCESS_DENIED};
    std::vector<uint64_t> written;
    for (uint64_t pass = 1; pass <= 1000; ++pass) {
        const TallyAction action = tallyFailure(tally, refused);
        if (action != TallyAction::Count) {
            written.push_back(pass);
            EXPECT_EQ(action == TallyAction::WriteFirst, pass == 1) << pass;
        }
    }
    EXPECT_EQ(written, (std::vector<uint64_t>{1, 10, 100, 1000}));

    const FailureKey others[] = {
        {L"SetWindowPos refused", 0x5678, ERROR_ACCESS_DENIED},               // another window
        {L"SetWindowPos refused", 0x1234, ERROR_INVALID_WINDOW_HANDLE},       // another error
        {L"SetLayeredWindowAttributes refused", 0x1234, ERROR_ACCESS_DENIED}, // another kind
    };
    for (const FailureKey& other : others) {
        EXPECT_EQ(tallyFailure(tally, other), TallyAction::WriteFirst);
        EXPECT_EQ(tallyFailure(tally, other), TallyAction::Count);
    }
}

TEST(FailureLog, TheTotalsOfRepeatsSinceTheirLastLineAreTakenOnce) {
    FailureTally tally;
    const FailureKey hung{L"Window not answering", 0x10, 0};
    const FailureKey once{L"Hook not set", 0, 5};
    const FailureKey round{L"Icon not added", 0, 0};
    for (int i = 0; i < 12; ++i) {
        (void)tallyFailure(tally, hung);
    }
    (void)tallyFailure(tally, once);
    for (int i = 0; i < 10; ++i) {
        (void)tallyFailure(tally, round); // its last line said 10
    }
    const std::vector<RepeatedFailure> repeats = takeUnwrittenRepeats(tally);
    ASSERT_EQ(repeats.size(), 1u);
    EXPECT_EQ(repeats[0].key.kind, hung.kind);
    EXPECT_EQ(repeats[0].count, 12u);
    EXPECT_TRUE(takeUnwrittenRepeats(tally).empty());
    (void)tallyFailure(tally, hung);
    ASSERT_EQ(takeUnwrittenRepeats(tally).size(), 1u);
}

TEST(FailureLog, PastTheCapANewFailureIsWrittenEachTimeAndTheOthersStayCounted) {
    FailureTally tally;
    for (uintptr_t window = 1; window <= kFailureTallyCap; ++window) {
        ASSERT_EQ(tallyFailure(tally, {L"k", window, 0}), TallyAction::WriteFirst);
    }
    const FailureKey late{L"k", kFailureTallyCap + 1, 0};
    EXPECT_EQ(tallyFailure(tally, late), TallyAction::WriteFirst);
    EXPECT_EQ(tallyFailure(tally, late), TallyAction::WriteFirst);
    EXPECT_EQ(tallyFailure(tally, {L"k", 1, 0}), TallyAction::Count);
    EXPECT_EQ(tally.counts.size(), kFailureTallyCap);
}

TEST(FailureLog, ALineThatWouldPassTheLimitRollsTheLogOver) {
    struct Case {
        uint64_t log;
        uint64_t line;
        bool rolls;
    } cases[] = {
        {0, 100, false},                      // nothing to move aside
        {0, kFailureLogLimit + 1, false},     // even a line past the limit
        {kFailureLogLimit - 100, 100, false}, // exactly at the limit
        {kFailureLogLimit - 100, 101, true},  // one byte past it
        {kFailureLogLimit + 5000, 1, true},   // a log grown where a move failed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logRollsOver(c.log, c.line, kFailureLogLimit), c.rolls) << c.log << " " << c.line;
    }
}

TEST(FailureLog, LinesHaveTheTimeTheKindTheDetailAndTheErrorOnOneLine) {
    const SYSTEMTIME time{2026, 12, 6, 19, 5, 1, 2, 45};
    EXPECT_EQ(formatFailureLine(time, L"Settings not saved", L"C:\\x\\config.txt\r\nnext\t",
                                ERROR_ACCESS_DENIED, L"Access is denied.\r\n"),
              L"2026-12-19 05:01:02.045  Settings not saved: C:\\x\\config.txt  next (error 5: "
              L"Access is denied.)");
    EXPECT_EQ(formatFailureLine(time, L"Icon not added", L"", 0, L""),
              L"2026-12-19 05:01:02.045  Icon not added");
    EXPECT_EQ(formatRepeatLine(time, {L"SetWindowPos refused", 0x2A, 5}, 100),
              L"2026-12-19 05:01:02.045  SetWindowPos refused: 0x2A (error 5) again, 100 times in "
              L"this run");
    const std::wstring longTitle(5000, L'x');
    EXPECT_LT(formatFailureLine(time, L"k", longTitle, 0, L"").size(), 1000u);
}

// On disk: each file stays under the limit, the older lines move to
// tovalin.old.log, which a later roll-over replaces.
TEST(FailureLog, TheFilesStayUnderTheLimitAndTheOlderLinesMoveAside) {
    const std::wstring folder = freshFolder(L"tovalin-log-rollover");
    const std::wstring log = folder + L"\\tovalin.log";
    const std::wstring old = folder + L"\\tovalin.old.log";
    constexpr uint64_t kLimit = 1000;
    for (int i = 0; i < 100; ++i) {
        const std::string line = "line " + std::to_string(i) + std::string(40, '.') + "\r\n";
        ASSERT_TRUE(appendLogLine(folder, line, kLimit));
        EXPECT_LE(fileSize(log), kLimit);
        EXPECT_LE(fileSize(old), kLimit);
    }
    const std::string current = readFile(log);
    const std::string older = readFile(old);
    EXPECT_NE(current.find("line 99."), std::string::npos);
    EXPECT_EQ(current.find("line 0."), std::string::npos);
    EXPECT_FALSE(older.empty());
    EXPECT_EQ(older.find("line 0."), std::string::npos); // replaced by a later roll-over
    // Together the two files hold the last lines without a gap.
    const std::string both = older + current;
    const size_t firstKept = both.find("line ");
    const int first = std::stoi(both.substr(firstKept + 5));
    for (int i = first; i < 100; ++i) {
        EXPECT_EQ(countOf(both, "line " + std::to_string(i) + "."), 1u) << i;
    }
}

// The whole module on a folder: the first line, the round counts and the
// totals at the end of the run; nothing while nothing fails.
TEST(FailureLog, ARunWritesItsFailuresBesideTheSettings) {
    const std::wstring folder = freshFolder(L"tovalin-log-run");
    const std::wstring log = folder + L"\\tovalin.log";
    setFailureLogFolder([folder] { return folder; });
    flushFailureLog();
    EXPECT_EQ(GetFileAttributesW(log.c_str()), INVALID_FILE_ATTRIBUTES); // nothing failed

    const HWND window = GetDesktopWindow();
    SetLastError(ERROR_FILE_NOT_FOUND);
    for (int pass = 0; pass < 12; ++pass) {
        logWindowFailure(L"Run test refused", window, ERROR_ACCESS_DENIED);
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)); // the caller's, kept
    logFailure(L"Run test save", 0, 0, [] { return std::wstring(L"C:\\somewhere\\config.txt"); });
    flushFailureLog();
    setFailureLogFolder({});
    logFailure(L"Run test after", 0, 0);

    const std::string text = readFile(log);
    EXPECT_EQ(countOf(text, "Run test refused: window "), 1u) << text;
    EXPECT_EQ(countOf(text, " again, 10 times in this run"), 1u) << text;
    EXPECT_EQ(countOf(text, " again, 12 times in this run"), 1u) << text;
    EXPECT_EQ(countOf(text, "Run test save: C:\\somewhere\\config.txt"), 1u) << text;
    EXPECT_EQ(countOf(text, "Run test after"), 0u) << text;
    EXPECT_EQ(countOf(text, "\r\n"), 4u) << text;
}

} // namespace
} // namespace tovalin
