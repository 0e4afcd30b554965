// Drag confinement in the real tovalin.exe. Wine's move loop announces no
// drags, so the test window raises EVENT_SYSTEM_MOVESIZESTART / END itself, and
// the "drag" is the test moving the window and the cursor. Wine raises no
// location changes either: the program's 16 ms tick follows the window.
#include "base/virtual_screen.h"
#include "rules/settings_format.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace tovalin::test {
namespace {

constexpr UINT kRaiseStart = WM_APP + 10, kRaiseEnd = WM_APP + 11;

RECT clipNow() {
    RECT clip{};
    GetClipCursor(&clip);
    return clip;
}

RECT fullScreen() {
    return screenBounds(readVirtualScreen());
}

bool cursorFree() {
    const RECT clip = clipNow(), all = fullScreen();
    return clip.left == all.left && clip.top == all.top && clip.right == all.right &&
           clip.bottom == all.bottom;
}

std::string text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

class Drag : public ::testing::Test {
protected:
    void SetUp() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
        ClipCursor(nullptr);
    }
    void TearDown() override {
        tovalin.stop();
        windows.process.terminate();
        ClipCursor(nullptr);
        removeSettings();
    }
    void start(const std::string& rules, const std::vector<WindowSpec>& specs) {
        std::filesystem::create_directories(std::filesystem::path(settingsFolderPath()));
        ASSERT_TRUE(writeFileBytes(settingsFilePath(), formatRuleSet(RuleSet{}) + rules));
        // Under Wine, a thread that existed before the program installed its
        // hook raises its events to nobody, so the windows come second.
        tovalin = startTovalin();
        ASSERT_TRUE(tovalin.window);
        windows = openTestWindows(specs);
        ASSERT_EQ(windows.windows.size(), specs.size());
    }
    // Caption: a little below the top edge, away from the sides.
    POINT captionPoint(HWND window) {
        const RECT r = windowState(window).rect;
        return POINT{(r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYFRAME) + 6};
    }

    Tovalin tovalin;
    TestWindows windows;
};

TEST_F(Drag, MovingAWindowWithARegionClipsTheCursor) {
    start("Drag region\t@notop\t0\t0\t100\t100\t900\t700\n",
          {{L"Drag region", 200, 200, 300, 200}});
    const HWND window = windows[0];
    const POINT grab = captionPoint(window);
    ASSERT_TRUE(placeCursor(grab.x, grab.y));
    const POINT offset{grab.x - 200, grab.y - 200};
    PostMessageW(window, kRaiseStart, 0, 0);
    const RECT expected{100 + offset.x, 100 + offset.y, 600 + offset.x, 500 + offset.y};
    ASSERT_TRUE(waitUntil([&] { return clipNow() == expected; }, Milliseconds(3000)))
        << "clip " << text(clipNow()) << ", want " << text(expected);

    // Dragged far to the right: the cursor stops at the far end of the region.
    SetCursorPos(1200, grab.y);
    EXPECT_TRUE(
        waitUntil([&] { return settledCursor().x == expected.right - 1; }, Milliseconds(3000)))
        << "right and bottom of the clip are exclusive; cursor at " << settledCursor().x;

    // The window was dragged out meanwhile; the end puts it back. The tray
    // menu is open, so no pass runs that could do it instead.
    postTrayCallback(tovalin.window, WM_CONTEXTMENU, settledCursor());
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)));
    SetWindowPos(window, nullptr, 850, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageW(window, kRaiseEnd, 0, 0);
    ASSERT_TRUE(waitUntil(cursorFree, Milliseconds(3000))) << "clip " << text(clipNow());
    EXPECT_TRUE(waitUntil(
        [&] {
            const RECT r = windowState(window).rect;
            return r.right <= 900 && r.bottom <= 700;
        },
        Milliseconds(3000)))
        << "limits not applied at the end of the drag: " << text(windowState(window).rect);
    pressKeys({VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
}

TEST_F(Drag, ARegionByProgramConfinesThatProgramsWindowsOnly) {
    start("Drag prog\t@notop\t0\t0\t100\t100\t900\t700\t@exe\ttestwin.exe\n",
          {{L"Drag prog", 200, 200, 300, 200}});
    TestWindows other = openTestWindows({{L"Drag prog", 250, 250, 300, 200}}, kOtherTestProgram);
    ASSERT_EQ(other.windows.size(), 1u);

    // The same title in another program: no rule, nothing tracked.
    POINT grab = captionPoint(other[0]);
    ASSERT_TRUE(placeCursor(grab.x, grab.y));
    PostMessageW(other[0], kRaiseStart, 0, 0);
    DWORD_PTR ignored;
    SendMessageTimeoutW(other[0], WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored);
    SendMessageTimeoutW(tovalin.window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored);
    EXPECT_FALSE(waitUntil([] { return !cursorFree(); }, Milliseconds(300)))
        << "another program's window was tracked: clip " << text(clipNow());
    PostMessageW(other[0], kRaiseEnd, 0, 0);

    const HWND window = windows[0];
    grab = captionPoint(window);
    ASSERT_TRUE(placeCursor(grab.x, grab.y));
    const RECT r = windowState(window).rect;
    const POINT offset{grab.x - r.left, grab.y - r.top};
    PostMessageW(window, kRaiseStart, 0, 0);
    const RECT expected{100 + offset.x, 100 + offset.y, 600 + offset.x, 500 + offset.y};
    EXPECT_TRUE(waitUntil([&] { return clipNow() == expected; }, Milliseconds(3000)))
        << "clip " << text(clipNow()) << ", want " << text(expected);
    PostMessageW(window, kRaiseEnd, 0, 0);
    EXPECT_TRUE(waitUntil(cursorFree, Milliseconds(3000)));
}

TEST_F(Drag, SizingACornerHoldsTheMinimum) {
    start("Drag sizing\t@notop\t400\t300\n", {{L"Drag sizing", 100, 100, 500, 400}});
    const HWND window = windows[0];
    const RECT r = windowState(window).rect;
    ASSERT_TRUE(placeCursor(r.right - 2, r.bottom - 2));
    PostMessageW(window, kRaiseStart, 0, 0);
    // Grab offset (-2, -2): the edges may not come nearer than 400 x 300.
    const RECT expected{r.left + 400 - 2, r.top + 300 - 2, fullScreen().right - 2,
                        fullScreen().bottom - 2};
    ASSERT_TRUE(waitUntil([&] { return clipNow() == expected; }, Milliseconds(3000)))
        << "clip " << text(clipNow()) << ", want " << text(expected);
    PostMessageW(window, kRaiseEnd, 0, 0);
    EXPECT_TRUE(waitUntil(cursorFree, Milliseconds(3000)));
}

TEST_F(Drag, UnconstrainedMaximizedAndMinimizedWindowsAreNotTracked) {
    start("Drag free\n"
          "Drag init\t@notop\t@init\t10\t10\n"
          "Drag big\t@notop\t0\t0\t100\t100\t900\t700\n"
          "Drag small\t@notop\t0\t0\t100\t100\t900\t700\n"
          "Drag control\t@notop\t0\t0\t100\t100\t900\t700\n",
          {{L"Drag nothing", 100, 100, 300, 200},
           {L"Drag free", 150, 150, 300, 200},
           {L"Drag init", 200, 200, 300, 200},
           {L"Drag big", 200, 200, 300, 200, L"--maximized"},
           {L"Drag small", 200, 200, 300, 200, L"--minimized"},
           {L"Drag control", 250, 250, 300, 200}});
    for (size_t i = 0; i + 1 < windows.windows.size(); ++i) {
        const HWND window = windows[i];
        // A minimized window's caption is off the screen; the cursor stops at the edge.
        const POINT grab = captionPoint(window);
        const RECT all = fullScreen();
        ASSERT_TRUE(placeCursor(std::clamp<LONG>(grab.x, all.left, all.right - 1),
                                std::clamp<LONG>(grab.y, all.top, all.bottom - 1)));
        PostMessageW(window, kRaiseStart, 0, 0);
        // Nothing to wait for: a sent message returns once the start event
        // has been handled by the program.
        DWORD_PTR ignored;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored);
        SendMessageTimeoutW(tovalin.window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored);
        EXPECT_FALSE(waitUntil([] { return !cursorFree(); }, Milliseconds(300)))
            << "window " << i << " was tracked: clip " << text(clipNow());
        PostMessageW(window, kRaiseEnd, 0, 0);
    }
    // The same steps for a window with a region do confine the cursor, so the
    // events did arrive above.
    const POINT grab = captionPoint(windows.windows.back());
    ASSERT_TRUE(placeCursor(grab.x, grab.y));
    PostMessageW(windows.windows.back(), kRaiseStart, 0, 0);
    EXPECT_TRUE(waitUntil([] { return !cursorFree(); }, Milliseconds(3000)));
    PostMessageW(windows.windows.back(), kRaiseEnd, 0, 0);
    EXPECT_TRUE(waitUntil(cursorFree, Milliseconds(3000)));
}

TEST_F(Drag, SwitchingFeaturesOffInTheFileFreesTheCursor) {
    const std::string rule = "Drag off\t@notop\t0\t0\t100\t100\t900\t700\n";
    start(rule, {{L"Drag off", 200, 200, 300, 200}});
    const POINT grab = captionPoint(windows[0]);
    ASSERT_TRUE(placeCursor(grab.x, grab.y));
    PostMessageW(windows[0], kRaiseStart, 0, 0);
    ASSERT_TRUE(waitUntil([] { return !cursorFree(); }, Milliseconds(3000)));
    ASSERT_TRUE(
        writeFileBytes(settingsFilePath(), formatRuleSet(RuleSet{}) + "@enabled=0\n" + rule));
    // The next pass reads the switch; the next tick frees the cursor.
    EXPECT_TRUE(waitUntil(cursorFree, Milliseconds(1500))) << "clip " << text(clipNow());
    PostMessageW(windows[0], kRaiseEnd, 0, 0);
}

TEST_F(Drag, ExitFreesTheCursorMidDrag) {
    start("Drag exit\t@notop\t0\t0\t100\t100\t900\t700\n", {{L"Drag exit", 200, 200, 300, 200}});
    const POINT grab = captionPoint(windows[0]);
    ASSERT_TRUE(placeCursor(grab.x, grab.y));
    PostMessageW(windows[0], kRaiseStart, 0, 0);
    ASSERT_TRUE(waitUntil([] { return !cursorFree(); }, Milliseconds(3000)));
    tovalin.stop();
    EXPECT_TRUE(cursorFree()) << "clip " << text(clipNow());
}

// The main window is message-only and never hears the end of the session; the
// program's hidden top-level window does, and frees the cursor mid-drag.
TEST_F(Drag, SessionEndFreesTheCursorMidDrag) {
    start("Drag session\t@notop\t0\t0\t100\t100\t900\t700\n",
          {{L"Drag session", 200, 200, 300, 200}});
    const POINT grab = captionPoint(windows[0]);
    ASSERT_TRUE(placeCursor(grab.x, grab.y));
    PostMessageW(windows[0], kRaiseStart, 0, 0);
    ASSERT_TRUE(waitUntil([] { return !cursorFree(); }, Milliseconds(3000)));
    HWND session = nullptr;
    for (HWND w : topLevelWindowsOfProcess(tovalin.process.id())) {
        wchar_t name[64] = {};
        GetClassNameW(w, name, 64);
        if (std::wstring(name) == L"TovalinSessionWindow") {
            session = w;
        }
    }
    ASSERT_TRUE(session) << "no top-level window to hear the end of the session";
    EXPECT_FALSE(IsWindowVisible(session));
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(session, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                    5000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE)) << "the session may end";
    ASSERT_TRUE(SendMessageTimeoutW(session, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                    5000, &answer));
    EXPECT_TRUE(cursorFree()) << "clip " << text(clipNow());
}

} // namespace
} // namespace tovalin::test
