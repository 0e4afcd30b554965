// The real tovalin.exe keeps windows where the user put them while the left
// monitor goes and comes (xrandr on the two-monitor X server). Wine neither
// moves windows off a monitor that went nor sends a display change for it:
// the test moves them as Windows would, and Tovalin compares the monitors at
// every pass.
#include "rules/settings_format.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovalin::test {
namespace {

constexpr WORD kApplyNow = 1001, kExit = 1004;

// Sends a command and waits until the program has handled it: a pass has run.
bool sendCommand(HWND tovalin, WORD id) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(tovalin, WM_COMMAND, MAKEWPARAM(id, 0), 0, SMTO_NORMAL, 10000,
                               &ignored) != 0;
}

std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end()); // the titles here are ASCII
}

std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

int monitorCount() {
    int count = 0;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT, LPARAM context) -> BOOL {
            ++*reinterpret_cast<int*>(context);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Wine starts a Unix program as it starts a Windows one, but gives no handle
// to wait on: the caller waits for what it does.
bool runXrandr(const std::wstring& arguments) {
    std::wstring command = L"Z:\\usr\\bin\\xrandr " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(L"Z:\\usr\\bin\\xrandr", command.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &info)) {
        ADD_FAILURE() << "xrandr did not start: " << GetLastError();
        return false;
    }
    const unique_handle process{info.hProcess};
    const unique_handle thread{info.hThread};
    return !info.hProcess || WaitForSingleObject(info.hProcess, 20000) == WAIT_OBJECT_0;
}

// The left monitor as wine_session_start_two_monitors sets it up.
bool leftMonitor(bool on) {
    if (!runXrandr(on ? L"--output DUMMY1 --mode 1024x768 --left-of DUMMY0"
                      : L"--output DUMMY1 --off")) {
        return false;
    }
    const int wanted = on ? 2 : 1;
    const bool seen =
        waitUntil([&] { return monitorCount() == wanted; }, Milliseconds(15000), Milliseconds(100));
    EXPECT_TRUE(seen) << "monitors: " << monitorCount();
    return seen;
}

void moveTo(HWND window, int x, int y) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class KeepPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        if (GetSystemMetrics(SM_XVIRTUALSCREEN) >= 0 || monitorCount() != 2) {
            GTEST_SKIP() << "needs the second monitor left of the primary";
        }
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        tag = info->name();
    }
    void TearDown() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
        if (monitorCount() != 2) {
            leftMonitor(true);
        }
    }
    std::wstring title(const char* suffix) const {
        const std::string t = tag + " " + suffix;
        return std::wstring(t.begin(), t.end());
    }
    void writeSetting(const char* value) {
        CreateDirectoryW(settingsFolderPath().c_str(), nullptr);
        ASSERT_TRUE(writeFileBytes(settingsFilePath(),
                                   formatRuleSet(RuleSet{}) + "@keep-places=" + value + "\n"));
    }
    std::string places() const { return readFileBytes(settingsFolderPath() + L"\\places.txt"); }
    // places.txt holds the window on that many sets of monitors.
    bool placesHold(const std::wstring& windowTitle, size_t sets) const {
        const std::string text = places();
        std::string lineEnd = "\t";
        lineEnd += narrow(windowTitle);
        lineEnd += '\n';
        size_t count = 0;
        for (size_t at = text.find(lineEnd); at != std::string::npos;
             at = text.find(lineEnd, at + 1)) {
            ++count;
        }
        return count >= sets;
    }
    bool waitForPlaces(const std::vector<std::wstring>& titles, size_t sets) const {
        const bool held = waitUntil(
            [&] {
                for (const std::wstring& t : titles) {
                    if (!placesHold(t, sets)) {
                        return false;
                    }
                }
                return true;
            },
            Milliseconds(20000), Milliseconds(100));
        EXPECT_TRUE(held) << "places.txt:\n" << places();
        return held;
    }
    std::string tag;
};

const RECT kLeftA{-900, 100, -500, 400};
const RECT kLeftB{-450, 350, -50, 650};
const RECT kPrimaryC{300, 200, 700, 500};

// Where each window is, for failure messages.
std::string where(const TestWindows& windows) {
    std::string text;
    for (HWND window : windows.windows) {
        text += rectText(windowState(window).rect) + "  ";
    }
    return text;
}

bool at(HWND window, const RECT& rect) {
    const RECT r = windowState(window).rect;
    return r.left == rect.left && r.top == rect.top && r.right == rect.right &&
           r.bottom == rect.bottom;
}

TestWindows openThree(const KeepPlaces& test, const std::wstring& a, const std::wstring& b,
                      const std::wstring& c) {
    (void)test;
    auto spec = [](const std::wstring& t, const RECT& r) {
        return WindowSpec{t, r.left, r.top, r.right - r.left, r.bottom - r.top};
    };
    return openTestWindows({spec(a, kLeftA), spec(b, kLeftB), spec(c, kPrimaryC)});
}

// The monitor goes, Windows piles its windows on the primary, the user puts
// one of them elsewhere; the monitor comes back.
TEST_F(KeepPlaces, WindowsGoBackWhenTheMonitorReturnsExceptWhatTheUserMoved) {
    writeSetting("all");
    TestWindows windows = openThree(*this, title("a"), title("b"), title("c"));
    ASSERT_EQ(windows.windows.size(), 3u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(waitForPlaces({title("a"), title("b"), title("c")}, 1));

    ASSERT_TRUE(leftMonitor(false));
    moveTo(windows[0], 100, 100); // as Windows moves them off a monitor that went
    moveTo(windows[1], 150, 450);
    // Settled on the primary alone: the pile is that set's places.
    ASSERT_TRUE(waitForPlaces({title("a"), title("b")}, 2));
    moveTo(windows[1], 800, 500);                        // the user's
    ASSERT_TRUE(sendCommand(tovalin.window, kApplyNow)); // a pass has seen it

    ASSERT_TRUE(leftMonitor(true));
    EXPECT_TRUE(waitUntil([&] { return at(windows[0], kLeftA); }, Milliseconds(8000)))
        << where(windows);
    EXPECT_TRUE(at(windows[1], {800, 500, 1200, 800})) << "moved by the user: " << where(windows);
    EXPECT_TRUE(at(windows[2], kPrimaryC)) << where(windows);
}

TEST_F(KeepPlaces, OffMovesNothing) {
    writeSetting("off");
    TestWindows windows = openThree(*this, title("a"), title("b"), title("c"));
    ASSERT_EQ(windows.windows.size(), 3u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(leftMonitor(false));
    moveTo(windows[0], 100, 100);
    ASSERT_TRUE(leftMonitor(true));
    // The settle time and a few passes: it stays.
    EXPECT_FALSE(waitUntil(
        [&] {
            return !at(windows[0], {100, 100, 500, 400});
        },
        Milliseconds(4000)))
        << where(windows);
    EXPECT_TRUE(places().empty()) << places();
}

// Tovalin ends while the monitors are both there and starts again after the
// left one went: the places come from places.txt.
TEST_F(KeepPlaces, PlacesOutliveARestart) {
    writeSetting("all");
    TestWindows windows = openThree(*this, title("a"), title("b"), title("c"));
    ASSERT_EQ(windows.windows.size(), 3u);
    {
        Tovalin tovalin = startTovalin();
        ASSERT_TRUE(tovalin.window);
        ASSERT_TRUE(waitForPlaces({title("a"), title("b"), title("c")}, 1));
        ASSERT_TRUE(postCommand(tovalin.window, kExit));
        ASSERT_TRUE(tovalin.process.waitForExit(Milliseconds(10000)));
    }
    ASSERT_TRUE(leftMonitor(false));
    moveTo(windows[0], 100, 100);
    moveTo(windows[1], 150, 450);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(waitForPlaces({title("a"), title("b")}, 2));
    ASSERT_TRUE(leftMonitor(true));
    EXPECT_TRUE(waitUntil([&] { return at(windows[0], kLeftA) && at(windows[1], kLeftB); },
                          Milliseconds(8000)))
        << where(windows);
}

} // namespace
} // namespace tovalin::test
