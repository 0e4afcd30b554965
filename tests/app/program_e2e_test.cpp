// The real tovalin.exe in the Wine desktop: start-up, the 500 ms pass, the
// fixed commands, the maintenance switches and the About window.
#include "base/unique_resource.h"
#include "l10n/catalog.h"
#include "rules/settings_format.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace tovalin::test {
namespace {

namespace fs = std::filesystem;

constexpr WORD kApplyNow = 1001, kEnableFeatures = 1002, kOpenSettings = 1003, kExit = 1004,
               kAbout = 1009, kStartWithWindows = 1010;

std::wstring startupShortcut() {
    wchar_t folder[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::wstring(folder) + L"\\Tovalin.lnk";
}

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Sends a command and waits until the program has handled it.
bool sendCommand(HWND tovalin, WORD id) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(tovalin, WM_COMMAND, MAKEWPARAM(id, 0), 0, SMTO_NORMAL, 10000,
                               &ignored) != 0;
}

std::string utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        out += static_cast<char>(c); // the titles here are ASCII
    }
    return out;
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        tag = utf8(std::wstring(info->name(), info->name() + strlen(info->name())));
    }
    void TearDown() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
    }
    std::wstring title(const char* suffix) {
        const std::string t = tag + " " + suffix;
        return std::wstring(t.begin(), t.end());
    }
    std::string tag;
};

const std::string kHeader = formatRuleSet(RuleSet{});

TEST_F(Program, FirstRunCreatesTheSettingsFile) {
    ASSERT_FALSE(exists(settingsFolderPath()));
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    EXPECT_EQ(readFileBytes(settingsFilePath()), kHeader);
    EXPECT_NE(kHeader.find("\n@enabled=1\n"), std::string::npos);
    EXPECT_EQ(kHeader.substr(kHeader.size() - 17), "@keep-places=off\n");
}

TEST_F(Program, HandEditTakesEffectWithinASecond) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("edited"), 100, 100, 200, 150}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + tag + " edited\t@notop\t500\t400\n"));
    const bool resized = waitUntil(
        [&] {
            const RECT r = windowState(windows[0]).rect;
            return r.right - r.left == 500 && r.bottom - r.top == 400;
        },
        Milliseconds(1000));
    EXPECT_TRUE(resized) << "still "
                         << windowState(windows[0]).rect.right - windowState(windows[0]).rect.left;
}

// Two windows titled alike, one pinned by the rule and one topmost by its own
// program (a player's "always on top"): a release lets go of the first only,
// whether the rule goes by hand or at Exit.
TEST_F(Program, ReleasesLeaveWindowsThatAreTopmostOnTheirOwn) {
    ASSERT_TRUE(fs::create_directories(fs::path(settingsFolderPath())));
    const std::string rule = kHeader + tag + " kept\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), rule));
    TestWindows windows = openTestWindows({{title("kept"), 10, 10, 200, 100},
                                           {title("kept"), 20, 20, 200, 100, L"--topmost"},
                                           {title("other"), 30, 30, 200, 100, L"--topmost"}});
    ASSERT_EQ(windows.windows.size(), 3u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const auto topmost = [&](size_t i) { return windowState(windows[i]).topmost; };
    ASSERT_TRUE(waitUntil([&] { return topmost(0); }, Milliseconds(3000)));

    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader));
    EXPECT_TRUE(waitUntil([&] { return !topmost(0); }, Milliseconds(3000)))
        << "the rule deleted by hand: the window it pinned is released";
    ASSERT_TRUE(sendCommand(tovalin.window, kApplyNow)); // that pass has ended
    EXPECT_TRUE(topmost(1)) << "topmost on its own: left as it is";

    ASSERT_TRUE(writeFileBytes(settingsFilePath(), rule));
    ASSERT_TRUE(waitUntil([&] { return topmost(0); }, Milliseconds(3000)));
    ASSERT_TRUE(postCommand(tovalin.window, kExit));
    const std::optional<DWORD> code = tovalin.process.waitForExit(Milliseconds(10000));
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0u);
    // A window slow to answer is let go with an asynchronous move.
    EXPECT_TRUE(waitUntil([&] { return !topmost(0); }, Milliseconds(3000))) << "still on top";
    EXPECT_TRUE(topmost(1)) << "topmost on its own before the rule pinned it";
    EXPECT_TRUE(topmost(2)) << "never put on top by the program";
}

// A window is let go as soon as nothing pins it, and Exit afterwards leaves
// nothing on top: neither the window let go nor the one still pinned.
TEST_F(Program, WindowsNothingPinsAreReleasedAndExitLeavesNothingOnTop) {
    ASSERT_TRUE(fs::create_directories(fs::path(settingsFolderPath())));
    const std::string rules = kHeader + tag + " Untitled - Editor\n" + tag + " other\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), rules));
    TestWindows windows = openTestWindows(
        {{title("Untitled - Editor"), 10, 10, 200, 100}, {title("other"), 20, 20, 200, 100}});
    ASSERT_EQ(windows.windows.size(), 2u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const auto topmost = [&](size_t i) { return windowState(windows[i]).topmost; };
    const auto becomes = [&](size_t i, bool on) {
        return waitUntil([&] { return topmost(i) == on; }, Milliseconds(3000));
    };
    ASSERT_TRUE(becomes(0, true) && becomes(1, true));

    ASSERT_TRUE(SetWindowTextW(windows[0], title("notes.txt - Editor").c_str()));
    EXPECT_TRUE(becomes(0, false)) << "retitled: released within a pass";
    ASSERT_TRUE(SetWindowTextW(windows[0], title("Untitled - Editor").c_str()));
    EXPECT_TRUE(becomes(0, true)) << "retitled back: pinned again";

    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + tag + " Untitled - Editor\n" + tag +
                                                       " other\t@notop\t0\t0\n"));
    EXPECT_TRUE(becomes(1, false)) << "@notop added by hand: released";
    EXPECT_TRUE(topmost(0)) << "the other rule still pins its window";

    ASSERT_TRUE(SetWindowTextW(windows[0], title("notes.txt - Editor").c_str()));
    ASSERT_TRUE(becomes(0, false));
    ASSERT_TRUE(SetWindowTextW(windows[0], title("Untitled - Editor").c_str()));
    ASSERT_TRUE(becomes(0, true));
    ASSERT_TRUE(postCommand(tovalin.window, kExit));
    ASSERT_TRUE(tovalin.process.waitForExit(Milliseconds(10000)).has_value());
    EXPECT_TRUE(becomes(0, false)) << "the window let go and pinned again";
    EXPECT_TRUE(becomes(1, false)) << "the window still pinned";
}

// The pass waits while a slow program moves its window to the top, and the
// program's thread handles sent messages meanwhile. Exit sent then must not
// run inside the pass, which would pin the window again after the release.
TEST_F(Program, ExitSentWhileAPassWaitsLeavesNothingOnTop) {
    ASSERT_TRUE(fs::create_directories(fs::path(settingsFolderPath())));
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + tag + " slow\n"));
    TestWindows slow = openTestWindows({{title("slow"), 10, 10, 200, 100, L"--slow-zorder 600"}});
    ASSERT_EQ(slow.windows.size(), 1u);
    const auto moving = [&] { return GetPropW(slow[0], L"TestWindowSlow") != nullptr; };
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Tovalin tovalin = startTovalin();
        ASSERT_TRUE(tovalin.window);
        ASSERT_TRUE(waitUntil([&] { return windowState(slow[0]).topmost && !moving(); },
                              Milliseconds(5000)));
        // Off the top, so that the next pass raises it again and waits.
        SetWindowPos(slow[0], HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_TRUE(waitUntil(moving, Milliseconds(5000))) << "no pass raised the window";
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(tovalin.window, WM_COMMAND, MAKEWPARAM(kExit, 0), 0, SMTO_NORMAL, 5000,
                            &ignored);
        ASSERT_TRUE(tovalin.process.waitForExit(Milliseconds(10000)).has_value());
        ASSERT_TRUE(waitUntil([&] { return !moving(); }, Milliseconds(5000)));
        EXPECT_FALSE(windowState(slow[0]).topmost) << "pinned again after the release at exit";
    }
}

// A tray click while a pass waits would open the menu inside the pass; it
// opens once the pass has ended.
TEST_F(Program, ATrayClickWhileAPassWaitsOpensTheMenuAfterIt) {
    ASSERT_TRUE(fs::create_directories(fs::path(settingsFolderPath())));
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + tag + " slow\n"));
    TestWindows slow = openTestWindows({{title("slow"), 10, 10, 200, 100, L"--slow-zorder 1500"}});
    ASSERT_EQ(slow.windows.size(), 1u);
    const auto moving = [&] { return GetPropW(slow[0], L"TestWindowSlow") != nullptr; };
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(
        waitUntil([&] { return windowState(slow[0]).topmost && !moving(); }, Milliseconds(5000)));
    SetWindowPos(slow[0], HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(waitUntil(moving, Milliseconds(5000))) << "no pass raised the window";
    EXPECT_TRUE(
        sendTrayCallback(tovalin.window, WM_CONTEXTMENU, POINT{420, 260}, Milliseconds(1000)))
        << "the menu opened inside the pass";
    EXPECT_TRUE(moving()) << "the pass was still waiting: the click came too late to tell";
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)))
        << "the click was lost";
    EXPECT_FALSE(moving()) << "the menu opened before the pass had ended";
    pressKeys({VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
}

TEST_F(Program, ApplyNowRunsAPassAtOnce) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("now"), 100, 100, 200, 150}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(
        writeFileBytes(settingsFilePath(), kHeader + tag + " now\t@notop\t@init\t40\t30\n"));
    ASSERT_TRUE(sendCommand(tovalin.window, kApplyNow));
    const RECT r = windowState(windows[0]).rect;
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 30);
}

TEST_F(Program, EnableFeaturesTwiceRestoresTheFile) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + "Some rule\t10\t10\n"));
    const std::string before = readFileBytes(settingsFilePath());
    // The menu reads the file before it offers the command; do the same.
    ASSERT_TRUE(sendCommand(tovalin.window, kApplyNow));
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    EXPECT_NE(readFileBytes(settingsFilePath()).find("@enabled=0\n"), std::string::npos);
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    EXPECT_EQ(readFileBytes(settingsFilePath()), before);
}

TEST_F(Program, RulesByProgramApplyToThatProgramsWindowsOnly) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    // The same title in two programs: the @exe rule outranks the longer plain one
    // for testwin.exe, and leaves the other program's window to the plain rule.
    TestWindows mine = openTestWindows({{title("same"), 100, 100, 200, 150}});
    TestWindows other = openTestWindows({{title("same"), 150, 150, 200, 150}}, kOtherTestProgram);
    ASSERT_EQ(mine.windows.size(), 1u);
    ASSERT_EQ(other.windows.size(), 1u);
    const std::string rules =
        tag + " same\t@notop\t300\t250\n" + "*\t@notop\t500\t400\t@exe\tTESTWIN.exe\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + rules));
    const auto sizeOf = [](HWND window) {
        const RECT r = windowState(window).rect;
        return std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top);
    };
    const bool resized =
        waitUntil([&] { return sizeOf(mine[0]) == "500 x 400" && sizeOf(other[0]) == "300 x 250"; },
                  Milliseconds(5000));
    EXPECT_TRUE(resized) << "testwin.exe " << sizeOf(mine[0]) << ", othertestwin.exe "
                         << sizeOf(other[0]);

    // A save from the program writes the file as it was.
    ASSERT_TRUE(sendCommand(tovalin.window, kApplyNow));
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    EXPECT_EQ(readFileBytes(settingsFilePath()), kHeader + rules);
}

// An editor that saves "UTF-8 with BOM", then a change from the menu, three times.
TEST_F(Program, AByteOrderMarkFromAnEditorIsNoRuleAndStays) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const std::string rules = tag + " a\t@notop\t300\t200\n" + tag + " b\n";
    const size_t switchAt = kHeader.find("@enabled=1\n");
    const std::string header = "\xef\xbb\xbf" + kHeader.substr(0, switchAt);
    const std::string below = kHeader.substr(switchAt + 11); // the settings after the switch
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), "\xef\xbb\xbf" + kHeader + rules));
    for (int cycle = 1; cycle <= 3; ++cycle) {
        ASSERT_TRUE(sendCommand(tovalin.window, kApplyNow));
        ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
        EXPECT_EQ(readFileBytes(settingsFilePath()),
                  header + (cycle % 2 ? "@enabled=0\n" : "@enabled=1\n") + below + rules)
            << "cycle " << cycle;
    }
}

TEST_F(Program, AReadOnlySettingsFileIsLeftAsItIs) {
    ASSERT_TRUE(fs::create_directories(fs::path(settingsFolderPath())));
    const std::string file = kHeader + "# frozen by hand\n" + tag + " frozen\t@notop\t300\t200\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), file));
    ASSERT_TRUE(SetFileAttributesW(settingsFilePath().c_str(), FILE_ATTRIBUTE_READONLY));
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("frozen"), 100, 100, 200, 150}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(sendCommand(tovalin.window, kApplyNow));
    // A balloon under Wine, a toast on Windows.
    const std::optional<std::string> heldBack = balloonsHeldBack();
    const BalloonWatch balloons = watchBalloons(tovalin);
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    EXPECT_EQ(readFileBytes(settingsFilePath()), file);
    // "Enable features" says it could not save, and the features stay on.
    const bool warned = waitUntil([&] { return balloonShown(balloons); }, Milliseconds(30000));
    if (heldBack) {
        RecordProperty("balloon", "not checked: Windows holds balloons back (" + *heldBack + ")");
    } else {
        EXPECT_TRUE(warned) << "no warning";
    }
    SetWindowPos(windows[0], nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(waitUntil(
        [&] {
            const RECT r = windowState(windows[0]).rect;
            return r.right - r.left == 300 && r.bottom - r.top == 200;
        },
        Milliseconds(3000)))
        << "the features went off though the switch was not saved";
    EXPECT_TRUE(GetFileAttributesW(settingsFilePath().c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(exists(settingsFilePath() + L".tmp"));
    SetFileAttributesW(settingsFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The trail for a bug report: a run in which everything works writes nothing;
// a save that fails is one line in tovalin.log beside config.txt, the same
// failure again is only counted, and its total is written at Exit.
TEST_F(Program, FailuresGoToTheLogBesideTheSettingsAndNothingElseDoes) {
    ASSERT_TRUE(fs::create_directories(fs::path(settingsFolderPath())));
    const std::wstring log = settingsFolderPath() + L"\\tovalin.log";
    const std::string file = kHeader + tag + " pinned\n" + tag + " sized\t@notop\t300\t200\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), file));
    TestWindows windows = openTestWindows(
        {{title("pinned"), 100, 100, 200, 150}, {title("sized"), 150, 150, 200, 150}});
    ASSERT_EQ(windows.windows.size(), 2u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(waitUntil(
        [&] {
            const RECT r = windowState(windows[1]).rect;
            return windowState(windows[0]).topmost && r.right - r.left == 300;
        },
        Milliseconds(3000)));
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(sendCommand(tovalin.window, kApplyNow));
    }
    EXPECT_FALSE(exists(log)) << "written while nothing failed: " << readFileBytes(log);

    ASSERT_TRUE(SetFileAttributesW(settingsFilePath().c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    std::string text = readFileBytes(log);
    EXPECT_EQ(countOf(text, "config.txt not saved: "), 1u) << text;
    EXPECT_EQ(countOf(text, "\r\n"), 1u) << text;
    ASSERT_TRUE(postCommand(tovalin.window, kExit));
    ASSERT_TRUE(tovalin.process.waitForExit(Milliseconds(10000)).has_value());
    text = readFileBytes(log);
    EXPECT_EQ(countOf(text, "config.txt not saved again, 2 times in this run"), 1u) << text;
    EXPECT_EQ(readFileBytes(settingsFilePath()), file);
    SetFileAttributesW(settingsFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// "Open settings" opens config.txt with the program the shell opens text
// files with (Wine's Notepad here).
TEST_F(Program, OpenSettingsOpensTheFileWithTheEditorForTextFiles) {
    Tovalin tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    const auto editor = [] {
        HWND found = nullptr;
        EnumWindows(
            [](HWND window, LPARAM result) -> BOOL {
                if (IsWindowVisible(window) &&
                    windowTitle(window).find(L"config.txt") != std::wstring::npos) {
                    *reinterpret_cast<HWND*>(result) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    };
    ASSERT_EQ(editor(), nullptr);
    ASSERT_TRUE(sendCommand(tovalin.window, kOpenSettings));
    HWND opened = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (opened = editor()) != nullptr; }, Milliseconds(15000)))
        << "no editor window shows config.txt";
    if (opened) {
        DWORD processId = 0;
        GetWindowThreadProcessId(opened, &processId);
        const unique_handle process{OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId)};
        ASSERT_TRUE(process);
        TerminateProcess(process.get(), 0);
        WaitForSingleObject(process.get(), 5000);
    }
}

// Where the icon is drawn: on Windows the shell says so, when the icon is not
// in the hidden part of the overflow area; under Wine, which does not
// implement that, somewhere in the taskbar.
std::optional<RECT> trayIconArea(HWND tovalin) {
    RECT area{};
    if (runningUnderWine()) {
        HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
        if (!tray || !GetWindowRect(tray, &area)) {
            return std::nullopt;
        }
    } else {
        NOTIFYICONIDENTIFIER icon{};
        icon.cbSize = sizeof(icon);
        icon.hWnd = tovalin;
        icon.uID = 1;
        if (FAILED(Shell_NotifyIconGetRect(&icon, &area))) {
            return std::nullopt;
        }
    }
    if (area.right <= area.left || area.bottom <= area.top) {
        return std::nullopt;
    }
    return area;
}

// Pixels of the icon's area as the screen shows them.
std::vector<uint32_t> trayPixels(HWND tovalin, RECT& area) {
    const std::optional<RECT> found = trayIconArea(tovalin);
    if (!found) {
        return {};
    }
    area = *found;
    return screenPixels(area);
}

// The icon's orange pin (opaque, so drawn unblended); the dimmed icon has none.
struct PinSeen {
    int count = 0;
    POINT at{};
};
// The icon is the main window's; under Wine any window reads the whole tray.
PinSeen pinInTray(HWND tovalin) {
    RECT area{};
    const std::vector<uint32_t> pixels = trayPixels(tovalin, area);
    PinSeen seen;
    const int width = area.right - area.left;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if ((pixels[i] & 0xFFFFFF) == 0xF0961E) {
            ++seen.count;
            seen.at = POINT{area.left + static_cast<int>(i % width),
                            area.top + static_cast<int>(i / width)};
        }
    }
    return seen;
}

// Whether the icon's pin shows where the shell says the icon is. Under Wine
// it must; Windows 11 puts a new icon in the hidden part of the overflow area,
// and Shell_NotifyIconGetRect then gives the place of the overflow button,
// whose pixels are not the icon's: no pin there within a few seconds means
// the icon cannot be seen on this desktop.
bool iconPixelsSeen(HWND tovalin) {
    const auto pinShown = [&] { return pinInTray(tovalin).count > 0; };
    return waitUntil(pinShown, Milliseconds(runningUnderWine() ? 10000 : 5000));
}

// Wine's tray keeps the icons of killed programs until the pointer passes over
// them; the newest icon is the leftmost, so the rightmost one goes first. On
// Windows only the icon's own area is read.
bool clearStaleTrayIcons() {
    if (!runningUnderWine()) {
        return true;
    }
    RECT area{};
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (!tray || !GetWindowRect(tray, &area)) {
        return false;
    }
    int step = 0;
    const bool cleared = waitUntil(
        [&] {
            mouseMoveTo(area.right - 10 - (++step % 2), area.top + 10);
            return pinInTray(nullptr).count == 0;
        },
        Milliseconds(10000), Milliseconds(100));
    mouseMoveTo(area.right - 400, area.top - 300);
    return cleared;
}

// taskkill without /f asks each of the program's top-level windows to close.
// Whichever window hears it, the program ends as Exit ends it: its pins
// released, its tray icon removed, exit code 0.
TEST_F(Program, ACloseRequestEndsTheProgramAsExitDoes) {
    ASSERT_TRUE(fs::create_directories(fs::path(settingsFolderPath())));
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + tag + " closed\n"));
    TestWindows windows = openTestWindows({{title("closed"), 10, 10, 200, 100}});
    ASSERT_EQ(windows.windows.size(), 1u);
    for (const wchar_t* windowClass : {L"TovalinHiddenWindow", L"TovalinSessionWindow"}) {
        SCOPED_TRACE(std::string(windowClass, windowClass + wcslen(windowClass)));
        ASSERT_TRUE(clearStaleTrayIcons());
        Tovalin tovalin = startTovalin();
        ASSERT_TRUE(tovalin.window);
        ASSERT_TRUE(waitUntil([&] { return windowState(windows[0]).topmost; }, Milliseconds(3000)));
        const HWND icon = tovalin.window;
        const bool iconSeen = iconPixelsSeen(icon);
        ASSERT_TRUE(iconSeen || !runningUnderWine()) << "the icon never showed in the tray";
        // The main window is message-only, so no top-level window of the process.
        HWND target = wcscmp(windowClass, L"TovalinHiddenWindow") == 0 ? tovalin.window : nullptr;
        for (HWND window : topLevelWindowsOfProcess(tovalin.process.id())) {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (wcscmp(name, windowClass) == 0) {
                target = window;
            }
        }
        ASSERT_TRUE(target);
        ASSERT_TRUE(PostMessageW(target, WM_CLOSE, 0, 0));
        const std::optional<DWORD> code = tovalin.process.waitForExit(Milliseconds(10000));
        ASSERT_TRUE(code.has_value()) << "still running";
        EXPECT_EQ(*code, 0u);
        EXPECT_TRUE(waitUntil([&] { return !windowState(windows[0]).topmost; }, Milliseconds(3000)))
            << "the pin was not released";
        // A killed program's icon would stay until the pointer passed over it.
        if (iconSeen) {
            EXPECT_TRUE(waitUntil([&] { return pinInTray(icon).count == 0; }, Milliseconds(5000)))
                << "the tray icon stayed";
        }
    }
}

// A change of the monitors runs a pass at once: the message is answered once
// the pass has placed the window.
TEST_F(Program, AChangeOfTheMonitorsRunsAPassAtOnce) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("monitors"), 100, 100, 200, 150}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(
        writeFileBytes(settingsFilePath(), kHeader + tag + " monitors\t@notop\t@init\t40\t30\n"));
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutW(tovalin.window, WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 720),
                                    SMTO_NORMAL, 10000, &ignored));
    const RECT r = windowState(windows[0]).rect;
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 30);
}

TEST_F(Program, TrayIconDimsWhileTheFeaturesAreOff) {
    ASSERT_TRUE(clearStaleTrayIcons())
        << pinInTray(nullptr).count << " pin pixels of ended programs";
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const HWND w = tovalin.window;
    if (!iconPixelsSeen(w)) {
        ASSERT_FALSE(runningUnderWine()) << "the icon never showed in the tray";
        GTEST_SKIP() << "the icon does not show where the shell says: Windows 11 puts new icons "
                        "in the hidden part of the overflow area";
    }
    const POINT icon = pinInTray(w).at;
    ASSERT_TRUE(sendCommand(tovalin.window, kApplyNow)); // the menu reads the file first
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    ASSERT_NE(readFileBytes(settingsFilePath()).find("@enabled=0\n"), std::string::npos);
    EXPECT_TRUE(waitUntil([&] { return pinInTray(w).count == 0; }, Milliseconds(10000)))
        << "still " << pinInTray(w).count << " pin pixels with the features off";
    // The tooltip, for a look at the screenshot.
    mouseMoveTo(icon.x - 1, icon.y);
    mouseMoveTo(icon.x, icon.y);
    const bool tipShown = waitUntil(
        [] {
            for (HWND tip = FindWindowExW(nullptr, nullptr, L"tooltips_class32", nullptr); tip;
                 tip = FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr)) {
                if (IsWindowVisible(tip)) {
                    return true;
                }
            }
            return false;
        },
        Milliseconds(5000));
    saveScreenshot(L"tray-features-off");
    RecordProperty("tooltip_shown", tipShown ? "yes" : "no");
    mouseMoveTo(icon.x - 400, icon.y - 300);
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    EXPECT_TRUE(waitUntil([&] { return pinInTray(w).count > 0; }, Milliseconds(10000)))
        << "the icon stayed dimmed after switching on";

    // A hand edit of the master switch shows as well.
    const std::string on = readFileBytes(settingsFilePath());
    const size_t at = on.find("@enabled=1\n");
    ASSERT_NE(at, std::string::npos);
    ASSERT_TRUE(
        writeFileBytes(settingsFilePath(), on.substr(0, at) + "@enabled=0\n" + on.substr(at + 11)));
    EXPECT_TRUE(waitUntil([&] { return pinInTray(w).count == 0; }, Milliseconds(10000)))
        << "a hand-edited @enabled=0 left the icon as it was";
}

// The text of a visible tooltip of the shell, or nothing while none shows.
std::optional<std::wstring> shownShellTip() {
    for (HWND tip = FindWindowExW(nullptr, nullptr, L"tooltips_class32", nullptr); tip;
         tip = FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr)) {
        if (IsWindowVisible(tip)) {
            wchar_t text[128] = {};
            GetWindowTextW(tip, text, ARRAYSIZE(text));
            return std::wstring(text);
        }
    }
    return std::nullopt;
}

// A version-4 icon's standard tooltip shows only where every add and modify
// asks for it: the pointer on the icon shows the tip in both looks.
TEST_F(Program, TheTrayTooltipShowsInBothStates) {
    if (runningUnderWine()) {
        GTEST_SKIP() << "Wine's tray shows the tip of a version-4 icon without NIF_SHOWTIP; only "
                        "Windows hides it, so only Windows can show the flag at work";
    }
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const HWND w = tovalin.window;
    if (!waitUntil([&] { return trayIconArea(w).has_value(); }, Milliseconds(5000))) {
        GTEST_SKIP() << "the shell gives no place for the icon: Windows 11 puts new icons in "
                        "the hidden part of the overflow area";
    }
    const auto tipOnHover = [&](const std::wstring& expected) {
        const std::optional<RECT> area = trayIconArea(w);
        if (!area) {
            return ::testing::AssertionFailure() << "the icon has no place";
        }
        const POINT centre{(area->left + area->right) / 2, (area->top + area->bottom) / 2};
        mouseMoveTo(centre.x - 300, centre.y - 300); // away first: a tip shows on arrival
        waitUntil([] { return !shownShellTip().has_value(); }, Milliseconds(3000));
        mouseMoveTo(centre.x - 1, centre.y);
        mouseMoveTo(centre.x, centre.y);
        std::optional<std::wstring> seen;
        const bool shown = waitUntil(
            [&] {
                seen = shownShellTip();
                // The shell's tooltip may not carry its text as the window's.
                return seen && (seen->empty() || *seen == expected);
            },
            Milliseconds(8000));
        mouseMoveTo(centre.x - 300, centre.y - 300);
        if (!shown) {
            return ::testing::AssertionFailure()
                   << "no tooltip " << utf8(expected) << (seen ? ", saw " + utf8(*seen) : "");
        }
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(tipOnHover(catalogText(msg::ProductName)));
    ASSERT_TRUE(sendCommand(tovalin.window, kApplyNow)); // the menu reads the file first
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    EXPECT_TRUE(tipOnHover(catalogText(msg::TooltipFeaturesOff)));
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
}

// Whether the shell holds the program's icon: a modify of nothing succeeds
// only on an icon that exists (and keeps its standard tooltip).
bool trayIconExists(HWND tovalin) {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = tovalin;
    icon.uID = 1;
    icon.uFlags = NIF_SHOWTIP;
    return Shell_NotifyIconW(NIM_MODIFY, &icon) != FALSE;
}

void removeTrayIcon(HWND tovalin) {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = tovalin;
    icon.uID = 1;
    Shell_NotifyIconW(NIM_DELETE, &icon);
}

// Explorer tells of a taskbar made anew (and of a new DPI of the primary
// display, with the same taskbar) by TaskbarCreated to every top-level
// window: the session window hears it and the icon is added again. The test
// plays the shell: it takes the icon away and sends the message.
TEST_F(Program, TheIconIsAddedAgainWhenTheShellSaysTheTaskbarWasCreated) {
    // Under Wine the dimmed look is read off the whole tray: a killed run's
    // icon left there would show its pin.
    ASSERT_TRUE(clearStaleTrayIcons()) << "pin pixels of ended programs";
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const HWND w = tovalin.window;
    ASSERT_TRUE(waitUntil([&] { return trayIconExists(w); }, Milliseconds(10000)));
    HWND session = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (HWND window : topLevelWindowsOfProcess(tovalin.process.id())) {
                wchar_t name[64] = {};
                GetClassNameW(window, name, ARRAYSIZE(name));
                if (std::wstring(name) == L"TovalinSessionWindow") {
                    session = window;
                }
            }
            return session != nullptr;
        },
        Milliseconds(5000)));
    removeTrayIcon(w);
    ASSERT_TRUE(waitUntil([&] { return !trayIconExists(w); }, Milliseconds(5000)));
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_TRUE(PostMessageW(session, taskbarCreated, 0, 0));
    EXPECT_TRUE(waitUntil([&] { return trayIconExists(w); }, Milliseconds(5000)))
        << "the icon stayed away";
    // With the icon still there (a change of DPI) it is added again as well:
    // the features' look follows, and the icon stays one.
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    // The session window hands the message on to the main window's queue;
    // About, posted after it there, shows once the re-add is done (a sent
    // message would come first, and a look in between could see no icon).
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutW(session, taskbarCreated, 0, 0, SMTO_NORMAL, 10000, &ignored));
    ASSERT_TRUE(postCommand(tovalin.window, kAbout));
    HWND about = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            about = FindWindowW(L"TovalinAboutDialog", nullptr);
            return about != nullptr;
        },
        Milliseconds(5000)));
    EXPECT_TRUE(trayIconExists(w));
    PostMessageW(about, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitUntil([] { return FindWindowW(L"TovalinAboutDialog", nullptr) == nullptr; },
                          Milliseconds(5000)));
    if (runningUnderWine()) {
        EXPECT_TRUE(waitUntil([&] { return pinInTray(w).count == 0; }, Milliseconds(5000)))
            << "the icon lost its dimmed look";
    }
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
}

// The window a fake taskbar is: it counts the shell's notifications that
// reach it (WM_COPYDATA), and takes each.
LRESULT CALLBACK fakeTaskbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto count = reinterpret_cast<uintptr_t>(GetPropW(window, L"Notifications"));
        SetPropW(window, L"Notifications", reinterpret_cast<HANDLE>(count + 1));
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Where the shell never sends TaskbarCreated (Wine), the tick finds a new
// taskbar window and adds the icon to it.
TEST_F(Program, WhereNoTaskbarMessageComesTheTickFindsANewTaskbar) {
    if (!runningUnderWine()) {
        GTEST_SKIP() << "Windows sends TaskbarCreated, which the test before covers: the tick "
                        "looks for a taskbar only while the icon is not added";
    }
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const HWND w = tovalin.window;
    ASSERT_TRUE(waitUntil([&] { return trayIconExists(w); }, Milliseconds(10000)));
    // The shell restarts: the icon is gone, and a new taskbar comes.
    removeTrayIcon(w);
    ASSERT_TRUE(waitUntil([&] { return !trayIconExists(w); }, Milliseconds(5000)));
    WNDCLASSW fakeClass{};
    fakeClass.lpfnWndProc = fakeTaskbarProc;
    fakeClass.hInstance = GetModuleHandleW(nullptr);
    fakeClass.lpszClassName = L"Shell_TrayWnd";
    ASSERT_TRUE(RegisterClassW(&fakeClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
    // In front of the real one, so that a search by class finds it first.
    HWND fake = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"Shell_TrayWnd", L"", WS_POPUP,
                                0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(fake);
    ASSERT_EQ(FindWindowW(L"Shell_TrayWnd", nullptr), fake);
    const auto notifications = [&] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        return reinterpret_cast<uintptr_t>(GetPropW(fake, L"Notifications"));
    };
    EXPECT_TRUE(waitUntil([&] { return notifications() > 0; }, Milliseconds(5000)))
        << "the icon never went to the new taskbar";
    DestroyWindow(fake);
    // Gone again: the real taskbar is a new one to the program.
    EXPECT_TRUE(waitUntil([&] { return trayIconExists(w); }, Milliseconds(5000)))
        << "the real taskbar never got the icon back";
}

// A fake taskbar that keeps what each of the shell's notifications carried.
std::vector<std::vector<BYTE>>& notificationsSeen() {
    static std::vector<std::vector<BYTE>> seen;
    return seen;
}

LRESULT CALLBACK recordingTaskbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* bytes = static_cast<const BYTE*>(data->lpData);
        notificationsSeen().emplace_back(bytes, bytes + data->cbData);
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Which of the tips the latest notification (or the earliest since the last
// clear) carried as a whole tip, its terminating zero with it: 0 the first,
// 1 the second, -1 neither or none yet.
int notifiedTip(const std::wstring& first, const std::wstring& second, bool earliest = false) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
    if (notificationsSeen().empty()) {
        return -1;
    }
    const std::vector<BYTE>& seen =
        earliest ? notificationsSeen().front() : notificationsSeen().back();
    const auto holds = [&](const std::wstring& tip) {
        const auto* units = reinterpret_cast<const BYTE*>(tip.c_str());
        const std::vector<BYTE> wanted(units, units + (tip.size() + 1) * sizeof(wchar_t));
        return std::search(seen.begin(), seen.end(), wanted.begin(), wanted.end()) != seen.end();
    };
    return holds(first) ? 0 : holds(second) ? 1 : -1;
}

// The pause of click-through shows in the icon's tip at the press, goes at
// the next, and is in the tip the icon is added again with for a new
// taskbar. The test plays the taskbar, as the shell's notifications reach it.
TEST_F(Program, TheTrayTipSaysWhileClickThroughIsPausedAndKeepsItForANewTaskbar) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const HWND w = tovalin.window;
    ASSERT_TRUE(waitUntil([&] { return trayIconExists(w); }, Milliseconds(10000)));
    ASSERT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, VK_END); }, Milliseconds(5000)));
    HWND session = nullptr;
    for (HWND window : topLevelWindowsOfProcess(tovalin.process.id())) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, ARRAYSIZE(name));
        if (std::wstring(name) == L"TovalinSessionWindow") {
            session = window;
        }
    }
    WNDCLASSW fakeClass{};
    fakeClass.lpfnWndProc = DefWindowProcW;
    fakeClass.hInstance = GetModuleHandleW(nullptr);
    fakeClass.lpszClassName = L"Shell_TrayWnd";
    ASSERT_TRUE(RegisterClassW(&fakeClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
    // A new taskbar in front of the real one, so that a search by class finds
    // it first: the tick finds it where no TaskbarCreated comes (Wine), the
    // message tells of it elsewhere.
    const auto newTaskbar = [&] {
        HWND fake =
            CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"Shell_TrayWnd", L"", WS_POPUP, 0, 0,
                            0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (fake) { // whichever test registered the class first
            SetWindowLongPtrW(fake, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordingTaskbarProc));
        }
        if (fake && !runningUnderWine() && session) {
            PostMessageW(session, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        }
        return fake;
    };
    const std::wstring on = catalogText(msg::ProductName);
    const std::wstring paused = on + L"\n" + catalogText(msg::TooltipClickThroughPaused);
    // Waits until the latest notification carries the tip, the pause's or the other.
    const auto notified = [&](bool withPause, bool earliest = false) {
        int last = -1;
        const bool seen = waitUntil(
            [&] {
                last = notifiedTip(paused, on, earliest);
                return last == (withPause ? 0 : 1);
            },
            Milliseconds(5000));
        return seen ? ::testing::AssertionSuccess()
                    : ::testing::AssertionFailure()
                          << notificationsSeen().size() << " notifications, the "
                          << (earliest ? "first" : "last") << " with "
                          << (last == 0   ? "the pause"
                              : last == 1 ? "no pause"
                                          : "neither tip");
    };
    notificationsSeen().clear();
    HWND fake = newTaskbar();
    ASSERT_TRUE(fake);
    ASSERT_EQ(FindWindowW(L"Shell_TrayWnd", nullptr), fake);
    ASSERT_TRUE(notified(false)) << "the icon never went to the new taskbar";

    pressChord({VK_CONTROL, VK_LWIN, VK_END});
    EXPECT_TRUE(notified(true)) << "the press left the tip as it was";

    // A taskbar made anew while paused gets the icon with the pause in its
    // tip from the add on, not from a later tick.
    DestroyWindow(fake);
    notificationsSeen().clear();
    fake = newTaskbar();
    ASSERT_TRUE(fake);
    EXPECT_TRUE(notified(true, true)) << "the icon added again lost the pause";

    pressChord({VK_CONTROL, VK_LWIN, VK_END});
    EXPECT_TRUE(notified(false)) << "the pause stayed in the tip after the next press";
    DestroyWindow(fake);
    if (!runningUnderWine() && session) {
        PostMessageW(session, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    }
}

// Input from the X display itself, as a keyboard and a mouse give it: Wine
// starts a Unix program with start /unix. True when xdotool ended with 0.
bool xdotool(const std::wstring& arguments) {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    std::wstring commandLine =
        std::wstring(system) + L"\\start.exe /wait /unix /usr/bin/xdotool " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
        return false;
    }
    const unique_handle process{info.hProcess};
    const unique_handle thread{info.hThread};
    DWORD code = 1;
    return WaitForSingleObject(process.get(), 10000) == WAIT_OBJECT_0 &&
           GetExitCodeProcess(process.get(), &code) && code == 0;
}

// Keys of the X display, not only SendInput's, reach the menu opened by a
// click on the icon and the menu that opens again after a command: Esc closes
// it, the arrows move in it. Wine gives X keys to the window with the X focus
// (the window clicked last), which the menu's hidden owner never gets.
TEST_F(Program, RealKeysReachTheMenuOpenedByAClickAndTheMenuOpenedAgain) {
    if (!runningUnderWine()) {
        GTEST_SKIP() << "X input is Wine's: on Windows the menu of a hidden foreground owner "
                        "takes the keys, as the SendInput tests show";
    }
    ASSERT_TRUE(clearStaleTrayIcons()) << "pin pixels of ended programs";
    Tovalin tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    const HWND w = tovalin.window;
    TestWindows windows = openTestWindows({{title("editor"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(waitUntil([&] { return pinInTray(w).count > 0; }, Milliseconds(10000)))
        << "the icon never showed in the tray";
    const POINT icon = pinInTray(w).at;
    // The editor is the window clicked last, which has the X focus.
    ASSERT_TRUE(xdotool(L"mousemove 250 200 click 1"));
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == windows[0]; }, Milliseconds(3000)));

    ASSERT_TRUE(xdotool(L"mousemove " + std::to_wstring(icon.x) + L" " + std::to_wstring(icon.y) +
                        L" click 1"));
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)))
        << "no menu after a click on the icon";
    // Enable features, the always-on-top submenu, into it, its Active: item.
    ASSERT_TRUE(xdotool(L"key Down Down Right Return"));
    EXPECT_TRUE(waitUntil([&] { return windowState(windows[0]).topmost; }, Milliseconds(5000)))
        << "the keys did not reach the menu; config.txt: " << readFileBytes(settingsFilePath());
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)))
        << "the menu did not open again after the command";
    ASSERT_TRUE(xdotool(L"key Escape"));
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(5000)))
        << "Esc did not close the menu opened again";
    if (findOpenMenu()) {
        pressKeys({VK_ESCAPE});
        waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000));
    }
}

// How often the testwin window became topmost or stopped being so.
uintptr_t topmostChanges(HWND window) {
    return reinterpret_cast<uintptr_t>(GetPropW(window, L"TestWindowTopmostChanges"));
}

// The window counts a change once it has handled it, a moment after its
// style reads changed.
bool topmostChangesReach(HWND window, uintptr_t count) {
    return waitUntil([&] { return topmostChanges(window) == count; }, Milliseconds(5000));
}

// The pinning chord pressed with the window in front; then config.txt and the
// window's topmost state as expected within 5 s.
::testing::AssertionResult chordLeaves(HWND window, const std::string& file, bool topmost) {
    if (!bringToFront(window)) {
        return ::testing::AssertionFailure() << "the window did not come to the front";
    }
    pressChord({VK_CONTROL, VK_LWIN, 'T'});
    if (waitUntil(
            [&] {
                return readFileBytes(settingsFilePath()) == file &&
                       windowState(window).topmost == topmost;
            },
            Milliseconds(5000))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "config.txt: " << readFileBytes(settingsFilePath())
                                         << " topmost " << windowState(window).topmost;
}

TEST_F(Program, HotkeyPinsAndUnpinsTheWindowInFront) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("pinned"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, 'T'); }, Milliseconds(5000)))
        << "Ctrl+Win+T was not registered at start-up";
    const std::string pinned = kHeader + tag + " pinned\n";
    EXPECT_TRUE(chordLeaves(windows[0], pinned, true));

    EXPECT_TRUE(chordLeaves(windows[0], kHeader, false));

    // Exit gives the chord back.
    tovalin.stop();
    EXPECT_TRUE(
        waitUntil([] { return chordFree(MOD_CONTROL | MOD_WIN, 'T'); }, Milliseconds(5000)));
}

// Waits for the balloon; under Wine also for its text to hold `part`.
::testing::AssertionResult balloonSays(const BalloonWatch& watch, const std::wstring& part) {
    std::wstring seen;
    const bool shown = waitUntil(
        [&] {
            if (!balloonShown(watch)) {
                return false;
            }
            if (!runningUnderWine()) {
                return true; // a toast, whose text no other program reads
            }
            seen = shellBalloonText(watch.processId).value_or(L"");
            return seen.find(part) != std::wstring::npos;
        },
        Milliseconds(15000));
    if (shown) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the balloon reads: " << testing::PrintToString(seen);
}

// An editor shows config.txt while the chord pins a window: the balloon,
// which a pin alone never shows, says the editor must reopen it. The editor
// then saves the copy it loaded: a warning names the pin's line, and
// config.txt.lost keeps it.
TEST_F(Program, AStaleEditorIsWarnedOfAndWhatItsSaveDropsIsKept) {
    ASSERT_TRUE(clearStaleTrayIcons());
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, 'T'); }, Milliseconds(5000)));
    const std::string loaded = readFileBytes(settingsFilePath()); // what the editor shows
    TestWindows windows = openTestWindows(
        {{L"config.txt - Notepad", 500, 100, 300, 200}, {title("pinned"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    const std::optional<std::string> heldBack = balloonsHeldBack();
    const BalloonWatch editorWarning = watchBalloons(tovalin);
    EXPECT_TRUE(chordLeaves(windows[1], kHeader + tag + " pinned\n", true));
    const ::testing::AssertionResult warned =
        balloonSays(editorWarning, catalogFormat(msg::EditorHoldsSettings, L"testwin.exe"));
    saveScreenshot(L"balloon-stale-editor");

    ASSERT_TRUE(writeFileBytes(settingsFilePath(), loaded)); // the editor's save
    const BalloonWatch dropWarning = watchBalloons(tovalin);
    const std::wstring lost = settingsFolderPath() + L"\\config.txt.lost";
    EXPECT_TRUE(
        waitUntil([&] { return readFileBytes(lost).find(tag + " pinned\n") != std::string::npos; },
                  Milliseconds(5000)))
        << "config.txt.lost: " << readFileBytes(lost);
    const ::testing::AssertionResult droppedWarned =
        balloonSays(dropWarning, catalogFormat(msg::LinesDroppedByOtherSave, title("pinned")));
    saveScreenshot(L"balloon-dropped-lines");
    EXPECT_EQ(readFileBytes(lost).rfind("# ", 0), 0u) << "a line with the time first";
    if (heldBack) {
        RecordProperty("balloon", "not checked: Windows holds balloons back (" + *heldBack + ")");
    } else {
        EXPECT_TRUE(warned) << "the editor's line";
        EXPECT_TRUE(droppedWarned) << "the dropped line";
    }
}

// The chord pins only the window in front, with a rule of its own, whatever
// its program's rule gives; it unpins at the rule that pins it.
TEST_F(Program, HotkeyPinsByTheWindowsOwnRuleAndUnpinsByTheRuleThatPins) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows(
        {{title("by program"), 100, 100, 200, 100}, {title("other"), 150, 150, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    const std::string program = "*\t@notop\t250\t150\t@exe\ttestwin.exe\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + program));
    ASSERT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, 'T'); }, Milliseconds(5000)));
    EXPECT_TRUE(chordLeaves(windows[0], kHeader + program + tag + " by program\n", true));
    EXPECT_FALSE(windowState(windows[1]).topmost) << "the program's other window stays as it was";
    EXPECT_EQ(windowState(windows[0]).rect.right - windowState(windows[0]).rect.left, 250)
        << "and the minimum of the program's rule still holds";

    // Pinned by the program's rule: the chord takes the pin from there.
    const std::string pinning = "*\t250\t150\t@exe\ttestwin.exe\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + pinning));
    ASSERT_TRUE(waitUntil([&] { return windowState(windows[1]).topmost; }, Milliseconds(5000)));
    EXPECT_TRUE(chordLeaves(windows[0], kHeader + program, false));
}

TEST_F(Program, HotkeyLineChangesTheChordOrSwitchesItOff) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("chord"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);

    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + "@hotkey=ctrl+alt+p\n"));
    EXPECT_TRUE(waitUntil(
        [] {
            return chordFree(MOD_CONTROL | MOD_WIN, 'T') && !chordFree(MOD_CONTROL | MOD_ALT, 'P');
        },
        Milliseconds(5000)))
        << "the hand-edited chord did not replace the default at the next reload";
    ASSERT_TRUE(bringToFront(windows[0]));
    pressChord({VK_CONTROL, VK_LWIN, 'T'}); // no longer Tovalin's: does nothing
    pressChord({VK_CONTROL, VK_MENU, 'P'});
    // The save from the chord keeps the line as the user wrote it.
    const std::string expected = kHeader + "@hotkey=ctrl+alt+p\n" + tag + " chord\n";
    EXPECT_TRUE(waitUntil(
        [&] {
            return readFileBytes(settingsFilePath()) == expected && windowState(windows[0]).topmost;
        },
        Milliseconds(5000)))
        << "config.txt: " << readFileBytes(settingsFilePath());

    const std::string off = kHeader + "@hotkey=off\n" + tag + " chord\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), off));
    EXPECT_TRUE(waitUntil(
        [] {
            return chordFree(MOD_CONTROL | MOD_WIN, 'T') && chordFree(MOD_CONTROL | MOD_ALT, 'P');
        },
        Milliseconds(5000)))
        << "@hotkey=off left a chord registered";
    ASSERT_TRUE(sendCommand(tovalin.window, kApplyNow));
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
    EXPECT_EQ(readFileBytes(settingsFilePath()), off) << "a save keeps @hotkey=off";
}

TEST_F(Program, HotkeyDoesNothingWhileTheAboutWindowIsOpen) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("busy"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, 'T'); }, Milliseconds(5000)));
    ASSERT_TRUE(postCommand(tovalin.window, kAbout));
    HWND about = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            about = FindWindowW(L"TovalinAboutDialog", nullptr);
            return about && IsWindowVisible(about);
        },
        Milliseconds(5000)));
    // Queued before the close below, so it arrives while the window is open.
    pressChord({VK_CONTROL, VK_LWIN, 'T'});
    PostMessageW(about, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitUntil([] { return FindWindowW(L"TovalinAboutDialog", nullptr) == nullptr; },
                          Milliseconds(5000)));
    // The chord came before the close, so its effect would show by now.
    EXPECT_EQ(readFileBytes(settingsFilePath()), kHeader) << "the chord acted inside About";
    ASSERT_TRUE(bringToFront(windows[0]));
    pressChord({VK_CONTROL, VK_LWIN, 'T'});
    const std::string pinned = kHeader + tag + " busy\n";
    EXPECT_TRUE(
        waitUntil([&] { return readFileBytes(settingsFilePath()) == pinned; }, Milliseconds(5000)))
        << "config.txt: " << readFileBytes(settingsFilePath());
}

// The chord acts on the window in front or on nothing: never on a window
// below the desktop, an untitled window or this program's own window.
TEST_F(Program, TheChordActsOnTheWindowInFrontOrOnNothing) {
    ASSERT_TRUE(fs::create_directories(fs::path(settingsFolderPath())));
    const std::string rules = kHeader + "*\t@exe\ttestwin.exe\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), rules));
    TestWindows windows =
        openTestWindows({{title("below"), 100, 100, 300, 200}, {L"", 450, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, 'T'); }, Milliseconds(5000)));
    ASSERT_TRUE(waitUntil([&] { return windowState(windows[0]).topmost; }, Milliseconds(5000)));
    ASSERT_TRUE(topmostChangesReach(windows[0], 1)) << topmostChanges(windows[0]);
    const auto notTestWindow = [&] {
        const HWND front = GetForegroundWindow();
        return front != windows[0] && front != windows[1];
    };
    struct Case {
        const char* what;
        std::function<bool()> bringForward;
    };
    const Case cases[] = {
        {"the desktop clicked",
         [&] {
             const POINT desktop = bareDesktopPoint();
             mouseDown(desktop.x, desktop.y);
             mouseUp(desktop.x, desktop.y);
             return waitUntil(notTestWindow, Milliseconds(5000));
         }},
        {"an untitled window in front", [&] { return bringToFront(windows[1]); }},
        {"the menu closed with Esc",
         [&] {
             if (!postTrayCallback(tovalin.window, WM_CONTEXTMENU, POINT{420, 260}) ||
                 !waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000))) {
                 return false;
             }
             pressKeys({VK_ESCAPE});
             return waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(5000)) &&
                    notTestWindow();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.bringForward()) << "foreground " << GetForegroundWindow();
        pressChord({VK_CONTROL, VK_LWIN, 'T'});
    }
    // The chords before this one were handled first: had one of them changed
    // the rule, this one would write another file.
    EXPECT_TRUE(chordLeaves(windows[0], kHeader, false));
    EXPECT_TRUE(topmostChangesReach(windows[0], 2))
        << topmostChanges(windows[0]) << " changes: only the last chord may change it";
}

// Auto-repeat sends the chord's key down again and again while the chord is
// held (Wine ignores MOD_NOREPEAT): still one press.
TEST_F(Program, AHeldChordTogglesOnce) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("held"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, 'T'); }, Milliseconds(5000)));
    const std::string pinned = kHeader + tag + " held\n";
    const auto shows = [&](const std::string& file, bool topmost) {
        return waitUntil(
            [&] {
                return readFileBytes(settingsFilePath()) == file &&
                       windowState(windows[0]).topmost == topmost;
            },
            Milliseconds(5000));
    };
    uintptr_t changes = 0;
    for (const Milliseconds every : {Milliseconds(0), Milliseconds(33)}) {
        SCOPED_TRACE(every.count() ? "at the keyboard's repeat rate" : "sent at once");
        ASSERT_TRUE(bringToFront(windows[0]));
        pressChord({VK_CONTROL, VK_LWIN, 'T'}, 40, every);
        EXPECT_TRUE(shows(pinned, true)) << "config.txt: " << readFileBytes(settingsFilePath());
        // Had the repeats toggled too, this press would come after them all.
        ASSERT_TRUE(bringToFront(windows[0]));
        pressChord({VK_CONTROL, VK_LWIN, 'T'});
        EXPECT_TRUE(shows(kHeader, false)) << "config.txt: " << readFileBytes(settingsFilePath());
        changes += 2;
        EXPECT_TRUE(topmostChangesReach(windows[0], changes))
            << topmostChanges(windows[0]) << " changes; pinned once, unpinned once is " << changes;
    }
}

// The warning at start-up comes before a probe can watch for it on Windows;
// the one for a chord named later, in config.txt, comes after.
TEST_F(Program, ATakenChordIsWarnedAboutAndTakenWhenFree) {
    ASSERT_TRUE(clearStaleTrayIcons());
    // This test program holds the chords first, as another program would.
    ASSERT_TRUE(RegisterHotKey(nullptr, 0x7001, MOD_CONTROL | MOD_WIN, 'T'));
    ASSERT_TRUE(RegisterHotKey(nullptr, 0x7002, MOD_CONTROL | MOD_ALT, 'P'));
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const std::optional<std::string> heldBack = balloonsHeldBack();
    const BalloonWatch balloons = watchBalloons(tovalin);
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + "@hotkey=ctrl+alt+p\n"));
    const bool warned = waitUntil([&] { return balloonShown(balloons); }, Milliseconds(15000));
    saveScreenshot(L"balloon-hotkey-taken");
    UnregisterHotKey(nullptr, 0x7002);
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader));
    if (heldBack) {
        RecordProperty("balloon", "not checked: Windows holds balloons back (" + *heldBack + ")");
    } else {
        EXPECT_TRUE(warned) << "no balloon from the tray";
    }
    UnregisterHotKey(nullptr, 0x7001);
    EXPECT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, 'T'); }, Milliseconds(5000)))
        << "the chord let go by the other program was not taken up";
}

TEST_F(Program, StartWithWindowsCreatesThenDeletesTheShortcut) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_FALSE(exists(startupShortcut()));
    ASSERT_TRUE(sendCommand(tovalin.window, kStartWithWindows));
    EXPECT_TRUE(exists(startupShortcut()));
    saveScreenshot(L"balloon-start-with-windows");
    ASSERT_TRUE(sendCommand(tovalin.window, kStartWithWindows));
    EXPECT_FALSE(exists(startupShortcut()));
}

TEST_F(Program, UnknownCommandsDoNothing) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(sendCommand(tovalin.window, 1005));
    ASSERT_TRUE(PostMessageW(tovalin.window, WM_TIMER, 7, 0));
    ASSERT_TRUE(sendCommand(tovalin.window, 0));
    EXPECT_TRUE(tovalin.process.running());
}

TEST_F(Program, MaintenanceSwitches) {
    struct Case {
        const wchar_t* arguments;
        bool shortcutBefore;
        bool folderBefore;
        DWORD exitCode;
        bool shortcutAfter;
        bool folderAfter;
    };
    const Case cases[] = {
        {L"--install-startup", false, false, 0, true, false},
        {L"--INSTALL-STARTUP", false, false, 0, true, false},
        {L"--remove-startup", true, false, 0, false, false},
        {L"--remove-startup", false, false, 0, false, false},
        {L"--remove-data", true, true, 0, false, false},
        {L"--remove-data", false, false, 0, false, false},
        {L"--install-startup --remove-data", false, true, 0, true, true},
        {L"--remove-data --remove-startup", true, true, 0, false, true},
    };
    for (const Case& c : cases) {
        removeSettings();
        if (c.folderBefore) {
            fs::create_directories(fs::path(settingsFolderPath()));
            writeFileBytes(settingsFilePath(), kHeader);
        }
        if (c.shortcutBefore) {
            Process install = startProgram(L"tovalin.exe", L"--install-startup");
            ASSERT_EQ(install.waitForExit(Milliseconds(15000)), std::optional<DWORD>(0));
        }
        Process run = startProgram(L"tovalin.exe", c.arguments);
        const std::optional<DWORD> code = run.waitForExit(Milliseconds(15000));
        const std::string what = utf8(c.arguments);
        ASSERT_TRUE(code.has_value()) << what << " did not exit";
        EXPECT_EQ(*code, c.exitCode) << what;
        EXPECT_EQ(exists(startupShortcut()), c.shortcutAfter) << what;
        EXPECT_EQ(exists(settingsFolderPath()), c.folderAfter) << what;
        EXPECT_EQ(findTovalinWindow(), nullptr) << what << " created a window";
    }
}

TEST_F(Program, RemoveDataWithAFileHeldOpenFails) {
    fs::create_directories(fs::path(settingsFolderPath()));
    writeFileBytes(settingsFilePath(), kHeader);
    HANDLE held = CreateFileW(settingsFilePath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Process run = startProgram(L"tovalin.exe", L"--remove-data");
    EXPECT_EQ(run.waitForExit(Milliseconds(15000)), std::optional<DWORD>(2));
    CloseHandle(held);
}

// A frozen program, before Tovalin starts and in the middle of its run.
TEST_F(Program, StaysResponsiveBesideAFrozenProgram) {
    fs::create_directories(fs::path(settingsFolderPath()));
    writeFileBytes(settingsFilePath(), kHeader + tag + " frozen\t300\t200\n" + tag +
                                           " later\t300\t200\n" + tag + " alive\t300\t200\n");
    TestWindows frozen = openTestWindows({{title("frozen"), 10, 10, 100, 100, L"--hang-after 0"}});
    TestWindows later = openTestWindows({{title("later"), 20, 20, 100, 100, L"--hang-after 2500"}});
    TestWindows alive = openTestWindows({{title("alive"), 30, 30, 100, 100}});
    ASSERT_TRUE(frozen.windows.size() == 1 && later.windows.size() == 1 &&
                alive.windows.size() == 1);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(waitUntil([&] { return windowState(later[0]).topmost; }, Milliseconds(3000)))
        << "not yet frozen: enforced like any other";
    // From now on "later" no longer answers either; the program must go on.
    ASSERT_TRUE(waitUntil(
        [&] {
            DWORD_PTR r;
            return !SendMessageTimeoutW(later[0], WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 50, &r);
        },
        Milliseconds(8000)));
    writeFileBytes(settingsFilePath(), kHeader + tag + " frozen\t300\t200\n" + tag +
                                           " later\t300\t200\n" + tag + " alive\t400\t250\n");
    const bool enforced = waitUntil(
        [&] {
            const RECT r = windowState(alive[0]).rect;
            return r.right - r.left == 400 && r.bottom - r.top == 250;
        },
        Milliseconds(3000));
    EXPECT_TRUE(enforced) << "passes stopped behind the frozen programs";
    for (int i = 0; i < 5; ++i) {
        DWORD_PTR r;
        const ULONGLONG start = GetTickCount64();
        EXPECT_TRUE(SendMessageTimeoutW(tovalin.window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &r));
        EXPECT_LT(GetTickCount64() - start, 1500u) << "the program's own thread was held up";
        Sleep(100);
    }
}

// The About window in the light and the dark theme.
class About : public Program {
protected:
    void TearDown() override {
        RegDeleteKeyValueW(HKEY_CURRENT_USER,
                           L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                           L"AppsUseLightTheme");
        Program::TearDown();
    }
    HWND openAbout(Tovalin& tovalin) {
        if (!postCommand(tovalin.window, kAbout)) {
            return nullptr;
        }
        HWND about = nullptr;
        waitUntil(
            [&] {
                about = FindWindowW(L"TovalinAboutDialog", nullptr);
                return about && IsWindowVisible(about);
            },
            Milliseconds(5000));
        return about;
    }
    void setTheme(std::optional<DWORD> light) {
        const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
        if (light) {
            RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", REG_DWORD, &*light,
                            sizeof(DWORD));
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
        }
    }
    // A point of the client area below the text, left of the button.
    COLORREF backgroundPixel(HWND about) {
        RECT client;
        GetClientRect(about, &client);
        POINT p{4, client.bottom - 4};
        ClientToScreen(about, &p);
        HDC screen = GetDC(nullptr);
        const COLORREF colour = GetPixel(screen, p.x, p.y);
        ReleaseDC(nullptr, screen);
        return colour;
    }
};

TEST_F(About, PlacedBottomRightWithTheVersion) {
    Tovalin tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    HWND about = openAbout(tovalin);
    ASSERT_TRUE(about);
    EXPECT_EQ(windowTitle(about), L"About Tovalin");
    RECT work{}, rect{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(about, &rect);
    // Lengths of 96 DPI at the desktop's DPI: 1.5 times as long in tools/dpi-check.sh.
    const int dpi = static_cast<int>(GetDpiForWindow(about));
    const auto at = [dpi](int length) { return MulDiv(length, dpi, 96); };
    EXPECT_EQ(rect.right, work.right - at(16));
    EXPECT_EQ(rect.bottom, work.bottom - at(16));
    EXPECT_EQ(rect.right - rect.left, at(420));
    HWND label = GetDlgItem(about, 100);
    EXPECT_EQ(windowTitle(label), L"Tovalin\n\nVersion: " TOVALIN_EXPECTED_VERSION L"\nFolder: " +
                                      settingsFolderPath());
    saveScreenshot(L"about-folder");
    HWND button = GetDlgItem(about, 101);
    RECT labelRect, buttonRect;
    GetWindowRect(label, &labelRect);
    GetWindowRect(button, &buttonRect);
    EXPECT_EQ(buttonRect.top - labelRect.bottom, at(32) - at(16) - at(4))
        << "16 below the text, which ends 4 above the label's bottom";
    EXPECT_EQ(buttonRect.bottom - buttonRect.top, at(30));
    RECT client{};
    GetClientRect(about, &client);
    POINT clientBottom{0, client.bottom};
    ClientToScreen(about, &clientBottom);
    EXPECT_EQ(clientBottom.y - buttonRect.bottom, at(16)) << "the window ends 16 below the button";

    PostMessageW(about, WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(about); }, Milliseconds(5000)));
    EXPECT_TRUE(tovalin.process.running());
    HWND again = openAbout(tovalin);
    EXPECT_TRUE(again) << "a second About opens a new window";
    PostMessageW(again, WM_CLOSE, 0, 0);
}

// By keyboard, as a dialog: the focus is on Close, Tab keeps it among the
// window's tab stops (Close is the only one), Enter presses Close, Esc cancels.
TEST_F(About, KeyboardClosesItLikeADialog) {
    Tovalin tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    const auto focusIn = [](HWND window) {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
        return info.hwndFocus;
    };
    const WORD finalKeys[] = {VK_ESCAPE, VK_RETURN};
    for (WORD key : finalKeys) {
        SCOPED_TRACE(key == VK_ESCAPE ? "Esc" : "Enter");
        HWND about = openAbout(tovalin);
        ASSERT_TRUE(about);
        HWND close = GetDlgItem(about, 101);
        ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == about; }, Milliseconds(3000)));
        EXPECT_TRUE(waitUntil([&] { return focusIn(about) == close; }, Milliseconds(3000)))
            << "the focus is not on Close";
        // Tab goes round the row: open the folder, open config.txt, Close.
        pressKeys({VK_TAB});
        EXPECT_TRUE(
            waitUntil([&] { return focusIn(about) == GetDlgItem(about, 102); }, Milliseconds(3000)))
            << "Tab does not reach the folder's button";
        pressKeys({VK_TAB, VK_TAB});
        EXPECT_TRUE(waitUntil([&] { return focusIn(about) == close; }, Milliseconds(3000)));
        EXPECT_TRUE(IsWindow(about)) << "Tab closed the window";
        pressKeys({key});
        EXPECT_TRUE(waitUntil([&] { return !IsWindow(about); }, Milliseconds(3000)))
            << "still open";
        if (IsWindow(about)) {
            PostMessageW(about, WM_CLOSE, 0, 0);
            ASSERT_TRUE(waitUntil([&] { return !IsWindow(about); }, Milliseconds(3000)));
        }
    }
}

// A visible window of a program other than Tovalin and this test whose
// title holds the text.
HWND windowOfAnotherProgram(DWORD tovalinProcess, const wchar_t* titlePart) {
    struct Search {
        DWORD skip;
        const wchar_t* part;
        HWND found;
    } search{tovalinProcess, titlePart, nullptr};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            wchar_t title[256] = {};
            GetWindowTextW(window, title, 256);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (IsWindowVisible(window) && process != s.skip && process != GetCurrentProcessId() &&
                wcsstr(title, s.part)) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window's two open buttons: the folder Tovalin keeps its files in, and
// config.txt in an editor, each a window of another program.
TEST_F(About, ItsButtonsOpenTheFolderAndConfigTxt) {
    Tovalin tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    HWND about = openAbout(tovalin);
    ASSERT_TRUE(about);
    struct Case {
        int button;
        const wchar_t* titlePart;
    } cases[] = {{103, L"config"}, {102, L"Tovalin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.titlePart)));
        PostMessageW(GetDlgItem(about, c.button), BM_CLICK, 0, 0);
        HWND opened = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                opened = windowOfAnotherProgram(tovalin.process.id(), c.titlePart);
                return opened != nullptr;
            },
            Milliseconds(15000)))
            << "no window of another program came up";
        if (opened) {
            PostMessageW(opened, WM_CLOSE, 0, 0);
            EXPECT_TRUE(waitUntil([&] { return !IsWindow(opened); }, Milliseconds(5000)));
        }
        EXPECT_TRUE(IsWindow(about)) << "About stays open";
    }
    PostMessageW(about, WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(about); }, Milliseconds(3000)));
}

// The apps' mode, followed by an open window when it switches: background,
// text and the Close button's face.
TEST_F(About, FollowsTheAppThemeWhileOpen) {
    struct Case {
        std::optional<DWORD> light;
        COLORREF background;
        bool darkButton;
        const wchar_t* screenshot;
    };
    const Case cases[] = {
        {std::nullopt, GetSysColor(COLOR_BTNFACE), false, L"about-light"},
        {0u, RGB(32, 32, 32), true, L"about-dark"},
        {1u, GetSysColor(COLOR_BTNFACE), false, L"about-light-again"},
    };
    setTheme(cases[0].light);
    Tovalin tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    HWND about = openAbout(tovalin);
    ASSERT_TRUE(about);
    const auto luminanceOf = [](uint32_t rgb) { // 0x00RRGGBB
        return (((rgb >> 16) & 0xFF) * 299 + ((rgb >> 8) & 0xFF) * 587 + (rgb & 0xFF) * 114) / 1000;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenshot);
        setTheme(c.light);
        // As the system tells every top-level window when the mode switches.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(about, WM_SETTINGCHANGE, 0,
                            reinterpret_cast<LPARAM>(L"ImmersiveColorSet"), SMTO_ABORTIFHUNG, 2000,
                            &ignored);
        const bool painted =
            waitUntil([&] { return backgroundPixel(about) == c.background; }, Milliseconds(3000));
        EXPECT_TRUE(painted) << "background 0x" << std::hex << backgroundPixel(about) << ", want 0x"
                             << c.background;
        RECT button{};
        GetWindowRect(GetDlgItem(about, 101), &button);
        // Between the focus rectangle and the text.
        const int middle = (button.top + button.bottom) / 2;
        const auto faceIsDark = [&] {
            const std::vector<uint32_t> face =
                screenPixels(RECT{button.left + 8, middle, button.left + 9, middle + 1});
            return !face.empty() && luminanceOf(face[0]) < 80;
        };
        EXPECT_TRUE(waitUntil([&] { return faceIsDark() == c.darkButton; }, Milliseconds(3000)))
            << "the Close button's face is not " << (c.darkButton ? "dark" : "light");
        saveScreenshot(c.screenshot);
    }
    PostMessageW(about, WM_CLOSE, 0, 0);
    waitUntil([&] { return !IsWindow(about); }, Milliseconds(5000));
    setTheme(std::nullopt);
}

// --- config.txt as its user keeps it ------------------------------------------

std::string utf16le(const std::string& ascii) {
    std::string out = "\xff\xfe";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

bool sizeIs(HWND window, int width, int height) {
    const RECT r = windowState(window).rect;
    return r.right - r.left == width && r.bottom - r.top == height;
}

bool openMenuAt(HWND tovalin) {
    postTrayRightClick(tovalin, POINT{420, 260});
    return waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000));
}

// About is owned by the program's hidden top-level window, which cannot take
// the foreground: as About closes, the keyboard goes back to the window the
// user was in, whether About came from the menu or as a command. (Wine hands
// the foreground back to that window by itself as well; Windows, with a
// message-only or hidden owner, gives it to another program's window.)
TEST_F(About, ClosingGivesTheFocusBackToTheWindowTheUserWasIn) {
    Tovalin tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("editor"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);
    const auto menuThenAbout = [&] {
        // Up from no selection: Exit, then About above it.
        return openMenuAt(tovalin.window) && (pressKeys({VK_UP, VK_UP, VK_RETURN}), true);
    };
    const auto command = [&] { return postCommand(tovalin.window, kAbout); };
    const struct {
        const char* how;
        std::function<bool()> open;
    } ways[] = {{"from the menu", menuThenAbout}, {"as a command", command}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ASSERT_TRUE(bringToFront(windows[0]));
        ASSERT_TRUE(way.open());
        HWND about = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                about = FindWindowW(L"TovalinAboutDialog", nullptr);
                return about && GetForegroundWindow() == about;
            },
            Milliseconds(5000)))
            << "About did not come to the front";
        EXPECT_NE(GetWindow(about, GW_OWNER), tovalin.window) << "owned by the message-only window";
        pressKeys({VK_ESCAPE});
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(about); }, Milliseconds(3000)));
        EXPECT_TRUE(
            waitUntil([&] { return GetForegroundWindow() == windows[0]; }, Milliseconds(3000)))
            << "the foreground is " << utf8(windowTitle(GetForegroundWindow()));
    }
}

// An editor, a sync client or a script saves the file while the menu or a
// picker is open: the command chosen there applies itself to that file.
TEST_F(Program, AnEditSavedWhileTheMenuOrAPickerIsOpenSurvives) {
    ASSERT_TRUE(fs::create_directories(fs::path(settingsFolderPath())));
    const std::string mine = "# my notes\n" + tag + " sized\t@notop\t300\t200\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), mine));
    Tovalin tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("sized"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);

    ASSERT_TRUE(openMenuAt(tovalin.window));
    const std::string appended = mine + tag + " appended\t@notop\t@max\t900\t700\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), appended));
    pressKeys({VK_DOWN, VK_RETURN}); // Enable features
    const std::string off = "# my notes\n@enabled=0\n" + appended.substr(11);
    EXPECT_TRUE(
        waitUntil([&] { return readFileBytes(settingsFilePath()) == off; }, Milliseconds(5000)))
        << "config.txt: " << readFileBytes(settingsFilePath());
    // A command that arrives while the menu's opening is still ending is dropped, as
    // every request is while the program is busy: send it again until the file is on.
    const std::string on = appended; // the switch line it added goes again
    for (int attempt = 0; attempt < 5 && readFileBytes(settingsFilePath()) != on; ++attempt) {
        ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
        waitUntil([&] { return readFileBytes(settingsFilePath()) == on; }, Milliseconds(1500));
    }
    ASSERT_EQ(readFileBytes(settingsFilePath()), on);

    ASSERT_TRUE(bringToFront(windows[0]));
    ASSERT_TRUE(openMenuAt(tovalin.window));
    pressKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}); // minimum size, Active:
    ASSERT_TRUE(waitUntil(
        [] {
            HWND overlay = FindWindowW(L"TovalinSizePicker", nullptr);
            return overlay && IsWindowVisible(overlay);
        },
        Milliseconds(5000)))
        << "no size picker";
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    // The overlay is up once its veil is drawn (black under Wine).
    waitUntil(
        [] {
            const std::vector<uint32_t> corner = screenPixels(RECT{5, 5, 6, 6});
            return corner.size() == 1 && (corner[0] & 0xFFFFFF) == 0;
        },
        Milliseconds(3000));
    const std::string during = readFileBytes(settingsFilePath()) + tag + " during\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), during));
    mouseMoveTo(400, 300); // the bottom-right handle of (100, 100, 400, 300)
    mouseDown(400, 300);
    mouseMoveTo(450, 340);
    mouseMoveTo(500, 380);
    mouseUp(500, 380);
    pressKeys({VK_RETURN});
    EXPECT_TRUE(waitUntil([&] { return sizeIs(windows[0], 400, 280); }, Milliseconds(5000)))
        << "config.txt: " << readFileBytes(settingsFilePath()) << " rect "
        << windowState(windows[0]).rect.left << "," << windowState(windows[0]).rect.top << ","
        << windowState(windows[0]).rect.right << "," << windowState(windows[0]).rect.bottom;
    std::string expected = during;
    const std::string before = tag + " sized\t@notop\t300\t200\n";
    expected.replace(expected.find(before), before.size(), tag + " sized\t@notop\t400\t280\n");
    EXPECT_TRUE(waitUntil([&] { return readFileBytes(settingsFilePath()) == expected; },
                          Milliseconds(3000)))
        << "config.txt: " << readFileBytes(settingsFilePath());
    if (waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(3000))) {
        pressKeys({VK_ESCAPE, VK_ESCAPE});
        EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    }
}

// Files as editors save them: "Unicode" (UTF-16), lines ended by CR alone,
// and the ANSI code page of older editors. Each applies its rules, and two
// changes from the program keep the file's encoding, line ends and letters.
TEST_F(Program, FilesInEveryEncodingApplyAndKeepTheirFormAcrossChanges) {
    ASSERT_TRUE(fs::create_directories(fs::path(settingsFolderPath())));
    // The letter E9 as this system's ANSI code page reads it.
    wchar_t legacy = 0;
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xe9", 1, &legacy, 1), 1);
    const std::wstring ansiTitle = L"Caf" + std::wstring(1, legacy) + L" " + title("ansi");
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("wide"), 100, 100, 200, 150},
                                           {title("cr"), 150, 150, 200, 150},
                                           {ansiTitle, 200, 200, 200, 150}});
    ASSERT_EQ(windows.windows.size(), 3u);
    struct Case {
        const char* name;
        std::string file;
        int window;
        int width;
        std::string afterTwoChanges;
    };
    const std::string wide = "# comment\r\n" + tag + " wide\t@notop\t320\t240\r\n";
    const std::string cr = "# notes\r" + tag + " cr\t@notop\t330\t250\r";
    const std::string ansi = "# Caf\xe9\r\nCaf\xe9 " + tag + " ansi\t@notop\t340\t260\r\n";
    const Case cases[] = {
        // Enable features twice leaves each file as it was.
        {"UTF-16", utf16le(wide), 0, 320, utf16le(wide)},
        {"CR alone", cr, 1, 330, cr},
        {"ANSI", ansi, 2, 340, ansi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFileBytes(settingsFilePath(), c.file));
        HWND window = windows[static_cast<size_t>(c.window)];
        EXPECT_TRUE(
            waitUntil([&] { return sizeIs(window, c.width, c.width - 80); }, Milliseconds(3000)))
            << "its rule did not apply";
        ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
        ASSERT_TRUE(sendCommand(tovalin.window, kEnableFeatures));
        const std::string after = readFileBytes(settingsFilePath());
        EXPECT_EQ(after, c.afterTwoChanges);
        EXPECT_EQ(after.find("\xef\xbf\xbd"), std::string::npos) << "a letter became U+FFFD";
        SetWindowPos(window, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(
            waitUntil([&] { return sizeIs(window, c.width, c.width - 80); }, Milliseconds(3000)))
            << "its rule no longer applies after the changes";
    }
}

// A window titled "*" (or "*new 1 - Editor", as editors mark unsaved files)
// pinned by the hotkey gets a rule for that title alone.
TEST_F(Program, HotkeyOnAWindowTitledStarPinsOnlyThatWindow) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows(
        {{L"*", 100, 100, 300, 200}, {L"*new 1 - " + title("editor"), 200, 150, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    ASSERT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, 'T'); }, Milliseconds(5000)));
    EXPECT_TRUE(chordLeaves(windows[0], kHeader + "[*]\n", true));
    EXPECT_FALSE(windowState(windows[1]).topmost) << "the rule for \"*\" pinned another window";

    ASSERT_TRUE(bringToFront(windows[1]));
    pressChord({VK_CONTROL, VK_LWIN, 'T'});
    const std::string both = kHeader + "[*]\n[*]new 1 - " + tag + " editor\n";
    EXPECT_TRUE(waitUntil(
        [&] {
            return readFileBytes(settingsFilePath()) == both && windowState(windows[1]).topmost;
        },
        Milliseconds(5000)))
        << "config.txt: " << readFileBytes(settingsFilePath());
}

} // namespace
} // namespace tovalin::test
