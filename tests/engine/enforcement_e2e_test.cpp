// The enforcement pass against real windows of another process.
#include "engine/drag_tracker.h"
#include "engine/eligibility.h"
#include "engine/topmost_release.h"
#include "tests/engine/engine_fixture.h"
#include "tests/rules/rule_fixtures.h"

#include <thread>

namespace tovalin::test {
namespace {

class Enforcement : public EngineTest {};

TEST_F(Enforcement, TopmostFollowsRuleOrderOnEveryPass) {
    writeConfig(titleUtf8("first") + "\n" + titleUtf8("second") + "\n");
    open({{title(L"second"), 100, 100, 300, 200},
          {title(L"first x"), 150, 150, 300, 200},
          {title(L"first y"), 200, 200, 300, 200}});
    const HWND second = windows[0];
    HWND firstLow = windows[1], firstHigh = windows[2];
    if (reinterpret_cast<uintptr_t>(firstLow) > reinterpret_cast<uintptr_t>(firstHigh)) {
        std::swap(firstLow, firstHigh);
    }
    applyAll(engine);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(topmost(i)) << i;
        EXPECT_TRUE(engine.topmostWindows.count(windows[i])) << i;
    }
    // The earlier rule above the later; within a rule the greater handle higher.
    const std::vector<HWND> expected{firstHigh, firstLow, second};
    EXPECT_TRUE(waitForStacking(expected)) << stackingText(expected);

    // Another window comes to the top of the topmost band in between.
    SetWindowPos(second, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(waitForStacking({second, firstHigh})) << stackingText({second, firstHigh});
    applyAll(engine);
    EXPECT_TRUE(waitForStacking(expected)) << stackingText(expected);
}

// Restoring a maximized window that breaks its new limits raises it; the
// stacking is checked after that, so the earlier rule's window stays above.
// Under Wine a window maximized or restored also raises itself a moment later,
// from its own X events, after the pass has left: the passes that follow, as
// the timer runs them, put it back, and then it stays.
TEST_F(Enforcement, StackingHoldsAfterThePassRestoresAWindow) {
    const auto stackedByPasses = [&] {
        return waitUntil(
            [&] {
                applyAll(engine);
                return waitForStacking({windows[0], windows[1]}, Milliseconds(100));
            },
            Milliseconds(5000), Milliseconds(200));
    };
    writeConfig(titleUtf8("AA") + "\n" + titleUtf8("BB") + "\n");
    open({{title(L"AA"), 100, 100, 300, 200}, {title(L"BB"), 150, 150, 300, 200, L"--maximized"}});
    ASSERT_TRUE(stackedByPasses()) << stackingText(windows.windows);
    ASSERT_TRUE(windowState(windows[1]).maximized);
    writeConfig(titleUtf8("AA") + "\n" + titleUtf8("BB") + "\t@max\t600\t400\n");
    applyAll(engine);
    ASSERT_FALSE(windowState(windows[1]).maximized) << "restored: too big when maximized";
    EXPECT_TRUE(stackedByPasses()) << stackingText(windows.windows);
    applyAll(engine);
    EXPECT_TRUE(waitForStacking({windows[0], windows[1]}))
        << "stays: " << stackingText(windows.windows);
}

uintptr_t zOrderRequests(HWND window) {
    return reinterpret_cast<uintptr_t>(GetPropW(window, L"TestWindowZOrderRequests"));
}

// Another program's open popup menu stands above the pinned windows: the
// passes leave it there, whether it opened before the window was pinned or
// after, and move no pinned window while they are in order.
TEST_F(Enforcement, AnotherProgramsOpenMenuStaysAbovePinnedWindows) {
    for (const bool menuFirst : {false, true}) {
        SCOPED_TRACE(menuFirst ? "the menu opened before the pin"
                               : "the menu opened after the pin");
        writeConfig(titleUtf8("first") + "\n" + titleUtf8("second") + "\n");
        open({{title(L"first"), 100, 100, 300, 200}, {title(L"second"), 150, 150, 300, 200}});
        TestWindows other = openTestWindows({{title(L"menu owner"), 500, 300, 200, 100}});
        ASSERT_EQ(other.windows.size(), 1u);
        const auto openMenu = [&] {
            ASSERT_TRUE(PostMessageW(other[0], WM_APP + 14, 180, 180)); // over both windows
            ASSERT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)))
                << "the menu did not open";
        };
        if (menuFirst) {
            openMenu();
        }
        applyAll(engine);
        ASSERT_TRUE(topmost(0) && topmost(1));
        if (!menuFirst) {
            ASSERT_TRUE(waitForStacking({windows[0], windows[1]})) << stackingText(windows.windows);
            openMenu();
        }
        const HWND menu = findOpenMenu();
        ASSERT_TRUE(menu);
        const std::vector<HWND> wanted{menu, windows[0], windows[1]};
        ASSERT_TRUE(waitForStacking(wanted)) << stackingText(wanted);
        const uintptr_t before = zOrderRequests(windows[0]) + zOrderRequests(windows[1]);
        for (int pass = 0; pass < 3; ++pass) {
            applyAll(engine);
            EXPECT_TRUE(waitForStacking(wanted)) << "pass " << pass << ": " << stackingText(wanted);
        }
        EXPECT_EQ(zOrderRequests(windows[0]) + zOrderRequests(windows[1]), before)
            << "no pinned window was moved";
        EXPECT_EQ(findOpenMenu(), menu) << "the menu is still open";
        other.process.terminate();
        windows.process.terminate();
        engine.topmostWindows.clear();
    }
}

// A dialog a pinned window opens stands above it (Wine makes it topmost with
// its owner): no later pass moves a pinned window for it.
TEST_F(Enforcement, AnOwnedDialogOfAPinnedWindowCausesNoRaise) {
    writeConfig(titleUtf8("owner") + "\n" + titleUtf8("other") + "\n");
    open({{title(L"owner"), 100, 100, 300, 200}, {title(L"other"), 300, 200, 300, 200}});
    applyAll(engine);
    ASSERT_TRUE(topmost(0) && topmost(1)) << stackingText(windows.windows);
    DWORD_PTR opened = 0;
    ASSERT_TRUE(SendMessageTimeoutW(windows[0], WM_APP + 15, 0, 0, SMTO_NORMAL, 5000, &opened));
    const HWND dialog = reinterpret_cast<HWND>(opened);
    ASSERT_TRUE(dialog && IsWindowVisible(dialog));
    ASSERT_TRUE(waitForStacking({dialog, windows[0], windows[1]}))
        << stackingText({dialog, windows[0], windows[1]});
    const uintptr_t before = zOrderRequests(windows[0]) + zOrderRequests(windows[1]);
    for (int pass = 0; pass < 3; ++pass) {
        applyAll(engine);
    }
    EXPECT_EQ(zOrderRequests(windows[0]) + zOrderRequests(windows[1]), before)
        << "a pass moved a pinned window for the dialog";
    EXPECT_TRUE(waitForStacking({dialog, windows[0], windows[1]}))
        << stackingText({dialog, windows[0], windows[1]});
}

// What a pinned window's owned windows got from it is taken back with its
// release. Wine makes them topmost with their owner and cannot take it back
// from one that stands right above its owner (it turns the request into a
// place after the window above the owner: the dialog itself). Windows takes
// it from all of them, those topmost on their own before the pin too, which
// the release makes topmost again; Wine cannot show that either: it does not
// make a window topmost that owns windows already.
TEST_F(Enforcement, OwnedWindowsGiveBackTheTopmostTheyGotFromTheirOwner) {
    writeConfig(titleUtf8("owner") + "\n");
    open({{title(L"owner"), 100, 100, 300, 200}});
    applyAll(engine);
    ASSERT_TRUE(topmost(0));
    DWORD_PTR opened = 0;
    ASSERT_TRUE(SendMessageTimeoutW(windows[0], WM_APP + 15, 0, 0, SMTO_NORMAL, 5000, &opened));
    const HWND dialog = reinterpret_cast<HWND>(opened);
    ASSERT_TRUE(dialog);
    // Its program lets go of the owner's topmost, and the next pass raises it
    // again: the dialog gets the owner's topmost on the way.
    SetWindowPos(windows[0], HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    applyAll(engine);
    ASSERT_TRUE(topmost(0));
    const bool dialogTopmost = windowState(dialog).topmost;
    writeConfig(""); // unpinned
    applyAll(engine);
    EXPECT_FALSE(topmost(0));
    if (runningUnderWine() && windowState(dialog).topmost) {
        GTEST_SKIP() << "Wine keeps the dialog right above its owner in the topmost band";
    }
    EXPECT_FALSE(windowState(dialog).topmost)
        << "the dialog was " << (dialogTopmost ? "" : "not ") << "topmost while pinned";
}

TEST_F(Enforcement, MinimumMaximumAndMoveRegion) {
    writeConfig(titleUtf8("min") + "\t@notop\t400\t300\n" +       //
                titleUtf8("max") + "\t@notop\t@max\t300\t200\n" + //
                titleUtf8("region") + "\t@notop\t0\t0\t100\t100\t700\t600\n" + titleUtf8("top") +
                "\t450\t250\n");
    open({{title(L"min"), 50, 50, 200, 150},
          {title(L"max"), 60, 60, 500, 400},
          {title(L"region"), 650, 550, 200, 100},
          {title(L"top"), 70, 70, 100, 100}});
    applyAll(engine);
    EXPECT_EQ(rect(0), (RECT{50, 50, 450, 350})) << rectText(rect(0));
    EXPECT_EQ(rect(1), (RECT{60, 60, 360, 260})) << rectText(rect(1));
    EXPECT_EQ(rect(2), (RECT{500, 500, 700, 600})) << rectText(rect(2));
    EXPECT_EQ(rect(3), (RECT{70, 70, 520, 320})) << "topmost rules get their limits too";
    EXPECT_FALSE(topmost(0));
    EXPECT_TRUE(topmost(3));
}

// Windows 10 and 11 give a window with a sizing frame invisible borders: the
// limits, the region and the initial position hold what is seen of it, and
// its rectangle is larger by the borders.
TEST_F(Enforcement, LimitsHoldWhatIsSeenOfAWindowWithInvisibleBorders) {
    if (runningUnderWine()) {
        GTEST_SKIP() << "Wine draws no invisible borders: a window's rectangle is what is seen";
    }
    writeConfig(titleUtf8("seen") + "\t@notop\t500\t400\t0\t0\t900\t700\t@init\t0\t0\n");
    open({{title(L"seen"), 300, 200, 300, 200}});
    const WindowState before = windowState(windows[0]);
    if (before.outer == before.rect) {
        GTEST_SKIP() << "this Windows gives the window no invisible borders";
    }
    applyAll(engine);
    const WindowState after = windowState(windows[0]);
    EXPECT_EQ(after.rect, (RECT{0, 0, 500, 400})) << rectText(after.rect);
    EXPECT_LT(after.outer.left, 0) << "the left border hangs off the screen";
    EXPECT_GT(after.outer.right - after.outer.left, 500) << rectText(after.outer);
}

// The program's rule gives its windows their maximum; the title rule still
// gives them its minimum, in the pass and in the drag lookup alike.
TEST_F(Enforcement, RulesByProgramInThePassAndInTheDragLookup) {
    writeConfig(titleUtf8("p") + "\t@notop\t220\t160\n" +
                "*\t@notop\t@max\t250\t180\t@exe\ttestwin.exe\n");
    open({{title(L"p"), 50, 50, 400, 300}});
    TestWindows other = openTestWindows({{title(L"p"), 60, 60, 200, 150}}, kOtherTestProgram);
    ASSERT_EQ(other.windows.size(), 1u);
    applyAll(engine);
    EXPECT_EQ(rect(0), (RECT{50, 50, 300, 230})) << rectText(rect(0));
    EXPECT_EQ(windowState(other[0]).rect, (RECT{60, 60, 280, 220}))
        << rectText(windowState(other[0]).rect);

    const std::optional<Rule> mine = ruleForTrackedWindow(engine, windows[0]);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->maxWidth, 250);
    EXPECT_EQ(mine->minWidth, 220) << "the program's rule holds no minimum";
    const std::optional<Rule> theirs = ruleForTrackedWindow(engine, other[0]);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->minWidth, 220);
    EXPECT_EQ(theirs->maxWidth, 0);
    EXPECT_EQ(effectiveMaximumFor(engine, windows[0]).width, 250);
    EXPECT_EQ(effectiveMinimumFor(engine, windows[0]).height, 160);
    EXPECT_FALSE(effectiveMaximumFor(engine, other[0]).present);
}

TEST_F(Enforcement, MinimumWiderThanRegionStartsAtTheRegionsLeft) {
    writeConfig(titleUtf8("w") + "\t@notop\t800\t0\t100\t0\t700\t720\n");
    open({{title(L"w"), 300, 100, 200, 200}});
    applyAll(engine);
    EXPECT_EQ(rect(0), (RECT{100, 100, 900, 300})) << rectText(rect(0));
}

TEST_F(Enforcement, WindowThatRefusesItsSizeIsClampedWithTheSizeItKept) {
    writeConfig(titleUtf8("fixed") + "\t@notop\t400\t300\t0\t0\t800\t600\n");
    // Asked for 400 x 300 inside the region, at (400, 300); it keeps 300 x 200
    // there, which the clamp with the kept size leaves in place.
    open({{title(L"fixed"), 650, 500, 300, 200, L"--fixed-size"}});
    applyAll(engine);
    EXPECT_EQ(rect(0), (RECT{400, 300, 700, 500})) << rectText(rect(0));
    applyAll(engine);
    EXPECT_EQ(rect(0), (RECT{400, 300, 700, 500})) << "stable on the next pass";
}

TEST_F(Enforcement, InitialPositionOnEveryShowAndAfterRestore) {
    writeConfig(titleUtf8("placed") + "\t@notop\t@init\t50\t60\n");
    open({{title(L"placed"), 300, 300, 200, 150},
          {title(L"placed later"), 400, 300, 200, 150, L"--minimized"}});
    applyAll(engine);
    EXPECT_EQ(rect(0).left, 50);
    EXPECT_EQ(rect(0).top, 60);
    EXPECT_EQ(rect(0).right - rect(0).left, 200) << "the size is never changed";

    // Once placed, the user may move it.
    SetWindowPos(windows[0], nullptr, 400, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    applyAll(engine);
    EXPECT_EQ(rect(0).left, 400);

    // Shown again after being hidden: placed again.
    ShowWindow(windows[0], SW_HIDE);
    applyAll(engine);
    EXPECT_FALSE(engine.placedWindows.count(windows[0]));
    ShowWindow(windows[0], SW_SHOWNOACTIVATE);
    applyAll(engine);
    EXPECT_EQ(rect(0).left, 50);
    EXPECT_EQ(rect(0).top, 60);

    // Minimized when it first showed: placed once restored.
    EXPECT_TRUE(windowState(windows[1]).minimized);
    EXPECT_FALSE(engine.placedWindows.count(windows[1]));
    ShowWindow(windows[1], SW_SHOWNOACTIVATE);
    ASSERT_FALSE(windowState(windows[1]).minimized);
    applyAll(engine);
    EXPECT_EQ(rect(1).left, 50);
    EXPECT_EQ(rect(1).top, 60);
}

// The monitor on the left unplugged: an initial position there puts the
// window on the primary monitor, and a move region there holds nothing. The
// rules in the file stay as written.
TEST_F(Enforcement, NothingIsPlacedOrHeldWhereNoMonitorShowsIt) {
    if (GetSystemMetrics(SM_XVIRTUALSCREEN) < 0) {
        GTEST_SKIP() << "a monitor left of the primary: the positions below are on it";
    }
    const std::string rules = titleUtf8("placed") + "\t@notop\t@init\t-1600\t100\n" +
                              titleUtf8("held") + "\t@notop\t0\t0\t-1600\t100\t-1200\t500\n";
    writeConfig(rules);
    open({{title(L"placed"), 100, 100, 300, 200}, {title(L"held"), 200, 200, 300, 200}});
    applyAll(engine);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(rect(0), (RECT{work.left, 100, work.left + 300, 300})) << rectText(rect(0));
    EXPECT_EQ(rect(1), (RECT{200, 200, 500, 400}))
        << "held off every monitor: " << rectText(rect(1));
    EXPECT_EQ(config(), rules);
}

TEST_F(Enforcement, MaximizedWindowsAreLeftAloneUnlessTheirLimitsAreBroken) {
    const int maximizedWidth = GetSystemMetrics(SM_CXMAXIMIZED);
    writeConfig(titleUtf8("region only") + "\t@notop\t0\t0\t100\t100\t600\t500\n" +
                titleUtf8("narrow") + "\t@notop\t@max\t600\t2000\n" + titleUtf8("roomy") +
                "\t@notop\t@max\t" + std::to_string(maximizedWidth + 100) + "\t3000\n");
    open({{title(L"region only"), 10, 10, 300, 200, L"--maximized"},
          {title(L"narrow"), 20, 20, 800, 300, L"--maximized"},
          {title(L"roomy"), 30, 30, 300, 200, L"--maximized"}});
    applyAll(engine);
    EXPECT_TRUE(windowState(windows[0]).maximized) << "a move region does not apply";
    EXPECT_FALSE(windowState(windows[1]).maximized) << "too wide when maximized: restored";
    EXPECT_EQ(rect(1).right - rect(1).left, 600);
    EXPECT_TRUE(windowState(windows[2]).maximized) << "limits met by the maximized size";
}

TEST_F(Enforcement, MinimizedTopmostWindowKeepsItsSize) {
    writeConfig(titleUtf8("mini") + "\t900\t600\n");
    open({{title(L"mini"), 10, 10, 300, 200, L"--minimized"}});
    const RECT before = rect(0);
    applyAll(engine);
    EXPECT_TRUE(topmost(0));
    EXPECT_EQ(rect(0), before);
}

TEST_F(Enforcement, OwnedHiddenUntitledProtectedAndDesktopWindowsAreNeverTouched) {
    writeConfig(narrowTag() + "\t500\t500\n*\t@notop\t@max\t10\t10\n");
    open({{title(L"owner"), 10, 10, 200, 100, L"--hidden"},
          {title(L"owned"), 20, 20, 200, 100, L"--owner 0"},
          {title(L"hidden"), 30, 30, 200, 100, L"--hidden"},
          {title(L"Windows Security"), 40, 40, 200, 100, L"--class #32770"},
          // The desktop's windows, as Windows has them (Wine has none), and
          // the shell's second taskbar and overflow panel.
          {title(L"Program Manager"), 60, 60, 200, 100, L"--class Progman"},
          {title(L"desktop worker"), 70, 70, 200, 100, L"--class WorkerW"},
          {title(L"second taskbar"), 80, 80, 200, 100, L"--class Shell_SecondaryTrayWnd"},
          {title(L"overflow"), 90, 90, 200, 100, L"--class NotifyIconOverflowWindow"},
          {L"", 50, 50, 200, 100}});
    reloadRuleSet(engine);
    ASSERT_GE(bestRuleIndex(engine.ruleSet, L"any title"), 0) << "the \"*\" rule is read";
    EXPECT_EQ(examineTopLevelWindow(engine, engine.ruleSet, windows[8]).ruleIndex, -1)
        << "untitled, even for \"*\"";
    for (size_t i = 4; i < 8; ++i) {
        EXPECT_EQ(examineTopLevelWindow(engine, engine.ruleSet, windows[i]).ruleIndex, -1)
            << "the shell's, even for \"*\": window " << i;
    }
    // Only the rule with the tag may act in a pass: the "*" rule would reach every window.
    writeConfig(narrowTag() + "\t500\t500\n");
    std::vector<RECT> before;
    for (size_t i = 0; i < 8; ++i) {
        before.push_back(rect(i));
    }
    applyAll(engine);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(rect(i), before[i]) << "window " << i;
        EXPECT_FALSE(topmost(i)) << "window " << i;
    }
    EXPECT_TRUE(engine.topmostWindows.empty());
}

// Windows cloaks a window on another virtual desktop (Wine has no cloaking:
// the test plays it). While cloaked it is left as it is, and what the engine
// knows of it stays: shown again, it is not placed again, it is still pinned
// and held at its opacity, and the passes meanwhile change nothing on it.
HWND gCloaked = nullptr;
bool cloakedForTest(HWND window) {
    return window == gCloaked;
}

TEST_F(Enforcement, ACloakedWindowIsLeftAloneAndKeepsWhatTheEngineKnows) {
    writeConfig(titleUtf8("desk") + "\t400\t300\t@init\t50\t60\t@opacity\t60\n");
    open({{title(L"desk"), 300, 300, 200, 150}});
    engine.cloakTest = cloakedForTest;
    applyAll(engine);
    ASSERT_EQ(rect(0), (RECT{50, 60, 450, 360})) << rectText(rect(0));
    ASSERT_TRUE(topmost(0));
    ASSERT_TRUE(shownAtAlpha(windows[0], 153));

    gCloaked = windows[0]; // the user switches to another virtual desktop
    const scope_exit uncloak{[] { gCloaked = nullptr; }};
    // Its program moves, sizes and lowers it meanwhile.
    SetWindowPos(windows[0], HWND_NOTOPMOST, 500, 400, 250, 200, SWP_NOACTIVATE);
    ASSERT_TRUE(SetLayeredWindowAttributes(windows[0], 0, 200, LWA_ALPHA));
    const uintptr_t requests = zOrderRequests(windows[0]);
    for (int pass = 0; pass < 2; ++pass) {
        applyAll(engine);
    }
    EXPECT_EQ(rect(0), (RECT{500, 400, 750, 600})) << "not limited: " << rectText(rect(0));
    EXPECT_FALSE(topmost(0)) << "not raised while cloaked";
    EXPECT_EQ(zOrderRequests(windows[0]), requests);
    EXPECT_TRUE(shownAtAlpha(windows[0], 200)) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(engine.topmostWindows.count(windows[0])) << "still pinned";
    EXPECT_TRUE(engine.placedWindows.count(windows[0])) << "still placed";
    EXPECT_TRUE(engine.opacityWindows.count(windows[0])) << "still held";

    gCloaked = nullptr; // back on its desktop
    applyAll(engine);
    EXPECT_EQ(rect(0).left, 500) << "not placed again: " << rectText(rect(0));
    EXPECT_EQ(rect(0).right - rect(0).left, 400) << "limited again: " << rectText(rect(0));
    EXPECT_TRUE(topmost(0)) << "pinned again";
    EXPECT_TRUE(shownAtAlpha(windows[0], 153)) << layeredText(layeredState(windows[0]));
}

TEST_F(Enforcement, MasterSwitchOffReleasesOnlyTheEnginesWindows) {
    writeConfig(titleUtf8("kept") + "\n");
    open({{title(L"kept a"), 10, 10, 200, 100},
          {title(L"kept b"), 20, 20, 200, 100},
          {title(L"own topmost"), 30, 30, 200, 100, L"--topmost"}});
    applyAll(engine);
    ASSERT_TRUE(topmost(0) && topmost(1));
    EXPECT_EQ(engine.topmostWindows.size(), 2u);
    writeConfig("@enabled=0\n" + titleUtf8("kept") + "\n");
    applyAll(engine);
    EXPECT_FALSE(topmost(0));
    EXPECT_FALSE(topmost(1));
    EXPECT_TRUE(topmost(2)) << "a window the program never put on top is left alone";
    EXPECT_TRUE(engine.topmostWindows.empty());
    EXPECT_TRUE(engine.placedWindows.empty());

    writeConfig("@enabled=1\n" + titleUtf8("kept") + "\n");
    applyAll(engine);
    EXPECT_TRUE(topmost(0) && topmost(1));
}

// A window that leaves the set because nothing pins it any more is made
// non-topmost in that very pass; the others, windows the engine never put on
// top, and a window its own program made topmost that the same rule pinned
// (a player's "always on top", titled like the pinned window) are left as
// they are.
TEST_F(Enforcement, WindowsNothingPinsAnyMoreAreReleased) {
    struct Case {
        const char* what;
        std::string configAfter; // empty: the file stays
        const wchar_t* newTitle; // null: the title stays
        bool hide;
    };
    const std::string both = titleUtf8("pinned") + "\n" + titleUtf8("kept") + "\n";
    const Case cases[] = {
        {"retitled", "", L"notes.txt - Editor", false},
        {"@notop added by hand",
         titleUtf8("pinned") + "\t@notop\t0\t0\n" + titleUtf8("kept") + "\n", nullptr, false},
        {"rule deleted by hand", titleUtf8("kept") + "\n", nullptr, false},
        {"hidden", "", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeConfig(both);
        open({{title(L"pinned"), 10, 10, 200, 100},
              {title(L"kept"), 20, 20, 200, 100},
              {title(L"own topmost"), 30, 30, 200, 100, L"--topmost"},
              {title(L"pinned"), 40, 40, 200, 100, L"--topmost"}});
        applyAll(engine);
        ASSERT_TRUE(topmost(0) && topmost(1));
        EXPECT_TRUE(keepsOnTop(engine, windows[0]));
        EXPECT_TRUE(engine.topmostWindows.count(windows[3])) << "pinned by the rule too";
        EXPECT_FALSE(keepsOnTop(engine, windows[3])) << "topmost on its own";
        EXPECT_FALSE(keepsOnTop(engine, windows[2])) << "no rule";
        EXPECT_EQ(windowsKeptOnTop(engine).size(), 2u);
        if (!c.configAfter.empty()) {
            writeConfig(c.configAfter);
        }
        if (c.newTitle) {
            ASSERT_TRUE(SetWindowTextW(windows[0], c.newTitle));
            ASSERT_TRUE(SetWindowTextW(windows[3], c.newTitle));
        }
        if (c.hide) {
            ShowWindow(windows[0], SW_HIDE);
            ShowWindow(windows[3], SW_HIDE);
        }
        applyAll(engine);
        EXPECT_FALSE(topmost(0)) << "released in the pass that no longer pins it";
        EXPECT_FALSE(engine.topmostWindows.count(windows[0]));
        EXPECT_EQ(windowState(windows[0]).visible, !c.hide) << "a hidden window stays hidden";
        EXPECT_TRUE(topmost(1)) << "the window its rule still pins";
        EXPECT_TRUE(engine.topmostWindows.count(windows[1]));
        EXPECT_TRUE(topmost(2)) << "never put on top by the engine: not touched";
        EXPECT_TRUE(topmost(3)) << "topmost on its own: never released";
        EXPECT_FALSE(engine.topmostWindows.count(windows[3])) << "but forgotten";
        EXPECT_EQ(windowState(windows[3]).visible, !c.hide);
        windows.process.terminate();
        engine.topmostWindows.clear();
    }
}

// The pass raises from the picture taken at its start. A pinned window its
// program hides while the pass waits on a slow window stays hidden.
TEST_F(Enforcement, AWindowHiddenWhileThePassWaitsStaysHidden) {
    // The first rule's window is raised first: the slow one.
    writeConfig(titleUtf8("slow") + "\n" + titleUtf8("hidden meanwhile") + "\n");
    TestWindows slow = openTestWindows({{title(L"slow"), 10, 10, 200, 100, L"--slow-zorder 1000"}});
    ASSERT_EQ(slow.windows.size(), 1u);
    open({{title(L"hidden meanwhile"), 20, 20, 200, 100}});
    std::thread program([&] {
        if (waitUntil([&] { return GetPropW(slow[0], L"TestWindowSlow") != nullptr; },
                      Milliseconds(5000))) {
            ShowWindow(windows[0], SW_HIDE);
        }
    });
    applyAll(engine);
    program.join();
    EXPECT_TRUE(topmost(0) == false && windowState(windows[0]).visible == false)
        << "visible " << windowState(windows[0]).visible << ", topmost " << topmost(0);
    EXPECT_FALSE(engine.topmostWindows.count(windows[0]));
    EXPECT_TRUE(windowState(slow[0]).topmost) << "the slow one was raised";
    slow.process.terminate();
}

TEST_F(Enforcement, RetitledBackIsPinnedAgain) {
    writeConfig(titleUtf8("Untitled - Editor") + "\n");
    open({{title(L"Untitled - Editor"), 10, 10, 200, 100}});
    applyAll(engine);
    ASSERT_TRUE(topmost(0));
    ASSERT_TRUE(SetWindowTextW(windows[0], (tag + L" notes.txt - Editor").c_str()));
    applyAll(engine);
    EXPECT_FALSE(topmost(0));
    ASSERT_TRUE(SetWindowTextW(windows[0], title(L"Untitled - Editor").c_str()));
    applyAll(engine);
    EXPECT_TRUE(topmost(0));
    EXPECT_TRUE(engine.topmostWindows.count(windows[0]));
}

// Exit and the master switch let go of what the engine raised and nothing
// else. A window whose program drops its own topmost and that the engine then
// raises is the engine's from then on.
TEST_F(Enforcement, ReleasesLeaveWindowsThatWereTopmostOnTheirOwn) {
    struct Case {
        const char* what;
        void (*release)(EngineContext& context, const std::string& config);
    };
    const Case cases[] = {
        {"exit", [](EngineContext& context, const std::string&) { releaseAllTopmost(context); }},
        {"features off",
         [](EngineContext& context, const std::string& config) {
             ASSERT_TRUE(writeFileBytes(context.settingsPath, "@enabled=0\n" + config));
             applyAll(context);
         }},
        {"rule released",
         [](EngineContext& context, const std::string&) { releaseTopmostForRule(context, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string config = titleUtf8("exit") + "\n";
        writeConfig(config);
        open({{title(L"exit own"), 10, 10, 200, 100, L"--topmost"},
              {title(L"exit raised"), 20, 20, 200, 100},
              {title(L"exit dropped"), 30, 30, 200, 100, L"--topmost"}});
        applyAll(engine);
        ASSERT_TRUE(topmost(0) && topmost(1) && topmost(2));
        // Its program lets go of its own topmost; the next pass raises it.
        ASSERT_TRUE(SetWindowPos(windows[2], HWND_NOTOPMOST, 0, 0, 0, 0,
                                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE));
        ASSERT_FALSE(topmost(2));
        applyAll(engine);
        ASSERT_TRUE(topmost(2));
        EXPECT_TRUE(keepsOnTop(engine, windows[2]));
        c.release(engine, config);
        EXPECT_TRUE(topmost(0)) << "topmost on its own";
        EXPECT_FALSE(topmost(1));
        EXPECT_FALSE(topmost(2)) << "raised by the engine after its program let go";
        EXPECT_TRUE(windowsKeptOnTop(engine).empty());
        windows.process.terminate();
        engine.topmostWindows.clear();
    }
}

TEST_F(Enforcement, DestroyedWindowsArePrunedWithoutACall) {
    writeConfig(titleUtf8("gone") + "\n");
    open({{title(L"gone"), 10, 10, 200, 100}});
    applyAll(engine);
    ASSERT_EQ(engine.topmostWindows.size(), 1u);
    windows.process.terminate();
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(windows[0]); }, Milliseconds(5000)));
    releaseTopmost(engine, windows[0]); // no window: nothing to do, the handle stays
    EXPECT_EQ(engine.topmostWindows.size(), 1u);
    applyAll(engine);
    EXPECT_TRUE(engine.topmostWindows.empty());
}

TEST_F(Enforcement, AFrozenProgramDoesNotHoldUpThePass) {
    writeConfig(titleUtf8("frozen") + "\t400\t300\n" + titleUtf8("alive") + "\t400\t300\n");
    TestWindows frozen = openTestWindows({{title(L"frozen"), 10, 10, 200, 100, L"--hang-after 0"}});
    ASSERT_EQ(frozen.windows.size(), 1u);
    open({{title(L"alive"), 20, 20, 200, 100}});
    ASSERT_TRUE(waitUntil(
        [&] {
            DWORD_PTR ignored;
            return !SendMessageTimeoutW(frozen[0], WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 50, &ignored);
        },
        Milliseconds(5000)))
        << "the helper never stopped answering";

    for (int pass = 0; pass < 3; ++pass) {
        const ULONGLONG start = GetTickCount64();
        applyAll(engine);
        const ULONGLONG took = GetTickCount64() - start;
        EXPECT_LT(took, 2000u) << "pass " << pass << " waited for the frozen program";
    }
    EXPECT_EQ(rect(0), (RECT{20, 20, 420, 320})) << "the other windows are still enforced";
    EXPECT_TRUE(topmost(0));
    EXPECT_FALSE(engine.topmostWindows.count(frozen[0]));
    frozen.process.terminate();
}

} // namespace
} // namespace tovalin::test
