// Bounded stress runs of the whole program: a file rewritten under it, kills
// in the middle of saves, windows churning, a frozen program beside the menu.
#include "engine/enforcement.h"
#include "engine/topmost_release.h"
#include "rules/settings_format.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/fresh_settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

namespace tovalin::test {
namespace {

const VirtualScreen kScreen{0, 0, 1280, 720};

using Reliability = FreshSettingsTest;

std::string header() {
    return formatRuleSet(RuleSet{});
}

TEST_F(Reliability, FileRewrittenHalfWrittenAndDeletedUnderTheProgram) {
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), header()));
    TestWindows windows = openTestWindows({{L"Rel rewrite a", 10, 10, 200, 150},
                                           {L"Rel rewrite b", 40, 40, 200, 150},
                                           {L"Rel rewrite c", 70, 70, 200, 150}});
    ASSERT_EQ(windows.windows.size(), 3u);
    tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);

    std::mt19937 random(3);
    const ULONGLONG until = GetTickCount64() + 20000;
    int round = 0;
    while (GetTickCount64() < until) {
        const std::string full = header() + "Rel rewrite a\t@notop\t" +
                                 std::to_string(200 + round % 50) + "\t150\nRel rewrite b\n" +
                                 "Rel rewrite c\t@notop\t@max\t300\t300\n";
        switch (random() % 4) {
        case 0:
            writeFileBytes(settingsFilePath(), full);
            break;
        case 1: // a save cut short
            writeFileBytes(settingsFilePath(), full.substr(0, random() % full.size()));
            break;
        case 2:
            DeleteFileW(settingsFilePath().c_str());
            break;
        default: // the program saves too
            postCommand(tovalin.window, 1002);
            break;
        }
        ++round;
        Sleep(random() % 30); // the writer's own rhythm, not a wait for a result
        ASSERT_TRUE(tovalin.process.running()) << "the program died in round " << round;
    }
    // The last complete file wins, once the commands posted above have run: a
    // tray click posted after them opens the menu only when they have. A save
    // still waiting for the writer's file to settle (up to its deadline) lets
    // a click go by, as any busy moment does, so the click is posted again.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (findOpenMenu() != nullptr) {
                return true;
            }
            postTrayRightClick(tovalin.window, POINT{420, 260});
            return waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(1000));
        },
        Milliseconds(30000)))
        << "the posted commands were not handled";
    pressKeys({VK_ESCAPE});
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    writeFileBytes(settingsFilePath(), header() + "Rel rewrite a\t@notop\t480\t360\n");
    EXPECT_TRUE(waitUntil(
        [&] {
            const RECT r = windowState(windows[0]).rect;
            return r.right - r.left == 480 && r.bottom - r.top == 360;
        },
        Milliseconds(3000)))
        << "the last complete file was not applied";
    EXPECT_TRUE(tovalin.process.running());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(settingsFilePath() + L".tmp")));
}

TEST_F(Reliability, KilledInTheMiddleOfSavesNeverLeavesACutFile) {
    std::string rules;
    for (int i = 0; i < 60; ++i) {
        rules += "Rel kill rule " + std::to_string(i) + "\t@notop\t300\t200\n";
    }
    std::mt19937 random(11);
    for (int run = 0; run < 8; ++run) {
        ASSERT_TRUE(writeFileBytes(settingsFilePath(), header() + rules));
        tovalin = startTovalin();
        ASSERT_TRUE(tovalin.window);
        for (int i = 0; i < 40; ++i) {
            postCommand(tovalin.window, 1002); // each one saves the whole file
        }
        Sleep(random() % 40); // somewhere in the middle of the burst
        tovalin.process.terminate();
        tovalin = Tovalin{};
        if (GetFileAttributesW(settingsFilePath().c_str()) == INVALID_FILE_ATTRIBUTES) {
            // Killed inside Wine's ReplaceFileW, which moves the old file away
            // before it moves the new one in: the next start takes the whole
            // new text back from the temporary file.
            tovalin = startTovalin();
            ASSERT_TRUE(tovalin.window) << "run " << run;
            tovalin = Tovalin{};
        }
        const RuleSet stored = parseRuleSet(readFileBytes(settingsFilePath()), kScreen);
        EXPECT_EQ(stored.rules.size(), 60u) << "run " << run << ": the file was cut";
    }
}

TEST_F(Reliability, AFrozenProgramDoesNotKeepTheMenuShut) {
    ASSERT_TRUE(
        writeFileBytes(settingsFilePath(), header() + "Rel frozen\nRel alive\t@notop\t420\t300\n"));
    TestWindows frozen = openTestWindows({{L"Rel frozen", 10, 10, 200, 150, L"--hang-after 0"}});
    TestWindows alive = openTestWindows({{L"Rel alive", 40, 40, 200, 150}});
    ASSERT_TRUE(frozen.windows.size() == 1 && alive.windows.size() == 1);
    tovalin = startTovalin();
    ASSERT_TRUE(tovalin.window);
    EXPECT_TRUE(waitUntil(
        [&] {
            const RECT r = windowState(alive[0]).rect;
            return r.right - r.left == 420;
        },
        Milliseconds(3000)))
        << "the other window was not enforced";
    postTrayRightClick(tovalin.window, POINT{420, 260});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)))
        << "the menu did not open";
    pressKeys({VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    frozen.process.terminate();
}

// Windows opening, retitling, hiding, showing and closing while passes run.
class WindowChurn : public EngineTest {};

TEST_F(WindowChurn, TwoHundredWindowsComeAndGo) {
    writeConfig(titleUtf8("on top") + "\n" + titleUtf8("sized") + "\t@notop\t320\t240\n" +
                titleUtf8("placed") + "\t@notop\t@init\t5\t5\n");
    std::vector<TestWindows> groups;
    const auto openGroup = [&](int g) {
        std::vector<WindowSpec> specs;
        for (int i = 0; i < 50; ++i) {
            specs.push_back({title(L"plain") + L" " + std::to_wstring(g * 50 + i),
                             10 + (i % 10) * 60, 10 + (i / 10) * 60, 200, 150});
        }
        groups.push_back(openTestWindows(specs));
        ASSERT_EQ(groups.back().windows.size(), 50u);
    };
    for (int g = 0; g < 4; ++g) {
        openGroup(g);
    }
    const wchar_t* suffixes[] = {L"on top", L"sized", L"placed", L"plain"};
    std::mt19937 random(5);
    const ULONGLONG until = GetTickCount64() + 8000;
    int pass = 0;
    while (GetTickCount64() < until) {
        for (int change = 0; change < 20; ++change) {
            TestWindows& group = groups[random() % groups.size()];
            if (group.windows.empty()) {
                continue;
            }
            HWND window = group.windows[random() % group.windows.size()];
            switch (random() % 3) {
            case 0:
                SetWindowTextW(window, (title(suffixes[random() % 4]) + L" #" +
                                        std::to_wstring(random() % 1000))
                                           .c_str());
                break;
            case 1:
                ShowWindow(window, SW_HIDE);
                break;
            default:
                ShowWindow(window, SW_SHOWNOACTIVATE);
                break;
            }
        }
        if (++pass % 10 == 0) {
            // A whole program's windows close at once, and new ones open.
            groups.erase(groups.begin());
            openGroup(100 + pass);
        }
        applyAll(engine);
    }
    applyAll(engine);
    for (const auto& [window, pinned] : engine.topmostWindows) {
        EXPECT_TRUE(IsWindow(window)) << "a destroyed window is still in topmostWindows";
    }
    for (HWND window : engine.placedWindows) {
        EXPECT_TRUE(IsWindow(window)) << "a destroyed window is still in placedWindows";
    }
    // What the program does at exit.
    // None of these windows is topmost on its own: the engine raised them all.
    const std::vector<HWND> onTop = windowsKeptOnTop(engine);
    EXPECT_EQ(onTop.size(), engine.topmostWindows.size());
    releaseAllTopmost(engine);
    for (HWND window : onTop) {
        EXPECT_FALSE(windowState(window).topmost) << "left on top after the release";
    }
}

} // namespace
} // namespace tovalin::test
