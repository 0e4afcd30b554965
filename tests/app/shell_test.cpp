// The shell's decisions as plain functions, and its file-system edges on a
// real folder of the Wine prefix.
#include "app/about_window.h"
#include "app/commands.h"
#include "app/hotkey.h"
#include "app/maintenance.h"
#include "app/tray_icon.h"
#include "app/ui_busy.h"
#include "base/names.h"
#include "base/system_theme.h"
#include "l10n/catalog.h"
#include "menu/menu_state.h"
#include "resources/resource.h"
#include "rules/rule.h"
#include "tests/support/harness.h"
#include "tests/support/own_menu_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tovalin {
namespace {

namespace fs = std::filesystem;

TEST(DataRemoval, SafetyTestOnTheFolderItself) {
    EXPECT_TRUE(mayRemoveSettingsFolder(L"C:\\users\\u\\AppData\\Roaming\\Tovalin",
                                        FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(mayRemoveSettingsFolder(L"C:/x/TOVALIN", FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(mayRemoveSettingsFolder(L"Tovalin", INVALID_FILE_ATTRIBUTES));
    EXPECT_FALSE(mayRemoveSettingsFolder(L"", INVALID_FILE_ATTRIBUTES));
    EXPECT_FALSE(
        mayRemoveSettingsFolder(L"C:\\users\\u\\AppData\\Roaming", FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_FALSE(mayRemoveSettingsFolder(L"C:\\x\\Tovalin",
                                         FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    EXPECT_FALSE(mayRemoveSettingsFolder(L"C:\\x\\Tovalin2", FILE_ATTRIBUTE_DIRECTORY));
}

TEST(DataRemoval, LinksAreRemovedAsLinksNeverFollowed) {
    EXPECT_EQ(removalActionFor(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
              RemovalAction::RemoveLink);
    EXPECT_EQ(removalActionFor(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT),
              RemovalAction::RemoveLink);
    EXPECT_EQ(removalActionFor(FILE_ATTRIBUTE_DIRECTORY), RemovalAction::RemoveFolder);
    EXPECT_EQ(removalActionFor(FILE_ATTRIBUTE_NORMAL), RemovalAction::DeleteFile);
}

class DataRemovalFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                (L"tovalin-removal-" + std::to_wstring(GetCurrentProcessId()));
        fs::create_directories(root_ / L"Tovalin" / L"nested");
        std::ofstream(root_ / L"Tovalin" / L"config.txt") << "x";
        std::ofstream(root_ / L"Tovalin" / L"nested" / L"more.txt") << "y";
        fs::create_directories(root_ / L"outside");
        std::ofstream(root_ / L"outside" / L"precious.txt") << "keep me";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path root_;
};

TEST_F(DataRemovalFolder, RemovesEverythingBelowAndTheFolder) {
    EXPECT_TRUE(removeSettingsFolder((root_ / L"Tovalin").wstring()));
    EXPECT_FALSE(fs::exists(root_ / L"Tovalin"));
    EXPECT_TRUE(removeSettingsFolder((root_ / L"Tovalin").wstring())) << "nothing there: success";
}

TEST_F(DataRemovalFolder, AFileHeldOpenFailsTheRemoval) {
    HANDLE held = CreateFileW((root_ / L"Tovalin" / L"config.txt").c_str(), GENERIC_READ,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(removeSettingsFolder((root_ / L"Tovalin").wstring()));
    CloseHandle(held);
}

TEST_F(DataRemovalFolder, ALinkInsideNeverTakesItsTargetAlong) {
    const fs::path link = root_ / L"Tovalin" / L"link";
    if (!CreateSymbolicLinkW(link.c_str(), (root_ / L"outside").c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY |
                                 SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        GTEST_SKIP() << "this system cannot create a directory link (error " << GetLastError()
                     << "); the decision is covered by LinksAreRemovedAsLinksNeverFollowed";
    }
    EXPECT_TRUE(removeSettingsFolder((root_ / L"Tovalin").wstring()));
    EXPECT_TRUE(fs::exists(root_ / L"outside" / L"precious.txt"));
}

// A portable folder: only the files Tovalin writes go, whatever else lies
// beside them (the exe, the user's marker, a folder of one of those names).
TEST_F(DataRemovalFolder, APortableFolderLosesOnlyTovalinsOwnFiles) {
    const fs::path folder = root_ / L"stick";
    fs::create_directories(folder / L"config.txt.tmp"); // a folder of an own file's name
    for (const wchar_t* name : names::kOwnFileNames) {
        if (!fs::exists(folder / name)) {
            std::ofstream(folder / name) << "mine";
        }
    }
    const wchar_t* kept[] = {L"tovalin.exe", L"portable", L"notes.txt", L"config.txt.bak"};
    for (const wchar_t* name : kept) {
        std::ofstream(folder / name) << "not Tovalin's";
    }
    EXPECT_TRUE(removeOwnFiles(folder.wstring()));
    for (const wchar_t* name : names::kOwnFileNames) {
        EXPECT_EQ(fs::exists(folder / name), name == std::wstring(L"config.txt.tmp"))
            << fs::path(name).string();
    }
    for (const wchar_t* name : kept) {
        EXPECT_TRUE(fs::exists(folder / name)) << fs::path(name).string();
    }
    EXPECT_TRUE(removeOwnFiles(folder.wstring())) << "nothing left to remove: success";
    EXPECT_FALSE(removeOwnFiles(L""));
}

TEST_F(DataRemovalFolder, AnOwnFileHeldOpenFailsThePortableRemoval) {
    const fs::path config = root_ / L"Tovalin" / L"config.txt";
    HANDLE held = CreateFileW(config.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(removeOwnFiles((root_ / L"Tovalin").wstring()));
    CloseHandle(held);
    EXPECT_TRUE(fs::exists(root_ / L"Tovalin" / L"nested" / L"more.txt"));
}

TEST(StartWithWindows, OutcomeMessages) {
    EXPECT_EQ(startupOutcome(true, false).messageId, msg::StartupRemoved);
    EXPECT_EQ(startupOutcome(true, false).iconKind, static_cast<DWORD>(NIIF_INFO));
    EXPECT_EQ(startupOutcome(false, true).messageId, msg::StartupInstalled);
    EXPECT_EQ(startupOutcome(false, true).iconKind, static_cast<DWORD>(NIIF_INFO));
    EXPECT_EQ(startupOutcome(false, false).messageId, msg::StartupFailed);
    EXPECT_EQ(startupOutcome(false, false).iconKind, static_cast<DWORD>(NIIF_WARNING));
}

// "Open settings" tries the user's editor for .txt files, then Notepad, and
// says whether either started.
TEST(OpenSettings, TheEditorForTextFilesThenNotepadThenNothing) {
    struct Case {
        std::wstring path;
        bool editorOpens, notepadOpens;
        SettingsOpened opened;
        std::vector<std::wstring> tried;
    } cases[] = {
        {L"C:\\My Files\\config.txt", true, true, SettingsOpened::Editor, {L"editor"}},
        {L"C:\\My Files\\config.txt",
         false,
         true,
         SettingsOpened::Notepad,
         {L"editor", L"notepad"}},
        {L"C:\\My Files\\config.txt",
         false,
         false,
         SettingsOpened::Nothing,
         {L"editor", L"notepad"}},
        {L"", true, true, SettingsOpened::Nothing, {}}, // no settings folder: nothing to open
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> tried;
        const SettingsOpeners openers{[&](const std::wstring& path) {
                                          EXPECT_EQ(path, c.path);
                                          tried.push_back(L"editor");
                                          return c.editorOpens;
                                      },
                                      [&](const std::wstring& path) {
                                          EXPECT_EQ(path, c.path);
                                          tried.push_back(L"notepad");
                                          return c.notepadOpens;
                                      }};
        EXPECT_EQ(openSettingsWith(c.path, openers), c.opened);
        EXPECT_EQ(tried, c.tried);
    }
}

TEST(StartWithWindows, ExecutablePathIsReadWhole) {
    // GetModuleFileNameW for a path of that many units: a buffer too small
    // gets it cut, its full size and ERROR_INSUFFICIENT_BUFFER.
    const auto modulePath = [](size_t units, bool setsError = true) {
        return [units, setsError](wchar_t* buffer, DWORD size) -> DWORD {
            const std::wstring path = L"C:\\" + std::wstring(units - 3, L'p');
            if (path.size() < size) {
                std::copy(path.begin(), path.end(), buffer);
                buffer[path.size()] = L'\0';
                return static_cast<DWORD>(path.size());
            }
            std::copy(path.begin(), path.begin() + size - 1, buffer);
            buffer[size - 1] = L'\0';
            if (setsError) {
                SetLastError(ERROR_INSUFFICIENT_BUFFER);
            }
            return size;
        };
    };
    struct Case {
        size_t units;
        bool setsError;
        size_t expected; // 0: no path
    };
    const Case cases[] = {
        {MAX_PATH - 1, true, MAX_PATH - 1},
        {MAX_PATH, true, MAX_PATH}, // fills the first buffer exactly: cut
        {1000, true, 1000},
        {1000, false, 1000}, // older systems: a full buffer without the error
        {32767, true, 32767},
        {32768, true, 0}, // longer than any path can be
    };
    for (const Case& c : cases) {
        const std::wstring path = readWholePath(modulePath(c.units, c.setsError));
        EXPECT_EQ(path.size(), c.expected) << c.units;
        if (c.expected) {
            EXPECT_EQ(path, L"C:\\" + std::wstring(c.units - 3, L'p')) << c.units;
        }
    }
    EXPECT_EQ(readWholePath([](wchar_t*, DWORD) -> DWORD { return 0; }), L"") << "a failure";
    EXPECT_FALSE(executablePath().empty());
}

TEST(TrayBalloon, CopyCarriesTheTextCutToItsFields) {
    const HICON image = reinterpret_cast<HICON>(static_cast<INT_PTR>(0x42));
    NOTIFYICONDATAW icon = iconRecord(nullptr, image, L"Tovalin");
    const std::wstring body255(255, L'b'), body256 = std::wstring(255, L'c') + L'Z';
    const std::wstring title64 = std::wstring(63, L't') + L'Z';

    NOTIFYICONDATAW whole = balloonRecord(icon, L"Tovalin", body255, NIIF_WARNING);
    EXPECT_EQ(std::wstring(whole.szInfo), body255);
    EXPECT_EQ(whole.uFlags, static_cast<UINT>(NIF_INFO | NIF_SHOWTIP)) << "the tip stays shown";
    EXPECT_EQ(whole.dwInfoFlags, static_cast<DWORD>(NIIF_WARNING));
    EXPECT_EQ(whole.uTimeout, 0u);

    NOTIFYICONDATAW cut = balloonRecord(icon, title64, body256, NIIF_INFO);
    EXPECT_EQ(std::wstring(cut.szInfo), body256.substr(0, 255));
    EXPECT_EQ(std::wstring(cut.szInfoTitle), title64.substr(0, 63));

    NOTIFYICONDATAW unasked = balloonRecord(icon, L"Tovalin", L"b", kUnaskedWarning);
    EXPECT_EQ(unasked.dwInfoFlags & NIIF_ICON_MASK, static_cast<DWORD>(NIIF_WARNING));
    EXPECT_TRUE(unasked.dwInfoFlags & NIIF_RESPECT_QUIET_TIME);

    const HICON large = reinterpret_cast<HICON>(static_cast<INT_PTR>(0x1234));
    NOTIFYICONDATAW own = balloonRecord(icon, L"Tovalin", L"b", NIIF_INFO, large);
    EXPECT_EQ(own.dwInfoFlags, static_cast<DWORD>(NIIF_USER | NIIF_LARGE_ICON))
        << "information: the program's own icon, large";
    EXPECT_EQ(own.hBalloonIcon, large);
    NOTIFYICONDATAW warning = balloonRecord(icon, L"Tovalin", L"b", kUnaskedWarning, large);
    EXPECT_EQ(warning.dwInfoFlags, static_cast<DWORD>(kUnaskedWarning)) << "a warning stays one";
    EXPECT_EQ(warning.hBalloonIcon, nullptr);

    EXPECT_STREQ(icon.szTip, L"Tovalin") << "the stored record is untouched";
    EXPECT_EQ(icon.uFlags, kIconFlags);
    EXPECT_STREQ(cut.szTip, L"Tovalin");
}

// Version 4 shows the standard tooltip only with NIF_SHOWTIP, and the record
// the icon is added with is the one every change of its look modifies.
TEST(TrayIcon, TheRecordAsksForTheStandardTooltip) {
    const HICON image = reinterpret_cast<HICON>(static_cast<INT_PTR>(0x42));
    const std::wstring longTip(200, L't');
    const NOTIFYICONDATAW record = iconRecord(reinterpret_cast<HWND>(0x10), image, longTip);
    EXPECT_EQ(record.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP));
    EXPECT_EQ(record.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(record.uID, kTrayIconId);
    EXPECT_EQ(record.uCallbackMessage, WM_TRAYICON);
    EXPECT_EQ(record.hIcon, image);
    EXPECT_EQ(std::wstring(record.szTip), longTip.substr(0, 127));
}

TEST(TrayCallback, OnlySelectionAndTheContextMenuOpenTheMenuAtTheirAnchor) {
    const WPARAM at = MAKEWPARAM(static_cast<WORD>(-300), 500); // a monitor left of the primary
    struct Case {
        UINT event;
        WORD iconId;
        bool opens;
        bool fromKeyboard;
    };
    const Case cases[] = {
        {NIN_SELECT, kTrayIconId, true, false},
        {NIN_KEYSELECT, kTrayIconId, true, true},
        {WM_CONTEXTMENU, kTrayIconId, true, false},
        {WM_LBUTTONUP, kTrayIconId, false, false}, // sent before NIN_SELECT
        {WM_RBUTTONUP, kTrayIconId, false, false}, // sent before WM_CONTEXTMENU
        {WM_LBUTTONDBLCLK, kTrayIconId, false, false},
        {WM_MOUSEMOVE, kTrayIconId, false, false},
        {NIN_BALLOONSHOW, kTrayIconId, false, false},
        {NIN_SELECT, kTrayIconId + 1, false, false}, // not our icon
    };
    for (const Case& c : cases) {
        const std::optional<TrayMenuRequest> request =
            trayMenuRequest(at, MAKELPARAM(c.event, c.iconId), true);
        ASSERT_EQ(request.has_value(), c.opens) << c.event;
        if (request) {
            ASSERT_TRUE(request->anchor.has_value());
            EXPECT_EQ(request->anchor->x, -300);
            EXPECT_EQ(request->anchor->y, 500);
            EXPECT_EQ(request->fromKeyboard, c.fromKeyboard) << c.event;
        }
    }
    // A shell that refused version 4 sends the mouse message itself, at the pointer.
    const std::optional<TrayMenuRequest> old = trayMenuRequest(kTrayIconId, WM_RBUTTONUP, false);
    ASSERT_TRUE(old.has_value());
    EXPECT_FALSE(old->anchor.has_value());
    EXPECT_TRUE(trayMenuRequest(kTrayIconId, WM_LBUTTONUP, false).has_value());
    EXPECT_FALSE(trayMenuRequest(kTrayIconId, WM_LBUTTONDOWN, false).has_value());
    EXPECT_FALSE(trayMenuRequest(kTrayIconId, WM_RBUTTONUP, true).has_value())
        << "the old form, with the version taken";
}

TEST(TrayIcon, AddedAgainWhenANewTaskbarAppears) {
    const HWND first = reinterpret_cast<HWND>(0x1000), second = reinterpret_cast<HWND>(0x2000);
    TaskbarWatch watch;
    watch.iconTaskbar = first;
    EXPECT_FALSE(taskbarNeedsIcon(watch, first)) << "same taskbar: nothing to do";
    EXPECT_FALSE(taskbarNeedsIcon(watch, nullptr)) << "the shell is restarting";
    EXPECT_FALSE(taskbarNeedsIcon(watch, nullptr));
    EXPECT_TRUE(taskbarNeedsIcon(watch, second)) << "a new taskbar has no icon of ours";
    EXPECT_FALSE(taskbarNeedsIcon(watch, second));

    TaskbarWatch startedEarly; // no taskbar when the program started
    EXPECT_FALSE(taskbarNeedsIcon(startedEarly, nullptr));
    EXPECT_TRUE(taskbarNeedsIcon(startedEarly, first));
}

// Where the shell says TaskbarCreated, the tick looks for a taskbar only to
// retry an add that failed; elsewhere (Wine, no session window) at every tick.
TEST(TrayIcon, TheTickLooksForATaskbarOnlyWhereNoMessageTellsOfIt) {
    struct Arrives {
        bool session, registered, wine, arrives;
    } arrivals[] = {
        {true, true, false, true},
        {true, true, true, false},   // Wine's shell never sends it
        {false, true, false, false}, // nothing to hear it with
        {true, false, false, false}, // no number for it
    };
    for (const Arrives& a : arrivals) {
        EXPECT_EQ(taskbarMessageArrives(a.session, a.registered, a.wine), a.arrives)
            << a.session << a.registered << a.wine;
    }
    const HWND taskbar = reinterpret_cast<HWND>(0x1000);
    struct Poll {
        bool hears;
        HWND iconTaskbar;
        bool polls;
    } polls[] = {
        {true, taskbar, false},
        {true, nullptr, true}, // not added yet, or the add failed
        {false, taskbar, true},
        {false, nullptr, true},
    };
    for (const Poll& p : polls) {
        TaskbarWatch watch;
        watch.hearsTaskbarCreated = p.hears;
        watch.iconTaskbar = p.iconTaskbar;
        EXPECT_EQ(taskbarPollNeeded(watch), p.polls) << p.hears << " " << p.iconTaskbar;
    }
}

// The icon is made for the DPI of the display the taskbar is on, which may
// change while the program runs.
TEST(TrayIcon, TheImagesAreSizedForTheDpi) {
    struct Case {
        int metric;
        UINT dpi;
        int side;
    } cases[] = {
        {SM_CXSMICON, 96, 16},  {SM_CXSMICON, 120, 20}, {SM_CXSMICON, 144, 24},
        {SM_CXSMICON, 192, 32}, {SM_CXICON, 96, 32},    {SM_CXICON, 144, 48},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trayIconSide(c.metric, c.dpi), c.side) << c.metric << " at " << c.dpi;
    }
}

// The image follows the master switch; the pause of click-through is a line
// of its own under either tip, and goes with the pause.
TEST(TrayIcon, LookFollowsTheMasterSwitchAndThePause) {
    const std::wstring on = catalogText(msg::ProductName);
    const std::wstring off = catalogText(msg::TooltipFeaturesOff);
    const std::wstring paused = catalogText(msg::TooltipClickThroughPaused);
    struct Case {
        TrayState state;
        int iconId;
        std::wstring tip;
    };
    const Case cases[] = {
        {{true, false}, IDI_TOVALIN, on},
        {{false, false}, IDI_TOVALIN_OFF, off},
        {{true, true}, IDI_TOVALIN, on + L"\n" + paused},
        {{false, true}, IDI_TOVALIN_OFF, off + L"\n" + paused},
    };
    for (const Case& c : cases) {
        const TrayLook look = trayLookFor(c.state);
        EXPECT_EQ(look.iconId, c.iconId) << c.state.featuresOn << c.state.throughPaused;
        EXPECT_EQ(look.tip, c.tip) << c.state.featuresOn << c.state.throughPaused;
        // The record holds the whole tip: a cut one would lose the pause.
        const NOTIFYICONDATAW record = iconRecord(nullptr, nullptr, look.tip);
        EXPECT_EQ(std::wstring(record.szTip), c.tip);
        EXPECT_EQ(record.uFlags & (NIF_TIP | NIF_SHOWTIP), UINT{NIF_TIP | NIF_SHOWTIP});
    }
    EXPECT_NE(on, off);
    EXPECT_NE(paused, L"");
}

// The taskbar exists but is not ready (sign-in): each tick tries again until
// an add succeeds, then no more.
TEST(TrayIcon, AFailedAddIsTriedAgainOnLaterTicksUntilItSucceeds) {
    const HWND taskbar = reinterpret_cast<HWND>(0x1000), later = reinterpret_cast<HWND>(0x2000);
    TaskbarWatch watch;
    const bool outcomes[] = {false, false, true};
    int attempts = 0;
    for (bool added : outcomes) {
        ASSERT_TRUE(taskbarNeedsIcon(watch, taskbar)) << "attempt " << attempts;
        ++attempts;
        noteIconAdded(watch, added);
    }
    EXPECT_EQ(attempts, 3);
    EXPECT_FALSE(taskbarNeedsIcon(watch, taskbar)) << "added: no further attempt";
    EXPECT_FALSE(taskbarNeedsIcon(watch, nullptr));
    EXPECT_TRUE(taskbarNeedsIcon(watch, later)) << "a restarted shell still gets it again";
    noteIconAdded(watch, false);
    EXPECT_FALSE(taskbarNeedsIcon(watch, nullptr)) << "no taskbar: nothing to try";
    EXPECT_TRUE(taskbarNeedsIcon(watch, later));
}

// The system's answers, made up: which chords another program holds.
struct FakeSystem {
    std::vector<Hotkey> taken;
    std::vector<std::string> calls;
};
FakeSystem gSystem;

std::string name(const Hotkey& chord) {
    const std::wstring text = formatHotkey(chord);
    return std::string(text.begin(), text.end());
}

const HotkeyCalls kFakeCalls{
    [](HWND, int id, const Hotkey& chord) {
        const bool free =
            std::find(gSystem.taken.begin(), gSystem.taken.end(), chord) == gSystem.taken.end();
        gSystem.calls.push_back("register " + std::to_string(id) + " " + name(chord) +
                                (free ? "" : " refused"));
        return free;
    },
    [](HWND, int id) { gSystem.calls.push_back("unregister " + std::to_string(id)); },
    [](const Hotkey& chord) { gSystem.calls.push_back("warn " + name(chord)); },
    [](const Hotkey& chord, const Hotkey& instead) {
        gSystem.calls.push_back("reserved " + name(chord) + " for " + name(instead));
    },
};

TEST(PinHotkey, FollowsTheSettingAndWarnsOncePerChord) {
    const Hotkey ctrlAltP = *parseHotkey(L"Ctrl+Alt+P");
    const Hotkey altF4 = *parseHotkey(L"Alt+F4");
    const Hotkey winL = *parseHotkey(L"Win+L");
    struct Step {
        Hotkey wanted;
        std::vector<Hotkey> taken;
        std::vector<std::string> calls;
    };
    const Step steps[] = {
        {Hotkey{}, {}, {"register 1 Ctrl+Win+T"}},
        {Hotkey{}, {}, {}}, // held already: no calls at every tick
        {ctrlAltP, {}, {"unregister 1", "register 1 Ctrl+Alt+P"}},
        {hotkeyOff(), {}, {"unregister 1"}},
        {hotkeyOff(), {}, {}},
        {Hotkey{}, {Hotkey{}}, {"register 1 Ctrl+Win+T refused", "warn Ctrl+Win+T"}},
        {Hotkey{}, {Hotkey{}}, {"register 1 Ctrl+Win+T refused"}}, // tried again, said once
        {ctrlAltP, {Hotkey{}, ctrlAltP}, {"register 1 Ctrl+Alt+P refused", "warn Ctrl+Alt+P"}},
        {Hotkey{}, {Hotkey{}}, {"register 1 Ctrl+Win+T refused"}},
        {Hotkey{}, {}, {"register 1 Ctrl+Win+T"}}, // the other program let it go
        // A reserved chord is never asked for: the default stands in, said once.
        {altF4, {}, {"reserved Alt+F4 for Ctrl+Win+T"}},
        {altF4, {}, {}},
        {winL, {}, {"reserved Win+L for Ctrl+Win+T"}},
        {ctrlAltP, {}, {"unregister 1", "register 1 Ctrl+Alt+P"}},
        {altF4, {}, {"unregister 1", "register 1 Ctrl+Win+T"}},
        {hotkeyOff(), {}, {"unregister 1"}},
    };
    HotkeyRegistration state;
    int i = 0;
    for (const Step& step : steps) {
        gSystem = FakeSystem{step.taken, {}};
        syncHotkey(state, nullptr, kPinHotkeyId, step.wanted, Hotkey{}, kFakeCalls);
        EXPECT_EQ(gSystem.calls, step.calls) << "step " << i;
        ++i;
    }
}

// Auto-repeat sends the chord's key down again and again while it is held:
// one press until the key is seen up, each chord on its own. Times in ms.
TEST(ChordPress, AHeldChordIsOnePress) {
    static UINT downKey = 0; // the one key held down, 0 for none
    const auto keyDown = [](UINT key) { return key == downKey; };
    HeldChords held;
    downKey = 'T';
    EXPECT_TRUE(takeChordPress(held, 1, 'T', 1000, true, 1001));
    DWORD time = 1500; // the first repeat comes after the keyboard's delay
    for (int repeat = 0; repeat < 40; ++repeat, time += 33) {
        EXPECT_TRUE(noteReleasedChords(held, keyDown, time));
        EXPECT_FALSE(takeChordPress(held, 1, 'T', time, true, time + 1)) << "repeat " << repeat;
    }
    EXPECT_TRUE(takeChordPress(held, 2, VK_PRIOR, time, false, time)) << "another chord";
    EXPECT_TRUE(takeChordPress(held, 2, VK_PRIOR, time + 200, false, time + 200))
        << "its key was up when it was handled";
    downKey = 0;
    EXPECT_FALSE(noteReleasedChords(held, keyDown, time + 230)) << "nothing held: the poll stops";
    EXPECT_FALSE(takeChordPress(held, 1, 'T', time + 220, false, time + 240))
        << "a repeat sent before the release was seen, handled late";
    EXPECT_TRUE(takeChordPress(held, 1, 'T', time + 300, true, time + 300)) << "pressed again";
}

// The keyboard hook's message that the key went up is handled after every
// WM_HOTKEY sent before it and before every one sent after: a press right
// after it counts, however close, a repeat queued before it never does.
TEST(ChordPress, AReleaseSeenInOrderEndsTheHold) {
    HeldChords held;
    EXPECT_TRUE(takeChordPress(held, 2, VK_NEXT, 1000, true, 1001));
    EXPECT_FALSE(takeChordPress(held, 2, VK_NEXT, 1040, true, 1045)) << "a repeat";
    noteChordKeyUp(held, VK_NEXT, true, 1052);
    EXPECT_TRUE(takeChordPress(held, 2, VK_NEXT, 1055, true, 1060))
        << "the next quick press, sent before the clocks' slack ran out";
    EXPECT_FALSE(takeChordPress(held, 2, VK_NEXT, 1090, true, 1092)) << "its repeat";
    noteChordKeyUp(held, VK_NEXT, false, 1200); // found up: the clocks' slack again
    EXPECT_FALSE(takeChordPress(held, 2, VK_NEXT, 1199, false, 1205))
        << "sent before it was found up";
    EXPECT_TRUE(takeChordPress(held, 2, VK_NEXT, 1300, false, 1300));
    noteChordKeyUp(held, VK_PRIOR, true, 1310); // another key: nothing
    EXPECT_TRUE(held.chords[0].released) << "found up when the press was handled";
}

// While this thread is busy, nothing sees the key go up: the WM_HOTKEYs
// queued meanwhile are told apart by when they were sent.
TEST(ChordPress, QueuedWhileBusy) {
    struct Case {
        const char* what;
        DWORD first;              // when the press was sent
        DWORD busyUntil;          // what is sent before is handled then, the rest at once
        std::vector<DWORD> times; // when the WM_HOTKEYs after the press were sent
        bool keyDownWhenHandled;
        int presses; // the first included
    };
    const Case cases[] = {
        {"forty repeats sent at once, then released", 0, 5, std::vector<DWORD>(40, 0), false, 1},
        {"repeats at the keyboard's rate, released", 0, 2000, {500, 533, 566, 599}, false, 1},
        {"still held", 0, 2000, {500, 533, 566}, true, 1},
        {"pressed again once the first was handled", 0, 2, {80}, false, 2},
        {"sent with the release", 0, 2, {40}, false, 1}, // the clocks may be 20 ms apart
        {"pressed three times", 0, 0, {300, 600}, false, 3},
        {"across the tick count's wrap", 0xFFFFFFF0u, 0xFFFFFFF8u, {0xFFFFFFF0u, 0x80}, false, 2},
    };
    for (const Case& c : cases) {
        const auto handledAt = [&](DWORD sent) {
            return static_cast<LONG>(sent - c.busyUntil) < 0 ? c.busyUntil : sent;
        };
        HeldChords held;
        const bool down = c.keyDownWhenHandled;
        int presses = takeChordPress(held, 1, 'T', c.first, down, handledAt(c.first)) ? 1 : 0;
        for (DWORD time : c.times) {
            presses += takeChordPress(held, 1, 'T', time, down, handledAt(time)) ? 1 : 0;
        }
        EXPECT_EQ(presses, c.presses) << c.what;
    }
}

TEST(AboutWindow, LayoutGrowsWithTheText) {
    const AboutLayout oneLine = layoutAbout(414, 40, {60, 80, 30}, 30);
    EXPECT_EQ(oneLine.label, (RECT{16, 16, 398, 60}));
    EXPECT_EQ(oneLine.buttons[2], (RECT{340, 72, 398, 102})) << "Close at the right";
    EXPECT_EQ(oneLine.buttons[0], (RECT{16, 72, 104, 102})) << "the folder's at the left";
    EXPECT_EQ(oneLine.buttons[1], (RECT{112, 72, 220, 102}));
    EXPECT_EQ(oneLine.clientWidth, 414);
    EXPECT_EQ(oneLine.windowHeight, 40 + 32 + 30 + 16 + 30);
    const AboutLayout wrapped = layoutAbout(414, 120, {60, 80, 30}, 30);
    EXPECT_EQ(wrapped.buttons[2].top - wrapped.label.bottom,
              oneLine.buttons[2].top - oneLine.label.bottom)
        << "the buttons stay the same distance below the text";
    EXPECT_EQ(wrapped.windowHeight - oneLine.windowHeight, 80);
}

// Longer button texts (another language) widen the window rather than
// making the buttons overlap or leave it.
TEST(AboutWindow, TheButtonsNeverOverlap) {
    for (const int text : {30, 120, 200}) {
        const AboutLayout layout = layoutAbout(414, 40, {text, text, text}, 30);
        for (int i = 0; i < kAboutButtons; ++i) {
            EXPECT_GE(layout.buttons[i].left, 16) << text;
            EXPECT_LE(layout.buttons[i].right, layout.clientWidth - 16) << text;
            if (i > 0) {
                EXPECT_GT(layout.buttons[i].left, layout.buttons[i - 1].right) << text;
            }
        }
        EXPECT_EQ(layout.label.right, layout.clientWidth - 16) << "the text takes the width";
    }
}

// At 144 DPI every length of the window is 1.5 times its length at 96.
TEST(AboutWindow, LayoutScalesWithTheDpi) {
    EXPECT_EQ(aboutWidth(96), 420);
    EXPECT_EQ(aboutWidth(144), 630);
    const AboutLayout at144 = layoutAbout(621, 60, {90, 120, 45}, 45, 144);
    EXPECT_EQ(at144.label, (RECT{24, 24, 597, 90}));
    EXPECT_EQ(at144.buttons[2], (RECT{621 - 24 - 87, 108, 597, 153}));
    EXPECT_EQ(at144.buttons[0], (RECT{24, 108, 24 + 132, 153}));
    EXPECT_EQ(at144.windowHeight, 60 + 48 + 45 + 24 + 45);
}

// Where the focus goes as About closes: the first of the windows the user
// may have been in that can still take it.
TEST(AboutWindow, TheFocusGoesBackToTheFirstWindowThatCanTakeIt) {
    const HWND now = reinterpret_cast<HWND>(0x10), beforeMenu = reinterpret_cast<HWND>(0x20),
               active = reinterpret_cast<HWND>(0x30);
    struct Case {
        std::vector<HWND> usable;
        HWND target;
    } cases[] = {
        {{now, beforeMenu, active}, now},   // a command from outside the menu
        {{beforeMenu, active}, beforeMenu}, // from the menu: this program's own is in front
        {{active}, active},                 // the taskbar was in front, or that window is gone
        {{}, nullptr},                      // nothing to go back to: Windows chooses
    };
    for (const Case& c : cases) {
        const auto usable = [&](HWND window) {
            return std::find(c.usable.begin(), c.usable.end(), window) != c.usable.end();
        };
        EXPECT_EQ(focusReturnTarget({now, beforeMenu, active}, usable), c.target);
    }
}

TEST(AboutWindow, ThemeColours) {
    EXPECT_TRUE(themeFor(0u).dark);
    EXPECT_EQ(themeFor(0u).background, RGB(32, 32, 32));
    EXPECT_EQ(themeFor(0u).text, RGB(255, 255, 255));
    for (std::optional<DWORD> light :
         {std::optional<DWORD>(), std::optional<DWORD>(1u), std::optional<DWORD>(7u)}) {
        EXPECT_FALSE(themeFor(light).dark);
        EXPECT_EQ(themeFor(light).background, GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(themeFor(light).text, GetSysColor(COLOR_WINDOWTEXT));
    }
    EXPECT_FALSE(themeFor(0u, true).dark) << "high contrast keeps the system's colours";
    EXPECT_EQ(themeFor(0u, true).background, GetSysColor(COLOR_BTNFACE));
}

// uxtheme's dark-mode ordinals are looked up only on builds that have them,
// and the title bar's attribute number follows the build.
TEST(SystemTheme, BuildChecks) {
    const struct {
        DWORD build;
        bool ordinals;
        DWORD attribute;
    } cases[] = {{0, false, 19},    {17763, false, 19}, {18362, true, 19},
                 {18985, true, 20}, {19045, true, 20},  {22631, true, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(darkModeOrdinalsUsable(c.build), c.ordinals) << c.build;
        EXPECT_EQ(immersiveDarkModeAttribute(c.build), c.attribute) << c.build;
    }
    EXPECT_FALSE(isDarkValue(std::nullopt));
    EXPECT_TRUE(isDarkValue(0u));
    EXPECT_FALSE(isDarkValue(1u));
}

TEST(AboutWindow, VersionFromTheResourceOrAQuestionMark) {
    EXPECT_EQ(readProductVersionOf(test::binaryDirectory() + L"\\tovalin.exe"),
              TOVALIN_EXPECTED_VERSION);
    EXPECT_EQ(readProductVersion(), L"?") << "the test program has no version resource";
    EXPECT_EQ(readProductVersionOf(L"C:\\no\\such\\file.exe"), L"?");
    SetEnvironmentVariableW(L"TOVALIN_LANG", L"en");
    chooseLanguage();
    EXPECT_EQ(aboutText(L"1.2.3", L"", false), L"Tovalin\n\nVersion: 1.2.3");
    EXPECT_EQ(aboutText(L"1.2.3", L"C:\\Users\\u\\AppData\\Roaming\\Tovalin", false),
              L"Tovalin\n\nVersion: 1.2.3\nFolder: C:\\Users\\u\\AppData\\Roaming\\Tovalin");
    EXPECT_EQ(aboutText(L"1.2.3", L"E:\\Tools", true),
              L"Tovalin\n\nVersion: 1.2.3\nPortable folder: E:\\Tools");
    SetEnvironmentVariableW(L"TOVALIN_LANG", nullptr);
    chooseLanguage();
}

TEST(UiBusy, TrayClicksAndCommandsNeverNest) {
    using A = Admission;
    constexpr Request click = Request::TrayClick, command = Request::Command;
    struct Case {
        Request request;
        bool uiBusy, passRunning, handedByMenu;
        Admission expected;
    };
    const Case cases[] = {
        {click, false, false, false, A::Run},     {command, false, false, false, A::Run},
        {click, true, false, false, A::Ignore},   // a second menu inside the first
        {command, true, false, false, A::Ignore}, // a second About inside the first
        {command, true, true, false, A::Ignore},  // inside a pass inside the menu's command
        {click, false, true, false, A::Later},    // the menu would open inside the pass
        {command, false, true, false, A::Run},    // it interrupts the pass instead
        {command, true, false, true, A::Run},     // the menu's own command
    };
    for (const Case& c : cases) {
        EXPECT_EQ(admitRequest(c.request, c.uiBusy, c.passRunning, c.handedByMenu), c.expected)
            << (c.request == click ? "click " : "command ") << c.uiBusy << c.passRunning
            << c.handedByMenu;
    }
}

TEST(UiBusy, TheMenusCommandIsTakenOnceAndOnlyThatId) {
    const test::OwnMenuState menuState;
    handOverMenuCommand(1009);
    EXPECT_FALSE(takeMenuCommand(1004)) << "another id is not the menu's";
    EXPECT_TRUE(takeMenuCommand(1009));
    EXPECT_FALSE(takeMenuCommand(1009)) << "sent again from inside the command";
    handOverMenuCommand(1001);
    handOverMenuCommand(0); // the menu withdraws it after the command
    EXPECT_FALSE(takeMenuCommand(1001));
    EXPECT_FALSE(takeMenuCommand(0));
}

} // namespace
} // namespace tovalin
