// Opacity with the real tovalin.exe: the release at Exit, the @fade windows
// following the foreground between passes, and the chords. Under Wine nothing is drawn
// translucent; the layered attributes are read back instead.
#include "base/names.h"
#include "engine/enforcement.h"
#include "engine/opacity.h"
#include "rules/settings_format.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace tovalin::test {
namespace {

constexpr WORD kExit = 1004;

class OpacityProgram : public ::testing::Test {
protected:
    void SetUp() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        tag = std::string(name);
        std::filesystem::create_directories(std::filesystem::path(settingsFolderPath()));
    }
    void TearDown() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
    }
    std::wstring title(const char* suffix) {
        const std::string t = tag + " " + suffix;
        return std::wstring(t.begin(), t.end());
    }
    void writeRules(const std::string& lines) {
        ASSERT_TRUE(writeFileBytes(settingsFilePath(), formatRuleSet(RuleSet{}) + lines));
    }
    static std::vector<Rule> rules() {
        return parseRuleSet(readFileBytes(settingsFilePath()), VirtualScreen{}).rules;
    }
    static bool becomes(HWND window, BYTE alpha) {
        return waitUntil([&] { return shownAtAlpha(window, alpha); }, Milliseconds(3000));
    }
    std::string tag;
};

TEST_F(OpacityProgram, ExitGivesEveryWindowBackWhatItHad) {
    writeRules(tag + " see\t@notop\t@opacity\t60\n");
    TestWindows windows = openTestWindows(
        {{title("see plain"), 10, 10, 200, 100}, {title("see own"), 20, 20, 200, 100}});
    ASSERT_EQ(windows.windows.size(), 2u);
    ASSERT_TRUE(layerItself(windows[1], 0, 230, LWA_ALPHA));
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(becomes(windows[0], 153)) << layeredText(layeredState(windows[0]));
    ASSERT_TRUE(becomes(windows[1], 153)) << layeredText(layeredState(windows[1]));
    ASSERT_TRUE(postCommand(tovalin.window, kExit));
    ASSERT_TRUE(tovalin.process.waitForExit(Milliseconds(10000)).has_value());
    EXPECT_TRUE(notLayered(windows[0])) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(shownAtAlpha(windows[1], 230)) << layeredText(layeredState(windows[1]));
}

// The end of the session is Exit: a restart manager or an installer ends this
// program alone, and the process may be ended right after. A pinned window
// and a translucent one get back what they had before the message returns,
// no pass puts anything back, and the program ends with 0. A cancelled end
// changes nothing.
TEST_F(OpacityProgram, TheEndOfTheSessionGivesEveryWindowBackWhatItHad) {
    writeRules(tag + " end\t@opacity\t60\n" + tag + " pin\n");
    TestWindows windows =
        openTestWindows({{title("end"), 10, 10, 200, 100}, {title("pin"), 40, 40, 200, 100}});
    ASSERT_EQ(windows.windows.size(), 2u);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(becomes(windows[0], 153)) << layeredText(layeredState(windows[0]));
    ASSERT_TRUE(waitUntil([&] { return windowState(windows[1]).topmost; }, Milliseconds(3000)));
    HWND session = nullptr;
    for (HWND w : topLevelWindowsOfProcess(tovalin.process.id())) {
        wchar_t name[64] = {};
        GetClassNameW(w, name, 64);
        if (std::wstring(name) == L"TovalinSessionWindow") {
            session = w;
        }
    }
    ASSERT_TRUE(session);
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(session, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP,
                                    SMTO_NORMAL, 5000, &answer));
    EXPECT_EQ(answer, DWORD_PTR{TRUE});
    ASSERT_TRUE(SendMessageTimeoutW(session, WM_ENDSESSION, FALSE, ENDSESSION_CLOSEAPP, SMTO_NORMAL,
                                    5000, &answer));
    // The passes go on: an edit shows, and the pin stays.
    writeRules(tag + " end\t@opacity\t50\n" + tag + " pin\n");
    EXPECT_TRUE(becomes(windows[0], 128)) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(windowState(windows[1]).topmost);

    ASSERT_TRUE(SendMessageTimeoutW(session, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP, SMTO_NORMAL,
                                    5000, &answer));
    EXPECT_TRUE(notLayered(windows[0]))
        << "given back at once: " << layeredText(layeredState(windows[0]));
    EXPECT_FALSE(windowState(windows[1]).topmost) << "given back at once";
    const std::optional<DWORD> code = tovalin.process.waitForExit(Milliseconds(10000));
    ASSERT_TRUE(code.has_value()) << "the program goes on after the end of the session";
    EXPECT_EQ(*code, 0u);
    EXPECT_TRUE(notLayered(windows[0]))
        << "and nothing put back before the end: " << layeredText(layeredState(windows[0]));
    EXPECT_FALSE(windowState(windows[1]).topmost);
}

// A run ended without its Exit (taskkill /f, a crash) leaves its pins and
// opacities on the windows, with its marks; the next start gives every window
// back what its own program made of it before its first pass, whatever the
// rules say by then. The opacity picker's preview is left the same way by a
// run that ends while it shows: here an engine of this process that is
// dropped without a release, as a kill drops it.
TEST_F(OpacityProgram, AStartAfterAKillGivesEveryWindowBackWhatItHad) {
    const std::string rules = tag + " Alpha doc\t@opacity\t60\n" + tag +
                              " Beta doc\t@opacity\t50\n" + tag + " Gamma doc\n";
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "a preview" : "rules");
        writeRules(rules);
        TestWindows windows = openTestWindows({{title("Alpha doc"), 10, 10, 200, 100},
                                               {title("Beta doc"), 20, 20, 200, 100},
                                               {title("Gamma doc"), 30, 30, 200, 100}});
        ASSERT_EQ(windows.windows.size(), 3u);
        ASSERT_TRUE(layerItself(windows[1], 0, 200, LWA_ALPHA));
        if (preview) {
            EngineContext engine;
            engine.settingsPath = settingsFilePath();
            applyAll(engine); // pins all three
            previewOpacity(engine, windows[0], 60);
            previewOpacity(engine, windows[1], 50);
            previewOpacity(engine, windows[2], 30);
            ASSERT_TRUE(shownAtAlpha(windows[2], 77)) << layeredText(layeredState(windows[2]));
        } else {
            Tovalin killed = startTovalin();
            ASSERT_TRUE(killed.window);
            ASSERT_TRUE(becomes(windows[0], 153)) << layeredText(layeredState(windows[0]));
            ASSERT_TRUE(becomes(windows[1], 128)) << layeredText(layeredState(windows[1]));
            killed.process.terminate(); // as taskkill /f does, and waits for the end
            ASSERT_TRUE(waitUntil([&] { return !IsWindow(killed.window); }, Milliseconds(5000)));
        }
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(windowState(windows[i]).topmost) << "what the end left, window " << i;
        }
        ASSERT_TRUE(shownAtAlpha(windows[0], 153)) << layeredText(layeredState(windows[0]));
        ASSERT_TRUE(shownAtAlpha(windows[1], 128)) << layeredText(layeredState(windows[1]));

        writeRules("");
        Tovalin tovalin = startTovalin();
        ASSERT_TRUE(tovalin.window);
        const auto givenBack = [&] {
            return !windowState(windows[0]).topmost && !windowState(windows[1]).topmost &&
                   !windowState(windows[2]).topmost && notLayered(windows[0]) &&
                   shownAtAlpha(windows[1], 200) && notLayered(windows[2]);
        };
        EXPECT_TRUE(waitUntil(givenBack, Milliseconds(3000)))
            << "given back at start: " << layeredText(layeredState(windows[0])) << " / "
            << layeredText(layeredState(windows[1]));
        ASSERT_TRUE(postCommand(tovalin.window, kExit));
        ASSERT_TRUE(tovalin.process.waitForExit(Milliseconds(10000)).has_value());
        EXPECT_TRUE(givenBack()) << "and after Exit: " << layeredText(layeredState(windows[0]))
                                 << " / " << layeredText(layeredState(windows[1]));
        EXPECT_EQ(layeredState(windows[1]).flags, DWORD{LWA_ALPHA});
    }
}

// A run killed while it lets clicks pass through windows leaves the style on
// them, marked as its own; the next start gives each window back exactly the
// extended style it had, with the rule gone or the features off: the style
// it added goes, what the window had of its own (its own click-through, its
// own layer) stays.
TEST_F(OpacityProgram, AStartAfterAKillTakesBackTheClickThroughItAdded) {
    const auto exStyle = [](HWND window) {
        return GetWindowLongPtrW(window, GWL_EXSTYLE) & ~LONG_PTR{WS_EX_TOPMOST};
    };
    const auto transparent = [](HWND window) {
        return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
    };
    for (const bool featuresOff : {false, true}) {
        SCOPED_TRACE(featuresOff ? "started with the features off" : "started with the rule gone");
        writeRules(tag + " pass\t@opacity\t60\t@through\n");
        TestWindows windows = openTestWindows({{title("pass plain"), 10, 10, 200, 100},
                                               {title("pass own"), 40, 40, 200, 100},
                                               {title("pass layered"), 70, 70, 200, 100},
                                               {title("front"), 600, 300, 200, 100}});
        ASSERT_EQ(windows.windows.size(), 4u);
        const HWND own = windows[1], layered = windows[2];
        SetWindowLongPtrW(own, GWL_EXSTYLE,
                          GetWindowLongPtrW(own, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
        ASSERT_TRUE(layerItself(layered, 0, 200, LWA_ALPHA));
        LONG_PTR before[3];
        for (size_t i = 0; i < 3; ++i) {
            before[i] = exStyle(windows[i]);
        }
        ASSERT_TRUE(bringToFront(windows[3]));
        Tovalin killed = startTovalin();
        ASSERT_TRUE(killed.window);
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(becomes(windows[i], 153))
                << i << ": " << layeredText(layeredState(windows[i]));
            ASSERT_TRUE(waitUntil([&] { return transparent(windows[i]); }, Milliseconds(3000)))
                << "window " << i << " lets no clicks pass";
        }
        ASSERT_TRUE(windowState(windows[0]).topmost);
        killed.process.terminate(); // as taskkill /f does, and waits for the end
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(killed.window); }, Milliseconds(5000)));
        ASSERT_TRUE(transparent(windows[0])) << "what the kill left";

        if (featuresOff) {
            RuleSet off;
            off.enabled = false;
            ASSERT_TRUE(writeFileBytes(settingsFilePath(), formatRuleSet(off) + tag +
                                                               " pass\t@opacity\t60\t@through\n"));
        } else {
            writeRules("");
        }
        Tovalin tovalin = startTovalin();
        ASSERT_TRUE(tovalin.window);
        // Given back, and the marks gone with it (they go after the style).
        const auto marked = [](HWND window) {
            return GetPropW(window, names::kAddedExStyleMark) ||
                   GetPropW(window, names::kOpacityMark) || GetPropW(window, names::kTopmostMark);
        };
        const auto givenBack = [&] {
            for (size_t i = 0; i < 3; ++i) {
                if (exStyle(windows[i]) != before[i] || windowState(windows[i]).topmost ||
                    marked(windows[i])) {
                    return false;
                }
            }
            return shownAtAlpha(layered, 200);
        };
        const auto styles = [&] {
            std::string text;
            for (size_t i = 0; i < 3; ++i) {
                char line[96];
                std::snprintf(line, sizeof(line), " %zu: 0x%llX, was 0x%llX%s;", i,
                              static_cast<unsigned long long>(exStyle(windows[i])),
                              static_cast<unsigned long long>(before[i]),
                              marked(windows[i]) ? ", marked" : "");
                text += line;
            }
            return text;
        };
        EXPECT_TRUE(waitUntil(givenBack, Milliseconds(3000))) << "given back at start:" << styles();
        ASSERT_TRUE(postCommand(tovalin.window, kExit));
        ASSERT_TRUE(tovalin.process.waitForExit(Milliseconds(10000)).has_value());
        EXPECT_TRUE(givenBack()) << "and after Exit:" << styles();
    }
}

// The window in front is opaque, the other at its value; when the
// foreground moves, both follow without waiting for the file to be read.
TEST_F(OpacityProgram, FadeWindowsFollowTheForeground) {
    writeRules(tag + " fade\t@notop\t@fade\t30\n");
    TestWindows windows = openTestWindows(
        {{title("fade a"), 10, 10, 300, 200}, {title("fade b"), 600, 10, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    ASSERT_TRUE(placeCursor(1000, 600)); // over neither
    const auto inFront = [](HWND window) { return bringToFront(window); };
    ASSERT_TRUE(inFront(windows[0]));
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(becomes(windows[1], 77)) << layeredText(layeredState(windows[1]));
    EXPECT_TRUE(notLayered(windows[0])) << layeredText(layeredState(windows[0]));

    ASSERT_TRUE(inFront(windows[1]));
    EXPECT_TRUE(becomes(windows[0], 77)) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(becomes(windows[1], 255)) << layeredText(layeredState(windows[1]));
    ASSERT_TRUE(inFront(windows[0]));
    EXPECT_TRUE(becomes(windows[0], 255)) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(becomes(windows[1], 77)) << layeredText(layeredState(windows[1]));
}

// Ctrl+Win+PageDown and Ctrl+Win+PageUp step the window in front by 10
// percent: the first step writes a @notop rule for its title, 100 percent
// takes the column away and with it the rule it leaves empty.
TEST_F(OpacityProgram, ChordsStepTheWindowInFrontAndWriteItsRule) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("step"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, VK_NEXT); }, Milliseconds(5000)));
    ASSERT_TRUE(!chordFree(MOD_CONTROL | MOD_WIN, VK_PRIOR));
    const HWND window = windows[0];
    const std::wstring pattern = title("step");
    struct Step {
        WORD key;
        int percent; // 100: no rule
    };
    const Step steps[] = {{VK_NEXT, 90},  {VK_NEXT, 80},   {VK_NEXT, 70},  {VK_PRIOR, 80},
                          {VK_PRIOR, 90}, {VK_PRIOR, 100}, {VK_PRIOR, 100}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.percent);
        ASSERT_TRUE(bringToFront(window));
        pressChord({VK_CONTROL, VK_LWIN, step.key});
        const std::vector<Rule> wanted =
            step.percent < 100 ? std::vector<Rule>{Rule{
                                     .pattern = pattern, .topmost = false, .opacity = step.percent}}
                               : std::vector<Rule>{};
        EXPECT_TRUE(waitUntil([&] { return rules() == wanted; }, Milliseconds(5000)))
            << readFileBytes(settingsFilePath());
        const bool shown = waitUntil(
            [&] {
                return step.percent < 100 ? shownAtAlpha(window, alphaForPercent(step.percent))
                                          : notLayered(window);
            },
            Milliseconds(3000));
        EXPECT_TRUE(shown) << layeredText(layeredState(window));
    }
}

// The chords act on the window in front or on nothing (here the desktop),
// and a held chord steps once however often its key repeats.
TEST_F(OpacityProgram, ChordsDoNothingWithTheDesktopInFrontAndStepOnceWhenHeld) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("held"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, VK_NEXT); }, Milliseconds(5000)));
    const POINT desktop = bareDesktopPoint();
    mouseDown(desktop.x, desktop.y);
    mouseUp(desktop.x, desktop.y);
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() != windows[0]; }, Milliseconds(5000)));
    pressChord({VK_CONTROL, VK_LWIN, VK_NEXT});

    const std::wstring pattern = title("held");
    const auto stepsTo = [&](int percent) {
        const std::vector<Rule> wanted{
            Rule{.pattern = pattern, .topmost = false, .opacity = percent}};
        return waitUntil([&] { return rules() == wanted; }, Milliseconds(5000));
    };
    // Had the press with the desktop in front done anything, this one would
    // come after it and the rule would read 80.
    ASSERT_TRUE(bringToFront(windows[0]));
    pressChord({VK_CONTROL, VK_LWIN, VK_NEXT});
    EXPECT_TRUE(stepsTo(90)) << readFileBytes(settingsFilePath());
    int percent = 90;
    for (const Milliseconds every : {Milliseconds(0), Milliseconds(33)}) {
        SCOPED_TRACE(every.count() ? "at the keyboard's repeat rate" : "sent at once");
        ASSERT_TRUE(bringToFront(windows[0]));
        pressChord({VK_CONTROL, VK_LWIN, VK_NEXT}, 30, every);
        percent -= 10;
        EXPECT_TRUE(stepsTo(percent)) << readFileBytes(settingsFilePath());
    }
    // A press after the held ones: had the repeats stepped too, it would
    // come after them all.
    ASSERT_TRUE(bringToFront(windows[0]));
    pressChord({VK_CONTROL, VK_LWIN, VK_PRIOR});
    EXPECT_TRUE(stepsTo(percent + 10)) << readFileBytes(settingsFilePath());
}

// A chord on a @fade window in front steps its @fade value, and the window
// shows the new value at once for a second, then is opaque again in front.
TEST_F(OpacityProgram, ChordsOnAFadeWindowStepItsFadeAndShowItForASecond) {
    writeRules(tag + " fade\t@notop\t@fade\t60\n");
    TestWindows windows = openTestWindows({{title("fade"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);
    const POINT away = bareDesktopPoint();
    ASSERT_TRUE(placeCursor(away.x, away.y));
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, VK_NEXT); }, Milliseconds(5000)));
    ASSERT_TRUE(bringToFront(windows[0]));
    ASSERT_TRUE(becomes(windows[0], 255)) << "in front: " << layeredText(layeredState(windows[0]));
    pressChord({VK_CONTROL, VK_LWIN, VK_NEXT});
    const std::vector<Rule> wanted{
        Rule{.pattern = title("fade"), .topmost = false, .opacity = 50, .fade = true}};
    EXPECT_TRUE(waitUntil([&] { return rules() == wanted; }, Milliseconds(5000)))
        << readFileBytes(settingsFilePath());
    EXPECT_TRUE(becomes(windows[0], 128))
        << "the new value shown: " << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(becomes(windows[0], 255))
        << "opaque again in front: " << layeredText(layeredState(windows[0]));
    EXPECT_EQ(GetForegroundWindow(), windows[0]);
}

// Quick presses are each a press: five presses 100 ms apart (each key down
// 50 ms) step five times. Windows sends no auto-repeat for the chords
// (MOD_NOREPEAT); Wine does, and there the release of each one's key must be
// seen before the next press: each is held until the program has surely
// taken it (150 ms), and the next follows 40 ms after the release, sooner
// than a poll of the key would notice the release.
TEST_F(OpacityProgram, FiveQuickPressesStepFiveTimes) {
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    TestWindows windows = openTestWindows({{title("quick"), 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_WIN, VK_NEXT); }, Milliseconds(5000)));
    const auto stepsTo = [&](int percent) {
        const std::vector<Rule> wanted{
            Rule{.pattern = title("quick"), .topmost = false, .opacity = percent}};
        return waitUntil([&] { return rules() == wanted; }, Milliseconds(5000));
    };
    // One press first: its save finds config.txt as the program wrote it, and
    // the saves of the quick ones do not wait for the file to settle (a press
    // while a save waits is refused as busy).
    ASSERT_TRUE(bringToFront(windows[0]));
    pressChord({VK_CONTROL, VK_LWIN, VK_NEXT});
    ASSERT_TRUE(stepsTo(90)) << readFileBytes(settingsFilePath());
    const bool wine = runningUnderWine();
    pressChordRapidly({VK_CONTROL, VK_LWIN, VK_NEXT}, 5, Milliseconds(wine ? 150 : 50),
                      Milliseconds(wine ? 40 : 50));
    EXPECT_TRUE(stepsTo(40)) << readFileBytes(settingsFilePath());
}

TEST_F(OpacityProgram, ChordLinesChangeTheChordsOrSwitchThemOff) {
    writeRules("@opacity-down=Ctrl+Alt+Down\n@opacity-up=off\n");
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    EXPECT_TRUE(
        waitUntil([] { return !chordFree(MOD_CONTROL | MOD_ALT, VK_DOWN); }, Milliseconds(5000)));
    EXPECT_TRUE(chordFree(MOD_CONTROL | MOD_WIN, VK_NEXT));
    EXPECT_TRUE(chordFree(MOD_CONTROL | MOD_WIN, VK_PRIOR));
    writeRules("");
    EXPECT_TRUE(waitUntil(
        [] {
            return !chordFree(MOD_CONTROL | MOD_WIN, VK_NEXT) &&
                   !chordFree(MOD_CONTROL | MOD_WIN, VK_PRIOR) &&
                   chordFree(MOD_CONTROL | MOD_ALT, VK_DOWN);
        },
        Milliseconds(5000)))
        << "the defaults come back with the lines gone";
}

// A click-through window lets a click at its point reach the window under
// it while it is on top, translucent and not in front; in front, or while the
// chord pauses it, the click reaches it. The style is given back exactly.
TEST_F(OpacityProgram, ClicksPassThroughATranslucentPinnedWindowUntilItIsInFront) {
    writeRules(tag + " through\t@opacity\t60\t@through\n");
    TestWindows windows = openTestWindows(
        {{title("under"), 10, 10, 500, 400}, {title("through"), 100, 100, 240, 160}});
    ASSERT_EQ(windows.windows.size(), 2u);
    const HWND under = windows[0];
    const HWND through = windows[1];
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(becomes(through, 153)) << layeredText(layeredState(through));
    const POINT point{220, 180}; // inside both
    const auto clickReaches = [&](HWND window) {
        return waitUntil(
            [&] {
                const HWND hit = WindowFromPoint(point);
                return hit && GetAncestor(hit, GA_ROOT) == window;
            },
            Milliseconds(5000));
    };
    const auto transparent = [](HWND window) {
        return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
    };
    ASSERT_TRUE(bringToFront(under));
    EXPECT_TRUE(clickReaches(under)) << "not in front: the click passes";
    EXPECT_TRUE(transparent(through));

    ASSERT_TRUE(bringToFront(through));
    EXPECT_TRUE(clickReaches(through)) << "in front, it takes clicks";
    EXPECT_FALSE(transparent(through));

    ASSERT_TRUE(bringToFront(under));
    ASSERT_TRUE(clickReaches(under));
    pressChord({VK_CONTROL, VK_LWIN, VK_END});
    EXPECT_TRUE(clickReaches(through)) << "paused: every click-through window takes clicks";
    pressChord({VK_CONTROL, VK_LWIN, VK_END});
    EXPECT_TRUE(clickReaches(under)) << "pressed again: clicks pass once more";

    // The rule without @through: the style goes, the opacity stays.
    writeRules(tag + " through\t@opacity\t60\n");
    EXPECT_TRUE(clickReaches(through));
    EXPECT_FALSE(transparent(through));
    EXPECT_TRUE(shownAtAlpha(through, 153));
    writeRules(tag + " through\t@opacity\t60\t@through\n");
    ASSERT_TRUE(clickReaches(under));

    constexpr WORD kEnableFeatures = 1002;
    ASSERT_TRUE(postCommand(tovalin.window, kEnableFeatures));
    EXPECT_TRUE(clickReaches(through)) << "features off";
    EXPECT_TRUE(waitUntil([&] { return notLayered(through); }, Milliseconds(5000)));
    EXPECT_FALSE(transparent(through));
    ASSERT_TRUE(postCommand(tovalin.window, kEnableFeatures));
    ASSERT_TRUE(clickReaches(under)) << "features on again";

    ASSERT_TRUE(postCommand(tovalin.window, kExit));
    ASSERT_TRUE(tovalin.process.waitForExit(Milliseconds(10000)).has_value());
    EXPECT_FALSE(transparent(through)) << "given back at Exit";
    EXPECT_TRUE(notLayered(through)) << layeredText(layeredState(through));
    EXPECT_TRUE(clickReaches(through));
}

// A window that lets clicks pass by itself keeps its own style; a rule that
// does not keep the window on top never makes it click-through.
TEST_F(OpacityProgram, ClickThroughTakesOnlyWhatItAdded) {
    writeRules(tag + " own\t@opacity\t60\t@through\n" + tag +
               " notop\t@notop\t@opacity\t60\t@through\n");
    TestWindows windows =
        openTestWindows({{title("own"), 10, 10, 200, 100}, {title("notop"), 300, 10, 200, 100}});
    ASSERT_EQ(windows.windows.size(), 2u);
    const LONG_PTR own = GetWindowLongPtrW(windows[0], GWL_EXSTYLE) | WS_EX_TRANSPARENT;
    SetWindowLongPtrW(windows[0], GWL_EXSTYLE, own);
    Tovalin tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(becomes(windows[0], 153));
    ASSERT_TRUE(becomes(windows[1], 153));
    EXPECT_FALSE(GetWindowLongPtrW(windows[1], GWL_EXSTYLE) & WS_EX_TRANSPARENT)
        << "@notop: never click-through";
    ASSERT_TRUE(postCommand(tovalin.window, kExit));
    ASSERT_TRUE(tovalin.process.waitForExit(Milliseconds(10000)).has_value());
    EXPECT_TRUE(GetWindowLongPtrW(windows[0], GWL_EXSTYLE) & WS_EX_TRANSPARENT)
        << "its own style stays";
}

} // namespace
} // namespace tovalin::test
