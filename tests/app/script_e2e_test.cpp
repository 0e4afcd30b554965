// The real tovalin.exe from scripts: commands to the running program, their
// exit codes and output, the console companion, a second start, and a
// portable folder beside the executable.
#include "rules/settings_format.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tovalin::test {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = formatRuleSet(RuleSet{});

std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        out += static_cast<char>(c); // the titles here are ASCII
    }
    return out;
}

struct Finished {
    std::optional<DWORD> code;
    std::string output;
};

// Runs a program with its standard output in a pipe, as a script captures
// it, and waits for it to end.
Finished runCaptured(const std::wstring& program, const std::wstring& arguments,
                     Milliseconds timeout = Milliseconds(20000)) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    Finished run;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        return run;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    std::wstring line = L"\"" + program + L"\" " + arguments;
    PROCESS_INFORMATION info{};
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 nullptr, &startup, &info);
        if (!started && GetLastError() != ERROR_INTERNAL_ERROR) {
            break;
        }
    }
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return run;
    }
    std::thread reader([&] {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
            run.output.append(buffer, got);
        }
    });
    if (WaitForSingleObject(info.hProcess, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        run.code = code;
    } else {
        TerminateProcess(info.hProcess, 99);
    }
    reader.join();
    CloseHandle(readEnd);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    return run;
}

Finished tovalinCommand(const std::wstring& arguments, const wchar_t* program = L"tovalin.exe") {
    return runCaptured(binaryDirectory() + L"\\" + program, arguments);
}

std::vector<std::vector<std::string>> tableOf(const std::string& output) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> cells;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
            cells.push_back(line.substr(start, tab - start));
        }
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

class Script : public ::testing::Test {
protected:
    void SetUp() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        tag = std::wstring(name, name + std::strlen(name));
    }
    void TearDown() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
    }
    std::wstring title(const wchar_t* suffix) const { return tag + L" " + suffix; }
    // What config.txt holds after the header.
    std::string rules() const {
        const std::string text = readFileBytes(settingsFilePath());
        return text.rfind(kHeader, 0) == 0 ? text.substr(kHeader.size()) : "<" + text + ">";
    }
    std::wstring tag;
};

TEST_F(Script, WithTovalinNotRunningACommandSaysSoAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    const Finished run = tovalinCommand(L"pin --active");
    EXPECT_EQ(run.code, std::optional<DWORD>(3)) << run.output;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(run.output, "Tovalin is not running.\r\n");
    EXPECT_FALSE(fs::exists(fs::path(settingsFolderPath()))) << "a command created the folder";
}

// Each verb changes the window and config.txt as the menu's click does, byte for byte.
TEST_F(Script, VerbsChangeTheRulesAsTheMenuDoes) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title(L"one"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);
    const std::wstring one = L"--title \"" + title(L"one") + L"\"";
    const std::string line = narrow(title(L"one"));

    Finished run = tovalinCommand(L"pin " + one);
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(run.output, line + "\r\nkept on top.\r\n");
    EXPECT_EQ(rules(), line + "\n");
    EXPECT_TRUE(waitUntil([&] { return windowState(windows[0]).topmost; }, Milliseconds(3000)));

    run = tovalinCommand(L"pin " + one);
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << "pinned already: done, nothing changed";
    EXPECT_EQ(rules(), line + "\n");

    run = tovalinCommand(L"opacity " + one + L" 60");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(rules(), line + "\t@opacity\t60\n");
    EXPECT_TRUE(waitUntil([&] { return shownAtAlpha(windows[0], 153); }, Milliseconds(3000)))
        << layeredText(layeredState(windows[0]));

    run = tovalinCommand(L"opacity " + one + L" off");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(rules(), line + "\n");

    run = tovalinCommand(L"toggle " + one);
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(run.output, line + "\r\nno longer kept on top.\r\n");
    EXPECT_EQ(rules(), "");
    EXPECT_TRUE(waitUntil([&] { return !windowState(windows[0]).topmost; }, Milliseconds(3000)));

    wchar_t handle[32];
    swprintf(handle, 32, L"0x%llX",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(windows[0])));
    run = tovalinCommand(std::wstring(L"toggle --hwnd ") + handle);
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(rules(), line + "\n");
    run = tovalinCommand(std::wstring(L"unpin --hwnd ") + handle);
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(rules(), "");

    // The window in front, as the chord takes it.
    ASSERT_TRUE(bringToFront(windows[0]));
    run = tovalinCommand(L"pin --active");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(rules(), line + "\n");
    run = tovalinCommand(L"unpin --ACTIVE");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(rules(), "");

    // Every window of the program, as Shift+click.
    run = tovalinCommand(L"pin --exe testwin.exe");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(rules(), "*\t@exe\ttestwin.exe\n");
    run = tovalinCommand(L"unpin --exe TESTWIN");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(rules(), "");

    run = tovalinCommand(L"disable");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(run.output, "Features disabled.\r\n");
    EXPECT_EQ(readFileBytes(settingsFilePath()).find("@enabled=0\n") != std::string::npos, true);
    run = tovalinCommand(L"enable");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(readFileBytes(settingsFilePath()), kHeader);

    // A hand edit, read at once.
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + line + "\n"));
    run = tovalinCommand(L"reload");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_TRUE(windowState(windows[0]).topmost) << "reload did not apply the edit";
    run = tovalinCommand(L"apply");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;

    run = tovalinCommand(L"exit");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(run.output, "Tovalin has ended.\r\n");
    EXPECT_FALSE(tovalin.process.running()) << "exit returned before Tovalin ended";
    EXPECT_FALSE(windowState(windows[0]).topmost) << "Exit released the pin";
}

// through on|off registers and removes click-through on the window's rule,
// as the menu's toggle does; the window lets clicks pass once it is not in front.
TEST_F(Script, ThroughOnAndOffWriteAndRemoveTheColumnOfTheWindowInFront) {
    TestWindows windows = openTestWindows(
        {{title(L"through"), 100, 100, 300, 200}, {title(L"other"), 500, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    const std::string line = narrow(title(L"through"));
    fs::create_directories(fs::path(settingsFolderPath()));
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + line + "\t@opacity\t60\n"));
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(waitUntil([&] { return shownAtAlpha(windows[0], 153); }, Milliseconds(3000)))
        << layeredText(layeredState(windows[0]));
    const auto transparent = [&] {
        return (GetWindowLongPtrW(windows[0], GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
    };

    ASSERT_TRUE(bringToFront(windows[0]));
    Finished run = tovalinCommand(L"through --active on");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(run.output, line + "\r\nregistered for click-through.\r\n");
    EXPECT_EQ(rules(), line + "\t@opacity\t60\t@through\n");
    run = tovalinCommand(L"through --active ON");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << "registered already: done, nothing changed";
    EXPECT_EQ(rules(), line + "\t@opacity\t60\t@through\n");
    ASSERT_TRUE(bringToFront(windows[1]));
    EXPECT_TRUE(waitUntil(transparent, Milliseconds(3000))) << "not in front: clicks pass";

    ASSERT_TRUE(bringToFront(windows[0]));
    run = tovalinCommand(L"through --active off");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(run.output, line + "\r\nno longer registered for click-through.\r\n");
    EXPECT_EQ(rules(), line + "\t@opacity\t60\n");
    ASSERT_TRUE(bringToFront(windows[1]));
    EXPECT_TRUE(tovalinCommand(L"apply").code == std::optional<DWORD>(0));
    EXPECT_FALSE(transparent()) << "the column gone, the window takes clicks";
    EXPECT_TRUE(shownAtAlpha(windows[0], 153)) << "the opacity stays";
    run = tovalinCommand(L"through --active off");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << "not registered: done, nothing changed";
    EXPECT_EQ(rules(), line + "\t@opacity\t60\n");

    // A window no rule shows below full opacity: the menu greys its item, and
    // the command registers nothing either.
    run = tovalinCommand(L"through --title \"" + title(L"other") + L"\" on");
    EXPECT_EQ(run.code, std::optional<DWORD>(1)) << run.output;
    EXPECT_EQ(run.output, narrow(title(L"other")) +
                              "\r\nnot registered for click-through: set an opacity below 100% "
                              "first.\r\n");
    EXPECT_EQ(rules(), line + "\t@opacity\t60\n");
}

TEST_F(Script, ExitCodesSayWhatWasNotDone) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title(L"twin a"), 100, 100, 300, 200},
                                           {title(L"twin b"), 150, 150, 300, 200},
                                           {title(L"twin"), 200, 200, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 3u);
    struct Case {
        std::wstring arguments;
        DWORD code;
    };
    const Case cases[] = {
        {L"pin --title \"" + tag + L" nowhere\"", 1},
        {L"pin --hwnd 0x7FFFFFF0", 1},
        {L"pin --exe nowhere.exe", 1},
        {L"pin --title \"" + tag + L" twin \"", 2},  // "twin a" and "twin b" contain it
        {L"pin --title \"" + tag + L" TWIN A\"", 0}, // the only title that contains it
        {L"unpin --title \"" + tag + L" twin\"", 0}, // one title exactly; not pinned: done
        {L"pin", 5},
        {L"opacity --active 10", 5},
        {L"through --active", 5},
        {L"through --active yes", 5},
        {L"list extra", 5},
        {L"pin --title \"x --remove-data\" --remove-data", 5},
    };
    for (const Case& c : cases) {
        const Finished run = tovalinCommand(c.arguments);
        EXPECT_EQ(run.code, std::optional<DWORD>(c.code))
            << narrow(c.arguments) << ": " << run.output;
    }
    EXPECT_EQ(rules(), narrow(title(L"twin a")) + "\n") << "only the one match was pinned";
    EXPECT_TRUE(tovalin.process.running());
    EXPECT_TRUE(fs::exists(fs::path(settingsFilePath()))) << "a quoted switch removed the data";

    const Finished many = tovalinCommand(L"pin --title \"" + tag + L" twin \"");
    EXPECT_EQ(many.output,
              "2 windows match --title \"" + narrow(tag) + " twin \"; none was changed.\r\n");

    // A save that fails: config.txt read-only.
    ASSERT_TRUE(SetFileAttributesW(settingsFilePath().c_str(), FILE_ATTRIBUTE_READONLY));
    const Finished failed = tovalinCommand(L"pin --title \"" + title(L"twin b") + L"\"");
    EXPECT_EQ(failed.code, std::optional<DWORD>(4)) << failed.output;
    EXPECT_EQ(rules(), narrow(title(L"twin a")) + "\n");
    SetFileAttributesW(settingsFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// While the menu or About is open a command is refused, never run inside
// their modal loop; once they have closed it runs.
TEST_F(Script, ACommandWhileTheMenuOrAboutIsOpenIsRefusedAsBusy) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title(L"busy"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);
    const std::wstring pin = L"pin --title \"" + title(L"busy") + L"\"";
    const auto aboutOpen = [] { return FindWindowW(L"TovalinAboutDialog", nullptr) != nullptr; };
    const auto menuOpen = [] { return findOpenMenu() != nullptr; };
    struct Case {
        const char* what;
        std::function<bool()> open;
        std::function<bool()> isOpen;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"About", [&] { return postCommand(tovalin.window, 1009); }, aboutOpen,
         [] { PostMessageW(FindWindowW(L"TovalinAboutDialog", nullptr), WM_CLOSE, 0, 0); }},
        {"the menu",
         [&] {
             return postTrayRightClick(tovalin.window, POINT{420, 260});
         },
         menuOpen, [] { PostMessageW(findOpenMenu(), WM_KEYDOWN, VK_ESCAPE, 0); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.open()) << c.what;
        ASSERT_TRUE(waitUntil(c.isOpen, Milliseconds(5000))) << c.what << " did not open";
        const Finished run = tovalinCommand(pin);
        EXPECT_EQ(run.code, std::optional<DWORD>(6)) << c.what << ": " << run.output;
        EXPECT_EQ(rules(), "") << c.what;
        EXPECT_FALSE(windowState(windows[0]).topmost) << c.what;
        for (int attempt = 0; attempt < 5 && c.isOpen(); ++attempt) {
            c.close();
            waitUntil([&] { return !c.isOpen(); }, Milliseconds(1000));
        }
        ASSERT_FALSE(c.isOpen()) << c.what << " did not close";
    }
    EXPECT_TRUE(waitUntil(
        [&] {
            const Finished after = tovalinCommand(pin);
            return after.code == std::optional<DWORD>(0);
        },
        Milliseconds(5000)));
    EXPECT_EQ(rules(), narrow(title(L"busy")) + "\n");
}

// Messages no command line makes: refused, and Tovalin runs on.
TEST_F(Script, AMalformedMessageIsRefused) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const auto send = [&](ULONG_PTR tag, const void* data, DWORD bytes) {
        COPYDATASTRUCT copy{tag, bytes, const_cast<void*>(data)};
        DWORD_PTR result = 1;
        const bool sent =
            SendMessageTimeoutW(tovalin.window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy),
                                SMTO_NORMAL, 5000, &result) != 0;
        return sent ? std::optional<DWORD_PTR>(result) : std::nullopt;
    };
    const wchar_t exitWords[] = L"exit"; // with its zero
    const char garbage[] = "\x01\x02\x03";
    EXPECT_EQ(send(0x1234, exitWords, sizeof(exitWords)), std::optional<DWORD_PTR>(0))
        << "another tag";
    EXPECT_EQ(send(0x54564331, exitWords, sizeof(exitWords) - sizeof(wchar_t)),
              std::optional<DWORD_PTR>(0))
        << "truncated";
    EXPECT_EQ(send(0x54564331, garbage, 3), std::optional<DWORD_PTR>(0)) << "half a unit";
    EXPECT_EQ(send(0x54564331, nullptr, 64), std::optional<DWORD_PTR>(0)) << "no data";
    std::vector<wchar_t> huge(64 * 1024, L'a');
    huge.back() = L'\0';
    EXPECT_EQ(send(0x54564331, huge.data(), static_cast<DWORD>(huge.size() * sizeof(wchar_t))),
              std::optional<DWORD_PTR>(0))
        << "oversized";
    const wchar_t unknown[] = L"exit\0now";
    EXPECT_EQ(send(0x54564331, unknown, sizeof(unknown)), std::optional<DWORD_PTR>(0x54560005))
        << "well formed, bad arguments";
    EXPECT_TRUE(tovalin.process.running());
    EXPECT_TRUE(IsWindow(tovalin.window));
}

TEST_F(Script, ListPrintsOneLinePerWindowWithWhatTheRulesGive) {
    fs::create_directories(fs::path(settingsFolderPath()));
    const std::string rulesText =
        narrow(title(L"listed")) + "\t@notop\t300\t200\t@init\t40\t30" + "\t@opacity\t70\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + rulesText));
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows(
        {{title(L"listed"), 100, 100, 400, 300}, {title(L"plain\ttab"), 150, 150, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    for (const wchar_t* program : {L"tovalin.exe", L"tovalin.com"}) {
        const Finished run = tovalinCommand(L"list", program);
        ASSERT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
        const auto table = tableOf(run.output);
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(table[0], (std::vector<std::string>{"handle", "title", "program", "pinned", "min",
                                                      "max", "region", "position", "opacity"}));
        int seen = 0;
        for (const auto& row : table) {
            ASSERT_EQ(row.size(), 9u) << run.output;
            if (row[1] == narrow(title(L"listed"))) {
                ++seen;
                EXPECT_EQ(std::stoull(row[0], nullptr, 16),
                          reinterpret_cast<uintptr_t>(windows[0]));
                EXPECT_EQ(row[2], "testwin.exe");
                EXPECT_EQ(row[3], "0");
                EXPECT_EQ(row[4], "300x200");
                EXPECT_EQ(row[5], "-");
                EXPECT_EQ(row[6], "-");
                EXPECT_EQ(row[7], "40,30");
                EXPECT_EQ(row[8], "70");
            }
            if (row[1] == narrow(tag) + " plain tab") {
                ++seen; // the tab in its title became a blank
                EXPECT_EQ(row[3], "0");
                EXPECT_EQ(row[8], "-");
            }
        }
        EXPECT_EQ(seen, 2) << run.output;
    }
}

// cmd and PowerShell wait for the console companion; it returns the code and
// the output of the command, and does not wait for a plain start.
TEST_F(Script, TheConsoleCompanionReturnsTheCodeAndOutput) {
    const Finished none = tovalinCommand(L"pin --active", L"tovalin.com");
    EXPECT_EQ(none.code, std::optional<DWORD>(3)) << none.output;
    EXPECT_EQ(none.output, "Tovalin is not running.\r\n");
    const Finished help = tovalinCommand(L"--help", L"tovalin.com");
    EXPECT_EQ(help.code, std::optional<DWORD>(0));
    for (const char* word :
         {"pin", "unpin", "toggle", "opacity", "through", "apply", "enable", "disable", "reload",
          "exit", "list", "--active", "--title", "--exe", "--hwnd"}) {
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
    }

    Finished start = tovalinCommand(L"", L"tovalin.com");
    EXPECT_EQ(start.code, std::optional<DWORD>(0)) << "a plain start is not waited for";
    EXPECT_TRUE(waitForTovalinWindow(Milliseconds(10000)));
    TestWindows windows = openTestWindows({{title(L"com"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);
    const Finished pin = tovalinCommand(L"pin --title \"" + title(L"com") + L"\"", L"tovalin.com");
    EXPECT_EQ(pin.code, std::optional<DWORD>(0)) << pin.output;
    EXPECT_EQ(rules(), narrow(title(L"com")) + "\n");
    const Finished bad = tovalinCommand(L"opacity --active 5", L"tovalin.com");
    EXPECT_EQ(bad.code, std::optional<DWORD>(5)) << bad.output;
    const Finished exit = tovalinCommand(L"exit", L"tovalin.com");
    EXPECT_EQ(exit.code, std::optional<DWORD>(0)) << exit.output;
    EXPECT_EQ(findTovalinWindow(), nullptr);
}

TEST_F(Script, OutputIsInTheUsersLanguage) {
    SetEnvironmentVariableW(L"TOVALIN_LANG", L"de");
    const Finished german = tovalinCommand(L"list");
    SetEnvironmentVariableW(L"TOVALIN_LANG", nullptr);
    EXPECT_EQ(german.code, std::optional<DWORD>(3));
    EXPECT_EQ(german.output, "Tovalin l\xc3\xa4uft nicht.\r\n") << "UTF-8 into a pipe";
}

TEST_F(Script, ASecondStartShowsABalloonFromTheFirstAndExitsZero) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const std::optional<std::string> heldBack = balloonsHeldBack();
    const BalloonWatch balloons = watchBalloons(tovalin);
    Process second = startProgram(L"tovalin.exe", L"");
    EXPECT_EQ(second.waitForExit(Milliseconds(10000)), std::optional<DWORD>(0));
    const bool shown = waitUntil([&] { return balloonShown(balloons); }, Milliseconds(10000));
    saveScreenshot(L"balloon-already-running");
    if (heldBack) {
        RecordProperty("balloon", "not checked: Windows holds balloons back (" + *heldBack + ")");
    } else {
        EXPECT_TRUE(shown) << "no balloon from the running Tovalin";
    }
    EXPECT_TRUE(tovalin.process.running());
}

// A copy of tovalin.exe in a folder of its own, with files put beside it.
class Portable : public Script {
protected:
    void SetUp() override {
        Script::SetUp();
        folder = fs::path(binaryDirectory()) / L"portable-e2e";
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        fs::create_directories(folder);
        ASSERT_TRUE(CopyFileW((binaryDirectory() + L"\\tovalin.exe").c_str(),
                              (folder / L"tovalin.exe").c_str(), FALSE));
    }
    void TearDown() override {
        for (const auto& entry : fs::directory_iterator(folder)) {
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        Script::TearDown();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    Tovalin start() {
        Tovalin tovalin;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        const std::wstring exe = (folder / L"tovalin.exe").wstring();
        std::wstring line = L"\"" + exe + L"\"";
        if (CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &info)) {
            CloseHandle(info.hThread);
            tovalin.process = Process(info.hProcess, info.dwProcessId);
            tovalin.window = waitForTovalinWindow(Milliseconds(15000), info.dwProcessId);
        }
        return tovalin;
    }
    std::string config() const { return readFileBytes((folder / L"config.txt").wstring()); }
    fs::path folder;
};

TEST_F(Portable, AConfigBesideTheProgramIsReadAndWrittenAndAppDataNeverTouched) {
    const std::string pinned = narrow(title(L"stick")) + "\n";
    ASSERT_TRUE(writeFileBytes((folder / L"config.txt").wstring(), kHeader + pinned));
    TestWindows windows = openTestWindows(
        {{title(L"stick"), 100, 100, 300, 200}, {title(L"other"), 150, 150, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    Tovalin tovalin = start();
    ASSERT_TRUE(tovalin.window);
    EXPECT_TRUE(waitUntil([&] { return windowState(windows[0]).topmost; }, Milliseconds(3000)))
        << "the portable config.txt was not read";
    const Finished run = tovalinCommand(L"pin --title \"" + title(L"other") + L"\"");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_EQ(config(), kHeader + pinned + narrow(title(L"other")) + "\n");
    // Deleted while it runs, it stays portable: the next save writes it there again.
    ASSERT_TRUE(DeleteFileW((folder / L"config.txt").c_str()));
    const Finished again = tovalinCommand(L"toggle --title \"" + title(L"other") + L"\"");
    EXPECT_EQ(again.code, std::optional<DWORD>(0)) << again.output;
    EXPECT_EQ(config(), kHeader + narrow(title(L"other")) + "\n");
    tovalin.stop();
    EXPECT_FALSE(fs::exists(fs::path(settingsFolderPath()))) << "%APPDATA%\\Tovalin was created";
}

// A stick that cannot be written: the rules are read, every save fails
// honestly. (Under Wine, run as root here, a folder cannot refuse writes; a
// read-only config.txt refuses them the same way.)
TEST_F(Portable, AReadOnlyPortableConfigRunsWithItsRulesAndEverySaveFails) {
    const std::string file = kHeader + narrow(title(L"ro")) + "\n";
    ASSERT_TRUE(writeFileBytes((folder / L"config.txt").wstring(), file));
    ASSERT_TRUE(SetFileAttributesW((folder / L"config.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    TestWindows windows =
        openTestWindows({{title(L"ro"), 100, 100, 300, 200}, {title(L"new"), 150, 150, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    Tovalin tovalin = start();
    ASSERT_TRUE(tovalin.window);
    EXPECT_TRUE(waitUntil([&] { return windowState(windows[0]).topmost; }, Milliseconds(3000)));
    const Finished run = tovalinCommand(L"pin --title \"" + title(L"new") + L"\"");
    EXPECT_EQ(run.code, std::optional<DWORD>(4)) << run.output;
    EXPECT_EQ(config(), file);
    EXPECT_FALSE(windowState(windows[1]).topmost);
    tovalin.stop();
    EXPECT_FALSE(fs::exists(fs::path(settingsFolderPath())));
}

TEST_F(Portable, StartWithWindowsStillWorksAndAppDataIsNeverTouched) {
    ASSERT_TRUE(writeFileBytes((folder / L"portable").wstring(), ""));
    wchar_t startup[MAX_PATH] = {};
    ASSERT_TRUE(
        SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, startup)));
    const fs::path shortcut = fs::path(startup) / L"Tovalin.lnk";
    const Finished install = runCaptured((folder / L"tovalin.exe").wstring(), L"--install-startup");
    EXPECT_EQ(install.code, std::optional<DWORD>(0)) << install.output;
    EXPECT_TRUE(fs::exists(shortcut));
    const Finished remove = runCaptured((folder / L"tovalin.exe").wstring(), L"--remove-data");
    EXPECT_EQ(remove.code, std::optional<DWORD>(0)) << remove.output;
    EXPECT_FALSE(fs::exists(shortcut));
    EXPECT_FALSE(fs::exists(fs::path(settingsFolderPath())));
}

TEST_F(Portable, RemoveDataRemovesOnlyTovalinsOwnFiles) {
    ASSERT_TRUE(writeFileBytes((folder / L"portable").wstring(), ""));
    ASSERT_TRUE(writeFileBytes((folder / L"config.txt").wstring(), kHeader));
    ASSERT_TRUE(writeFileBytes((folder / L"tovalin.log").wstring(), "a line\n"));
    ASSERT_TRUE(writeFileBytes((folder / L"notes.txt").wstring(), "mine"));
    const Finished run = runCaptured((folder / L"tovalin.exe").wstring(), L"--remove-data");
    EXPECT_EQ(run.code, std::optional<DWORD>(0)) << run.output;
    EXPECT_FALSE(fs::exists(folder / L"config.txt"));
    EXPECT_FALSE(fs::exists(folder / L"tovalin.log"));
    for (const wchar_t* kept : {L"tovalin.exe", L"portable", L"notes.txt"}) {
        EXPECT_TRUE(fs::exists(folder / kept)) << narrow(kept);
    }
    EXPECT_FALSE(fs::exists(fs::path(settingsFolderPath())));
}

} // namespace
} // namespace tovalin::test
