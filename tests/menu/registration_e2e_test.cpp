// Registration commands against real windows of another process: the menu's
// data built in this process, the command run as the menu would run it, the
// pickers driven by real input, the balloons caught at the shell's edge.
#include "base/virtual_screen.h"
#include "engine/engine_context.h"
#include "engine/enforcement.h"
#include "l10n/language.h"
#include "menu/command_ids.h"
#include "menu/menu_items.h"
#include "menu/menu_tooltip.h"
#include "menu/registration.h"
#include "menu/shell_edge.h"
#include "menu/tray_menu.h"
#include "pickers/picker_geometry.h"
#include "rules/settings_format.h"
#include "tests/support/harness.h"
#include "tests/support/own_menu_state.h"
#include "tests/support/fresh_settings.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tovalin::test {
namespace {

struct Balloon {
    std::wstring body;
    DWORD kind;
};
std::vector<Balloon> gBalloons;

void recordBalloon(std::wstring_view, std::wstring_view body, DWORD kind) {
    gBalloons.push_back({std::wstring(body), kind});
}

// A drag with the left button, through the middle, as a hand makes it.
void drag(POINT from, POINT to) {
    mouseMoveTo(from.x, from.y);
    mouseDown(from.x, from.y);
    mouseMoveTo((from.x + to.x) / 2, (from.y + to.y) / 2);
    mouseMoveTo(to.x, to.y);
    mouseUp(to.x, to.y);
}

constexpr Feature Top = Feature::AlwaysOnTop, Min = Feature::MinimumSize,
                  Max = Feature::MaximumSize, Region = Feature::MoveRegion,
                  Init = Feature::InitialPosition, Opacity = Feature::Opacity;
IdRange windowsOf(Feature feature) {
    return featureInfo(feature).windowItems;
}
IdRange rulesOf(Feature feature) {
    return featureInfo(feature).ruleItems;
}

class Registration : public EnglishSettingsTest {
protected:
    void SetUp() override {
        EnglishSettingsTest::SetUp();
        gBalloons.clear();
        shellEdge().showBalloon = recordBalloon;
        main_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                nullptr);
    }
    void TearDown() override {
        clearMenuData();
        shellEdge().showBalloon = nullptr;
        DestroyWindow(main_);
        windows.process.terminate();
        EnglishSettingsTest::TearDown();
    }
    void writeRules(const std::string& rules) {
        ASSERT_TRUE(writeFileBytes(settingsFilePath(), formatRuleSet(RuleSet{}) + rules));
    }
    // What follows the settings a new file starts with.
    std::string rules() {
        const std::string text = readFileBytes(settingsFilePath());
        const size_t settings = text.find("\n@enabled=");
        const size_t keep = text.find("\n@keep-places=", settings);
        const size_t last = keep == std::string::npos ? settings : keep;
        return text.substr(text.find('\n', last + 1) + 1);
    }
    // The menu as it would be opened now.
    void buildMenu() {
        clearMenuData();
        prepareMenuData(main_);
        if (menu_) {
            DestroyMenu(menu_);
        }
        menu_ = CreatePopupMenu();
        appendFeatureSubmenus(menu_, main_);
    }
    // The id of the item standing for a title among the ids, 0 when there is none.
    UINT itemFor(const std::wstring& title, IdRange ids) {
        for (const MenuItemRecord& record : menuItems().records) {
            if (record.fullTitle == title && ids.holds(record.commandId)) {
                return record.commandId;
            }
        }
        return 0;
    }
    // Clicked at an x inside the item: in the mark column or on the text.
    void clickAt(UINT id, bool markColumn) {
        const RECT item{400, 300, 700, 320};
        menuItems().rectMap[id] = DrawnRect{item, 1};
        saveClickPoint(POINT{markColumn ? item.left + 2 : item.left + 200, 310});
    }
    void run(UINT id) { ASSERT_TRUE(runFeatureCommand(main_, id)); }
    // The command as after a click with Shift held: this thread's key state.
    void runWithShift(const std::function<void()>& command) {
        BYTE keys[256] = {};
        ASSERT_TRUE(GetKeyboardState(keys));
        keys[VK_SHIFT] = 0x80;
        ASSERT_TRUE(SetKeyboardState(keys));
        command();
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
    }
    void runWithPicker(UINT id, const wchar_t* overlay, const std::function<void()>& drive) {
        withOverlayInput(
            overlay, [&] { run(id); }, drive);
    }
    std::wstring lastBalloon() { return gBalloons.empty() ? L"" : gBalloons.back().body; }

    OwnMenuState menuState_;
    HWND main_ = nullptr;
    HMENU menu_ = nullptr;
    TestWindows windows;
};

TEST_F(Registration, MinimumSizeRegisterUpdateSilencesAndRemove) {
    writeRules("");
    windows = openTestWindows({{L"Reg min", 300, 200, 200, 150}});
    buildMenu();
    UINT id = itemFor(L"Reg min", windowsOf(Min));
    ASSERT_NE(id, 0u);
    clickAt(id, true); // unmarked: the mark column registers too
    runWithPicker(id, L"TovalinSizePicker", [] { pressKeys({VK_RETURN}); });
    EXPECT_EQ(rules(), "Reg min\t@notop\t200\t150\n");
    ASSERT_EQ(gBalloons.size(), 1u);
    EXPECT_EQ(gBalloons[0].body, L"Reg min\nminimum size set to 200 x 150.");
    EXPECT_EQ(gBalloons[0].kind, static_cast<DWORD>(NIIF_INFO));

    buildMenu();
    id = itemFor(L"Reg min", windowsOf(Min));
    ASSERT_TRUE(findItemRecord(id)->marked);
    clickAt(id, false);
    runWithPicker(id, L"TovalinSizePicker", [] {
        drag(POINT{500, 350}, POINT{600, 400});
        pressKeys({VK_RETURN});
    });
    EXPECT_EQ(rules(), "Reg min\t@notop\t300\t200\n");
    EXPECT_EQ(lastBalloon(), L"Reg min\nminimum size set to 300 x 200.");
    const RECT resized = windowState(windows[0]).rect;
    EXPECT_EQ(resized.right - resized.left, 300) << "applied at once";

    const size_t before = gBalloons.size();
    buildMenu();
    id = itemFor(L"Reg min", windowsOf(Min));
    clickAt(id, false);
    runWithPicker(id, L"TovalinSizePicker", [] { pressKeys({VK_RETURN}); }); // unchanged
    buildMenu();
    clickAt(id, false);
    runWithPicker(id, L"TovalinSizePicker", [] { pressKeys({VK_ESCAPE}); }); // cancelled
    EXPECT_EQ(gBalloons.size(), before) << "unchanged values and cancels are silent";
    EXPECT_EQ(rules(), "Reg min\t@notop\t300\t200\n");

    buildMenu();
    id = itemFor(L"Reg min", windowsOf(Min));
    clickAt(id, true);
    run(id); // the mark column of a marked item removes, with no picker
    EXPECT_EQ(rules(), "") << "the emptied rule is deleted";
    EXPECT_EQ(lastBalloon(), L"Reg min\nminimum size cleared.");
}

// A title the file cannot hold as a rule with a size: 511 units read, a TAB
// among them. Its safe wildcard form would be longer than a pattern may be,
// so nothing is saved and the balloon says so, never "set".
TEST_F(Registration, ATitleTheFileCannotHoldIsAWarningNotASetBalloon) {
    writeRules("");
    windows = openTestWindows({{L"Reg long", 300, 200, 200, 150}});
    ASSERT_EQ(windows.windows.size(), 1u);
    std::wstring title = std::wstring(200, L'a') + L"\t" + std::wstring(400, L'b');
    ASSERT_TRUE(SetWindowTextW(windows[0], title.c_str()));
    title.resize(511); // what a read of the title gets
    buildMenu();
    const UINT id = itemFor(title, windowsOf(Min));
    ASSERT_NE(id, 0u);
    clickAt(id, false);
    runWithPicker(id, L"TovalinSizePicker", [] {
        mouseMoveTo(500, 350); // the bottom-right handle of (300, 200, 500, 350)
        mouseDown(500, 350);
        mouseMoveTo(540, 380);
        mouseMoveTo(560, 400);
        mouseUp(560, 400);
        pressKeys({VK_RETURN});
    });
    ASSERT_EQ(gBalloons.size(), 1u);
    EXPECT_EQ(gBalloons[0].body, title + L"\nCould not save the minimum size.");
    EXPECT_EQ(gBalloons[0].kind, static_cast<DWORD>(NIIF_WARNING));
    EXPECT_EQ(rules(), "");
}

TEST_F(Registration, MaximumSize) {
    writeRules("");
    windows = openTestWindows({{L"Reg max", 300, 200, 400, 300}});
    buildMenu();
    const UINT id = itemFor(L"Reg max", windowsOf(Max));
    ASSERT_NE(id, 0u);
    runWithPicker(id, L"TovalinSizePicker", [] { pressKeys({VK_RETURN}); });
    EXPECT_EQ(rules(), "Reg max\t@notop\t@max\t400\t300\n");
    EXPECT_EQ(lastBalloon(), L"Reg max\nmaximum size set to 400 x 300.");
}

TEST_F(Registration, MoveRegionFreshEditedAndTooSmall) {
    writeRules("");
    windows = openTestWindows({{L"Reg region", 300, 200, 200, 150}});
    buildMenu();
    UINT id = itemFor(L"Reg region", windowsOf(Region));
    ASSERT_NE(id, 0u);
    runWithPicker(id, L"TovalinRegionPicker", [] { drag(POINT{100, 100}, POINT{700, 500}); });
    EXPECT_EQ(rules(), "Reg region\t@notop\t0\t0\t100\t100\t700\t500\n");
    EXPECT_EQ(lastBalloon(), L"Reg region\nmove region set to 100,100 \u2013 700,500.");

    // With a region, the size picker edits it.
    buildMenu();
    id = itemFor(L"Reg region", windowsOf(Region));
    clickAt(id, false);
    runWithPicker(id, L"TovalinSizePicker", [] {
        drag(POINT{700, 500}, POINT{800, 550});
        pressKeys({VK_RETURN});
    });
    EXPECT_EQ(rules(), "Reg region\t@notop\t0\t0\t100\t100\t800\t550\n");

    writeRules("");
    buildMenu();
    id = itemFor(L"Reg region", windowsOf(Region));
    runWithPicker(id, L"TovalinRegionPicker", [] { drag(POINT{100, 100}, POINT{150, 130}); });
    // A tenth of the screen each way, at most 100.
    const VirtualScreen screen = readVirtualScreen();
    const SIZE least = pickerMinimumSize(screen.width, screen.height);
    EXPECT_EQ(lastBalloon(), L"Reg region\nMove region must be at least " +
                                 std::to_wstring(least.cx) + L" x " + std::to_wstring(least.cy) +
                                 L".");
    EXPECT_EQ(gBalloons.back().kind, static_cast<DWORD>(NIIF_WARNING));
    EXPECT_EQ(rules(), "");
}

TEST_F(Registration, InitialPositionWithoutAPicker) {
    writeRules("");
    windows = openTestWindows({{L"Reg init", 40, 30, 200, 150}});
    buildMenu();
    const UINT id = itemFor(L"Reg init", windowsOf(Init));
    ASSERT_NE(id, 0u);
    // The item says where the window is: the position a click stores.
    EXPECT_EQ(findItemRecord(id)->label, L"Reg init (40, 30)");
    EXPECT_EQ(findItemRecord(itemFor(L"Reg init", windowsOf(Min)))->label, L"Reg init (200 x 150)");
    run(id);
    EXPECT_EQ(rules(), "Reg init\t@notop\t@init\t40\t30\n");
    EXPECT_EQ(lastBalloon(), L"Reg init\ninitial position set to 40, 30.");
}

TEST_F(Registration, AlwaysOnTopTogglesWithoutABalloon) {
    writeRules("");
    windows = openTestWindows({{L"Reg top", 40, 30, 200, 150}});
    buildMenu();
    UINT id = itemFor(L"Reg top", windowsOf(Top));
    ASSERT_NE(id, 0u);
    run(id);
    EXPECT_EQ(rules(), "Reg top\n");
    EXPECT_TRUE(windowState(windows[0]).topmost);
    buildMenu();
    id = itemFor(L"Reg top", windowsOf(Top));
    clickAt(id, false); // anywhere on a marked always-on-top item
    run(id);
    EXPECT_EQ(rules(), "");
    EXPECT_FALSE(windowState(windows[0]).topmost);
    EXPECT_TRUE(gBalloons.empty());
}

TEST_F(Registration, TheHundredRuleLimitIsReportedWithTheTitle) {
    std::string full;
    for (int i = 0; i < 100; ++i) {
        full += "Unrelated rule " + std::to_string(i) + " x\n";
    }
    writeRules(full);
    windows = openTestWindows({{L"Reg full", 40, 30, 200, 150}});
    buildMenu();
    for (const FeatureInfo& info : kFeatures) {
        if (info.toggles) {
            continue; // a full rule set refuses a pin without a word
        }
        SCOPED_TRACE(static_cast<int>(info.feature));
        gBalloons.clear();
        const UINT id = itemFor(L"Reg full", info.windowItems);
        ASSERT_NE(id, 0u);
        run(id);
        EXPECT_EQ(lastBalloon(), L"Reg full\nCan't add more windows (limit reached).");
        EXPECT_EQ(gBalloons.back().kind, static_cast<DWORD>(NIIF_WARNING));
    }
}

TEST_F(Registration, ARuleItemRemovesAnywhere) {
    writeRules("Reg closed app\t@notop\t300\t200\n");
    buildMenu();
    const UINT id = itemFor(L"Reg closed app", rulesOf(Min));
    ASSERT_EQ(id, rulesOf(Min).first);
    clickAt(id, false);
    run(id);
    EXPECT_EQ(rules(), "");
    EXPECT_EQ(lastBalloon(), L"Reg closed app\nminimum size cleared.");
}

TEST_F(Registration, AnAlwaysOnTopRuleItemUnregistersItsRule) {
    writeRules("Reg top closed app\nReg kept\t@notop\t300\t200\n");
    buildMenu();
    const UINT id = itemFor(L"Reg top closed app", rulesOf(Top));
    ASSERT_EQ(id, rulesOf(Top).first);
    ASSERT_TRUE(findItemRecord(id)->marked);
    clickAt(id, false);
    run(id);
    EXPECT_EQ(rules(), "Reg kept\t@notop\t300\t200\n") << "the emptied rule is deleted";
    EXPECT_TRUE(gBalloons.empty());
}

// Enter registers or updates and never removes; the Delete key on a marked
// item removes its registration, for window items and rule items alike.
TEST_F(Registration, EnterNeverRemovesTheDeleteKeyDoes) {
    const std::string kept = "Reg key min\t@notop\t300\t200\n";
    writeRules("Reg key pinned\nReg key rule\n" + kept);
    windows = openTestWindows({{L"Reg key pinned", 300, 200, 250, 150}});
    struct Case {
        const wchar_t* title;
        IdRange items;
        std::string afterDelete;
    };
    const Case cases[] = {
        {L"Reg key pinned", windowsOf(Top), "Reg key rule\n" + kept},
        {L"Reg key rule", rulesOf(Top), kept},
        {L"Reg key min", rulesOf(Min), ""},
    };
    for (const Case& c : cases) {
        buildMenu();
        UINT id = itemFor(c.title, c.items);
        ASSERT_NE(id, 0u) << testing::PrintToString(std::wstring(c.title));
        ASSERT_TRUE(findItemRecord(id)->marked);
        const std::string before = rules();
        forgetClickPoint(); // chosen with Enter
        if (c.items.first == rulesOf(Min).first) {
            // A size rule without a window: Enter updates it in the size picker.
            runWithPicker(id, L"TovalinSizePicker", [] { pressKeys({VK_ESCAPE}); });
        } else {
            run(id);
        }
        EXPECT_EQ(rules(), before) << "Enter removed " << testing::PrintToString(c.afterDelete);
        buildMenu();
        id = itemFor(c.title, c.items);
        menuItems().deleteKeyId = id; // what the Delete key on the selected item leaves
        run(id);
        EXPECT_EQ(rules(), c.afterDelete);
    }
}

// A window of a program running as administrator, with the answer injected:
// Wine has no privilege isolation, so no window is really shielded there.
HWND gShieldedWindow = nullptr;
bool shieldedForTest(HWND window) {
    return window == gShieldedWindow;
}

TEST_F(Registration, AWindowOfAnElevatedProgramGetsItsRuleAndAWarning) {
    writeRules("");
    windows = openTestWindows({{L"Reg admin", 40, 30, 200, 150}});
    gShieldedWindow = windows[0];
    engineContext().shieldTest = shieldedForTest;
    const std::wstring warning =
        L"Reg admin\nRule saved, but this window belongs to a program running as administrator: "
        L"Tovalin applies the rule only when it runs as administrator too.";
    struct Case {
        Feature feature;
        bool picker;
        const char* stored;
    };
    const Case cases[] = {
        {Init, false, "Reg admin\t@notop\t@init\t40\t30\n"},
        {Min, true, "Reg admin\t@notop\t200\t150\t@init\t40\t30\n"},
        {Top, false, "Reg admin\t200\t150\t@init\t40\t30\n"}, // pinning warns too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.feature));
        gBalloons.clear();
        buildMenu();
        const UINT id = itemFor(L"Reg admin", windowsOf(c.feature));
        ASSERT_NE(id, 0u);
        if (c.picker) {
            runWithPicker(id, L"TovalinSizePicker", [] { pressKeys({VK_RETURN}); });
        } else {
            run(id);
        }
        EXPECT_EQ(rules(), c.stored) << "the rule is stored all the same";
        ASSERT_EQ(gBalloons.size(), 1u);
        EXPECT_EQ(gBalloons[0].body, warning);
        EXPECT_EQ(gBalloons[0].kind, static_cast<DWORD>(NIIF_WARNING));
    }
    EXPECT_FALSE(windowState(windows[0]).topmost) << "the pass left the window alone";
    engineContext().shieldTest = isShieldedWindow;
    engineContext().shieldedWindows.clear();
}

// A store app's window is a frame of the frame host (testwin.exe here) with
// the app's core window inside, of the app's own process (this one here):
// Shift+click and the tooltip stand for the app. Without the core window (a
// suspended app) Shift+click is a plain click, never a rule for the host,
// which would be every store app.
TEST_F(Registration, AStoreAppIsItsOwnProgram) {
    writeRules("");
    windows = openTestWindows(
        {{L"Reg store app", 300, 200, 300, 200, L"--class ApplicationFrameWindow"}});
    ASSERT_EQ(windows.windows.size(), 1u);
    WNDCLASSW coreClass{};
    coreClass.lpfnWndProc = DefWindowProcW;
    coreClass.hInstance = GetModuleHandleW(nullptr);
    coreClass.lpszClassName = L"Windows.UI.Core.CoreWindow";
    ASSERT_TRUE(RegisterClassW(&coreClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
    HWND core = CreateWindowExW(0, coreClass.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 100,
                                100, windows[0], nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(core);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring self(std::filesystem::path(path).filename().wstring());
    const std::string selfText(self.begin(), self.end());

    buildMenu();
    UINT id = itemFor(L"Reg store app", windowsOf(Top));
    ASSERT_NE(id, 0u);
    EXPECT_EQ(programForItem(id), self) << "the Shift+click tooltip names the app";
    runWithShift([&] { run(id); });
    EXPECT_EQ(rules(), "*\t@exe\t" + selfText + "\n");
    EXPECT_TRUE(windowState(windows[0]).topmost) << "the app's rule holds its frame";
    buildMenu();
    id = itemFor(L"Reg store app", windowsOf(Top));
    clickAt(id, false);
    runWithShift([&] { run(id); });
    EXPECT_EQ(rules(), "");
    EXPECT_FALSE(windowState(windows[0]).topmost);

    DestroyWindow(core); // suspended
    buildMenu();
    id = itemFor(L"Reg store app", windowsOf(Top));
    EXPECT_EQ(programForItem(id), L"") << "no Shift+click line for the host";
    runWithShift([&] { run(id); });
    EXPECT_EQ(rules(), "Reg store app\n") << "a plain click's rule, no @exe testwin.exe";
}

TEST_F(Registration, ShiftClickRegistersEveryWindowOfTheProgram) {
    writeRules("");
    windows = openTestWindows(
        {{L"Reg shift a", 300, 200, 200, 150}, {L"Reg shift b", 350, 250, 150, 100}});
    TestWindows other = openTestWindows({{L"Reg shift c", 400, 300, 150, 100}}, kOtherTestProgram);
    ASSERT_EQ(other.windows.size(), 1u);
    // As opened: Wine widens a window this narrow to fit its caption at 144 DPI.
    const RECT otherOpened = windowState(other[0]).rect;
    buildMenu();
    UINT id = itemFor(L"Reg shift a", windowsOf(Min));
    ASSERT_NE(id, 0u);
    clickAt(id, false);
    runWithShift([&] { runWithPicker(id, L"TovalinSizePicker", [] { pressKeys({VK_RETURN}); }); });
    EXPECT_EQ(rules(), "*\t@notop\t200\t150\t@exe\ttestwin.exe\n");
    EXPECT_EQ(lastBalloon(), L"* (testwin.exe)\nminimum size set to 200 x 150.");
    const RECT b = windowState(windows[1]).rect, c = windowState(other[0]).rect;
    EXPECT_EQ(b.right - b.left, 200) << "every window of the program";
    EXPECT_EQ(c.right - c.left, otherOpened.right - otherOpened.left) << "and no other program's";

    // The program's rule marks its windows, and a second Shift+click updates it.
    buildMenu();
    id = itemFor(L"Reg shift b", windowsOf(Min));
    ASSERT_TRUE(findItemRecord(id)->marked);
    EXPECT_FALSE(findItemRecord(itemFor(L"Reg shift c", windowsOf(Min)))->marked);
    clickAt(id, false);
    runWithShift([&] {
        runWithPicker(id, L"TovalinSizePicker", [] {
            drag(POINT{550, 400}, POINT{650, 450});
            pressKeys({VK_RETURN});
        });
    });
    EXPECT_EQ(rules(), "*\t@notop\t300\t200\t@exe\ttestwin.exe\n");

    // Always on top toggles the program's rule; a plain click stays per window.
    buildMenu();
    id = itemFor(L"Reg shift c", windowsOf(Top));
    runWithShift([&] { run(id); });
    EXPECT_EQ(rules(), "*\t@notop\t300\t200\t@exe\ttestwin.exe\n*\t@exe\tothertestwin.exe\n");
    EXPECT_TRUE(windowState(other[0]).topmost);
    EXPECT_FALSE(windowState(windows[0]).topmost);
    buildMenu();
    id = itemFor(L"Reg shift c", windowsOf(Top));
    clickAt(id, false);
    runWithShift([&] { run(id); });
    EXPECT_EQ(rules(), "*\t@notop\t300\t200\t@exe\ttestwin.exe\n");
    EXPECT_FALSE(windowState(other[0]).topmost);
    EXPECT_TRUE(gBalloons.size() == 2u) << "always on top shows no balloon";
}

TEST_F(Registration, RuleItemsByProgramShowAndRemoveTheirRule) {
    writeRules("*\t@notop\t300\t200\t@exe\tnowhere.exe\nReg prog\t@notop\t@init\t5\t5\t@exe\t"
               "othertestwin.exe\n");
    windows = openTestWindows({{L"Reg prog", 40, 30, 200, 150}}); // testwin.exe, not the rule's
    buildMenu();
    EXPECT_EQ(itemFor(L"* (nowhere.exe)", rulesOf(Min)), rulesOf(Min).first);
    EXPECT_EQ(itemFor(L"Reg prog (othertestwin.exe)", rulesOf(Init)), rulesOf(Init).first)
        << "a window of another program does not hide the rule";
    EXPECT_FALSE(findItemRecord(itemFor(L"Reg prog", windowsOf(Init)))->marked);
    clickAt(rulesOf(Min).first, false);
    run(rulesOf(Min).first);
    EXPECT_EQ(lastBalloon(), L"* (nowhere.exe)\nminimum size cleared.");
    buildMenu();
    const UINT init = itemFor(L"Reg prog (othertestwin.exe)", rulesOf(Init));
    clickAt(init, false);
    run(init);
    EXPECT_EQ(lastBalloon(), L"Reg prog (othertestwin.exe)\ninitial position cleared.");
    EXPECT_EQ(rules(), "");
}

// A config.txt that cannot be saved (made read-only): every registration,
// update and removal warns that it could not be saved, and nothing says "set".
TEST_F(Registration, AFailedSaveIsAWarningForEveryFeature) {
    writeRules("Reg ro sized\t@notop\t300\t200\t@max\t900\t700\n"
               "Reg ro region\t@notop\t0\t0\t100\t100\t700\t500\n"
               "Reg ro init\t@notop\t@init\t40\t30\nReg ro top\n");
    const std::string before = readFileBytes(settingsFilePath());
    ASSERT_TRUE(SetFileAttributesW(settingsFilePath().c_str(), FILE_ATTRIBUTE_READONLY));
    windows = openTestWindows({{L"Reg ro sized", 300, 200, 250, 150},
                               {L"Reg ro region", 300, 200, 250, 150},
                               {L"Reg ro init", 60, 50, 200, 150},
                               {L"Reg ro top", 80, 70, 200, 150},
                               {L"Reg ro new", 90, 80, 200, 150},
                               {L"Reg ro place", 100, 90, 200, 150}});
    struct Step {
        const wchar_t* title;
        Feature feature;
        bool markColumn;
        const wchar_t* picker; // null: no picker
        const wchar_t* balloon;
    };
    const Step steps[] = {
        {L"Reg ro sized", Min, false, L"TovalinSizePicker",
         L"Reg ro sized\nCould not save the minimum size."},
        {L"Reg ro sized", Min, true, nullptr, L"Reg ro sized\nCould not save the removal."},
        {L"Reg ro sized", Max, false, L"TovalinSizePicker",
         L"Reg ro sized\nCould not save the maximum size."},
        {L"Reg ro sized", Max, true, nullptr, L"Reg ro sized\nCould not save the removal."},
        {L"Reg ro region", Region, false, L"TovalinSizePicker",
         L"Reg ro region\nCould not save the move region."},
        {L"Reg ro region", Region, true, nullptr, L"Reg ro region\nCould not save the removal."},
        // (the window of the rule with @init stands where the rule puts it:
        // choosing that position again changes nothing to save)
        {L"Reg ro place", Init, false, nullptr, L"Reg ro place\nCould not save initial position."},
        {L"Reg ro init", Init, true, nullptr, L"Reg ro init\nCould not save the removal."},
        {L"Reg ro top", Top, false, nullptr, L"Reg ro top\nCould not save the removal."},
        {L"Reg ro new", Top, false, nullptr, L"Reg ro new\nCould not save always on top."},
    };
    for (const Step& step : steps) {
        gBalloons.clear();
        buildMenu();
        const UINT id = itemFor(step.title, windowsOf(step.feature));
        ASSERT_NE(id, 0u) << testing::PrintToString(step.balloon);
        clickAt(id, step.markColumn);
        if (step.picker) {
            // The picker starts on the window; a drag makes it a change.
            runWithPicker(id, step.picker, [] {
                drag(POINT{550, 350}, POINT{600, 380});
                pressKeys({VK_RETURN});
            });
        } else {
            run(id);
        }
        ASSERT_EQ(gBalloons.size(), 1u) << testing::PrintToString(step.balloon);
        EXPECT_EQ(gBalloons[0].body, step.balloon);
        EXPECT_EQ(gBalloons[0].kind, static_cast<DWORD>(NIIF_WARNING));
        EXPECT_EQ(readFileBytes(settingsFilePath()), before);
    }
    SetFileAttributesW(settingsFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The pinning hotkey's command, for the window in front.
TEST_F(Registration, TheHotkeyDoesWhatTheActiveItemDoes) {
    writeRules("");
    windows = openTestWindows({{L"Reg key", 120, 90, 250, 150}});
    ASSERT_EQ(windows.windows.size(), 1u);
    ASSERT_TRUE(bringToFront(windows[0]));
    struct Step {
        bool readOnly;
        const char* rulesAfter;
        const wchar_t* balloon; // null: none
    };
    const Step steps[] = {
        {false, "Reg key\n", nullptr}, // pinned, silently as from the menu
        {true, "Reg key\n", L"Reg key\nCould not save the removal."},
        {false, "", nullptr},
        {true, "", L"Reg key\nCould not save always on top."},
    };
    for (const Step& step : steps) {
        gBalloons.clear();
        SetFileAttributesW(settingsFilePath().c_str(),
                           step.readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
        toggleTopmostForForegroundWindow(main_);
        EXPECT_EQ(rules(), step.rulesAfter);
        if (step.balloon) {
            ASSERT_EQ(gBalloons.size(), 1u) << rules();
            EXPECT_EQ(gBalloons[0].body, step.balloon);
            EXPECT_EQ(gBalloons[0].kind, static_cast<DWORD>(NIIF_WARNING));
        } else {
            EXPECT_TRUE(gBalloons.empty()) << testing::PrintToString(lastBalloon());
        }
    }
    SetFileAttributesW(settingsFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Registration, ClearedBalloonsShowATitleWithPlaceholdersAsItIs) {
    writeRules("Reg {1} {0} app\t@notop\t300\t200\n");
    buildMenu();
    const UINT id = itemFor(L"Reg {1} {0} app", rulesOf(Min));
    ASSERT_EQ(id, rulesOf(Min).first);
    clickAt(id, false);
    run(id);
    EXPECT_EQ(rules(), "");
    EXPECT_EQ(lastBalloon(), L"Reg {1} {0} app\nminimum size cleared.");
}

// The size picker keeps a new minimum at or below the rule's maximum and a new
// maximum at or above its minimum, so the pass keeps applying both.
TEST_F(Registration, MinimumAndMaximumStayConsistent) {
    struct Case {
        const char* rules;
        Feature feature;
        POINT dragTo;
        const char* stored;
        const wchar_t* balloon;
    };
    const Case cases[] = {
        {"Reg limits\t@notop\t@max\t300\t200\n",
         Min,
         {800, 600},
         "Reg limits\t@notop\t300\t200\t@max\t300\t200\n",
         L"Reg limits\nminimum size set to 300 x 200."},
        {"Reg limits\t@notop\t200\t150\n",
         Max,
         {400, 260},
         "Reg limits\t@notop\t200\t150\t@max\t200\t150\n",
         L"Reg limits\nmaximum size set to 200 x 150."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.feature));
        writeRules(c.rules);
        windows = openTestWindows({{L"Reg limits", 300, 200, 250, 150}});
        buildMenu();
        const UINT id = itemFor(L"Reg limits", windowsOf(c.feature));
        ASSERT_NE(id, 0u);
        clickAt(id, false);
        const POINT to = c.dragTo;
        runWithPicker(id, L"TovalinSizePicker", [to] {
            drag(POINT{550, 350}, to); // from the bottom-right handle of the window's rectangle
            pressKeys({VK_RETURN});
        });
        EXPECT_EQ(rules(), c.stored);
        EXPECT_EQ(lastBalloon(), c.balloon);
        windows.process.terminate();
    }
}

// The first hour as a new user: a minimum size on Alpha, a region on Gamma,
// Beta pinned by its title, then every window of the program pinned with
// Shift. Each window keeps what its own rules give it; Beta's mark says where
// its pin comes from, and a click on it takes the pin from there, with a
// balloon for the rule that still pins Beta.
TEST_F(Registration, AProgramsPinLeavesTheTitleRulesAndAMarkSaysWhatAClickDoes) {
    writeRules("");
    windows = openTestWindows({{L"Reg Alpha Editor", 300, 200, 200, 150},
                               {L"Reg Beta Viewer", 320, 220, 200, 150},
                               {L"Reg Gamma Viewer", 340, 240, 200, 150}});
    ASSERT_EQ(windows.windows.size(), 3u);
    buildMenu();
    UINT id = itemFor(L"Reg Alpha Editor", windowsOf(Min));
    ASSERT_NE(id, 0u);
    clickAt(id, false);
    runWithPicker(id, L"TovalinSizePicker", [] {
        mouseMoveTo(500, 350);
        mouseDown(500, 350);
        mouseMoveTo(560, 390);
        mouseMoveTo(600, 400);
        mouseUp(600, 400);
        pressKeys({VK_RETURN});
    });
    buildMenu();
    runWithPicker(itemFor(L"Reg Gamma Viewer", windowsOf(Region)), L"TovalinRegionPicker", [] {
        mouseMoveTo(100, 100);
        mouseDown(100, 100);
        mouseMoveTo(400, 300);
        mouseMoveTo(900, 650);
        mouseUp(900, 650);
    });
    buildMenu();
    run(itemFor(L"Reg Beta Viewer", windowsOf(Top)));
    buildMenu();
    runWithShift([&] { run(itemFor(L"Reg Gamma Viewer", windowsOf(Top))); });
    const std::string own = "Reg Alpha Editor\t@notop\t300\t200\n"
                            "Reg Gamma Viewer\t@notop\t0\t0\t100\t100\t900\t650\n"
                            "Reg Beta Viewer\n";
    ASSERT_EQ(rules(), own + "*\t@exe\ttestwin.exe\n");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(windowState(windows[i]).topmost) << i;
    }

    // The program's pin takes nothing away: Alpha is held to its minimum,
    // Gamma to its region, and the menu marks both.
    SetWindowPos(windows[0], nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(windows[2], nullptr, 950, 680, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    applyAll(engineContext());
    const RECT alpha = windowState(windows[0]).rect, gamma = windowState(windows[2]).rect;
    EXPECT_EQ(alpha.right - alpha.left, 300);
    EXPECT_EQ(alpha.bottom - alpha.top, 200);
    EXPECT_LE(gamma.right, 900) << gamma.right;
    EXPECT_LE(gamma.bottom, 650) << gamma.bottom;
    buildMenu();
    EXPECT_TRUE(findItemRecord(itemFor(L"Reg Alpha Editor", windowsOf(Min)))->marked);
    EXPECT_TRUE(findItemRecord(itemFor(L"Reg Gamma Viewer", windowsOf(Region)))->marked);
    // Beta's own rule pins nothing now, yet the menu still offers it.
    EXPECT_NE(itemFor(L"Reg Beta Viewer", rulesOf(Top)), 0u);

    // Beta's mark names the rule that pins it, and what a click on it does.
    id = itemFor(L"Reg Beta Viewer", windowsOf(Top));
    const MenuItemRecord* beta = findItemRecord(id);
    ASSERT_TRUE(beta && beta->marked);
    const std::wstring tip = selectionTooltipText(*beta, programForItem(id), givingRuleForItem(id));
    EXPECT_EQ(tip.substr(0, tip.find(L'\n')),
              L"Pinned by * (testwin.exe): click removes it for every window of testwin.exe");
    const UINT alphaMin = itemFor(L"Reg Alpha Editor", windowsOf(Min));
    EXPECT_EQ(givingRuleForItem(alphaMin), nullptr) << "Alpha's own rule gives its minimum";

    clickAt(id, false);
    run(id);
    EXPECT_EQ(rules(), own) << "the program's pin, and only it, is gone";
    EXPECT_EQ(lastBalloon(), L"Reg Beta Viewer\nstill pinned by the rule Reg Beta Viewer.");
    EXPECT_TRUE(windowState(windows[1]).topmost) << "Beta's own rule pins it";
    EXPECT_FALSE(windowState(windows[0]).topmost);
    EXPECT_FALSE(windowState(windows[2]).topmost);

    // Now the mark is Beta's own rule's: a click unpins Beta for good.
    buildMenu();
    id = itemFor(L"Reg Beta Viewer", windowsOf(Top));
    EXPECT_EQ(givingRuleForItem(id), nullptr);
    clickAt(id, false);
    run(id);
    EXPECT_FALSE(windowState(windows[1]).topmost);
    EXPECT_EQ(rules(), "Reg Alpha Editor\t@notop\t300\t200\n"
                       "Reg Gamma Viewer\t@notop\t0\t0\t100\t100\t900\t650\n");
}

TEST(RegistrationText, RectAndPoint) {
    EXPECT_EQ(formatRect(RECT{-10, 20, 300, 400}), L"-10,20 \u2013 300,400");
    EXPECT_EQ(formatPoint(-8, 0), L"-8, 0") << "as the menu shows a position";
}

// The opacity picker opens beside the window, which follows the slider at
// once; Enter keeps the value and writes it, Esc puts back what was there.
TEST_F(Registration, OpacityPickerPreviewsKeepsWithEnterAndRestoresWithEsc) {
    writeRules("Reg dim\t@notop\t@opacity\t40\n");
    windows = openTestWindows({{L"Reg see", 100, 100, 300, 200}, {L"Reg dim", 100, 350, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    EngineContext& engine = engineContext();
    syncEngineContext(engine, main_);
    applyAll(engine);
    ASSERT_TRUE(shownAtAlpha(windows[1], 102)) << layeredText(layeredState(windows[1]));

    buildMenu();
    UINT id = itemFor(L"Reg see", windowsOf(Opacity));
    ASSERT_NE(id, 0u);
    // Each item says what its window shows now.
    EXPECT_EQ(findItemRecord(id)->label, L"Reg see (100%)");
    EXPECT_EQ(findItemRecord(itemFor(L"Reg dim", windowsOf(Opacity)))->label, L"Reg dim (40%)");
    bool previewed = false, beside = false;
    runWithPicker(id, L"TovalinOpacityPicker", [&] {
        RECT panel{}, window = windowState(windows[0]).rect, overlap{};
        GetWindowRect(GetForegroundWindow(), &panel);
        beside = !IntersectRect(&overlap, &panel, &window);
        pressKeys({VK_PRIOR, VK_PRIOR, VK_PRIOR, VK_PRIOR}); // 100 down to 60
        previewed = waitUntil([&] { return shownAtAlpha(windows[0], 153); }, Milliseconds(3000));
        saveScreenshot(L"opacity-picker");
        pressKeys({VK_RETURN});
    });
    EXPECT_TRUE(beside) << "the panel stands beside the window";
    EXPECT_TRUE(previewed) << layeredText(layeredState(windows[0]));
    EXPECT_EQ(rules(), "Reg dim\t@notop\t@opacity\t40\nReg see\t@notop\t@opacity\t60\n");
    EXPECT_EQ(lastBalloon(), L"Reg see\nopacity set to 60%.");
    EXPECT_TRUE(shownAtAlpha(windows[0], 153)) << layeredText(layeredState(windows[0]));

    // Esc: the rule's value back, nothing written, nothing said.
    gBalloons.clear();
    buildMenu();
    id = itemFor(L"Reg dim", windowsOf(Opacity));
    ASSERT_TRUE(findItemRecord(id)->marked);
    clickAt(id, false);
    previewed = false;
    runWithPicker(id, L"TovalinOpacityPicker", [&] {
        pressKeys({VK_END}); // 100: the window as it is
        previewed = waitUntil([&] { return shownAtAlpha(windows[1], 255); }, Milliseconds(3000));
        pressKeys({VK_ESCAPE});
    });
    EXPECT_TRUE(previewed) << layeredText(layeredState(windows[1]));
    EXPECT_TRUE(shownAtAlpha(windows[1], 102)) << layeredText(layeredState(windows[1]));
    EXPECT_EQ(rules(), "Reg dim\t@notop\t@opacity\t40\nReg see\t@notop\t@opacity\t60\n");
    EXPECT_TRUE(gBalloons.empty());

    // A window with no rule gets back no style at all after Esc.
    writeRules("");
    applyAll(engine);
    ASSERT_TRUE(notLayered(windows[0])) << layeredText(layeredState(windows[0]));
    buildMenu();
    id = itemFor(L"Reg see", windowsOf(Opacity));
    runWithPicker(id, L"TovalinOpacityPicker", [&] {
        pressKeys({VK_HOME}); // 20
        previewed = waitUntil([&] { return shownAtAlpha(windows[0], 51); }, Milliseconds(3000));
        pressKeys({VK_ESCAPE});
    });
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(notLayered(windows[0])) << layeredText(layeredState(windows[0]));
    EXPECT_EQ(rules(), "");
}

TEST_F(Registration, OpacityRemovedInTheMarkColumn) {
    writeRules("Reg faded\t@notop\t@fade\t30\nReg kept\t300\t200\t@opacity\t50\n");
    windows =
        openTestWindows({{L"Reg faded", 100, 100, 300, 200}, {L"Reg kept", 500, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    for (const wchar_t* title : {L"Reg faded", L"Reg kept"}) {
        buildMenu();
        const UINT id = itemFor(title, windowsOf(Opacity));
        ASSERT_TRUE(findItemRecord(id)->marked) << id;
        clickAt(id, true);
        run(id);
        EXPECT_EQ(lastBalloon(), std::wstring(title) + L"\nopacity cleared.");
    }
    // The rule left empty goes; the other keeps its size and stays on top.
    EXPECT_EQ(rules(), "Reg kept\t300\t200\n");
    EXPECT_TRUE(notLayered(windows[0])) << layeredText(layeredState(windows[0]));
    EXPECT_TRUE(notLayered(windows[1])) << layeredText(layeredState(windows[1]));
}

// The click-through items of windows that no rule shows below full opacity
// are disabled, and a command for one, which the menu never sends, saves
// nothing: the rules are read again at the click. The item of a window that
// has click-through stays, so that it can be removed.
TEST_F(Registration, ClickThroughItemsNeedAnOpacityBelowFull) {
    const std::string file = "Reg through faint\t@opacity\t60\n"
                             "Reg through full\t@opacity\t100\n"
                             "Reg through kept\t@notop\t@through\n";
    writeRules(file);
    windows = openTestWindows({{L"Reg through plain", 40, 30, 200, 150},
                               {L"Reg through faint", 260, 30, 200, 150},
                               {L"Reg through full", 40, 200, 200, 150},
                               {L"Reg through kept", 260, 200, 200, 150}});
    ASSERT_EQ(windows.windows.size(), 4u);
    buildMenu();
    const Feature through = Feature::ClickThrough;
    const HMENU submenu = GetSubMenu(menu_, static_cast<int>(through));
    ASSERT_NE(submenu, nullptr);
    const auto grayed = [&](UINT id) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE;
        EXPECT_TRUE(GetMenuItemInfoW(submenu, id, FALSE, &info)) << id;
        return (info.fState & MFS_GRAYED) != 0;
    };
    struct Case {
        const wchar_t* title;
        bool disabled;
    };
    for (const Case& c : {Case{L"Reg through plain", true}, Case{L"Reg through faint", false},
                          Case{L"Reg through full", true}, Case{L"Reg through kept", false}}) {
        const UINT id = itemFor(c.title, windowsOf(through));
        ASSERT_NE(id, 0u) << c.title;
        EXPECT_EQ(grayed(id), c.disabled) << c.title;
        EXPECT_EQ(findItemRecord(id)->unavailable, c.disabled) << c.title;
    }
    // No other row's items are disabled.
    for (const MenuItemRecord& record : menuItems().records) {
        EXPECT_TRUE(!record.unavailable || windowsOf(through).holds(record.commandId))
            << record.commandId;
    }
    for (const wchar_t* title : {L"Reg through plain", L"Reg through full"}) {
        run(itemFor(title, windowsOf(through)));
        clickAt(itemFor(title, windowsOf(through)), false);
        run(itemFor(title, windowsOf(through)));
    }
    EXPECT_EQ(rules(), file) << "a disabled item saves nothing";
    // The rules changed since the menu opened: the enabled item reads them again.
    const UINT faint = itemFor(L"Reg through faint", windowsOf(through));
    const RuleSet before = engineContext().ruleSet;
    engineContext().ruleSet.rules[0].opacity = kMaxOpacity;
    run(faint);
    EXPECT_EQ(rules(), file) << "shown at full opacity by the time of the click";
    engineContext().ruleSet = before;
    run(faint);
    EXPECT_EQ(rules(), "Reg through faint\t@opacity\t60\t@through\n"
                       "Reg through full\t@opacity\t100\n"
                       "Reg through kept\t@notop\t@through\n");
    buildMenu();
    const UINT kept = itemFor(L"Reg through kept", windowsOf(through));
    ASSERT_TRUE(findItemRecord(kept)->marked);
    clickAt(kept, false);
    run(kept);
    EXPECT_EQ(rules(), "Reg through faint\t@opacity\t60\t@through\n"
                       "Reg through full\t@opacity\t100\n")
        << "removed without an opacity, the emptied rule with it";
    EXPECT_TRUE(gBalloons.empty());
}

} // namespace
} // namespace tovalin::test
