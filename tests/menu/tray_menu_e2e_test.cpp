// The tray menu: built in this process against real windows, and opened in
// the running program by its tray callback and driven with the keyboard.
#include "l10n/language.h"
#include "l10n/catalog.h"
#include "menu/candidates.h"
#include "menu/features.h"
#include "menu/menu_items.h"
#include "menu/menu_look.h"
#include "menu/tray_menu.h"
#include "rules/settings_format.h"
#include "tests/support/harness.h"
#include "tests/support/own_menu_state.h"
#include "tests/support/fresh_settings.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

namespace tovalin::test {
namespace {

std::wstring menuText(HMENU menu, UINT position) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    return text;
}

// The rule lines of config.txt, below its settings; the whole file where
// these are not there (an empty one while a save replaces it under the read).
std::string ruleLines() {
    const std::string file = readFileBytes(settingsFilePath());
    const size_t settings = file.find("@keep-places=off\n");
    return settings == std::string::npos ? file : file.substr(settings + 17);
}

class TrayMenu : public EnglishSettingsTest {
protected:
    void TearDown() override {
        tovalin.stop();
        windows.process.terminate();
        EnglishSettingsTest::TearDown();
    }
    void writeRules(const std::string& rules) {
        ASSERT_TRUE(writeFileBytes(settingsFilePath(), formatRuleSet(RuleSet{}) + rules));
    }
    // The minimum-size submenu over two windows, its second window item
    // selected: the tooltip beside it, and a screenshot for a look.
    void showMinimumSizeSubmenu(const std::string& rules, const wchar_t* screenshot) {
        writeRules(rules);
        tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
        ASSERT_TRUE(tovalin.window);
        windows = openTestWindows({{L"TrayMenu sized", 100, 100, 300, 200},
                                   {L"TrayMenu other window", 420, 100, 300, 200}});
        ASSERT_TRUE(openMenu());
        // Enable features, the always-on-top entry, the minimum-size entry; open it.
        pressKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN});
        const bool tooltip = waitUntil([&] { return tooltipOfProcessShown(tovalin.process.id()); },
                                       Milliseconds(3000));
        saveScreenshot(screenshot);
        EXPECT_TRUE(tooltip) << "no tooltip beside the selected item";
        pressKeys({VK_ESCAPE, VK_ESCAPE});
        EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    }
    bool openMenu() {
        // The same place every run, for the same picture.
        postTrayRightClick(tovalin.window, POINT{420, 260});
        return waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000));
    }
    TestWindows windows;
};

TEST_F(TrayMenu, BuiltWithMarksPlaceholdersAndRuleSections) {
    writeRules("TrayMenu marked\t@notop\t400\t300\nTrayMenu closed app\t@notop\t300\t200\n");
    windows = openTestWindows({{L"TrayMenu marked", 10, 10, 200, 150},
                               {L"TrayMenu plain", 20, 20, 250, 100},
                               {L"TrayMenu hidden", 30, 30, 250, 100, L"--hidden"}});
    ASSERT_EQ(windows.windows.size(), 3u);
    const OwnMenuState menuState;
    HWND main =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    prepareMenuData(main);
    HMENU menu = CreatePopupMenu();
    appendFeatureSubmenus(menu, main);
    // One submenu per row of the feature table, in its order.
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(std::size(kFeatures)));
    for (UINT i = 0; i < std::size(kFeatures); ++i) {
        EXPECT_EQ(menuText(menu, i), catalogText(kFeatures[i].submenuTitle));
    }
    EXPECT_EQ(menuText(menu, 0), L"Register / unregister always on top");
    EXPECT_EQ(menuText(menu, 6), L"Register / unregister click-through") << "after opacity";
    HMENU minimum = GetSubMenu(menu, 1);
    const int count = GetMenuItemCount(minimum);
    bool sawMarked = false, sawPlain = false, sawRule = false;
    for (int i = 0; i < count; ++i) {
        const UINT id = GetMenuItemID(minimum, i);
        const MenuItemRecord* record = findItemRecord(id);
        if (!record) {
            continue;
        }
        if (record->fullTitle == L"TrayMenu marked") {
            sawMarked = featureInfo(Feature::MinimumSize).windowItems.holds(id);
            EXPECT_TRUE(record->marked);
            EXPECT_EQ(record->label, L"TrayMenu marked (200 x 150)");
        } else if (record->fullTitle == L"TrayMenu plain") {
            sawPlain = true;
            EXPECT_FALSE(record->marked);
        } else if (record->fullTitle == L"TrayMenu closed app") {
            sawRule = true;
            EXPECT_EQ(id, featureInfo(Feature::MinimumSize).ruleItems.first)
                << "the first registered rule without a window";
            EXPECT_TRUE(record->marked);
        }
        EXPECT_NE(record->fullTitle, L"TrayMenu hidden") << "hidden windows are no candidates";
    }
    EXPECT_TRUE(sawMarked && sawPlain && sawRule) << sawMarked << sawPlain << sawRule;
    // "TrayMenu marked" has a window, so its rule is no registered-rule item.
    EXPECT_EQ(menuData().rules[1].size(), 1u);
    // The always-on-top section lists both rules: neither is topmost... so none.
    EXPECT_TRUE(menuData().rules[0].empty());
    DestroyMenu(menu);
    clearMenuData();
    DestroyWindow(main);
}

// The list knows the shell's and this program's windows by their handles,
// found by class once; the one-window test reads each window's class. Both
// leave out the same windows, and the list is in the order of the Z order.
TEST_F(TrayMenu, TheListLeavesOutWhatTheOneWindowTestLeavesOut) {
    struct Case {
        WindowSpec spec;
        bool listed;
    };
    const Case cases[] = {
        {{L"Candidates taskbar", 10, 10, 200, 100, L"--class Shell_TrayWnd"}, false},
        {{L"Candidates second taskbar", 20, 20, 200, 100, L"--class Shell_SecondaryTrayWnd"},
         false},
        {{L"Candidates overflow", 30, 30, 200, 100, L"--class TopLevelWindowForOverflowXamlIsland"},
         false},
        {{L"Candidates old overflow", 40, 40, 200, 100, L"--class NotifyIconOverflowWindow"},
         false},
        {{L"Candidates desktop", 50, 50, 200, 100, L"--class Progman"}, false},
        {{L"Candidates worker", 60, 60, 200, 100, L"--class WorkerW"}, false},
        {{L"Candidates rules window", 70, 70, 200, 100, L"--class TovalinRulesWindow"}, false},
        {{L"Candidates Windows Security", 80, 80, 200, 100, L"--class #32770"}, false},
        {{L"Candidates dialog", 90, 90, 200, 100, L"--class #32770"}, true},
        // testwin.exe is no shell program.
        {{L"Candidates core window", 100, 100, 200, 100, L"--class Windows.UI.Core.CoreWindow"},
         true},
        {{L"Candidates System Tray Overflow", 110, 110, 200, 100}, false},
        {{L"Candidates hidden", 120, 120, 200, 100, L"--hidden"}, false},
        {{L"Candidates plain", 130, 130, 200, 100}, true},
        {{L"Candidates owned", 140, 140, 200, 100, L"--owner 12"}, false},
        {{L"", 150, 150, 200, 100}, false},
    };
    std::vector<WindowSpec> specs;
    for (const Case& c : cases) {
        specs.push_back(c.spec);
    }
    windows = openTestWindows(specs);
    ASSERT_EQ(windows.windows.size(), std::size(cases));
    HWND main =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const CandidateList list = buildCandidateList(main);
    const auto listed = [&](HWND window) {
        return std::any_of(list.begin(), list.end(),
                           [window](const CandidateWindow& c) { return c.window == window; });
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const HWND window = windows[i];
        EXPECT_EQ(listed(window), cases[i].listed) << i;
        EXPECT_EQ(isCandidateWindow(window, main), cases[i].listed) << i;
    }
    std::vector<HWND> listOrder, zOrder;
    for (const CandidateWindow& c : list) {
        listOrder.push_back(c.window);
    }
    for (HWND window : topLevelZOrder()) {
        if (listed(window)) {
            zOrder.push_back(window);
        }
    }
    EXPECT_EQ(listOrder, zOrder);
    DestroyWindow(main);
}

// The callbacks of a version 4 icon as the shell sends them: the raw mouse
// messages come too, and only the selection and the context menu open the
// menu, at the anchor the callback gives rather than where the pointer is.
TEST_F(TrayMenu, TheShellsCallbacksOpenTheMenuAtTheirAnchor) {
    writeRules("");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(placeCursor(900, 150));
    const POINT anchor{300, 500};
    for (UINT raw : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                     WM_RBUTTONUP}) {
        ASSERT_TRUE(postTrayCallback(tovalin.window, raw, anchor));
    }
    // The old form, which a version 4 icon never gets.
    ASSERT_TRUE(PostMessageW(tovalin.window, WM_APP + 1, 1, WM_RBUTTONUP));
    EXPECT_FALSE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(1500)))
        << "a raw mouse message opened the menu";
    if (findOpenMenu()) {
        pressKeys({VK_ESCAPE});
        ASSERT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    }

    for (UINT event : {NIN_SELECT, NIN_KEYSELECT, WM_CONTEXTMENU}) {
        SCOPED_TRACE(event);
        ASSERT_TRUE(postTrayCallback(tovalin.window, event, anchor));
        HWND menu = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (menu = findOpenMenu()) != nullptr; }, Milliseconds(5000)));
        RECT rect{};
        GetWindowRect(menu, &rect);
        EXPECT_EQ(rect.left, anchor.x) << "left-aligned: the menu starts at the anchor";
        EXPECT_EQ(rect.bottom, anchor.y) << "and ends above it";
        pressKeys({VK_ESCAPE});
        ASSERT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    }
}

// Opened from the keyboard (Win+B, the arrows, Enter), the first item is
// selected, so Enter chooses "Enable features"; opened for the pointer,
// nothing is, and Enter only closes the menu.
TEST_F(TrayMenu, FromTheKeyboardTheFirstItemIsSelected) {
    writeRules("");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    struct Case {
        UINT event;
        bool chosen;
    };
    for (const Case& c : {Case{WM_CONTEXTMENU, false}, Case{NIN_KEYSELECT, true}}) {
        SCOPED_TRACE(c.event);
        const std::string before = readFileBytes(settingsFilePath());
        ASSERT_TRUE(placeCursor(420, 260));
        ASSERT_TRUE(postTrayCallback(tovalin.window, c.event, POINT{420, 260}));
        ASSERT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)));
        pressKeys({VK_RETURN});
        EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
        const auto switchedOff = [] {
            return readFileBytes(settingsFilePath()).find("@enabled=0\n") != std::string::npos;
        };
        EXPECT_EQ(waitUntil(switchedOff, Milliseconds(c.chosen ? 3000 : 1000)), c.chosen)
            << readFileBytes(settingsFilePath());
        if (!c.chosen) {
            EXPECT_EQ(readFileBytes(settingsFilePath()), before);
        }
        pressKeys({VK_ESCAPE}); // in case the menu stayed open
    }
}

// A user who set drop-down menus to open to the left (SM_MENUDROPALIGNMENT,
// the handedness setting) gets the tray menu ending at the anchor.
TEST_F(TrayMenu, AlignedAsTheUsersDropDownMenus) {
    BOOL dropsRight = FALSE;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETMENUDROPALIGNMENT, 0, &dropsRight, 0));
    // Saved, so that the program started next reads it.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETMENUDROPALIGNMENT, TRUE, nullptr, SPIF_UPDATEINIFILE));
    const auto restore = [&] {
        SystemParametersInfoW(SPI_SETMENUDROPALIGNMENT, dropsRight, nullptr, SPIF_UPDATEINIFILE);
    };
    writeRules("");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    if (!tovalin.window) {
        restore();
        FAIL() << "tovalin.exe did not start";
    }
    ASSERT_TRUE(placeCursor(900, 150));
    const POINT anchor{700, 500};
    postTrayCallback(tovalin.window, WM_CONTEXTMENU, anchor);
    HWND menu = nullptr;
    const bool opened =
        waitUntil([&] { return (menu = findOpenMenu()) != nullptr; }, Milliseconds(5000));
    RECT rect{};
    GetWindowRect(menu, &rect);
    pressKeys({VK_ESCAPE});
    restore();
    ASSERT_TRUE(opened);
    EXPECT_EQ(rect.right, anchor.x) << "right-aligned: the menu ends at the anchor";
    EXPECT_EQ(rect.bottom, anchor.y);
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
}

// The menu's tooltip, like the program's other helper windows, has an owner:
// no taskbar shows a button for it. Wine's shows one for every visible window
// without an owner.
TEST_F(TrayMenu, HelperWindowsGetNoTaskbarButton) {
    writeRules("TrayMenu sized\t@notop\t300\t200\n");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    windows = openTestWindows(
        {{L"TrayMenu sized", 100, 100, 300, 200}, {L"TrayMenu other window", 420, 100, 300, 200}});
    const auto hasButton = [](HWND window) {
        const std::vector<HWND> shown = wineTaskbarButtonWindows();
        return std::find(shown.begin(), shown.end(), window) != shown.end();
    };
    if (runningUnderWine()) {
        ASSERT_TRUE(waitUntil([&] { return hasButton(windows[0]); }, Milliseconds(5000)))
            << "Wine's taskbar shows no button for an ordinary window: nothing to compare";
    }
    ASSERT_TRUE(openMenu());
    pressKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN});
    ASSERT_TRUE(
        waitUntil([&] { return tooltipOfProcessShown(tovalin.process.id()); }, Milliseconds(3000)));
    const std::vector<HWND> mine = topLevelWindowsOfProcess(tovalin.process.id());
    for (HWND window : mine) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        EXPECT_FALSE(takesTaskbarButtonOnWindows(window))
            << "a visible " << std::wstring(name) << " without an owner";
    }
    const auto anyOfMine = [&] { return std::any_of(mine.begin(), mine.end(), hasButton); };
    EXPECT_FALSE(waitUntil(anyOfMine, Milliseconds(2000)))
        << "a taskbar button for a window of the program";
    saveScreenshot(L"tray-menu-taskbar");
    pressKeys({VK_ESCAPE, VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
}

TEST_F(TrayMenu, OpenMenuPausesThePassUntilItCloses) {
    writeRules("");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    windows = openTestWindows({{L"TrayMenu paused", 100, 100, 200, 150}});
    ASSERT_TRUE(openMenu()) << "no menu after the tray callback";
    saveScreenshot(L"tray-menu");
    writeRules("TrayMenu paused\t@notop\t500\t400\n");
    const auto resized = [&] {
        const RECT r = windowState(windows[0]).rect;
        return r.right - r.left == 500;
    };
    EXPECT_FALSE(waitUntil(resized, Milliseconds(1500))) << "a pass ran while the menu was open";
    pressKeys({VK_ESCAPE});
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    EXPECT_TRUE(waitUntil(resized, Milliseconds(1500))) << "passes did not resume";
}

TEST_F(TrayMenu, ExitChosenWithTheKeyboard) {
    writeRules("");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(openMenu());
    pressKeys({VK_UP, VK_RETURN}); // up from nothing selects the last item
    const std::optional<DWORD> code = tovalin.process.waitForExit(Milliseconds(5000));
    ASSERT_TRUE(code.has_value()) << "Exit did not end the program";
    EXPECT_EQ(*code, 0u);
}

TEST_F(TrayMenu, EnableFeaturesChosenWithTheKeyboardDoesNotReopen) {
    writeRules("");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    ASSERT_TRUE(openMenu());
    pressKeys({VK_DOWN, VK_RETURN});
    EXPECT_TRUE(waitUntil(
        [] { return readFileBytes(settingsFilePath()).find("@enabled=0\n") != std::string::npos; },
        Milliseconds(3000)));
    EXPECT_FALSE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(1000)))
        << "the menu opened again";
}

// About chosen in the menu runs as the menu's command. While it is open a tray
// click opens no second menu, a second About opens no second window, no pass
// runs; once it closes everything works again.
TEST_F(TrayMenu, NothingNestsInsideTheAboutWindowOpenedFromTheMenu) {
    writeRules("");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    windows = openTestWindows({{L"TrayMenu nested", 100, 100, 200, 150}});
    ASSERT_TRUE(openMenu());
    pressKeys({VK_UP, VK_UP, VK_RETURN}); // Exit, then About above it
    HWND about = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            about = FindWindowW(L"TovalinAboutDialog", nullptr);
            return about && IsWindowVisible(about) && !findOpenMenu();
        },
        Milliseconds(5000)))
        << "About did not open from the menu";

    // Sent, as the taskbar sends it: a nested menu would hold the call.
    EXPECT_TRUE(
        sendTrayCallback(tovalin.window, WM_CONTEXTMENU, POINT{420, 260}, Milliseconds(3000)))
        << "the tray click opened a menu inside the command";
    EXPECT_EQ(findOpenMenu(), nullptr);
    DWORD_PTR ignored = 0;
    EXPECT_TRUE(SendMessageTimeoutW(tovalin.window, WM_COMMAND, MAKEWPARAM(1009, 0), 0, SMTO_NORMAL,
                                    3000, &ignored))
        << "a second About runs its own modal loop";
    size_t abouts = 0;
    for (HWND w : topLevelWindowsOfProcess(tovalin.process.id())) {
        wchar_t name[64] = {};
        GetClassNameW(w, name, 64);
        abouts += std::wstring(name) == L"TovalinAboutDialog" ? 1 : 0;
    }
    EXPECT_EQ(abouts, 1u);

    writeRules("TrayMenu nested\t@notop\t500\t400\n");
    const auto resized = [&] {
        const RECT r = windowState(windows[0]).rect;
        return r.right - r.left == 500;
    };
    EXPECT_FALSE(waitUntil(resized, Milliseconds(1500))) << "a pass ran under the About window";
    PostMessageW(about, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(about); }, Milliseconds(3000)));
    EXPECT_TRUE(waitUntil(resized, Milliseconds(3000))) << "passes did not resume";
    EXPECT_TRUE(openMenu()) << "the busy flags were left set";
    pressKeys({VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
}

// The menu that opens again after a command still offers the window the user
// came from as "Active:", not the window on top meanwhile. Enter on the active
// item of always on top, twice: pin it, then unpin it again.
TEST_F(TrayMenu, TheReopenedMenuKeepsTheActiveWindow) {
    writeRules("TrayMenu pinned above\n");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    windows = openTestWindows({{L"TrayMenu came from", 100, 100, 300, 200},
                               {L"TrayMenu pinned above", 300, 150, 300, 200}});
    ASSERT_TRUE(waitUntil([&] { return windowState(windows[1]).topmost; }, Milliseconds(3000)));
    ASSERT_TRUE(bringToFront(windows[0]));
    const auto rules = ruleLines;
    ASSERT_TRUE(openMenu());
    pressKeys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    ASSERT_TRUE(waitUntil([&] { return rules() == "TrayMenu pinned above\nTrayMenu came from\n"; },
                          Milliseconds(3000)))
        << rules();
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(3000)))
        << "the menu did not open again";
    // The Delete key on the marked item (Enter would leave it pinned).
    pressKeys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DELETE});
    EXPECT_TRUE(waitUntil([&] { return rules() == "TrayMenu pinned above\n"; }, Milliseconds(3000)))
        << "another window was the active one: " << rules();
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(3000)));
    pressKeys({VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
}

TEST_F(TrayMenu, FeatureSubmenuWithMarksAndATooltip) {
    showMinimumSizeSubmenu(
        "TrayMenu sized\t@notop\t300\t200\nTrayMenu closed rule\t@notop\t640\t480\n",
        L"tray-menu-minimum-size");
}

// What the open menus show, read from the screen: the root menu and the
// submenu beside it, the submenu's selected row found by its colour.
struct MenuPixels {
    std::vector<uint32_t> pixels;
    RECT area{};
    [[nodiscard]] COLORREF at(int x, int y) const {
        const uint32_t p =
            pixels[static_cast<size_t>(y - area.top) * (area.right - area.left) + (x - area.left)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};
MenuPixels readMenuPixels(HWND menu) {
    MenuPixels read;
    GetWindowRect(menu, &read.area);
    read.pixels = screenPixels(read.area);
    return read;
}
// Pixels of a band that stand out from a background by the contrast marks need.
int visiblePixels(const MenuPixels& menu, const RECT& band, COLORREF background) {
    int count = 0;
    for (int y = band.top; y < band.bottom; ++y) {
        for (int x = band.left; x < band.right; ++x) {
            count += contrastRatio(menu.at(x, y), background) >= kMarkContrast ? 1 : 0;
        }
    }
    return count;
}
// The rows of the menu's left edge (inside its frame) in that colour.
std::optional<RECT> rowsOfColour(const MenuPixels& menu, COLORREF colour) {
    std::optional<RECT> rows;
    const int x = menu.area.left + 4;
    for (int y = menu.area.top + 3; y < menu.area.bottom - 3; ++y) {
        if (menu.at(x, y) == colour) {
            if (!rows) {
                rows = RECT{menu.area.left + 3, y, menu.area.right - 3, y + 1};
            }
            rows->bottom = y + 1;
        }
    }
    return rows;
}

void setPersonalize(const wchar_t* name, std::optional<DWORD> value) {
    const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    if (value) {
        RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &*value, sizeof(DWORD));
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
    }
}

// High contrast as the user turns it on: the flag and a scheme of system
// colours (High Contrast Black). False where the system keeps the flag off.
bool setHighContrast(bool on) {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    contrast.dwFlags = on ? HCF_HIGHCONTRASTON : 0;
    SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof(contrast), &contrast, SPIF_SENDCHANGE);
    HIGHCONTRASTW read{};
    read.cbSize = sizeof(read);
    SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(read), &read, 0);
    return ((read.dwFlags & HCF_HIGHCONTRASTON) != 0) == on;
}

// The menu follows the taskbar's mode and high contrast at every opening,
// without a restart: background and text, and the marks on the selected item.
TEST_F(TrayMenu, FollowsTheSystemModeAtEveryOpening) {
    struct Case {
        const char* what;
        std::optional<DWORD> systemLight;
        bool highContrast;
        const wchar_t* screenshot;
    };
    const Case cases[] = {
        {"light", std::nullopt, false, L"tray-menu-light"},
        {"dark", 0u, false, L"tray-menu-dark"},
        {"high contrast", 0u, true, L"tray-menu-high-contrast"},
        {"light again", 1u, false, L"tray-menu-light-again"},
    };
    const int ids[] = {COLOR_MENU, COLOR_MENUTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT,
                       COLOR_GRAYTEXT};
    COLORREF saved[5];
    for (int i = 0; i < 5; ++i) {
        saved[i] = GetSysColor(ids[i]);
    }
    const COLORREF highContrastBlack[5] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(26, 235, 255),
                                           RGB(0, 0, 0), RGB(63, 242, 63)};

    writeRules("TrayMenu sized\t@notop\t300\t200\n");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    windows = openTestWindows(
        {{L"TrayMenu sized", 100, 100, 300, 200}, {L"TrayMenu other window", 420, 100, 300, 200}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setPersonalize(L"SystemUsesLightTheme", c.systemLight);
        if (c.highContrast) {
            if (!setHighContrast(true)) {
                std::cout << "high contrast not shown: the system keeps SPI_SETHIGHCONTRAST "
                             "off (Wine 8 does)\n";
                continue;
            }
            SetSysColors(5, ids, highContrastBlack);
        }
        const MenuMode mode = menuModeFor(c.highContrast, c.systemLight == 0u);
        const MenuPalette palette = menuPalette(mode, readSystemMenuColours());

        ASSERT_TRUE(openMenu());
        // The minimum-size submenu, its window item with the mark selected.
        pressKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT});
        // Two menus: the submenu opens right of the root menu.
        HWND root = nullptr, submenu = nullptr;
        waitUntil(
            [&] {
                std::vector<HWND> menus;
                for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w;
                     w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
                    if (IsWindowVisible(w)) {
                        menus.push_back(w);
                    }
                }
                if (menus.size() != 2) {
                    return false;
                }
                RECT a, b;
                GetWindowRect(menus[0], &a);
                GetWindowRect(menus[1], &b);
                root = a.left < b.left ? menus[0] : menus[1];
                submenu = a.left < b.left ? menus[1] : menus[0];
                return true;
            },
            Milliseconds(3000));
        ASSERT_TRUE(root && submenu) << "no submenu beside the menu";
        const COLORREF selectedBackground =
            mode == MenuMode::Light ? GetSysColor(COLOR_HIGHLIGHT) : palette.selectedBackground;
        const int checkWidth = GetSystemMetricsForDpi(SM_CXMENUCHECK, GetDpiForWindow(submenu));
        // Down the submenu until the item with the mark is selected: its mark
        // must stand out from the selected background.
        int markPixels = 0;
        for (int step = 0; step < 5 && markPixels <= 6; ++step) {
            pressKeys({VK_DOWN});
            // The item's tooltip may cover the rows below its anchor: out of the way.
            waitUntil([&] { return tooltipOfProcessShown(tovalin.process.id()); },
                      Milliseconds(1000));
            for (HWND w : topLevelWindowsOfProcess(tovalin.process.id())) {
                wchar_t name[64] = {};
                GetClassNameW(w, name, 64);
                if (std::wstring(name) == L"tooltips_class32") {
                    ShowWindow(w, SW_HIDE);
                }
            }
            waitUntil(
                [&] {
                    const MenuPixels sub = readMenuPixels(submenu);
                    const std::optional<RECT> selected = rowsOfColour(sub, selectedBackground);
                    if (!selected) {
                        return false;
                    }
                    const RECT markColumn{sub.area.left + 3, selected->top,
                                          sub.area.left + 3 + checkWidth, selected->bottom};
                    markPixels = visiblePixels(sub, markColumn, selectedBackground);
                    return markPixels > 6;
                },
                Milliseconds(700));
        }
        saveScreenshot(c.screenshot);
        EXPECT_GT(markPixels, 6) << "no selected item with a mark that can be seen, on 0x"
                                 << std::hex << selectedBackground;
        const MenuPixels top = readMenuPixels(root);
        const RECT rootInside{top.area.left + 4, top.area.top + 4, top.area.right - 4,
                              top.area.bottom - 4};
        const COLORREF rootBackground =
            mode == MenuMode::Light ? GetSysColor(COLOR_MENU) : palette.background;
        EXPECT_TRUE(rowsOfColour(top, rootBackground).has_value())
            << "the menu's background is not 0x" << std::hex << rootBackground;
        EXPECT_GT(visiblePixels(top, rootInside, rootBackground), 200)
            << "no text stands out from the menu's background";

        pressKeys({VK_ESCAPE, VK_ESCAPE, VK_ESCAPE});
        EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
        if (c.highContrast) {
            SetSysColors(5, ids, saved);
            setHighContrast(false);
        }
    }
    setPersonalize(L"SystemUsesLightTheme", std::nullopt);
}

// The initial-position submenu says where each window is, the position a
// click stores; a screenshot for a look.
TEST_F(TrayMenu, InitialPositionItemsShowWhereEachWindowIs) {
    writeRules("TrayMenu placed\t@notop\t@init\t100\t120\n");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    windows = openTestWindows(
        {{L"TrayMenu placed", 100, 120, 300, 200}, {L"TrayMenu elsewhere", 460, 140, 300, 200}});
    ASSERT_TRUE(openMenu());
    // Enable features, then the five feature entries down to the initial position; open it.
    pressKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN});
    const bool tooltip =
        waitUntil([&] { return tooltipOfProcessShown(tovalin.process.id()); }, Milliseconds(3000));
    saveScreenshot(L"tray-menu-initial-position");
    EXPECT_TRUE(tooltip) << "no tooltip beside the selected item";
    pressKeys({VK_ESCAPE, VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
}

// The text of a visible tooltip window of the process: the menu's tooltip
// (its owner's messages are marshalled, as for any window text).
std::wstring tooltipTextOf(DWORD processId) {
    for (HWND w : topLevelWindowsOfProcess(processId)) {
        wchar_t name[64] = {};
        GetClassNameW(w, name, 64);
        if (IsWindowVisible(w) && std::wstring(name) == L"tooltips_class32") {
            wchar_t text[1024] = {};
            DWORD_PTR copied = 0;
            SendMessageTimeoutW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text),
                                SMTO_ABORTIFHUNG, 2000, &copied);
            return text;
        }
    }
    return {};
}

// Shift and Enter, as one chord: the command runs while Shift is still down.
void pressShiftEnter() {
    INPUT inputs[4] = {};
    const WORD keys[4] = {VK_SHIFT, VK_RETURN, VK_RETURN, VK_SHIFT};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(4, inputs, sizeof(INPUT));
}

// The first hour with the running program: Alpha has a minimum size and
// Gamma a region, Beta a pin of its own; Shift+Enter on Gamma pins every
// window of the program. Alpha and Gamma keep what their rules give, Beta's
// mark says where its pin comes from, and Delete on it takes the pin from
// there, with a balloon naming the rule that still pins Beta.
TEST_F(TrayMenu, AProgramsPinWithTheRunningProgram) {
    const std::string own = "TrayMenu Alpha Editor\t@notop\t300\t200\n"
                            "TrayMenu Gamma Viewer\t@notop\t0\t0\t100\t100\t900\t650\n"
                            "TrayMenu Beta Viewer\n";
    writeRules(own);
    const auto rules = ruleLines;
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    windows = openTestWindows({{L"TrayMenu Alpha Editor", 120, 120, 300, 200},
                               {L"TrayMenu Beta Viewer", 160, 160, 300, 200},
                               {L"TrayMenu Gamma Viewer", 200, 200, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 3u);
    ASSERT_TRUE(bringToFront(windows[2]));
    ASSERT_TRUE(openMenu());
    // Enable features, always on top; open it: its first item is Gamma, the active window.
    pressKeys({VK_DOWN, VK_DOWN, VK_RIGHT});
    ASSERT_TRUE(
        waitUntil([&] { return tooltipOfProcessShown(tovalin.process.id()); }, Milliseconds(3000)));
    pressShiftEnter();
    EXPECT_TRUE(
        waitUntil([&] { return rules() == own + "*\t@exe\ttestwin.exe\n"; }, Milliseconds(5000)))
        << rules();
    EXPECT_TRUE(waitUntil(
        [&] {
            return windowState(windows[0]).topmost && windowState(windows[1]).topmost &&
                   windowState(windows[2]).topmost;
        },
        Milliseconds(3000)));
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)));
    pressKeys({VK_ESCAPE, VK_ESCAPE});
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));

    // The program's pin takes nothing away: the pass holds Alpha to its minimum.
    SetWindowPos(windows[0], nullptr, 0, 0, 150, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(waitUntil(
        [&] {
            const RECT r = windowState(windows[0]).rect;
            return r.right - r.left == 300 && r.bottom - r.top == 200;
        },
        Milliseconds(3000)))
        << "Alpha lost its minimum size";
    const RECT gamma = windowState(windows[2]).rect;
    EXPECT_TRUE(gamma.left >= 100 && gamma.top >= 100 && gamma.right <= 900 && gamma.bottom <= 650)
        << "Gamma lost its region";

    // Beta's mark says what Delete on it does.
    ASSERT_TRUE(bringToFront(windows[1]));
    ASSERT_TRUE(openMenu());
    pressKeys({VK_DOWN, VK_DOWN, VK_RIGHT});
    std::wstring tip;
    EXPECT_TRUE(waitUntil(
        [&] {
            tip = tooltipTextOf(tovalin.process.id());
            return tip.find(L"Pinned by * (testwin.exe): click removes it for every window of "
                            L"testwin.exe") == 0;
        },
        Milliseconds(3000)))
        << testing::PrintToString(tip);
    saveScreenshot(L"tray-menu-pinned-by-program");
    const BalloonWatch balloons = watchBalloons(tovalin);
    pressKeys({VK_DELETE});
    EXPECT_TRUE(waitUntil([&] { return rules() == own; }, Milliseconds(5000))) << rules();
    EXPECT_TRUE(waitUntil(
        [&] { return !windowState(windows[0]).topmost && !windowState(windows[2]).topmost; },
        Milliseconds(3000)))
        << "the program's pin went for every window of the program";
    EXPECT_TRUE(windowState(windows[1]).topmost) << "Beta's own rule still pins it";
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)));
    pressKeys({VK_ESCAPE, VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    // Once the menu that opened again has closed.
    EXPECT_TRUE(waitUntil([&] { return balloonShown(balloons); }, Milliseconds(5000)))
        << "no balloon names the rule that still pins Beta";
}

// A file of 120 rules and one always-on-top toggle from the menu: the rules
// past the 100th stay in the file as they were.
TEST_F(TrayMenu, AnAlwaysOnTopToggleKeepsTheRulesPastTheHundredth) {
    std::string head, tail;
    for (int i = 0; i < 100; ++i) {
        head += "TrayMenu rule " + std::to_string(i) + " x\t@notop\t100\t100\n";
    }
    for (int i = 100; i < 120; ++i) {
        tail += "TrayMenu rule " + std::to_string(i) + (i % 2 ? " x 100 100\r\n" : " x\n");
    }
    tail += "# a note past the limit\n";
    writeRules(head + tail);
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    windows = openTestWindows({{L"TrayMenu rule 7 x", 100, 100, 300, 200}});
    ASSERT_TRUE(bringToFront(windows[0]));
    ASSERT_TRUE(openMenu());
    // Enable features, always on top; open it; its first item is the active window.
    pressKeys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    const auto toggled = [] {
        return readFileBytes(settingsFilePath()).find("TrayMenu rule 7 x\t100\t100\n") !=
               std::string::npos;
    };
    EXPECT_TRUE(waitUntil(toggled, Milliseconds(5000)))
        << "config.txt: " << readFileBytes(settingsFilePath());
    const std::string file = readFileBytes(settingsFilePath());
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
    EXPECT_EQ(parseRuleSet(file, VirtualScreen{0, 0, 1280, 720}).rules.size(), 100u);
    EXPECT_TRUE(waitUntil([&] { return windowState(windows[0]).topmost; }, Milliseconds(3000)));
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(3000)));
}

// The menu's submenu windows from the top of the Z order down: the one
// opened last first.
std::vector<HWND> openMenuWindows() {
    std::vector<HWND> menus;
    for (HWND w : topLevelZOrder()) {
        wchar_t name[16] = {};
        GetClassNameW(w, name, 16);
        if (IsWindowVisible(w) && std::wstring(name) == L"#32768") {
            menus.push_back(w);
        }
    }
    return menus;
}

// The click-through submenu with a window in front that no rule shows below
// full opacity: its item is disabled, its tooltip says to set an opacity
// first, and a click on it saves nothing and leaves the menu open. A rule
// item at the bottom shows the pointer reaches the submenu's items.
TEST_F(TrayMenu, AClickThroughItemWithoutAnOpacityIsDisabled) {
    const std::string file = "TrayMenu faint\t@opacity\t60\nTrayMenu closed\t@through\n";
    writeRules(file);
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    windows = openTestWindows(
        {{L"TrayMenu faint", 460, 100, 300, 200}, {L"TrayMenu plain", 100, 100, 300, 200}});
    ASSERT_EQ(windows.windows.size(), 2u);
    ASSERT_TRUE(bringToFront(windows[1]));
    ASSERT_TRUE(openMenu());
    // Enable features, then the seven feature entries down to click-through; open it.
    pressKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT});
    const std::wstring tip = L"Set an opacity below 100% first: clicks pass only through a window "
                             L"shown below full opacity";
    const auto tooltipIs = [&](const std::wstring& start) {
        std::wstring shown;
        const bool seen = waitUntil(
            [&] {
                shown = tooltipTextOf(tovalin.process.id());
                return shown.rfind(start, 0) == 0;
            },
            Milliseconds(3000));
        EXPECT_TRUE(seen) << testing::PrintToString(shown);
        return seen;
    };
    ASSERT_TRUE(tooltipIs(tip)) << "the active item, selected";
    saveScreenshot(L"tray-menu-click-through-disabled");
    const std::vector<HWND> menus = openMenuWindows();
    ASSERT_EQ(menus.size(), 2u);
    RECT submenu{};
    ASSERT_TRUE(GetWindowRect(menus[0], &submenu));
    const int x = (submenu.left + submenu.right) / 2;
    mouseMoveTo(x, submenu.bottom - 12);
    EXPECT_TRUE(tooltipIs(L"Click: remove registration from the rule TrayMenu closed"))
        << "the last item, a registered rule's, stays enabled";
    mouseMoveTo(x, submenu.top + 12);
    ASSERT_TRUE(tooltipIs(tip)) << "back on the active item";
    mouseDown(x, submenu.top + 12);
    mouseUp(x, submenu.top + 12);
    // A command would have closed the menu, saved and opened it again: Esc
    // closes either, after any save.
    EXPECT_EQ(openMenuWindows().size(), 2u) << "the click left the menu open";
    pressKeys({VK_ESCAPE, VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    EXPECT_EQ(ruleLines(), file) << "the disabled item saved nothing";
}

TEST_F(TrayMenu, RuleItemsNameTheirProgramAndWindowItemsOfferShiftClick) {
    showMinimumSizeSubmenu(
        "TrayMenu sized\t@notop\t300\t200\n*\t@notop\t640\t480\t@exe\tnowhere.exe\n",
        L"tray-menu-by-program");
}

// Enter on a marked item does what its tooltip says: with the menu left of its
// submenu (the pointer stays over the menu), Enter on the marked active item of
// the minimum-size submenu opens the size picker, and the rule stays.
TEST_F(TrayMenu, EnterOnAMarkedItemUpdatesAndNeverRemoves) {
    const std::string rule = "TrayMenu marked active\t@notop\t300\t200\n";
    writeRules(rule);
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    windows = openTestWindows({{L"TrayMenu marked active", 600, 100, 300, 200}});
    ASSERT_TRUE(bringToFront(windows[0]));
    ASSERT_TRUE(openMenu());
    pressKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    const bool picker = waitUntil(
        [] {
            HWND overlay = FindWindowW(L"TovalinSizePicker", nullptr);
            return overlay && IsWindowVisible(overlay);
        },
        Milliseconds(5000));
    EXPECT_TRUE(picker) << "no size picker; config.txt: " << readFileBytes(settingsFilePath());
    EXPECT_EQ(readFileBytes(settingsFilePath()), formatRuleSet(RuleSet{}) + rule);
    if (picker) {
        pressKeys({VK_ESCAPE}); // cancelled: silent, nothing changes
        EXPECT_TRUE(waitUntil([] { return FindWindowW(L"TovalinSizePicker", nullptr) == nullptr; },
                              Milliseconds(3000)));
    }
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(3000)))
        << "the menu did not open again";
    pressKeys({VK_ESCAPE, VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    EXPECT_EQ(readFileBytes(settingsFilePath()), formatRuleSet(RuleSet{}) + rule);
}

} // namespace
} // namespace tovalin::test

namespace tovalin::test {
namespace {

// The whole path as a user takes it: menu, keyboard, size picker, Enter.
TEST_F(TrayMenu, RegisteringAMinimumSizeLikeAUser) {
    writeRules("");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    windows = openTestWindows({{L"TrayMenu user window", 100, 100, 300, 200}});
    // The active window is the one in front when the menu opens.
    ASSERT_TRUE(bringToFront(windows[0]));
    ASSERT_TRUE(openMenu());
    // Enable features, always on top, minimum size; open it; its first item is
    // the active window.
    pressKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    ASSERT_TRUE(waitUntil(
        [] {
            HWND overlay = FindWindowW(L"TovalinSizePicker", nullptr);
            return overlay && IsWindowVisible(overlay);
        },
        Milliseconds(5000)))
        << "no size picker";
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    // Its hint names the feature and the window; Wine shows the veil black.
    waitUntil(
        [] {
            const std::vector<uint32_t> corner = screenPixels(RECT{5, 5, 6, 6});
            return corner.size() == 1 && (corner[0] & 0xFFFFFF) == 0;
        },
        Milliseconds(3000));
    saveScreenshot(L"size-picker-minimum-size");
    const BalloonWatch balloons = watchBalloons(tovalin);
    // Bottom-right handle of the window's rectangle (100, 100, 400, 300).
    mouseMoveTo(400, 300);
    mouseDown(400, 300);
    mouseMoveTo(450, 340);
    mouseMoveTo(500, 380);
    mouseUp(500, 380);
    pressKeys({VK_RETURN});
    EXPECT_TRUE(waitUntil(
        [] {
            return readFileBytes(settingsFilePath())
                       .find("TrayMenu user window\t@notop\t400\t280\n") != std::string::npos;
        },
        Milliseconds(3000)))
        << "config.txt: " << readFileBytes(settingsFilePath());
    EXPECT_TRUE(waitUntil(
        [&] {
            const RECT r = windowState(windows[0]).rect;
            return r.right - r.left == 400 && r.bottom - r.top == 280;
        },
        Milliseconds(3000)))
        << "the window was not resized";
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(3000)))
        << "the menu did not open again";
    // The balloon waits for the menu: the two never cover each other. Wine's
    // shell shows a balloon about 2 s after it is asked for.
    EXPECT_FALSE(waitUntil([&] { return balloonShown(balloons); }, Milliseconds(3000)))
        << "the balloon came while the menu was open again";
    saveScreenshot(L"registered-minimum-size-menu");
    pressKeys({VK_ESCAPE, VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    // Many seconds late while the shell still catches up with windows that
    // came and went just before (WindowChurn).
    const std::optional<std::string> heldBack = balloonsHeldBack();
    const bool balloon = waitUntil([&] { return balloonShown(balloons); },
                                   Milliseconds(heldBack ? 3000 : 30000)); // about 2 s when idle
    saveScreenshot(L"registered-minimum-size");
    if (heldBack) {
        RecordProperty("balloon", "not checked: Windows holds balloons back (" + *heldBack + ")");
    } else {
        EXPECT_TRUE(balloon) << "no balloon from the tray once the menu closed";
    }
}

// The region picker for a window without a region: the window's rectangle
// outlined from the start, and a hint that names the feature and the window.
TEST_F(TrayMenu, TheRegionPickerOutlinesTheWindowItIsFor) {
    writeRules("");
    tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
    ASSERT_TRUE(tovalin.window);
    windows = openTestWindows({{L"TrayMenu region window", 200, 150, 400, 300}});
    ASSERT_TRUE(bringToFront(windows[0]));
    ASSERT_TRUE(openMenu());
    // Enable features, always on top, minimum, maximum size, move region; its active window.
    pressKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    HWND overlay = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            overlay = FindWindowW(L"TovalinRegionPicker", nullptr);
            return overlay && IsWindowVisible(overlay);
        },
        Milliseconds(5000)))
        << "no region picker";
    ASSERT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    // Without a compositor Wine shows the veil opaque; the outline's own colour shows through.
    const auto outlined = [] {
        const std::vector<uint32_t> edge = screenPixels(RECT{300, 150, 301, 151});
        const std::vector<uint32_t> inside = screenPixels(RECT{300, 250, 301, 251});
        return edge.size() == 1 && inside.size() == 1 && (edge[0] & 0xFFFFFF) == 0x8AB4F8 &&
               (inside[0] & 0xFFFFFF) != 0x8AB4F8;
    };
    EXPECT_TRUE(waitUntil(outlined, Milliseconds(3000))) << "the window's top edge is not outlined";
    saveScreenshot(L"region-picker-move-region");
    pressKeys({VK_ESCAPE});
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(overlay); }, Milliseconds(3000)));
    // The menu opens again after the command; keys pressed before it is up go elsewhere.
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)));
    pressKeys({VK_ESCAPE, VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
    EXPECT_EQ(readFileBytes(settingsFilePath()).find("TrayMenu region window"), std::string::npos)
        << "Esc registered a region";
}

} // namespace
} // namespace tovalin::test
