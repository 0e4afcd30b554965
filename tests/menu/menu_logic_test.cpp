// The menu's decisions as plain functions.
#include "menu/candidates.h"
#include "menu/command_ids.h"
#include "menu/features.h"
#include "menu/menu_items.h"
#include "menu/menu_tooltip.h"
#include "menu/registration.h"
#include "menu/shell_edge.h"
#include "menu/tray_menu.h"
#include "l10n/catalog.h"
#include "rules/rule.h"
#include "rules/settings_format.h"
#include "tests/support/own_menu_state.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tovalin {
namespace {

// A window belongs to the shell by its class, by being this program's main window, or by its
// title. An overflow title needs a second word beside "overflow": "TRAY of the overflow" passes in
// that order and case, "Overflow" alone does not. The escaped titles follow the same rule, and the
// part they share is not enough by itself. A protected dialog's title counts only together with
// the class #32770.
TEST(ShellWindow, Table) {
    struct Case {
        const wchar_t* className;
        const wchar_t* title;
        bool isMain;
        bool shell;
    };
    const Case cases[] = {
        {L"Shell_TrayWnd", L"", false, true},
        {L"Shell_SecondaryTrayWnd", L"", false, true},
        {L"TopLevelWindowForOverflowXamlIsland", L"anything", false, true},
        {L"#32768", L"", false, true},
        // The desktop: visible, unowned and titled on Windows.
        {L"Progman", L"Program Manager", false, true},
        {L"WorkerW", L"", false, true},
        {L"#32769", L"", false, true}, // the desktop window, in front under Wine
        {L"TovalinHiddenWindow", L"Tovalin", false, true},
        {L"tovalinhiddenwindow", L"x", false, false}, // the class is compared exactly
        {L"Notepad", L"x", true, true},               // this program's main window
        {L"#32770", L"Windows Security", false, true},
        {L"Notepad", L"User Account Control", false, false},
        {L"X", L"System Tray Overflow", false, true},
        {L"X", L"notification overflow window", false, true},
        {L"X", L"TRAY of the overflow", false, true},
        {L"X", L"Overflow", false, false},
        {L"X", L"\u901a\u77e5\u306e\u30aa\u30fc\u30d0\u30fc\u30d5\u30ed\u30fc", false, true},
        {L"X", L"\u30c8\u30ec\u30a4 \u30aa\u30fc\u30d0\u30fc\u30d5\u30ed\u30fc", false, true},
        {L"X", L"\u30aa\u30fc\u30d0\u30fc\u30d5\u30ed\u30fc", false, false},
        {L"Notepad", L"notes.txt - Notepad", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isShellWindowNamed(c.className, c.title, c.isMain), c.shell)
            << std::wstring(c.className).size() << "/" << std::wstring(c.title).size();
    }
}

// By the handles found: the class is read only where the title is a
// protected dialog's, the program only for a core window.
TEST(ShellWindow, KnownByHandleReadsOnlyWhatDecides) {
    // Numbers cast to handles name no real windows, so the answers have to come from the two sets
    // and from the values in the row.
    HWND taskbar = reinterpret_cast<HWND>(0x10);
    HWND core = reinterpret_cast<HWND>(0x20);
    HWND plain = reinterpret_cast<HWND>(0x30);
    ShellWindows shell;
    shell.byClass.insert(taskbar);
    shell.coreWindows.insert(core);
    struct Case {
        HWND window;
        const wchar_t* title;
        bool isMain;
        const wchar_t* className;
        const wchar_t* program;
        bool shell;
        int classReads;
        int programReads;
    };
    // The taskbar is settled by its handle with no read. "Windows Security" needs the class once,
    // to tell a dialog from a document with that title. A core window needs the program once:
    // SearchHost.exe belongs to the shell, app.exe does not.
    const Case cases[] = {
        {taskbar, L"", false, L"", L"", true, 0, 0},
        {plain, L"notes.txt - Notepad", false, L"Notepad", L"notepad.exe", false, 0, 0},
        {plain, L"notes.txt - Notepad", true, L"Notepad", L"notepad.exe", true, 0, 0},
        {plain, L"System Tray Overflow", false, L"X", L"x.exe", true, 0, 0},
        {plain, L"Windows Security", false, L"#32770", L"x.exe", true, 1, 0},
        {plain, L"Windows Security", false, L"Notepad", L"x.exe", false, 1, 0},
        {core, L"Search", false, L"", L"SearchHost.exe", true, 0, 1},
        {core, L"An app", false, L"", L"app.exe", false, 0, 1},
    };
    for (const Case& c : cases) {
        int classReads = 0, programReads = 0;
        // Class and program are passed as callbacks, so their cost arises only when the function
        // calls them; the counters, new for each row, show whether it did.
        const bool found = isKnownShellWindow(
            shell, c.window, c.title, c.isMain,
            [&] {
                ++classReads;
                return std::wstring(c.className);
            },
            [&] {
                ++programReads;
                return std::wstring(c.program);
            });
        EXPECT_EQ(found, c.shell) << c.title;
        EXPECT_EQ(classReads, c.classReads) << c.title;
        EXPECT_EQ(programReads, c.programReads) << c.title;
        // The same answer as the test on the class itself.
        if (c.window != taskbar && c.window != core) {
            // Windows found in the two sets are left out, because their rows carry an empty class
            // name and the test by name could not recognise them.
            EXPECT_EQ(isShellWindowNamed(c.className, c.title, c.isMain), c.shell) << c.title;
        }
    }
}

TEST(MenuText, ShortenAndFormatSize) {
    const std::wstring eighty(80, L'a'), eightyOne(81, L'b');
    EXPECT_EQ(shortenText(eighty, 80), eighty);
    // The three dots count towards the limit: 81 characters cut to 80 leave 77 of the text. A text
    // of exactly 80 stays whole.
    EXPECT_EQ(shortenText(eightyOne, 80), std::wstring(77, L'b') + L"...");
    EXPECT_EQ(shortenText(L"", 80), L"");
    EXPECT_EQ(shortenText(std::wstring(61, L'c'), 60), std::wstring(57, L'c') + L"...");
    EXPECT_EQ(formatSize(1280, 720), L"1280 x 720");
    // Numbers are written as they are: no clamping of negative values and no grouping of digits.
    EXPECT_EQ(formatSize(-5, 0), L"-5 x 0");
    EXPECT_EQ(formatSize(100000, 7), L"100000 x 7");
}

TEST(MenuRecords, AppendFindAndTruncation) {
    const test::OwnMenuState menuState;
    // The records are shared by whatever builds a menu in this process, so the test empties them
    // before it starts and again at the end.
    clearMenuItems();
    HMENU menu = CreatePopupMenu();
    appendOwnerDrawnItem(menu, 3000, std::wstring(81, L'x'), true, L"");
    appendOwnerDrawnItem(menu, 3001, L"", false, L"");
    appendOwnerDrawnItem(menu, 3000, L"again", false, L"full");
    // This text has 8 + 100 + 12 = 120 characters and has to lose 40. The cut falls inside the
    // title, so that the prefix and the size at the end both survive.
    appendOwnerDrawnItem(menu, 3002, L"Active: " + std::wstring(100, L'T') + L" (800 x 600)", false,
                         L"");
    // Taken after the last append, so that a container that grows cannot have moved the records in
    // the meantime.
    const MenuItemRecord* first = &menuItems().records[0];
    const std::wstring& sized = menuItems().records[3].label;
    EXPECT_EQ(sized.size(), 80u);
    EXPECT_EQ(sized.substr(0, 9), L"Active: T") << sized;
    EXPECT_EQ(sized.substr(sized.size() - 11), L"(800 x 600)") << "the value stays: " << sized;
    EXPECT_TRUE(first->truncated);
    EXPECT_EQ(first->label.size(), 80u);
    EXPECT_EQ(first->fullTitle, std::wstring(81, L'x')) << "empty full title: the display text";
    ASSERT_NE(findItemRecord(3000), nullptr);
    // Id 3000 was appended first and third, and the lookup has to return the third record.
    EXPECT_EQ(findItemRecord(3000)->label, L"again") << "the later record of an id wins";
    EXPECT_EQ(findItemRecord(3001)->label, L"");
    EXPECT_EQ(findItemRecord(4242), nullptr);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID;
    // TRUE makes the 1 a position, so this is the second item. Its record has index 1 and its item
    // data is therefore 2; a value of 0 stands for no record.
    ASSERT_TRUE(GetMenuItemInfoW(menu, 1, TRUE, &info));
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    EXPECT_EQ(info.dwItemData, 2u) << "item data is the record index plus one";
    DestroyMenu(menu);
    clearMenuItems();
}

TEST(MenuRecords, RemovalZoneIsTheMarkColumnAndEightPixels) {
    const int cx = GetSystemMetrics(SM_CXMENUCHECK);
    const RECT item{100, 50, 400, 70};
    // The zone starts at the item's left edge, 100, and is as wide as the mark column plus 8
    // pixels, so 100 + cx + 7 is its last x and 100 + cx + 8 is already text. It has no left
    // limit: x = 0 counts as inside, and clickRemoves has to rule out clicks beside the item.
    EXPECT_TRUE(inMarkColumn(item, 100, cx));
    EXPECT_TRUE(inMarkColumn(item, 100 + cx + 7, cx));
    EXPECT_FALSE(inMarkColumn(item, 100 + cx + 8, cx));
    EXPECT_TRUE(inMarkColumn(item, 0, cx)) << "only x counts";
    // The column's width is asked for at the same DPI as the margin, which grows from 8 to 8 * 144
    // / 96 = 12 pixels.
    const int cx144 = GetSystemMetricsForDpi(SM_CXMENUCHECK, 144);
    EXPECT_TRUE(inMarkColumn(item, 100 + cx144 + 11, cx144, 144)) << "12 pixels more at 144 DPI";
    EXPECT_FALSE(inMarkColumn(item, 100 + cx144 + 12, cx144, 144));
}

// Enter or an accelerator on a marked item registers; only a real click in
// the removal zone of the item removes.
TEST(MenuRecords, OnlyAClickInTheRemovalZoneRemoves) {
    const int cx = GetSystemMetrics(SM_CXMENUCHECK);
    const RECT item{400, 300, 700, 320};
    struct Case {
        std::optional<POINT> click;
        bool drawn;
        bool removes;
        const char* what;
    };
    // A click must lie within the drawn rectangle and also in its mark zone: 200 is left of the
    // item and 200 as y is above it, so neither removes. An item without a rectangle gives nothing
    // to compare with, and there a click removes. No click at all means the keyboard, which does
    // not remove.
    const Case cases[] = {
        {std::nullopt, true, false, "no click: the keyboard"},
        {std::nullopt, false, false, "no click, never drawn"},
        {POINT{402, 310}, true, true, "in the mark column"},
        {POINT{400 + cx + 7, 310}, true, true, "the last pixel of the zone"},
        {POINT{400 + cx + 8, 310}, true, false, "on the text"},
        {POINT{200, 310}, true, false, "left of the item: another menu"},
        {POINT{402, 200}, true, false, "above the item: another item"},
        {POINT{402, 310}, false, true, "clicked, never drawn"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clickRemoves(c.click, c.drawn ? &item : nullptr, cx), c.removes) << c.what;
    }
}

TEST(Tooltip, PlacementFlipsAtTheEdges) {
    const RECT bounds{0, 0, 1280, 720};
    // The tip sits 12 to the right of and 16 below the point: 100, 100 gives 112, 116. At x = 1200
    // it would end at 1412, past 1280, so it moves to the other side: 1200 - 12 - 200 = 988. In
    // the same way y = 700 gives 700 - 16 - 40 = 644.
    EXPECT_EQ(placeTooltip(100, 100, 200, 40, bounds), (POINT{112, 116}));
    EXPECT_EQ(placeTooltip(1200, 100, 200, 40, bounds), (POINT{988, 116}));
    EXPECT_EQ(placeTooltip(100, 700, 200, 40, bounds), (POINT{112, 644}));
    // A tip larger than the bounds fits on neither side; flipping alone would give a negative
    // position, so it is held at the top-left corner.
    EXPECT_EQ(placeTooltip(5, 5, 2000, 2000, bounds), (POINT{0, 0})) << "never off the top-left";
    // Bounds can start below zero, as with a monitor left of the primary one, so negative
    // positions must not be pulled to 0.
    const RECT left{-1024, -50, 1280, 720};
    EXPECT_EQ(placeTooltip(-1000, -40, 10, 10, left), (POINT{-988, -24}));
}

// The first item id of each kind, as the feature table gives them.
constexpr Feature Top = Feature::AlwaysOnTop, Min = Feature::MinimumSize,
                  Max = Feature::MaximumSize, Init = Feature::InitialPosition;
// This helper and the two after it take ids from the feature table, so the tests below keep their
// meaning when an id range is renumbered.
UINT active(Feature feature) {
    return featureInfo(feature).activeId;
}
UINT window(Feature feature) {
    return featureInfo(feature).windowItems.first;
}
UINT rule(Feature feature) {
    return featureInfo(feature).ruleItems.first;
}

// Compares two texts for an item: the one for the selected item, which knows no pointer position,
// and the one for the item under the pointer, which also depends on the removal zone. They differ
// where a click in the zone removes but Enter registers.
TEST(Tooltip, TextRulesForEveryItemClass) {
    SetEnvironmentVariableW(L"TOVALIN_LANG", L"en");
    chooseLanguage();
    const std::wstring reg = L"Click: register or update", rem = L"Click: remove registration";
    // Every marked item, whatever a click on it does, says what the Delete key does.
    const std::wstring del = L"\nDelete: remove registration";
    // A registered rule's item names the rule a click takes it from.
    const std::wstring remRule = L"Click: remove registration from the rule label";
    // The full title equals the label and truncated stays unset, so no title line is added unless
    // a case asks for it.
    auto record = [](UINT id, bool marked) {
        MenuItemRecord r;
        r.commandId = id;
        r.marked = marked;
        r.label = L"label";
        r.fullTitle = L"label";
        return r;
    };
    struct Case {
        UINT id;
        bool marked;
        bool inZone;
        std::wstring selection, pointer;
    };
    // A marked toggle is removed by a click anywhere, and so is a registered rule's item. A marked
    // window item with a value is removed only in the zone: window(Min) reads "register" for the
    // selection and "remove" for the pointer inside it.
    const Case cases[] = {
        {window(Top), true, false, rem, rem}, // a toggle: anywhere
        {window(Top), false, true, reg, reg},
        {active(Top), true, false, rem, rem},
        {window(Min), true, false, reg, reg}, // text part
        {window(Min), true, true, reg, rem},  // the removal zone
        {window(Min), false, true, reg, reg},
        {rule(Min), true, false, remRule, remRule}, // registered rule: anywhere
        {rule(Max), true, false, remRule, remRule},
        {rule(Init), false, true, reg, reg},
        {rule(Top), true, false, remRule, remRule},
        {active(Min), true, true, reg, rem},
    };
    for (const Case& c : cases) {
        const MenuItemRecord r = record(c.id, c.marked);
        const std::wstring key = c.marked ? del : L"";
        EXPECT_EQ(selectionTooltipText(r), c.selection + key) << c.id;
        EXPECT_EQ(pointerTooltipText(r, c.id, c.inZone), c.pointer + key)
            << c.id << " zone " << c.inZone;
    }
    MenuItemRecord longTitle = record(window(Min), false);
    longTitle.truncated = true;
    longTitle.fullTitle = std::wstring(70, L'T');
    // The tooltip shortens the title at 60 characters: 70 become 57 and three dots, on a line of
    // their own.
    EXPECT_EQ(selectionTooltipText(longTitle), reg + L"\n" + std::wstring(57, L'T') + L"...");

    // Window items of a program with a name offer Shift+click, except where a
    // plain click removes; toggles always offer it.
    const std::wstring shift = L"\nShift+click: all windows of notepad.exe";
    // In the zone of a marked window(Min) the pointer's text loses the Shift line, because a click
    // there removes, while the selection keeps it. Rule items leave it out even though a program
    // name is passed.
    const Case programCases[] = {
        {window(Top), false, false, reg + shift, reg + shift},
        {window(Top), true, false, rem + shift, rem + shift},
        {active(Top), false, false, reg + shift, reg + shift},
        {window(Min), true, true, reg + shift, rem},
        {active(Init), false, true, reg + shift, reg + shift},
        {rule(Min), false, false, reg, reg}, // a rule item has no program of its own
        {rule(Top), true, false, remRule, remRule},
    };
    for (const Case& c : programCases) {
        const MenuItemRecord r = record(c.id, c.marked);
        const std::wstring key = c.marked ? del : L"";
        EXPECT_EQ(selectionTooltipText(r, L"notepad.exe"), c.selection + key) << c.id;
        EXPECT_EQ(pointerTooltipText(r, c.id, c.inZone, L"notepad.exe"), c.pointer + key)
            << c.id << " zone " << c.inZone;
    }
    // Moves on to the second window item, which has to read like the first: the texts depend on
    // the kind of item and not on its index.
    longTitle.commandId = window(Min) + 1;
    EXPECT_EQ(selectionTooltipText(longTitle, L"a.exe"),
              reg + L"\nShift+click: all windows of a.exe\n" + std::wstring(57, L'T') + L"...")
        << "the full title comes last";

    // A removal names the rule that gives the feature when it is not the
    // window's own; a registration, and a rule item, never do.
    const GivingRule program{L"* (testwin.exe)", L"testwin.exe"};
    const GivingRule broad{L"Editor", L""};
    struct GivenCase {
        UINT id;
        bool inZone;
        const GivingRule* giving;
        std::wstring selection, pointer;
    };
    const std::wstring pinnedByProgram =
        L"Pinned by * (testwin.exe): click removes it for every window of testwin.exe";
    const std::wstring pinnedByBroad =
        L"Pinned by Editor: click removes it for every window the rule matches";
    const std::wstring setByBroad = L"Set by Editor: click removes it for every window the rule "
                                    L"matches";
    // The giving rule is named only where the action is a removal. window(Min) inside the zone
    // names it for the pointer but not for the selection, and outside the zone for neither.
    const GivenCase givenCases[] = {
        {window(Top), false, &program, pinnedByProgram, pinnedByProgram},
        {active(Top), false, &broad, pinnedByBroad, pinnedByBroad},
        {window(Min), true, &broad, reg, setByBroad},
        {window(Min), true, &program, reg,
         L"Set by * (testwin.exe): click removes it for every window of testwin.exe"},
        {window(Min), false, &broad, reg, reg},
        {rule(Min), false, &broad, remRule, remRule}, // its own rule, not the broad one
    };
    for (const GivenCase& c : givenCases) {
        const MenuItemRecord r = record(c.id, true);
        // No program is passed here, so no Shift line comes between the text and the Delete line.
        EXPECT_EQ(selectionTooltipText(r, {}, c.giving), c.selection + del) << c.id;
        EXPECT_EQ(pointerTooltipText(r, c.id, c.inZone, {}, c.giving), c.pointer + del)
            << c.id << " zone " << c.inZone;
    }
    SetEnvironmentVariableW(L"TOVALIN_LANG", nullptr);
    chooseLanguage();
}

TEST(Tooltip, MostRecentlyDrawnItemWinsWhereRectanglesOverlap) {
    ItemRectMap rects;
    // The number after the rectangle tells the order of drawing. 3000 and 4100 share one
    // rectangle, and 9 beats 5, so the point belongs to 4100, the item drawn on top.
    rects[3000] = DrawnRect{RECT{0, 0, 100, 20}, 5};
    rects[4100] = DrawnRect{RECT{0, 0, 100, 20}, 9};
    rects[3001] = DrawnRect{RECT{0, 20, 100, 40}, 1};
    EXPECT_EQ(itemAtPoint(rects, POINT{10, 10}), 4100u);
    EXPECT_EQ(itemAtPoint(rects, POINT{10, 20}), 3001u) << "top inclusive";
    // An id of 0 means that no item was hit. The bottom edge is exclusive like the right one: at y
    // = 20 the two upper items no longer count.
    EXPECT_EQ(itemAtPoint(rects, POINT{100, 10}), 0u) << "right exclusive";
}

// Each row holds everything a command and the menu ask of it.
TEST(FeatureTable, EveryRowIsWhole) {
    for (size_t i = 0; i < std::size(kFeatures); ++i) {
        const FeatureInfo& info = kFeatures[i];
        SCOPED_TRACE(i);
        // Compares addresses, not contents: looking up a row's feature must lead back to this very
        // row. A row inserted out of the order of the enumeration fails here.
        EXPECT_EQ(&featureInfo(info.feature), &info) << "Feature values index the table";
        EXPECT_GE(info.ruleItems.size(), kMaxRules) << "a rule section never runs out of ids";
        EXPECT_GE(info.windowItems.size(), 100u);
        EXPECT_TRUE(info.glyph && info.chooseForWindow && info.setValue && info.clearValue);
        EXPECT_NE(info.notSaved, 0);
        if (info.availableFor) {
            EXPECT_NE(info.unavailable, 0) << "a disabled item says what to set first";
        }
        if (info.windowDetail) {
            EXPECT_EQ(info.windowTest, WindowTestKind::Sized)
                << "only those items read the rectangle";
        }
        // A toggle has no value, so it needs neither a text for the value nor balloons for "set"
        // and "cleared"; the checks below are for the other rows.
        if (info.toggles) {
            EXPECT_TRUE(info.chooseForRule) << "a toggle needs no window to register a rule";
            continue;
        }
        EXPECT_TRUE(info.valueText);
        EXPECT_NE(info.set, 0);
        EXPECT_NE(info.cleared, 0);
    }
}

// The balloons a row names take what the routing gives them: the title, and
// the value for a "set" text.
TEST(FeatureTable, BalloonTextsTakeTheTitleAndTheValue) {
    for (int l = 0; l < kLanguageCount; ++l) {
        const auto text = [l](MessageId id) {
            return std::wstring_view(catalogTextIn(static_cast<Language>(l), id));
        };
        for (const FeatureInfo& info : kFeatures) {
            SCOPED_TRACE(testing::Message()
                         << "language " << l << " feature " << static_cast<int>(info.feature));
            const std::wstring_view notSaved = text(info.notSaved);
            EXPECT_NE(notSaved.find(L"{0}"), std::wstring_view::npos);
            // The text for a failed save is given no value, so a {1} in it would have no argument
            // to replace it.
            EXPECT_EQ(notSaved.find(L"{1}"), std::wstring_view::npos);
            if (info.toggles) {
                continue;
            }
            // The "set" text takes title and value, the "cleared" text the title alone; this is
            // checked in each language, since a translation can drop or add a placeholder.
            const std::wstring_view set = text(info.set), cleared = text(info.cleared);
            EXPECT_NE(set.find(L"{0}"), std::wstring_view::npos);
            EXPECT_NE(set.find(L"{1}"), std::wstring_view::npos);
            EXPECT_NE(cleared.find(L"{0}"), std::wstring_view::npos);
            EXPECT_EQ(cleared.find(L"{1}"), std::wstring_view::npos);
        }
    }
}

TEST(FeatureTable, NoIdBelongsToTwoItemsOrAFixedCommand) {
    std::map<UINT, std::string> owner;
    auto claim = [&](UINT first, UINT last, const std::string& what) {
        for (UINT id = first; id <= last; ++id) {
            // emplace leaves an existing entry alone, so on a clash the iterator points at the
            // first owner and the message can name both.
            const auto [it, fresh] = owner.emplace(id, what);
            EXPECT_TRUE(fresh) << id << " is " << it->second << " and " << what;
        }
    };
    for (UINT id : {IDM_APPLY_NOW, IDM_ENABLE_FEATURES, IDM_OPEN_SETTINGS, IDM_EXIT, IDM_ABOUT,
                    IDM_START_WITH_WINDOWS, IDM_KEEP_PLACES}) {
        // The fixed commands claim their ids first, so a feature range that grows over one of them
        // is reported against it.
        claim(id, id, "a fixed command");
        EXPECT_FALSE(isFeatureCommand(id)) << id;
    }
    for (const FeatureInfo& info : kFeatures) {
        const std::string name = std::to_string(static_cast<int>(info.feature));
        claim(info.activeId, info.activeId, name + " active");
        claim(info.windowItems.first, info.windowItems.last, name + " windows");
        claim(info.ruleItems.first, info.ruleItems.last, name + " rules");
    }
}

TEST(FeatureTable, EveryIdRoutesBackToItsFeatureAndIndex) {
    for (const FeatureInfo& info : kFeatures) {
        const std::optional<FeatureItem> active = featureItemFor(info.activeId);
        // Ends the test when nothing is found, since the lines below read through the optional.
        ASSERT_TRUE(active);
        EXPECT_EQ(active->info, &info);
        EXPECT_EQ(active->kind, ItemKind::Active);
        struct Section {
            IdRange ids;
            ItemKind kind;
        };
        for (const Section& section : {Section{info.windowItems, ItemKind::Window},
                                       Section{info.ruleItems, ItemKind::Rule}}) {
            for (UINT id = section.ids.first; id <= section.ids.last; ++id) {
                const std::optional<FeatureItem> item = featureItemFor(id);
                ASSERT_TRUE(item) << id;
                EXPECT_EQ(item->info, &info) << id;
                EXPECT_EQ(item->kind, section.kind) << id;
                // The index is the distance from the start of the range, so the fourth window item
                // has index 3. The handler finds its window or rule by this number, which is why
                // planWindowItems must not close gaps.
                EXPECT_EQ(item->index, id - section.ids.first) << id;
                EXPECT_TRUE(isFeatureCommand(id)) << id;
                EXPECT_EQ(isToggleItem(id), info.toggles) << id;
                EXPECT_EQ(isRegisteredRuleItem(id), section.kind == ItemKind::Rule) << id;
            }
        }
    }
    // The ids right beside every range that no row claims route nowhere.
    const auto claimed = [](UINT id) {
        for (const FeatureInfo& info : kFeatures) {
            if (id == info.activeId || info.windowItems.holds(id) || info.ruleItems.holds(id)) {
                return true;
            }
        }
        return false;
    };
    // Starts with the two extreme ids and adds the neighbours of each range and of each active id.
    // A neighbour may lie within the same range or belong to another row, so those that are
    // claimed are left out.
    std::vector<UINT> free = {0u, 0xFFFFFFFFu};
    for (const FeatureInfo& info : kFeatures) {
        for (const UINT edge : {info.activeId, info.windowItems.first, info.windowItems.last,
                                info.ruleItems.first, info.ruleItems.last}) {
            for (const UINT id : {edge - 1, edge + 1}) {
                if (!claimed(id)) {
                    free.push_back(id);
                }
            }
        }
    }
    // At least one real neighbour must have been found, or the loop below would test nothing
    // beyond the two extremes.
    EXPECT_GT(free.size(), 2u);
    for (const UINT id : free) {
        EXPECT_FALSE(featureItemFor(id)) << id;
        EXPECT_FALSE(isFeatureCommand(id)) << id;
    }
}

// Every text a row names exists in every language, and a balloon's puts the
// title on a line of its own.
TEST(FeatureTable, EveryRowsTextsExistInEveryLanguage) {
    for (const FeatureInfo& info : kFeatures) {
        const int f = static_cast<int>(info.feature);
        std::vector<MessageId> ids = {info.submenuTitle, info.givenByRule, info.givenByProgramRule};
        if (info.availableFor) {
            // The text for a disabled item is required only of a row with a condition, as the
            // others never disable their items.
            ids.push_back(info.unavailable);
        }
        // Balloons are checked for the title line instead of mere presence, which covers both: an
        // empty text does not start with {0} and a line break.
        std::vector<MessageId> balloons = {info.notSaved, info.stillGiven};
        if (!info.toggles) {
            balloons.push_back(info.set);
            balloons.push_back(info.cleared);
        }
        for (int l = 0; l < kLanguageCount; ++l) {
            const Language language = static_cast<Language>(l);
            for (const MessageId id : ids) {
                EXPECT_NE(catalogTextIn(language, id)[0], L'\0')
                    << "feature " << f << " id " << id << " lang " << l;
            }
            for (const MessageId id : balloons) {
                EXPECT_EQ(std::wstring(catalogTextIn(language, id)).rfind(L"{0}\n", 0), 0u)
                    << "feature " << f << " id " << id << " lang " << l;
            }
            // {1} takes the program's name. If a translation lacked it, the tooltip could not say
            // whose windows lose the feature.
            EXPECT_NE(std::wstring(catalogTextIn(language, info.givenByProgramRule)).find(L"{1}"),
                      std::wstring::npos)
                << "feature " << f << " lang " << l << ": names the program";
        }
    }
}

TEST(FeatureTable, MarksFollowTheRuleThatGivesEachFeature) {
    EngineContext engine;
    // Rules pin a window unless told otherwise, so topmost is switched off wherever a row is meant
    // to test another feature.
    engine.ruleSet.rules = {
        Rule{.pattern = L"Editor", .topmost = false, .minWidth = 10},
        Rule{.pattern = L"notes - Editor", .topmost = true, .maxWidth = 9},
        Rule{.pattern = L"Viewer", .topmost = false, .moveRegion = {0, 0, 10, 10}},
        Rule{.pattern = L"Player", .topmost = false, .hasInitialPosition = true},
        Rule{.pattern = L"Chat", .topmost = false, .opacity = 40, .fade = true},
    };
    struct Case {
        const wchar_t* title;
        std::vector<Feature> marked; // every other feature is not
    };
    // "notes - Editor" matches the first two rules: the second gives it the pin and the maximum,
    // the first the minimum. "draft - Editor" matches the first rule alone and gets just the
    // minimum.
    const Case cases[] = {
        {L"draft - Editor", {Feature::MinimumSize}},
        // The longer pattern pins and limits; the shorter still gives its minimum.
        {L"notes - Editor", {Feature::AlwaysOnTop, Feature::MinimumSize, Feature::MaximumSize}},
        {L"Viewer", {Feature::MoveRegion}},
        {L"Player", {Feature::InitialPosition}},
        {L"Chat", {Feature::Opacity}},
        {L"Calculator", {}},
    };
    for (const Case& c : cases) {
        // Goes through the whole table, so a mark that should not be there fails as well as one
        // that is missing.
        for (const FeatureInfo& info : kFeatures) {
            const bool marked =
                std::find(c.marked.begin(), c.marked.end(), info.feature) != c.marked.end();
            EXPECT_EQ(isMarked(info, engine, RuleTarget(c.title)), marked)
                << std::wstring(c.title).size() << " feature " << static_cast<int>(info.feature);
        }
    }
}

// Each feature from the best rule that holds it: the program's rule gives
// the minimum, the title rule still pins.
TEST(FeatureTable, MarksFollowTheRuleForTheWindowsProgram) {
    EngineContext engine;
    engine.ruleSet.rules = {
        Rule{.pattern = L"notes - Editor", .topmost = true},
        Rule{.pattern = L"*", .topmost = false, .minWidth = 10, .program = L"editor.exe"},
    };
    struct Case {
        const wchar_t* program;
        bool topmost, minimum;
    };
    // The title rule pins in each row. The minimum depends on the program's name, compared without
    // regard to case; an empty name stands for a program that is not known and matches no rule
    // with a program.
    const Case cases[] = {
        {L"editor.exe", true, true},
        {L"EDITOR.EXE", true, true},
        {L"other.exe", true, false},
        {L"", true, false},
    };
    const FeatureInfo& top = featureInfo(Feature::AlwaysOnTop);
    const FeatureInfo& minimum = featureInfo(Feature::MinimumSize);
    for (const Case& c : cases) {
        const RuleTarget target(L"notes - Editor", knownProgram(c.program));
        EXPECT_EQ(isMarked(top, engine, target), c.topmost);
        EXPECT_EQ(isMarked(minimum, engine, target), c.minimum);
    }
    // A rule item stands for its own rule, program and all.
    EXPECT_TRUE(isMarked(minimum, engine, ruleItemTarget(engine.ruleSet.rules[1])));
    // The whole program's rule is the one with the pattern "*".
    EXPECT_TRUE(isMarked(minimum, engine, wholeProgramTarget(L"Editor.exe")));
    EXPECT_FALSE(isMarked(minimum, engine, wholeProgramTarget(L"x.exe")));
}

TEST(MenuPlan, WindowItemsStopAtTheRangeAndSkipWithoutReuse) {
    for (const FeatureInfo& info : kFeatures) {
        // 600 windows are more than a range has ids, so the plan ends with the range's last id
        // instead of running into the next range.
        const auto items = planWindowItems(std::vector<bool>(600, true), info.windowItems);
        ASSERT_EQ(items.size(), info.windowItems.size());
        EXPECT_EQ(items.back().second, info.windowItems.last);
    }
    // An item gets the range's first id plus its position in the list: position 2 becomes 3002
    // although 3001 is unused. Closing the gap would make the command act on another window.
    const auto items = planWindowItems({true, false, true}, IdRange{3000, 3499});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], (std::pair<size_t, UINT>{2, 3002})) << "a skipped id is not reused";
}

// What the menu's facts hold for each candidate: one choice of rules per window.
std::vector<RuleChoice> choicesFor(const RuleSet& rules, const CandidateList& windows,
                                   const std::function<std::wstring(size_t)>& programOf = {}) {
    std::vector<RuleChoice> choices;
    for (size_t i = 0; i < windows.size(); ++i) {
        // Without programOf the reader stays empty, and then a rule with a program matches no
        // window.
        ProgramNameReader program;
        if (programOf) {
            // Hands over a way to read the name instead of the name itself, so the rule matching
            // decides whether a read is needed; a test below counts the reads.
            program = [&programOf, i] { return programOf(i); };
        }
        choices.push_back(chooseRules(rules, windows[i].title, program));
    }
    return choices;
}

RegisteredRuleList registeredRules(const RuleSet& rules, const CandidateList& windows,
                                   Feature feature,
                                   const std::function<std::wstring(size_t)>& programOf = {},
                                   const std::vector<bool>& shown = {}) {
    // Worked out in full first, because the callback below returns references into this vector,
    // which has to outlive the call.
    const std::vector<RuleChoice> choices = choicesFor(rules, windows, programOf);
    return collectRegisteredRules(
        rules, windows.size(), feature,
        [&choices](size_t i) -> const RuleChoice& { return choices[i]; }, shown);
}

TEST(MenuPlan, RegisteredRulesAreTheOnesThatGiveNoListedWindowTheirFeature) {
    RuleSet rules;
    rules.rules = {Rule{.pattern = L"Editor", .minWidth = 10},
                   Rule{.pattern = L"Closed app", .minWidth = 10},
                   Rule{.pattern = L"Closed topmost"}, Rule{.pattern = L"*.pdf", .minWidth = 5}};
    const CandidateList windows{{nullptr, L"notes - Editor"}, {nullptr, L"a.pdf"}};
    // The results are positions in the rule list. Rule 0 gives the first window its minimum and
    // rule 3 the second, so rule 1 is left; rule 2 has no minimum and is not listed at all.
    EXPECT_EQ(registeredRules(rules, windows, Feature::MinimumSize), (RegisteredRuleList{1}));
    // With no windows, each rule that holds a minimum is listed.
    EXPECT_EQ(registeredRules(rules, {}, Feature::MinimumSize), (RegisteredRuleList{0, 1, 3}));
    EXPECT_EQ(registeredRules(rules, windows, Feature::AlwaysOnTop), (RegisteredRuleList{1, 2}))
        << "new rules default to topmost";
    // The second window has no item here, so rule 3, which serves only that window, returns to the
    // list.
    EXPECT_EQ(registeredRules(rules, windows, Feature::MinimumSize, {}, {true, false}),
              (RegisteredRuleList{1, 3}))
        << "a window without an item in the submenu does not show its rule";
}

TEST(MenuPlan, RegisteredRulesByProgramNeedAWindowOfThatProgram) {
    RuleSet rules;
    rules.rules = {Rule{.pattern = L"*", .minWidth = 10, .program = L"editor.exe"},
                   Rule{.pattern = L"Editor", .minWidth = 10, .program = L"other.exe"},
                   Rule{.pattern = L"Editor", .minWidth = 10}};
    const CandidateList windows{{nullptr, L"notes - Editor"}, {nullptr, L"Calculator"}};
    int reads = 0;
    const std::function<std::wstring(size_t)> programs = [&reads](size_t i) {
        ++reads;
        return std::wstring(i == 0 ? L"Editor.exe" : L"calc.exe");
    };
    // Rule 0 gives the first window its minimum and outranks rule 2, which now gives nothing. Rule
    // 1 asks for other.exe, which neither window runs. That leaves 1 and 2.
    EXPECT_EQ(registeredRules(rules, windows, Feature::MinimumSize, programs),
              (RegisteredRuleList{1, 2}))
        << "the title rule that the program's rule outranks is listed: it gives nothing now";
    EXPECT_EQ(registeredRules(rules, windows, Feature::MinimumSize), (RegisteredRuleList{0, 1}))
        << "without programs no rule with @exe matches a window";
    // The pattern "*" matches both titles, so both programs are needed. The first title also
    // matches rule 1, yet its program is read once, not once per rule.
    EXPECT_EQ(reads, 2) << "only the candidates whose title an @exe rule matches";
}

// Which window items a row with a condition disables, on rules as a file
// holds them: click-through needs what the rules give the window together to
// show it below full opacity (@fade while it is faded, as the engine lets
// clicks pass), or the window to have click-through already, so that it can
// always be removed. Every other row's items stay enabled.
TEST(MenuPlan, WindowItemsAreDisabledWhereTheRowsConditionFails) {
    struct Case {
        const char* rules;
        bool available;
        const char* why;
    };
    // The window is "notes - Editor" throughout. With two rules the better one wins on opacity if
    // it has one: 100 over 60 means not available. If it has a size and no opacity, the broader 60
    // still counts; a bare @notop is an exemption and takes the 60 away.
    const Case cases[] = {
        {"", false, "no rule"},
        {"Editor\t@notop\t300\t200\n", false, "a rule without an opacity"},
        {"Editor\t@opacity\t60\n", true, "below full opacity"},
        {"Editor\t@opacity\t100\n", false, "at full opacity"},
        {"Editor\t@through\n", true, "click-through already, without an opacity"},
        {"Editor\t@fade\t60\n", true, "@fade: below full opacity while faded"},
        {"Editor\t@fade\t100\n", false, "@fade 100 never fades"},
        {"*\t@opacity\t60\nnotes - Editor\t@notop\t300\t200\n", true,
         "the opacity of a broader rule"},
        {"*\t@opacity\t60\nnotes - Editor\t@opacity\t100\n", false,
         "the better rule's opacity counts"},
        {"*\t@opacity\t60\nnotes - Editor\t@notop\n", false,
         "an exemption takes the broader opacity away"},
        {"Other\t@opacity\t60\n", false, "a rule for another window"},
    };
    for (const Case& c : cases) {
        const RuleSet rules = parseRuleSet(c.rules, VirtualScreen{0, 0, 1280, 720});
        const RuleChoice choice = chooseRules(rules, L"notes - Editor");
        for (const FeatureInfo& info : kFeatures) {
            // Rows without a condition must be available in each case, including the ones where
            // click-through is not.
            EXPECT_EQ(windowItemAvailable(info, rules, choice), !info.availableFor || c.available)
                << c.why << ", feature " << static_cast<int>(info.feature);
        }
        // Checked by name as well, because the line above expects true of a row without a
        // condition: if click-through lost its condition, the loop alone would still pass.
        EXPECT_EQ(windowItemAvailable(featureInfo(Feature::ClickThrough), rules, choice),
                  c.available)
            << c.why;
    }
}

// A disabled item's tooltip says what to set first, and offers no click.
TEST(Tooltip, ADisabledItemSaysWhatToSetFirst) {
    SetEnvironmentVariableW(L"TOVALIN_LANG", L"en");
    chooseLanguage();
    const FeatureInfo& through = featureInfo(Feature::ClickThrough);
    const std::wstring tip = L"Set an opacity below 100% first: clicks pass only through a window "
                             L"shown below full opacity";
    // The active window's item and a window item picked from inside the range must read the same.
    for (const UINT id : {through.activeId, through.windowItems.first + 3}) {
        MenuItemRecord r;
        r.commandId = id;
        r.label = r.fullTitle = L"label";
        r.unavailable = true;
        EXPECT_EQ(selectionTooltipText(r, L"notepad.exe"), tip) << id;
        // Neither the removal zone nor a program name changes the text: being unavailable comes
        // before the lines for click and Shift.
        EXPECT_EQ(pointerTooltipText(r, id, true, L"notepad.exe"), tip) << id;
        r.truncated = true;
        r.fullTitle = std::wstring(70, L'T');
        // A shortened label still brings its full title as the last line, again cut at 60
        // characters.
        EXPECT_EQ(selectionTooltipText(r), tip + L"\n" + std::wstring(57, L'T') + L"...") << id;
    }
    SetEnvironmentVariableW(L"TOVALIN_LANG", nullptr);
    chooseLanguage();
}

TEST(MenuText, RuleItemsNameTheirProgram) {
    EXPECT_EQ(ruleItemLabel(Rule{.pattern = L"* - Notepad"}), L"* - Notepad");
    // The program follows in brackets when the rule has one; otherwise the label would be a bare
    // "*", the same for each rule that covers a whole program.
    EXPECT_EQ(ruleItemLabel(Rule{.pattern = L"*", .program = L"notepad.exe"}), L"* (notepad.exe)");
}

// What each edit outcome shows, for every row: never a "set" or "cleared"
// text for a save that failed.
TEST(OutcomeBalloon, SuccessTextsOnlyForSavedChanges) {
    using O = EditOutcome;
    // The values index the array of texts in the loop below, so the order here and there must stay
    // the same.
    enum Shown { Nothing, Set, Cleared, NotSaved, RemovalNotSaved, Elevated };
    struct Case {
        bool removal;
        O outcome;
        bool shielded;
        Shown toggle, other; // for a row that toggles, and for the others
    };
    // A failed save comes before the notice about elevation: a shielded window with NotSaved shows
    // the failure, since nothing was stored. A toggle stays silent on success, where the other
    // rows confirm the change.
    const Case cases[] = {
        {false, O::Saved, false, Nothing, Set},
        {true, O::Saved, false, Nothing, Cleared},
        {false, O::NotSaved, false, NotSaved, NotSaved},
        {true, O::NotSaved, false, RemovalNotSaved, RemovalNotSaved},
        {false, O::Unchanged, false, Nothing, Nothing},
        {true, O::Unchanged, false, Nothing, Nothing},
        // A window of a program running as administrator: stored, with a warning.
        {false, O::Saved, true, Elevated, Elevated},
        {false, O::NotSaved, true, NotSaved, NotSaved},
        {true, O::Saved, true, Nothing, Cleared}, // a removal needs no warning
    };
    for (const FeatureInfo& info : kFeatures) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "feature " << static_cast<int>(info.feature)
                         << (c.removal ? " removal" : " set") << " outcome "
                         << static_cast<int>(c.outcome) << (c.shielded ? " shielded" : ""));
            const std::optional<BalloonChoice> shown =
                outcomeBalloon(info.feature, c.removal, c.outcome, c.shielded);
            const Shown expected = info.toggles ? c.toggle : c.other;
            // Nothing means that no balloon is returned at all, not one with an empty text.
            ASSERT_EQ(shown.has_value(), expected != Nothing);
            if (!shown) {
                continue;
            }
            // The first entry only fills the place of Nothing, which has left the loop by now.
            const MessageId texts[] = {0,
                                       info.set,
                                       info.cleared,
                                       info.notSaved,
                                       msg::RemovalSaveFailed,
                                       msg::ElevatedWindowRuleSaved};
            EXPECT_EQ(shown->text, texts[expected]);
            // These three outcomes get the warning icon. Elevated belongs to them although the
            // rule was saved.
            const bool warning =
                expected == NotSaved || expected == RemovalNotSaved || expected == Elevated;
            EXPECT_EQ(shown->icon, static_cast<DWORD>(warning ? NIIF_WARNING : NIIF_INFO));
        }
    }
}

TEST(Candidates, MoveToFrontKeepsTheOthersInOrder) {
    const HWND a = reinterpret_cast<HWND>(1), b = reinterpret_cast<HWND>(2),
               c = reinterpret_cast<HWND>(3);
    CandidateList list{{a, L"a"}, {b, L"b"}, {c, L"c"}};
    // The third entry goes to the front and the others close up behind it: a, b, c becomes c, a,
    // b, not a swap of c and a.
    moveToFront(list, c);
    EXPECT_EQ(list[0].window, c);
    EXPECT_EQ(list[1].window, a);
    EXPECT_EQ(list[2].window, b);
    moveToFront(list, nullptr);
    // Neither null nor a handle that is not in the list may change the order; this covers a
    // foreground window that is not a candidate.
    moveToFront(list, reinterpret_cast<HWND>(9));
    EXPECT_EQ(list[0].window, c);
}

// A command's balloon waits while the menu that opens again after it is up,
// then shows, in order; outside a menu it shows at once.
// After Shift+click on Notepad its own title rule is outranked and listed
// under the windows: it must not read as the window does.
TEST(MenuText, ARuleItemBesideItsWindowReadsAsARule) {
    SetEnvironmentVariableW(L"TOVALIN_LANG", L"en");
    chooseLanguage();
    CandidateList candidates(2);
    candidates[0].title = L"Untitled - Notepad";
    candidates[1].title = L"Calculator";
    // The prefix appears only when the rule's label equals a window's whole title. "Untitled" is
    // just the start of one and stays as it is, and so does a label that already carries a
    // program.
    EXPECT_EQ(ruleItemText(L"Untitled - Notepad", candidates), L"Rule: Untitled - Notepad");
    EXPECT_EQ(ruleItemText(L"* (notepad.exe)", candidates), L"* (notepad.exe)");
    EXPECT_EQ(ruleItemText(L"Untitled", candidates), L"Untitled") << "a part is not the label";
    EXPECT_EQ(ruleItemText(L"Calculator", {}), L"Calculator") << "no window, nothing to tell apart";
}

TEST(MenuText, AnOpacityItemSaysWhatTheWindowShows) {
    SetEnvironmentVariableW(L"TOVALIN_LANG", L"en");
    chooseLanguage();
    struct Case {
        bool layered, read;
        BYTE alpha;
        DWORD flags;
        std::wstring expected;
    } cases[] = {
        {false, false, 0, 0, L"100%"},         // never layered
        {true, true, 153, LWA_ALPHA, L"60%"},  //
        {true, true, 255, LWA_ALPHA, L"100%"}, //
        {true, true, 51, LWA_ALPHA | LWA_COLORKEY, L"20%"},
        {true, true, 10, LWA_COLORKEY, L"100%"}, // a colour key alone: opaque
        {true, false, 0, 0, L""},                // its own per-pixel alpha
    };
    for (const Case& c : cases) {
        EXPECT_EQ(opacityDetailFor(c.layered, c.read, c.alpha, c.flags), c.expected) << c.alpha;
    }
}

TEST(MenuBalloons, HeldWhileTheMenuIsOpenAgainThenShownInOrder) {
    std::vector<std::wstring> shown;
    ShellEdge& edge = shellEdge();
    // The edge is shared by the process and the replacement refers to a local vector, so the
    // former function must be put back before the test returns.
    const auto before = edge.showBalloon;
    edge.showBalloon = [&](std::wstring_view, std::wstring_view body, DWORD) {
        shown.emplace_back(body);
    };
    holdMenuBalloons();
    // Between hold and release a balloon is queued with its text; the vector staying empty shows
    // that it has not been passed on.
    showMenuBalloon(L"minimum size set", NIIF_INFO);
    showMenuBalloon(L"could not save", NIIF_WARNING);
    EXPECT_TRUE(shown.empty()) << "shown over the open menu";
    releaseMenuBalloons();
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"minimum size set", L"could not save"}));
    // After the release nothing is held any more, so this one is shown at once as the third.
    showMenuBalloon(L"from a chord", NIIF_INFO);
    EXPECT_EQ(shown.size(), 3u);
    // The queue is empty by now; if the first release had left its entries there, the count would
    // rise above 3.
    releaseMenuBalloons();
    EXPECT_EQ(shown.size(), 3u) << "a release shows each balloon once";
    edge.showBalloon = before;
}

// Wine gives X keys only to a mapped window: there, and only there, a
// transparent window takes the foreground for the menu's hidden owner.
TEST(TrayMenu, AKeyboardWindowOnlyUnderWineAndOnlyForAHiddenOwner) {
    struct Case {
        bool wine, ownerVisible, needed;
    } cases[] = {
        {true, false, true},
        {true, true, false},   // the owner takes the X focus itself
        {false, false, false}, // Windows gives the keys to the hidden owner's menu
        {false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(needsKeyboardWindow(c.wine, c.ownerVisible), c.needed)
            << c.wine << c.ownerVisible;
    }
}

} // namespace
} // namespace tovalin
