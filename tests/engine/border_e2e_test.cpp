// The frame the real tovalin.exe draws around the windows it keeps on top.
#include "rules/settings_format.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tovalin::test {
namespace {

constexpr WORD kEnableFeatures = 1002, kExit = 1004;
constexpr UINT kDestroyWindow = WM_APP + 12; // testwin destroys the window
constexpr UINT kRaiseEvent = WM_APP + 13;    // testwin raises the event in wParam
const std::string kHeader = formatRuleSet(RuleSet{});
// A pass runs every 500 ms; a deadline of a few passes leaves room on a busy machine.
constexpr Milliseconds kPasses{3000};

std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

RECT grown(const RECT& r, int by) {
    return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// The program's visible frame windows.
std::vector<HWND> framesOf(const Tovalin& tovalin) {
    std::vector<HWND> frames;
    for (HWND w : topLevelWindowsOfProcess(tovalin.process.id())) {
        wchar_t name[64] = {};
        GetClassNameW(w, name, 64);
        if (std::wstring(name) == L"TovalinBorderFrame" && IsWindowVisible(w)) {
            frames.push_back(w);
        }
    }
    return frames;
}

// The frame directly above the window in the Z order, or null.
HWND frameAbove(const Tovalin& tovalin, HWND window) {
    const HWND above = GetWindow(window, GW_HWNDPREV);
    for (HWND frame : framesOf(tovalin)) {
        if (frame == above) {
            return frame;
        }
    }
    return nullptr;
}

std::string framesText(const Tovalin& tovalin) {
    std::string text;
    for (HWND frame : framesOf(tovalin)) {
        text += '[';
        text += rectText(windowState(frame).rect);
        text += "] ";
    }
    return text.empty() ? "no frame" : text;
}

// Along the top side of a frame, between its corners: whether each pixel
// shows the frame, told from the desktop a few pixels above it (the frame
// takes its window's opacity, so its colour is blended with what is under it).
std::string topSideSeen(const RECT& outer) {
    const int from = outer.left + 24, to = outer.right - 24;
    const std::vector<uint32_t> on = screenPixels(RECT{from, outer.top + 1, to, outer.top + 2});
    const std::vector<uint32_t> off = screenPixels(RECT{from, outer.top - 3, to, outer.top - 2});
    if (on.size() != off.size() || on.empty()) {
        return "(no capture)";
    }
    std::string seen;
    for (size_t i = 0; i < on.size(); ++i) {
        int distance = 0;
        for (int shift : {0, 8, 16}) {
            distance += std::abs(static_cast<int>((on[i] >> shift) & 0xFF) -
                                 static_cast<int>((off[i] >> shift) & 0xFF));
        }
        seen += distance > 60 ? '#' : '.';
    }
    return seen;
}

bool seenSolid(const std::string& seen) {
    return !seen.empty() && seen.find_first_not_of('#') == std::string::npos;
}

// Dashes and gaps one after the other all along the side.
bool seenDashed(const std::string& seen) {
    int changes = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        changes += seen[i] != seen[i - 1] ? 1 : 0;
    }
    return seen.find_first_not_of("#.") == std::string::npos && changes >= 10;
}

class BorderFrame : public ::testing::Test {
protected:
    void SetUp() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        tag = name;
    }
    void TearDown() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
    }
    std::wstring title(const char* suffix) {
        const std::string t = tag + " " + suffix;
        return std::wstring(t.begin(), t.end());
    }
    std::string rule(const char* suffix) { return tag + " " + suffix + "\n"; }
    void writeSettings(const std::string& lines) {
        std::filesystem::create_directories(std::filesystem::path(settingsFolderPath()));
        ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHeader + lines));
    }
    // Waits until the window has exactly one frame, directly above it, with
    // this rectangle.
    bool framedAs(const Tovalin& tovalin, HWND window, const RECT& expected) {
        return waitUntil(
            [&] {
                const HWND frame = frameAbove(tovalin, window);
                return frame && windowState(frame).rect == expected;
            },
            kPasses);
    }
    std::string tag;
};

TEST_F(BorderFrame, APinnedWindowGetsOneFrameGrownByTheWidth) {
    writeSettings("@border=#FF0000 3\n" + rule("pinned"));
    TestWindows windows =
        openTestWindows({{title("pinned"), 200, 150, 400, 300},
                         {title("pinned, on top by itself"), 700, 150, 300, 200, L"--topmost"}});
    ASSERT_EQ(windows.windows.size(), 2u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const RECT expected = grown(windowState(windows[0]).rect, 3); // Wine: 96 DPI everywhere
    EXPECT_TRUE(framedAs(tovalin, windows[0], expected)) << framesText(tovalin);
    // The rule matches both; the second was topmost by its own program.
    EXPECT_EQ(framesOf(tovalin).size(), 1u) << "one frame, none for the window on top by itself";

    const HWND frame = frameAbove(tovalin, windows[0]);
    ASSERT_TRUE(frame);
    const LONG_PTR exStyle = GetWindowLongPtrW(frame, GWL_EXSTYLE);
    const LONG_PTR bits[] = {WS_EX_LAYERED, WS_EX_TRANSPARENT, WS_EX_NOACTIVATE, WS_EX_TOOLWINDOW,
                             WS_EX_TOPMOST};
    for (LONG_PTR bit : bits) {
        EXPECT_TRUE(exStyle & bit) << std::hex << bit;
    }
    const HWND owner = GetWindow(frame, GW_OWNER);
    DWORD ownerProcess = 0;
    GetWindowThreadProcessId(owner, &ownerProcess);
    EXPECT_EQ(ownerProcess, tovalin.process.id()) << "owned by a window of the program";
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_EQ(GetWindowTextLengthW(frame), 0);
    EXPECT_NE(GetForegroundWindow(), frame);
}

TEST_F(BorderFrame, AMaximizedWindowsFrameLiesInsideTheMonitor) {
    writeSettings(rule("maximized"));
    TestWindows windows =
        openTestWindows({{title("maximized"), 100, 100, 400, 300, L"--maximized"}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(windowState(windows[0]).maximized);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(waitUntil([&] { return frameAbove(tovalin, windows[0]) != nullptr; }, kPasses))
        << framesText(tovalin);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(windows[0], MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT frame = windowState(frameAbove(tovalin, windows[0])).rect;
    EXPECT_TRUE(windowState(windows[0]).outer.left < monitor.rcWork.left)
        << "the edges hang over, under Wine as on Windows";
    EXPECT_EQ(frame, monitor.rcWork) << rectText(frame) << " in " << rectText(monitor.rcWork);
}

TEST_F(BorderFrame, TheFrameFollowsAMoveWithinAPass) {
    writeSettings(rule("moved"));
    TestWindows windows = openTestWindows({{title("moved"), 200, 150, 400, 300}});
    ASSERT_EQ(windows.windows.size(), 1u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(framedAs(tovalin, windows[0], grown(windowState(windows[0]).rect, 2)))
        << framesText(tovalin);
    const HWND frame = frameAbove(tovalin, windows[0]);
    for (const RECT& to : {RECT{350, 250, 650, 450}, RECT{0, 0, 500, 400}}) {
        SetWindowPos(windows[0], nullptr, to.left, to.top, to.right - to.left, to.bottom - to.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT now = windowState(windows[0]).rect;
        // Wine raises no location events: the next pass moves the frame.
        const RECT expected{std::max(now.left - 2, 0L), std::max(now.top - 2, 0L), now.right + 2,
                            now.bottom + 2};
        EXPECT_TRUE(framedAs(tovalin, windows[0], expected))
            << rectText(expected) << " wanted; " << framesText(tovalin);
        EXPECT_EQ(frameAbove(tovalin, windows[0]), frame) << "the same frame, moved";
    }
}

// On Windows a frame follows its window's own events at once, between
// passes. Wine raises none, so the window raises them itself here, while the
// open tray menu holds the passes off.
TEST_F(BorderFrame, TheWindowsOwnEventsMoveTheFrameBetweenPasses) {
    writeSettings(rule("moved") + rule("hidden"));
    TestWindows windows = openTestWindows(
        {{title("moved"), 200, 150, 400, 300}, {title("hidden"), 700, 150, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(framedAs(tovalin, windows[0], grown(windowState(windows[0]).rect, 2)))
        << framesText(tovalin);
    ASSERT_TRUE(waitUntil([&] { return frameAbove(tovalin, windows[1]) != nullptr; }, kPasses));
    ASSERT_TRUE(postTrayRightClick(tovalin.window, POINT{640, 600}));
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)));
    const auto raise = [](HWND window, DWORD event) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, kRaiseEvent, event, 0, SMTO_NORMAL, 5000, &ignored);
    };

    SetWindowPos(windows[0], nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT moved = grown(windowState(windows[0]).rect, 2);
    // No pass runs while the menu is open: the frame stays where it was...
    EXPECT_FALSE(waitUntil(
        [&] { return windowState(frameAbove(tovalin, windows[0])).rect.left == moved.left; },
        Milliseconds(1200)))
        << "a pass ran while the menu was open";
    // ...until the window says it moved.
    raise(windows[0], EVENT_OBJECT_LOCATIONCHANGE);
    EXPECT_TRUE(framedAs(tovalin, windows[0], moved)) << framesText(tovalin);

    ShowWindow(windows[1], SW_HIDE);
    raise(windows[1], EVENT_OBJECT_HIDE);
    EXPECT_TRUE(waitUntil([&] { return framesOf(tovalin).size() == 1; }, kPasses))
        << "hidden: " << framesText(tovalin);
    EXPECT_TRUE(findOpenMenu()) << "the menu stayed open all along";
    pressKeys({VK_ESCAPE, VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
}

TEST_F(BorderFrame, TheFrameGoesWithTheWindowHiddenMinimizedClosedOrUnpinned) {
    writeSettings(rule("hidden") + rule("minimized") + rule("closed") + rule("unpinned"));
    TestWindows windows = openTestWindows({{title("hidden"), 20, 20, 300, 200},
                                           {title("minimized"), 340, 20, 300, 200},
                                           {title("closed"), 20, 260, 300, 200},
                                           {title("unpinned"), 340, 260, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 4u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(waitUntil([&] { return framesOf(tovalin).size() == 4; }, kPasses))
        << framesText(tovalin);
    const auto framesBecome = [&](size_t count) {
        return waitUntil([&] { return framesOf(tovalin).size() == count; }, kPasses);
    };
    ShowWindow(windows[0], SW_HIDE);
    EXPECT_TRUE(framesBecome(3)) << "hidden: " << framesText(tovalin);
    ShowWindow(windows[1], SW_SHOWMINNOACTIVE);
    EXPECT_TRUE(framesBecome(2)) << "minimized: " << framesText(tovalin);
    SendMessageTimeoutW(windows[2], kDestroyWindow, 0, 0, SMTO_NORMAL, 5000, nullptr);
    ASSERT_FALSE(IsWindow(windows[2]));
    EXPECT_TRUE(framesBecome(1)) << "closed: " << framesText(tovalin);
    writeSettings(rule("hidden") + rule("minimized") + rule("closed"));
    EXPECT_TRUE(framesBecome(0)) << "unpinned: " << framesText(tovalin);
    EXPECT_TRUE(waitUntil([&] { return !windowState(windows[3]).topmost; }, kPasses))
        << "and let go";

    ShowWindow(windows[1], SW_SHOWNOACTIVATE);
    EXPECT_TRUE(waitUntil([&] { return frameAbove(tovalin, windows[1]) != nullptr; }, kPasses))
        << "restored: framed again";
}

TEST_F(BorderFrame, AllFramesGoWithTheFeaturesOffAndAtExit) {
    writeSettings(rule("a") + rule("b"));
    TestWindows windows =
        openTestWindows({{title("a"), 20, 20, 300, 200}, {title("b"), 400, 20, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(waitUntil([&] { return framesOf(tovalin).size() == 2; }, kPasses))
        << framesText(tovalin);
    ASSERT_TRUE(postCommand(tovalin.window, kEnableFeatures));
    EXPECT_TRUE(waitUntil([&] { return framesOf(tovalin).empty(); }, kPasses))
        << "features off: " << framesText(tovalin);
    ASSERT_TRUE(postCommand(tovalin.window, kEnableFeatures));
    ASSERT_TRUE(waitUntil([&] { return framesOf(tovalin).size() == 2; }, kPasses))
        << "features on: " << framesText(tovalin);

    const std::vector<HWND> frames = framesOf(tovalin);
    ASSERT_TRUE(postCommand(tovalin.window, kExit));
    const std::optional<DWORD> code = tovalin.process.waitForExit(Milliseconds(10000));
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0u);
    for (HWND frame : frames) {
        EXPECT_FALSE(IsWindow(frame));
    }
}

// taskkill without /f asks every top-level window of the program to close.
TEST_F(BorderFrame, AFrameAskedToCloseEndsTheProgramAsExitDoes) {
    writeSettings(rule("closing"));
    TestWindows windows = openTestWindows({{title("closing"), 200, 150, 400, 300}});
    ASSERT_EQ(windows.windows.size(), 1u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(waitUntil([&] { return frameAbove(tovalin, windows[0]) != nullptr; }, kPasses));
    ASSERT_TRUE(PostMessageW(frameAbove(tovalin, windows[0]), WM_CLOSE, 0, 0));
    const std::optional<DWORD> code = tovalin.process.waitForExit(Milliseconds(10000));
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0u);
    EXPECT_FALSE(windowState(windows[0]).topmost) << "released as at Exit";
}

// Each frame sits directly above its own window, so the front window's frame
// is whole and the back window's is covered where the front window is.
TEST_F(BorderFrame, OverlappingPinnedWindowsEachHaveTheirFrameDirectlyAbove) {
    writeSettings(rule("front") + rule("back"));
    TestWindows windows = openTestWindows(
        {{title("back"), 100, 100, 400, 300}, {title("front"), 300, 250, 400, 300}});
    ASSERT_EQ(windows.windows.size(), 2u);
    const HWND back = windows[0], front = windows[1];
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    // A pass raises the windows one after the other and then their frames:
    // one look at the Z order meanwhile sees it half done, so the whole
    // picture is waited for.
    const auto ownFrame = [&](HWND window) -> HWND {
        const HWND frame = frameAbove(tovalin, window);
        return frame && windowState(frame).rect == grown(windowState(window).rect, 2) ? frame
                                                                                      : nullptr;
    };
    std::string seen;
    const auto stacked = [&] {
        const std::vector<HWND> order{ownFrame(front), front, ownFrame(back), back};
        seen = stackingText(order);
        return order[0] && order[2] && isAbove(front, order[2]);
    };
    EXPECT_TRUE(waitUntil(stacked, kPasses)) << "the earlier rule's window in front: " << seen;

    // The back window is brought to the front; the next pass puts both back,
    // each frame with its window.
    SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(waitUntil(stacked, kPasses)) << seen;
}

TEST_F(BorderFrame, TheFrameTakesTheWindowsOpacity) {
    writeSettings(tag + " seen through\t@opacity\t60\n");
    TestWindows windows = openTestWindows({{title("seen through"), 200, 150, 400, 300}});
    ASSERT_EQ(windows.windows.size(), 1u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const auto alphaOf = [](HWND window) -> int {
        BYTE alpha = 0;
        DWORD flags = 0;
        return GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA)
                   ? alpha
                   : -1;
    };
    const int expected = (60 * 255 + 50) / 100;
    ASSERT_TRUE(waitUntil([&] { return alphaOf(windows[0]) == expected; }, kPasses))
        << "the window at 60 percent: " << alphaOf(windows[0]);
    EXPECT_TRUE(waitUntil(
        [&] {
            const HWND frame = frameAbove(tovalin, windows[0]);
            return frame && alphaOf(frame) == expected;
        },
        kPasses))
        << "its frame at the same";

    writeSettings(rule("seen through"));
    EXPECT_TRUE(waitUntil(
        [&] {
            const HWND frame = frameAbove(tovalin, windows[0]);
            return frame && alphaOf(frame) == 255 && alphaOf(windows[0]) != expected;
        },
        kPasses))
        << "opaque again with the window";
}

// Pin, opacity and frame from two rules of a file Notepad saved as "Unicode":
// the pin comes from the window's own rule, the opacity from its program's,
// and Exit gives back each of them exactly.
TEST_F(BorderFrame, APinAndAProgramsOpacityTogetherAreGivenBackExactlyAtExit) {
    const std::string text = kHeader + "*\t@notop\t@opacity\t60\t@exe\ttestwin.exe\n" + tag +
                             " pinned\t@exe\ttestwin.exe\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    std::filesystem::create_directories(std::filesystem::path(settingsFolderPath()));
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), utf16));
    TestWindows windows =
        openTestWindows({{title("pinned"), 20, 20, 300, 200}, {title("plain"), 400, 20, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    const HWND pinned = windows[0], plain = windows[1];
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const BYTE expected = (60 * 255 + 50) / 100;
    const auto together = [&] {
        const HWND frame = frameAbove(tovalin, pinned);
        return windowState(pinned).topmost && shownAtAlpha(pinned, expected) && frame &&
               shownAtAlpha(frame, expected) && !windowState(plain).topmost &&
               shownAtAlpha(plain, expected) && framesOf(tovalin).size() == 1;
    };
    ASSERT_TRUE(waitUntil(together, kPasses))
        << "pinned topmost " << windowState(pinned).topmost << ", "
        << layeredText(layeredState(pinned)) << "; plain topmost " << windowState(plain).topmost
        << ", " << layeredText(layeredState(plain)) << "; frames " << framesText(tovalin);

    const std::vector<HWND> frames = framesOf(tovalin);
    ASSERT_TRUE(postCommand(tovalin.window, kExit));
    ASSERT_TRUE(tovalin.process.waitForExit(Milliseconds(10000)).has_value());
    // A window slow to answer is let go with an asynchronous move.
    EXPECT_TRUE(waitUntil([&] { return !windowState(pinned).topmost; }, kPasses)) << "still on top";
    EXPECT_TRUE(notLayered(pinned)) << layeredText(layeredState(pinned));
    EXPECT_TRUE(notLayered(plain)) << layeredText(layeredState(plain));
    for (HWND frame : frames) {
        EXPECT_FALSE(IsWindow(frame));
    }
    EXPECT_EQ(readFileBytes(settingsFilePath()), utf16) << "the file is left as it was";
}

TEST_F(BorderFrame, TheSettingIsReadFromTheFile) {
    writeSettings("@border=off\n" + rule("set"));
    TestWindows windows = openTestWindows({{title("set"), 200, 150, 400, 300}});
    ASSERT_EQ(windows.windows.size(), 1u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(waitUntil([&] { return windowState(windows[0]).topmost; }, kPasses));
    // Two passes later still none.
    EXPECT_FALSE(waitUntil([&] { return !framesOf(tovalin).empty(); }, Milliseconds(1200)))
        << "@border=off: " << framesText(tovalin);

    writeSettings("@border=#00FF00 5\n" + rule("set"));
    const RECT window = windowState(windows[0]).rect;
    EXPECT_TRUE(framedAs(tovalin, windows[0], grown(window, 5))) << framesText(tovalin);
    writeSettings("@border=#00FF00 1\n" + rule("set"));
    EXPECT_TRUE(framedAs(tovalin, windows[0], grown(window, 1))) << framesText(tovalin);
    writeSettings("@border=nonsense\n" + rule("set"));
    EXPECT_TRUE(framedAs(tovalin, windows[0], grown(window, 2))) << "the default width";
    writeSettings("@border=off\n" + rule("set"));
    EXPECT_TRUE(waitUntil([&] { return framesOf(tovalin).empty(); }, kPasses));
}

// What the user sees: the frame's colour on all four sides, nothing of it
// inside the window; and a click on it reaches the window under it.
TEST_F(BorderFrame, TheColourShowsOnAllFourSidesAndClicksPassThrough) {
    writeSettings("@border=#E81123 4\n" + rule("pinned"));
    TestWindows under = openTestWindows({{title("under"), 100, 100, 600, 400}});
    ASSERT_EQ(under.windows.size(), 1u);
    TestWindows windows = openTestWindows({{title("pinned"), 300, 200, 500, 350}});
    ASSERT_EQ(windows.windows.size(), 1u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const RECT window = windowState(windows[0]).rect;
    const RECT outer = grown(window, 4);
    ASSERT_TRUE(framedAs(tovalin, windows[0], outer)) << framesText(tovalin);

    constexpr uint32_t kRed = 0xE81123;
    const auto pixelAt = [](int x, int y) {
        const std::vector<uint32_t> p = screenPixels(RECT{x, y, x + 1, y + 1});
        return p.empty() ? 0xFFFFFFFFu : p[0] & 0xFFFFFF;
    };
    const int midX = (window.left + window.right) / 2, midY = (window.top + window.bottom) / 2;
    struct Probe {
        const char* side;
        int x, y;
    };
    const Probe sides[] = {
        {"left outer", outer.left, midY},         {"left inner", window.left - 1, midY},
        {"right outer", outer.right - 1, midY},   {"right inner", window.right, midY},
        {"top outer", midX, outer.top},           {"top inner", midX, window.top - 1},
        {"bottom outer", midX, outer.bottom - 1}, {"bottom inner", midX, window.bottom},
    };
    // Windows 11 rounds the window's corners and the frame follows them; Wine
    // plays Windows 10, which draws them square.
    const bool rounded = windowsBuild() >= 22000;
    const Probe corners[] = {
        {"top-left corner", outer.left, outer.top},
        {"bottom-right corner", outer.right - 1, outer.bottom - 1},
    };
    EXPECT_TRUE(waitUntil([&] { return pixelAt(outer.left, midY) == kRed; }, kPasses));
    saveScreenshot(L"border");
    for (const Probe& p : sides) {
        EXPECT_EQ(pixelAt(p.x, p.y), kRed) << p.side;
    }
    for (const Probe& p : corners) {
        if (rounded) {
            EXPECT_NE(pixelAt(p.x, p.y), kRed) << p.side << " rounded off";
        } else {
            EXPECT_EQ(pixelAt(p.x, p.y), kRed) << p.side;
        }
    }
    EXPECT_NE(pixelAt(window.left, midY), kRed) << "the window itself is not covered";
    EXPECT_NE(pixelAt(outer.left - 1, midY), kRed) << "nothing outside the frame";

    // The left side of the frame lies over the window under it.
    const POINT onFrame{outer.left + 1, midY};
    EXPECT_EQ(GetAncestor(WindowFromPoint(onFrame), GA_ROOT), under[0]);
    mouseDown(onFrame.x, onFrame.y);
    mouseUp(onFrame.x, onFrame.y);
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == under[0]; }, Milliseconds(3000)))
        << "the click did not reach the window under the frame";
}

// Windows 11 rounds a normal window's corners, and the frame follows them;
// a maximized window is square, and so is its frame.
TEST_F(BorderFrame, RoundedOnWindows11AndSquareWhenMaximized) {
    if (windowsBuild() < 22000) {
        GTEST_SKIP() << "Windows rounds corners from Windows 11 (build 22000) on; this one "
                     << (runningUnderWine() ? "is Wine, which plays Windows 10" : "is older")
                     << " and draws them square";
    }
    writeSettings("@border=#E81123 4\n" + rule("rounded"));
    TestWindows windows = openTestWindows({{title("rounded"), 200, 150, 400, 300}});
    ASSERT_EQ(windows.windows.size(), 1u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const RECT outer = grown(windowState(windows[0]).rect, 4);
    ASSERT_TRUE(framedAs(tovalin, windows[0], outer)) << framesText(tovalin);
    constexpr uint32_t kRed = 0xE81123;
    const auto pixelAt = [](int x, int y) {
        const std::vector<uint32_t> p = screenPixels(RECT{x, y, x + 1, y + 1});
        return p.empty() ? 0xFFFFFFFFu : p[0] & 0xFFFFFF;
    };
    const int midX = (outer.left + outer.right) / 2;
    ASSERT_TRUE(waitUntil([&] { return pixelAt(midX, outer.top) == kRed; }, kPasses));
    EXPECT_NE(pixelAt(outer.left, outer.top), kRed) << "the top-left corner rounded off";
    EXPECT_NE(pixelAt(outer.right - 1, outer.bottom - 1), kRed) << "the bottom-right too";

    ShowWindow(windows[0], SW_MAXIMIZE);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(windows[0], MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    EXPECT_TRUE(framedAs(tovalin, windows[0], work)) << framesText(tovalin);
    EXPECT_TRUE(waitUntil([&] { return pixelAt(work.left, work.top) == kRed; }, kPasses))
        << "maximized: square";
}

// The frame of a window that lets clicks pass is dashed, so the user sees
// which windows do; in front, or while the chord pauses click-through, it is
// whole again, as a plain pinned window's always is.
TEST_F(BorderFrame, DashedWhileClicksPassThroughTheWindow) {
    writeSettings("@border=#E81123 4\n" + tag + " through\t@opacity\t60\t@through\n" +
                  rule("plain"));
    TestWindows windows = openTestWindows(
        {{title("through"), 60, 120, 360, 240}, {title("plain"), 480, 120, 360, 240}});
    ASSERT_EQ(windows.windows.size(), 2u);
    const HWND through = windows[0], plain = windows[1];
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    const RECT throughFrame = grown(windowState(through).rect, 4);
    const RECT plainFrame = grown(windowState(plain).rect, 4);
    ASSERT_TRUE(framedAs(tovalin, through, throughFrame)) << framesText(tovalin);
    ASSERT_TRUE(framedAs(tovalin, plain, plainFrame)) << framesText(tovalin);
    ASSERT_TRUE(bringToFront(plain));
    std::string seen;
    const auto becomes = [&](const RECT& frame, bool (*look)(const std::string&)) {
        return waitUntil(
            [&] {
                seen = topSideSeen(frame);
                return look(seen);
            },
            kPasses);
    };
    EXPECT_TRUE(becomes(throughFrame, seenDashed)) << "clicks pass: " << seen;
    EXPECT_TRUE(becomes(plainFrame, seenSolid)) << "a plain pinned window: " << seen;
    saveScreenshot(L"border-dashed");

    ASSERT_TRUE(bringToFront(through));
    EXPECT_TRUE(becomes(throughFrame, seenSolid)) << "in front: " << seen;
    ASSERT_TRUE(bringToFront(plain));
    EXPECT_TRUE(becomes(throughFrame, seenDashed)) << "behind again: " << seen;
    pressChord({VK_CONTROL, VK_LWIN, VK_END});
    EXPECT_TRUE(becomes(throughFrame, seenSolid)) << "paused: " << seen;
    pressChord({VK_CONTROL, VK_LWIN, VK_END});
    EXPECT_TRUE(becomes(throughFrame, seenDashed)) << "pressed again: " << seen;
    EXPECT_TRUE(becomes(plainFrame, seenSolid)) << "the plain one all along: " << seen;
}

} // namespace
} // namespace tovalin::test
