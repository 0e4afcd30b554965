// The rules window of a running tovalin.exe, driven as a user drives it:
// keys through SendInput, the pointer for the window finder.

#include "base/window_look.h"
#include "l10n/catalog.h"
#include "ruleswin/feature_editors.h"
#include "tests/support/fresh_settings.h"
#include "tests/support/harness.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovalin::test {
namespace {

constexpr WORD kRulesCommand = 1020;
// Control ids of the rules window and its dialog.
constexpr int kList = 100, kPatternEdit = 101, kFinder = 102, kProgramEdit = 104,
              kMatchesList = 106, kMessage = 107, kStatus = 103;

// A file as its user keeps it: comments, a blank line, hand-made lines.
const std::string kHandMade = "# my rules\n"
                              "@enabled=1\n"
                              "\n"
                              "Rules Alpha\t@notop\t640\t480\n"
                              "# keep this comment\n"
                              "Rules Beta\n";

class RulesWindow : public EnglishSettingsTest {
protected:
    void TearDown() override {
        RegDeleteKeyValueW(HKEY_CURRENT_USER,
                           L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                           L"AppsUseLightTheme");
        EnglishSettingsTest::TearDown();
    }

    void start(const std::string& config) {
        ASSERT_TRUE(writeFileBytes(settingsFilePath(), config));
        tovalin = startTovalin(L"", L"TOVALIN_LANG=en");
        ASSERT_TRUE(tovalin.window);
    }

    HWND open() {
        if (!postCommand(tovalin.window, kRulesCommand)) {
            return nullptr;
        }
        HWND window = nullptr;
        waitUntil(
            [&] {
                window = FindWindowW(L"TovalinRulesWindow", nullptr);
                return window && IsWindowVisible(window) && GetForegroundWindow() == window;
            },
            Milliseconds(5000));
        return window;
    }

    static HWND dialog() { return FindWindowW(L"TovalinRuleDialog", nullptr); }

    static HWND waitForDialog() {
        HWND found = nullptr;
        waitUntil(
            [&] {
                found = dialog();
                return found && IsWindowVisible(found) && GetForegroundWindow() == found;
            },
            Milliseconds(5000));
        return found;
    }

    static int rows(HWND window) {
        return static_cast<int>(SendMessageW(GetDlgItem(window, kList), LVM_GETITEMCOUNT, 0, 0));
    }
    static int selected(HWND window) {
        return static_cast<int>(SendMessageW(GetDlgItem(window, kList), LVM_GETNEXTITEM,
                                             static_cast<WPARAM>(-1), LVNI_SELECTED));
    }

    // The file once it holds `want`; what it holds when the wait ends.
    static std::string waitForFile(const std::string& want) {
        std::string now;
        waitUntil(
            [&] {
                now = readFileBytes(settingsFilePath());
                return now == want;
            },
            Milliseconds(5000));
        return now;
    }

    // Types ASCII text as keys, Shift held for capitals.
    static void type(const std::string& text) {
        for (const char c : text) {
            if (c >= 'A' && c <= 'Z') {
                pressChord({VK_SHIFT, static_cast<WORD>(c)});
            } else if (c >= 'a' && c <= 'z') {
                pressKeys({static_cast<WORD>(c - 'a' + 'A')});
            } else if (c == ' ') {
                pressKeys({VK_SPACE});
            } else if (c >= '0' && c <= '9') {
                pressKeys({static_cast<WORD>(c)});
            }
        }
    }

    // An edit control's text, from the control itself.
    static std::wstring controlText(HWND control) {
        wchar_t text[600] = {};
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(control, WM_GETTEXT, 600, reinterpret_cast<LPARAM>(text),
                            SMTO_ABORTIFHUNG, 2000, &ignored);
        return text;
    }

    static std::vector<std::wstring> matches(HWND dialogWindow) {
        const HWND list = GetDlgItem(dialogWindow, kMatchesList);
        std::vector<std::wstring> lines;
        const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[600] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }

    // Once the window's pixels stay as they are: it has painted.
    static void waitPainted(HWND window) {
        RECT rect{};
        GetWindowRect(window, &rect);
        std::vector<uint32_t> before = screenPixels(rect);
        waitUntil(
            [&] {
                std::vector<uint32_t> now = screenPixels(rect);
                const bool same = now == before;
                before = std::move(now);
                return same;
            },
            Milliseconds(3000), Milliseconds(250));
    }

    // The screenshot's name, marked with the DPI where it is not 96 (tools/dpi-check.sh).
    static std::wstring shot(const std::wstring& name) {
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return dpi == 96 ? name : name + L"-" + std::to_wstring(dpi) + L"dpi";
    }

    static void setTheme(std::optional<DWORD> light) {
        const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
        if (light) {
            RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", REG_DWORD, &*light,
                            sizeof(DWORD));
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
        }
    }
};

// From the keyboard alone: Add, the pattern typed, Enter. The file gets the
// line the menu writes for pinning that window, after the last rule, and
// the window is on top at once.
TEST_F(RulesWindow, AddsARuleFromTheKeyboard) {
    start(kHandMade);
    TestWindows windows = openTestWindows({{L"Rules Gamma", 40, 40, 300, 200}});
    HWND window = open();
    ASSERT_TRUE(window) << "the rules window did not come";
    EXPECT_TRUE(waitUntil([&] { return rows(window) == 2; }, Milliseconds(3000)))
        << rows(window) << " rows";
    if (runningUnderWine()) {
        const std::vector<HWND> buttons = wineTaskbarButtonWindows();
        EXPECT_TRUE(waitUntil(
            [&] {
                const std::vector<HWND> now = wineTaskbarButtonWindows();
                return std::find(now.begin(), now.end(), window) != now.end();
            },
            Milliseconds(3000)))
            << "no taskbar button";
    } else {
        EXPECT_TRUE(takesTaskbarButtonOnWindows(window)) << "no taskbar button";
    }

    pressChord({VK_MENU, 'A'});
    HWND edit = waitForDialog();
    ASSERT_TRUE(edit) << "Alt+A opened no dialog";
    type("Rules Gamma");
    EXPECT_TRUE(
        waitUntil([&] { return matches(edit) == std::vector<std::wstring>{L"Rules Gamma"}; },
                  Milliseconds(3000)))
        << "the matches do not show the window the pattern names";
    pressKeys({VK_RETURN});
    EXPECT_EQ(waitForFile(kHandMade + "Rules Gamma\n"), kHandMade + "Rules Gamma\n");
    EXPECT_TRUE(waitUntil([&] { return windowState(windows[0]).topmost; }, Milliseconds(3000)))
        << "the window it names is not on top";
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(edit); }, Milliseconds(3000)));
    EXPECT_TRUE(
        waitUntil([&] { return rows(window) == 3 && selected(window) == 2; }, Milliseconds(3000)))
        << "the new rule is not listed and selected";
    waitPainted(window);
    saveScreenshot(shot(L"rules-window-light"));
}

// A pattern typed in the dialog: the matched windows follow as it is typed,
// with a mark where another rule gives that window a feature instead.
TEST_F(RulesWindow, MatchesFollowThePatternAsItIsTyped) {
    start(kHandMade);
    TestWindows windows = openTestWindows({{L"Rules Alpha one", 40, 40, 300, 200},
                                           {L"Rules Alpha two", 80, 80, 300, 200},
                                           {L"Rules Beta", 120, 120, 300, 200}});
    HWND window = open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitUntil([&] { return selected(window) == 0; }, Milliseconds(3000)));
    pressKeys({VK_RETURN}); // Edit the selected rule, Rules Alpha
    HWND edit = waitForDialog();
    ASSERT_TRUE(edit);
    EXPECT_TRUE(waitUntil([&] { return matches(edit).size() == 2; }, Milliseconds(3000)))
        << matches(edit).size() << " matches";
    type("Rules Alpha two");
    EXPECT_TRUE(
        waitUntil([&] { return matches(edit) == std::vector<std::wstring>{L"Rules Alpha two"}; },
                  Milliseconds(3000)));
    type("x");
    EXPECT_TRUE(waitUntil(
        [&] { return matches(edit) == std::vector<std::wstring>{L"(No open window matches)"}; },
        Milliseconds(3000)));
    // "Rules" pinned: Rules Beta's own, longer rule pins it; this one does not.
    for (int i = 0; i < 20; ++i) {
        pressKeys({VK_BACK});
    }
    type("Rules");
    pressKeys({VK_TAB, VK_TAB, VK_TAB, VK_SPACE}); // the finder, the program, then On top
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto lines = matches(edit);
            return lines.size() == 3 &&
                   std::find(lines.begin(), lines.end(),
                             L"Rules Beta — from another rule: Always on top") != lines.end();
        },
        Milliseconds(3000)))
        << "the window another rule pins is not marked";
    waitPainted(edit);
    saveScreenshot(shot(L"rule-dialog-light"));
    pressKeys({VK_ESCAPE});
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(edit); }, Milliseconds(3000)));
    EXPECT_EQ(readFileBytes(settingsFilePath()), kHandMade) << "Esc saved something";
}

// A move swaps two lines and nothing else, Delete removes the selected
// rule's line alone, and Ctrl+Z undoes each: the rule comes back at its
// place among the rules.
TEST_F(RulesWindow, MoveRemoveAndUndoChangeOnlyTheirLines) {
    start(kHandMade);
    HWND window = open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(
        waitUntil([&] { return rows(window) == 2 && selected(window) == 0; }, Milliseconds(3000)));
    // Rules Beta up: the two rule lines change places, the comment between stays.
    pressKeys({VK_DOWN});
    ASSERT_TRUE(waitUntil([&] { return selected(window) == 1; }, Milliseconds(3000)));
    pressChord({VK_MENU, 'U'});
    const std::string moved = "# my rules\n@enabled=1\n\nRules Beta\n# keep this comment\nRules "
                              "Alpha\t@notop\t640\t480\n";
    EXPECT_EQ(waitForFile(moved), moved);
    EXPECT_TRUE(waitUntil([&] { return selected(window) == 0; }, Milliseconds(3000)))
        << "the selection did not follow the rule";
    pressChord({VK_CONTROL, 'Z'});
    EXPECT_EQ(waitForFile(kHandMade), kHandMade) << "Ctrl+Z did not undo the move";

    ASSERT_TRUE(waitUntil([&] { return selected(window) == 1; }, Milliseconds(3000)));
    pressKeys({VK_UP});
    ASSERT_TRUE(waitUntil([&] { return selected(window) == 0; }, Milliseconds(3000)));
    pressKeys({VK_DELETE});
    const std::string without = "# my rules\n@enabled=1\n\n# keep this comment\nRules Beta\n";
    EXPECT_EQ(waitForFile(without), without);
    EXPECT_TRUE(waitUntil([&] { return rows(window) == 1; }, Milliseconds(3000)));
    pressChord({VK_CONTROL, 'Z'});
    const std::string back = "# my rules\n@enabled=1\n\n# keep this comment\n"
                             "Rules Alpha\t@notop\t640\t480\nRules Beta\n";
    EXPECT_EQ(waitForFile(back), back) << "Ctrl+Z did not bring the rule back before Rules Beta";
    EXPECT_TRUE(waitUntil([&] { return rows(window) == 2; }, Milliseconds(3000)));
}

// Another program writes the file while the window is open: the list shows
// it and keeps its selection on the same rule.
TEST_F(RulesWindow, FollowsAnOutsideEdit) {
    start(kHandMade);
    HWND window = open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(
        waitUntil([&] { return rows(window) == 2 && selected(window) == 0; }, Milliseconds(3000)));
    pressKeys({VK_DOWN});
    ASSERT_TRUE(waitUntil([&] { return selected(window) == 1; }, Milliseconds(3000)));
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), "Rules Zero\n" + kHandMade));
    EXPECT_TRUE(waitUntil([&] { return rows(window) == 3; }, Milliseconds(5000)))
        << rows(window) << " rows";
    EXPECT_EQ(selected(window), 2) << "the selection left Rules Beta";
    EXPECT_EQ(readFileBytes(settingsFilePath()), "Rules Zero\n" + kHandMade)
        << "the window wrote the file";
    // Nothing waits on the window: the tray menu opens, and closes with Esc.
    ASSERT_TRUE(postTrayRightClick(tovalin.window, POINT{420, 260}));
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() != nullptr; }, Milliseconds(5000)))
        << "the tray menu did not open while the rules window is open";
    pressKeys({VK_ESCAPE, VK_ESCAPE});
    EXPECT_TRUE(waitUntil([] { return findOpenMenu() == nullptr; }, Milliseconds(3000)));
}

// Closed and opened again, the window is where it was and as large, from
// its own file beside config.txt; config.txt is not written.
TEST_F(RulesWindow, RemembersItsPlaceBesideConfigTxt) {
    start(kHandMade);
    HWND window = open();
    ASSERT_TRUE(window);
    const RECT placed{60, 40, 760, 520};
    ASSERT_TRUE(SetWindowPos(window, nullptr, placed.left, placed.top, placed.right - placed.left,
                             placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE));
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(window); }, Milliseconds(3000)));
    const std::wstring placeFile = settingsFolderPath() + L"\\rules-window.txt";
    EXPECT_EQ(readFileBytes(placeFile), "60 40 760 520\n");
    EXPECT_EQ(readFileBytes(settingsFilePath()), kHandMade);
    window = open();
    ASSERT_TRUE(window);
    RECT rect{};
    EXPECT_TRUE(waitUntil([&] { return GetWindowRect(window, &rect) && EqualRect(&rect, &placed); },
                          Milliseconds(3000)))
        << rect.left << "," << rect.top << " " << rect.right << "," << rect.bottom;
}

// Rules past the 100th are listed but not applied: they cannot be removed
// from the window, no rule is added past the limit, and a removal lets the
// 101st rule apply.
TEST_F(RulesWindow, RulesPastTheLimitAreListedAndKept) {
    std::string file;
    for (int i = 0; i < 102; ++i) {
        file += "Rules limit " + std::to_string(i) + "\n";
    }
    start(file);
    HWND window = open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(
        waitUntil([&] { return rows(window) == 102 && selected(window) == 0; }, Milliseconds(3000)))
        << rows(window) << " rows";
    pressKeys({VK_END});
    ASSERT_TRUE(waitUntil([&] { return selected(window) == 101; }, Milliseconds(3000)));
    waitPainted(window);
    saveScreenshot(shot(L"rules-window-past-limit"));
    pressKeys({VK_DELETE});
    pressKeys({VK_HOME});
    ASSERT_TRUE(waitUntil([&] { return selected(window) == 0; }, Milliseconds(3000)));
    pressChord({VK_MENU, 'C'}); // Duplicate, with 100 rules
    const HWND status = GetDlgItem(window, kStatus);
    EXPECT_TRUE(waitUntil([&] { return controlText(status).find(L"limit") != std::wstring::npos; },
                          Milliseconds(3000)))
        << "no word of the limit";
    EXPECT_EQ(readFileBytes(settingsFilePath()), file) << "a rule past the limit went, or one came";
    pressKeys({VK_DELETE});
    const std::string without = file.substr(file.find('\n') + 1);
    EXPECT_EQ(waitForFile(without), without);
    EXPECT_TRUE(waitUntil([&] { return rows(window) == 101; }, Milliseconds(3000)));
}

// The file changes the rule while its dialog is open: the dialog keeps what
// was typed, says so, and its save changes only the fields typed in.
TEST_F(RulesWindow, TheDialogKeepsWhatWasTypedWhenTheFileChanges) {
    start(kHandMade);
    HWND window = open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitUntil([&] { return selected(window) == 0; }, Milliseconds(3000)));
    pressKeys({VK_RETURN});
    HWND edit = waitForDialog();
    ASSERT_TRUE(edit);
    type("Rules Omega");
    const std::string changed = "# my rules\n@enabled=1\n\nRules Alpha\t@notop\t800\t600\t@max\t"
                                "1000\t900\n# keep this comment\nRules Beta\n";
    ASSERT_TRUE(writeFileBytes(settingsFilePath(), changed));
    const HWND message = GetDlgItem(edit, kMessage);
    EXPECT_TRUE(
        waitUntil([&] { return controlText(message).find(L"changed") != std::wstring::npos; },
                  Milliseconds(5000)))
        << "the dialog does not say its rule changed";
    EXPECT_EQ(controlText(GetDlgItem(edit, kPatternEdit)), L"Rules Omega");
    pressKeys({VK_RETURN});
    const std::string saved = "# my rules\n@enabled=1\n\nRules Omega\t@notop\t800\t600\t@max\t"
                              "1000\t900\n# keep this comment\nRules Beta\n";
    EXPECT_EQ(waitForFile(saved), saved) << "the save did not keep the sizes written meanwhile";
}

// The finder: pressed, dragged onto a window and released, it fills in the
// window's title and program.
TEST_F(RulesWindow, PickAWindowFillsTitleAndProgram) {
    start(kHandMade);
    TestWindows windows = openTestWindows({{L"Rules Picked", 700, 120, 300, 200}});
    HWND window = open();
    ASSERT_TRUE(window);
    pressChord({VK_MENU, 'A'});
    HWND edit = waitForDialog();
    ASSERT_TRUE(edit);
    // The test window beside the dialog, below it or right of it, in front.
    RECT dialogRect{}, finder{};
    GetWindowRect(edit, &dialogRect);
    GetWindowRect(GetDlgItem(edit, kFinder), &finder);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    POINT place{dialogRect.left, dialogRect.bottom + 10};
    if (place.y + 120 > screenHeight - 40) {
        place = POINT{std::min<LONG>(dialogRect.right + 10, screenWidth - 200), dialogRect.top};
    }
    SetWindowPos(windows[0], HWND_TOP, place.x, place.y, 200, 100, SWP_NOACTIVATE);
    const POINT to{place.x + 100, place.y + 50};
    ASSERT_FALSE(PtInRect(&dialogRect, to)) << "no room beside the dialog";
    EXPECT_TRUE(waitUntil([&] { return WindowFromPoint(to) == windows[0]; }, Milliseconds(3000)))
        << "the test window is not under the point";
    const POINT from{(finder.left + finder.right) / 2, (finder.top + finder.bottom) / 2};
    mouseMoveTo(from.x, from.y);
    mouseDown(from.x, from.y);
    for (int step = 1; step <= 8; ++step) {
        mouseMoveTo(from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8);
    }
    mouseUp(to.x, to.y);
    const HWND pattern = GetDlgItem(edit, kPatternEdit);
    EXPECT_TRUE(
        waitUntil([&] { return controlText(pattern) == L"Rules Picked"; }, Milliseconds(3000)))
        << "the pattern is not the window's title";
    EXPECT_EQ(controlText(GetDlgItem(edit, kProgramEdit)), L"testwin.exe");
    PostMessageW(edit, WM_CLOSE, 0, 0);
}

// The window in the dark mode, as About: the list, the buttons and the dialog dark.
TEST_F(RulesWindow, DarkMode) {
    setTheme(0u);
    start(kHandMade + std::string("Rules Delta\t@notop\t@max\t800\t600\t@opacity\t60\n"));
    TestWindows windows = openTestWindows({{L"Rules Alpha one", 40, 40, 300, 200}});
    HWND window = open();
    ASSERT_TRUE(window);
    RECT client{};
    GetClientRect(window, &client);
    POINT corner{client.right - 4, client.bottom - 4};
    ClientToScreen(window, &corner);
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::vector<uint32_t> pixel =
                screenPixels(RECT{corner.x, corner.y, corner.x + 1, corner.y + 1});
            return !pixel.empty() && pixel[0] == 0x202020;
        },
        Milliseconds(3000)))
        << "the background is not dark";
    waitPainted(window);
    saveScreenshot(shot(L"rules-window-dark"));
    pressKeys({VK_RETURN});
    HWND edit = waitForDialog();
    ASSERT_TRUE(edit);
    waitPainted(edit);
    saveScreenshot(shot(L"rule-dialog-dark"));
    PostMessageW(edit, WM_CLOSE, 0, 0);
}

// At the size it opens with, no heading of the list is cut, in English and
// in the languages with the longest headings; the window is as wide as its
// columns where the screen has room.
TEST_F(RulesWindow, NoHeadingIsCutInAnyLanguage) {
    std::vector<MessageId> headings{msg::ColumnPattern, msg::ColumnProgram};
    for (const FeatureEditor& column : kFeatureEditors) {
        headings.push_back(column.title);
    }
    headings.push_back(msg::ColumnWindows);
    const std::pair<const wchar_t*, Language> languages[] = {
        {L"en", Language::English}, {L"de", Language::German}, {L"ru", Language::Russian}};
    const std::wstring placeFile = settingsFolderPath() + L"\\rules-window.txt";
    for (const auto& [code, language] : languages) {
        const std::string lang(code, code + std::wcslen(code));
        ASSERT_TRUE(writeFileBytes(settingsFilePath(), kHandMade));
        const std::wstring environment = std::wstring(L"TOVALIN_LANG=") + code;
        tovalin = startTovalin(L"", environment.c_str());
        ASSERT_TRUE(tovalin.window) << lang;
        const HWND window = open();
        ASSERT_TRUE(window) << lang;
        EXPECT_TRUE(waitUntil([&] { return rows(window) == 2; }, Milliseconds(3000))) << lang;
        // Wine may map the controls after the first look: the shot shows them drawn.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        waitPainted(window);
        saveScreenshot(shot(std::wstring(L"rules-window-") + code));
        const HWND list = GetDlgItem(window, kList);
        const UINT dpi = GetDpiForWindow(window);
        const unique_hfont font{createUiFont(9, dpi)};
        const unique_hdc_window screen = getDc(nullptr);
        const HDC dc = screen.get().dc;
        const unique_select_object selection = selectObject(dc, font.get());
        int columns = 0;
        for (size_t i = 0; i < headings.size(); ++i) {
            const wchar_t* text = catalogTextIn(language, headings[i]);
            SIZE size{};
            GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
            const int width =
                static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
            // The header keeps three edges clear on each side of its text.
            EXPECT_GE(width, size.cx + MulDiv(12, static_cast<int>(dpi), 96))
                << lang << ": column " << i << " cuts its heading";
            columns += width;
        }
        RECT client{}, frame{};
        GetClientRect(list, &client);
        GetWindowRect(window, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        const bool screenFull =
            frame.right - frame.left >= monitor.rcWork.right - monitor.rcWork.left - frame.left;
        EXPECT_TRUE(columns <= client.right || screenFull)
            << lang << ": columns " << columns << " wide in a list " << client.right
            << " wide, a window " << frame.right - frame.left << " wide";
        PostMessageW(window, WM_CLOSE, 0, 0);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(window); }, Milliseconds(3000)));
        tovalin.stop();
        DeleteFileW(placeFile.c_str()); // each language opens at its own default size
    }
}

} // namespace
} // namespace tovalin::test
