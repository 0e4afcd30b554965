/*
 * Builds the tray menu from the current windows and rules, tracks it and sends the chosen command
 * to the main window, opening the menu again after a feature command. prepareMenuData has to run
 * before the submenus are built: it fills the shared MenuData with the candidate list and one
 * blank record of facts per candidate, which the helpers fill in as items ask for them. A
 * candidate's index ties together its window, its facts and its item ids, so the list must keep
 * its order during an opening. The item records are cleared only after the command has run.
 */
#include "menu/tray_menu.h"

#include "base/unique_resource.h"
#include "base/virtual_screen.h"
#include "base/wine_host.h"
#include "engine/eligibility.h"
#include "engine/engine_context.h"
#include "engine/rule_edits.h"
#include "engine/window_frame.h"
#include "l10n/catalog.h"
#include "menu/command_ids.h"
#include "menu/menu_state.h"
#include "menu/menu_tooltip.h"
#include "menu/shell_edge.h"
#include "rules/pattern.h"

namespace tovalin {
namespace {

MenuData& data() {
    return menuState().data;
}

// The window's visible frame for a label; nothing when it fails the window
// test of the size features (gone, minimized, unreadable or empty rectangle).
std::optional<RECT> windowRect(HWND window, LONG_PTR style) {
    // A minimized window still has a rectangle, but one that says nothing about its visible size,
    // so the style is checked first.
    if (style & WS_MINIMIZE) {
        return std::nullopt;
    }
    // A window that is gone fails GetWindowRect as it would fail IsWindow.
    const std::optional<WindowFrame> frame = readWindowFrame(window);
    if (!frame || frame->visible.right - frame->visible.left < 1 ||
        frame->visible.bottom - frame->visible.top < 1) {
        return std::nullopt;
    }
    return frame->visible;
}

bool sized(const FeatureInfo& info) {
    return info.windowTest == WindowTestKind::Sized;
}

// Whether the item is marked, noting the rule behind the mark where that is
// not the window's own.
bool markAndSource(const FeatureInfo& info, const EngineContext& engine, const RuleTarget& target,
                   const RuleChoice& choice, UINT id) {
    // The result is an index into the rules, or negative when no rule gives the feature; the sign
    // has to be checked before the cast to size_t.
    const int giving = givingRule(engine.ruleSet, choice, info.feature);
    if (giving < 0) {
        return false;
    }
    const Rule& rule = engine.ruleSet.rules[static_cast<size_t>(giving)];
    // The source is stored under the item's id, where givingRuleForItem looks it up. A window's
    // own rule leaves no entry although the item is marked.
    if (!isOwnRule(rule, target)) {
        data().givingRules[id] = GivingRule{ruleItemLabel(rule), rule.program};
    }
    return true;
}

// Looks the name up on first use and keeps it in the candidate's facts, so the submenus share one
// lookup. The index must be valid, and the reference holds until the facts are assigned anew.
const std::wstring& candidateProgram(size_t i) {
    CandidateFacts& facts = data().facts[i];
    if (!facts.program) {
        facts.program =
            windowProgramName(engineContext().processNames, data().candidates[i].window);
    }
    return *facts.program;
}

// One choice per candidate serves the marks, the availability test and the list of registered
// rules in all submenus, so they cannot disagree within an opening. The program goes in as a
// callable, so its name need not be read before it is asked for.
const RuleChoice& candidateChoice(size_t i) {
    CandidateFacts& facts = data().facts[i];
    if (!facts.choice) {
        facts.choice = chooseRules(engineContext().ruleSet, data().candidates[i].title,
                                   [i] { return candidateProgram(i); });
    }
    return *facts.choice;
}

const std::optional<RECT>& candidateRect(size_t i) {
    CandidateFacts& facts = data().facts[i];
    // A flag of its own is needed because an empty rect is also an answer: the window failed the
    // size test and is not read again in this opening.
    if (!facts.rectRead) {
        facts.rect = windowRect(data().candidates[i].window, data().candidates[i].style);
        facts.rectRead = true;
    }
    return facts.rect;
}

// The text with the row's value of candidate i, read off the window once per opening.
std::wstring withCandidateValue(const std::wstring& text, const FeatureInfo& info, size_t i) {
    if (!info.windowValue) {
        return text;
    }
    // An empty string is remembered like any other value, so the window is not asked twice. It
    // adds no parentheses, while a value of 80 turns Notes into Notes (80).
    std::optional<std::wstring>& value = data().facts[i].values[static_cast<size_t>(info.feature)];
    if (!value) {
        value = info.windowValue(data().candidates[i].window);
    }
    return value->empty() ? text : text + L" (" + *value + L")";
}

// Gives the index shared by the candidates and their facts. No result sends appendActiveItem down
// its second path, where the window is tested and read directly.
std::optional<size_t> candidateIndex(HWND window) {
    const CandidateList& candidates = data().candidates;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].window == window) {
            return i;
        }
    }
    return std::nullopt;
}

// Adds the submenu's first item in one of three ways: from the stored facts of a listed window,
// from fresh reads of a window outside the list, or as a gray placeholder with id 0 when no window
// passes.
void appendActiveItem(HMENU menu, const FeatureInfo& info, HWND mainWindow,
                      const EngineContext& engine) {
    const HWND active = activeWindowFor(data(), info);
    // A candidate of this opening passed the candidate test with the values
    // its items show; the sized test adds the rectangle.
    if (const std::optional<size_t> listed = active ? candidateIndex(active) : std::nullopt) {
        const size_t i = *listed;
        // This check also makes the dereference of the rectangle below valid.
        if (sized(info) && !candidateRect(i)) {
            appendPlainItem(menu, MF_STRING | MF_GRAYED, 0, catalogText(msg::NoActiveWindow));
            return;
        }
        const std::wstring& title = data().candidates[i].title;
        std::wstring text = catalogText(msg::ActivePrefix) + title;
        if (sized(info)) {
            text = windowItemText(text, info, *candidateRect(i));
        }
        const RuleTarget target(title, [i] { return candidateProgram(i); });
        const RuleChoice& choice = candidateChoice(i);
        appendOwnerDrawnItem(menu, info.activeId, withCandidateValue(text, info, i),
                             markAndSource(info, engine, target, choice, info.activeId), title,
                             !windowItemAvailable(info, engine.ruleSet, choice));
        return;
    }
    // Reached when there is no active window or when it is not in the list, as can happen to one
    // kept from the previous opening. It then has to pass the full test now.
    const bool passes = active && (sized(info) ? isSizedWindow(active, mainWindow)
                                               : isCandidateWindow(active, mainWindow));
    if (!passes) {
        appendPlainItem(menu, MF_STRING | MF_GRAYED, 0, catalogText(msg::NoActiveWindow));
        return;
    }
    const std::wstring title = readWindowTitle(active);
    std::wstring text = catalogText(msg::ActivePrefix) + title;
    if (sized(info)) {
        // The window can close or minimize between the test and this read; a zero rectangle then
        // lets the item be built all the same.
        text = windowItemText(
            text, info, windowRect(active, GetWindowLongPtrW(active, GWL_STYLE)).value_or(RECT{}));
    }
    text = withWindowValue(text, info, active);
    const RuleTarget target = windowTarget(engine, active, title);
    const RuleChoice choice = chooseRules(engine.ruleSet, target.title, target.program);
    const bool marked = markAndSource(info, engine, target, choice, info.activeId);
    appendOwnerDrawnItem(menu, info.activeId, text, marked, title,
                         !windowItemAvailable(info, engine.ruleSet, choice));
}

// Which candidates get a window item in the feature's submenu.
std::vector<bool> shownCandidates(const FeatureInfo& info) {
    // The feature's id range limits how many windows get an item: 50 candidates and 40 ids give a
    // count of 40.
    const size_t count = std::min(data().candidates.size(), info.windowItems.size());
    std::vector<bool> passes(count, true);
    // The candidate test again would be the one the list was built with a
    // moment ago.
    if (sized(info)) {
        for (size_t i = 0; i < count; ++i) {
            passes[i] = candidateRect(i).has_value();
        }
    }
    return passes;
}

void appendWindowItems(HMENU menu, const FeatureInfo& info, const EngineContext& engine,
                       const std::vector<bool>& passes) {
    const CandidateList& candidates = data().candidates;
    if (candidates.empty()) {
        appendPlainItem(menu, MF_STRING | MF_GRAYED, 0, catalogText(msg::NoWindows));
        return;
    }
    // For a sized feature an entry passes only where candidateRect returned a rectangle, so the
    // dereference in the loop has a value.
    for (const auto& [i, id] : planWindowItems(passes, info.windowItems)) {
        const std::wstring& title = candidates[i].title;
        const std::wstring text = withCandidateValue(
            sized(info) ? windowItemText(title, info, *candidateRect(i)) : title, info, i);
        const RuleTarget target(title, [i = i] { return candidateProgram(i); });
        const RuleChoice& choice = candidateChoice(i);
        appendOwnerDrawnItem(menu, id, text, markAndSource(info, engine, target, choice, id), title,
                             !windowItemAvailable(info, engine.ruleSet, choice));
    }
}

void appendRuleItems(HMENU menu, const FeatureInfo& info, const RegisteredRuleList& list,
                     const EngineContext& engine) {
    // Item k stands for rule list[k] and has the range's first id plus k, so rules past the end of
    // the range get no item. A skipped entry still uses up its k: the id at offset 3 means list[3]
    // even when list[2] was passed over.
    for (size_t k = 0; k < list.size() && k < info.ruleItems.size(); ++k) {
        if (list[k] >= engine.ruleSet.rules.size()) {
            continue; // its id stays unused
        }
        const Rule& rule = engine.ruleSet.rules[list[k]];
        const std::wstring label = ruleItemLabel(rule);
        appendOwnerDrawnItem(
            menu, info.ruleItems.first + static_cast<UINT>(k),
            ruleItemText(label, data().candidates),
            isMarked(info, engine, ruleItemTarget(rule, static_cast<int>(list[k]))), label);
    }
}

// Puts the active window first, then the candidates, then the rules that none of the shown
// candidates stands for. An empty holder is returned when the menu cannot be created, and the
// caller leaves that submenu out.
unique_hmenu buildFeatureSubmenu(const FeatureInfo& info, HWND mainWindow,
                                 const EngineContext& engine) {
    unique_hmenu menu{CreatePopupMenu()};
    if (!menu) {
        return menu;
    }
    appendActiveItem(menu.get(), info, mainWindow, engine);
    appendPlainItem(menu.get(), MF_SEPARATOR, 0, nullptr);
    const std::vector<bool> shown = shownCandidates(info);
    appendWindowItems(menu.get(), info, engine, shown);
    // Kept in MenuData, not in a local, because a rule item's id tells only a position in this
    // list, and the list has to outlive the building of the menu.
    RegisteredRuleList& rules = data().rules[static_cast<int>(info.feature)];
    rules = collectRegisteredRules(engine.ruleSet, data().candidates.size(), info.feature,
                                   candidateChoice, shown);
    if (!rules.empty()) {
        appendPlainItem(menu.get(), MF_SEPARATOR, 0, nullptr);
        appendRuleItems(menu.get(), info, rules, engine);
    }
    return menu;
}

} // namespace

MenuData& menuData() {
    return data();
}

HWND activeWindowFor(const MenuData& data, const FeatureInfo& info) {
    return info.windowTest == WindowTestKind::Sized ? data.activeSized : data.activeCandidate;
}

// Ids follow the candidate's position, not the number of items shown. With passes of true, false,
// true and a first id of 100, the items are (0, 100) and (2, 102), so an id's offset leads
// straight back to its candidate.
std::vector<std::pair<size_t, UINT>> planWindowItems(const std::vector<bool>& passes, IdRange ids) {
    std::vector<std::pair<size_t, UINT>> items;
    for (size_t i = 0; i < passes.size() && i < ids.size(); ++i) {
        if (passes[i]) {
            items.emplace_back(i, ids.first + static_cast<UINT>(i));
        }
    }
    return items;
}

// Lists, in rule order, the rules that have the feature but give it to no shown window; the others
// are already represented by a window's item. If rules 0, 1 and 2 have the feature and the one
// shown window gets it from rule 1, the result is 0 and 2.
RegisteredRuleList collectRegisteredRules(const RuleSet& ruleSet, size_t count, Feature feature,
                                          const CandidateChoice& choiceOf,
                                          const std::vector<bool>& shown) {
    std::vector<bool> givesAWindow(ruleSet.rules.size(), false);
    for (size_t c = 0; c < count; ++c) {
        // An empty vector means no filter. Otherwise a candidate that is hidden or past the
        // vector's end does not keep its rule out of the list, so that rule can still be reached
        // through an item of its own.
        if (!shown.empty() && (c >= shown.size() || !shown[c])) {
            continue;
        }
        const int giving = givingRule(ruleSet, choiceOf(c), feature);
        if (giving >= 0) {
            givesAWindow[static_cast<size_t>(giving)] = true;
        }
    }
    RegisteredRuleList list;
    for (size_t i = 0; i < ruleSet.rules.size(); ++i) {
        if (ruleHasFeature(ruleSet.rules[i], feature) && !givesAWindow[i]) {
            list.push_back(i);
        }
    }
    return list;
}

std::wstring windowItemText(const std::wstring& title, const FeatureInfo& info, const RECT& rect) {
    // The rectangle is ignored unless the feature is sized and has a detail function. A detail of
    // 800 x 600 turns Notes into Notes (800 x 600).
    if (info.windowTest != WindowTestKind::Sized || !info.windowDetail) {
        return title;
    }
    return title + L" (" + info.windowDetail(rect) + L")";
}

// Words the value as withCandidateValue does but reads it anew at each call, for a window that has
// no facts to keep it in.
std::wstring withWindowValue(const std::wstring& text, const FeatureInfo& info, HWND window) {
    const std::wstring value = info.windowValue ? info.windowValue(window) : std::wstring();
    return value.empty() ? text : text + L" (" + value + L")";
}

std::wstring ruleItemText(const std::wstring& label, const CandidateList& candidates) {
    // A label equal to a listed window's title would make two items look alike, so the rule's item
    // gets a wording of its own. The comparison is exact, including case.
    const bool sharesAWindowsTitle =
        std::any_of(candidates.begin(), candidates.end(),
                    [&](const CandidateWindow& candidate) { return candidate.title == label; });
    return sharesAWindowsTitle ? catalogFormat(msg::RuleItemLabel, label) : label;
}

// The pattern Notes with the program editor.exe reads Notes (editor.exe). The warning about
// dropped lines uses this label too, so a change here shows there as well.
std::wstring ruleItemLabel(const Rule& rule) {
    return hasProgram(rule) ? rule.pattern + L" (" + rule.program + L")" : rule.pattern;
}

// Null for an id that is no feature item, for a rule item and for an index past the list. The
// active item can yield null too, when no active window was found.
HWND windowForItem(UINT commandId) {
    const std::optional<FeatureItem> item = featureItemFor(commandId);
    if (!item || item->kind == ItemKind::Rule) {
        return nullptr;
    }
    if (item->kind == ItemKind::Active) {
        return activeWindowFor(data(), *item->info);
    }
    return item->index < data().candidates.size() ? data().candidates[item->index].window : nullptr;
}

std::wstring programForItem(UINT commandId) {
    const std::optional<FeatureItem> item = featureItemFor(commandId);
    // Window items use the name stored in the facts, and the bound is checked here because
    // candidateProgram does not check it. The active item goes by its window handle instead.
    if (item && item->kind == ItemKind::Window && item->index < data().facts.size()) {
        return candidateProgram(item->index);
    }
    const HWND window = windowForItem(commandId);
    return window ? windowProgramName(engineContext().processNames, window) : std::wstring();
}

// Null for an unmarked item and for one marked by the window's own rule. The pointer leads into
// the map, so it must not be used after clearMenuData.
const GivingRule* givingRuleForItem(UINT commandId) {
    const auto found = data().givingRules.find(commandId);
    return found == data().givingRules.end() ? nullptr : &found->second;
}

// Runs before an opening is prepared and again when it ends. The active windows, the candidates
// and their facts stay, and the next opening depends on that when it keeps the active windows.
void clearMenuData() {
    data().givingRules.clear();
    clearMenuItems();
    hideMenuTooltip();
}

void prepareMenuData(HWND mainWindow, bool keepActiveWindows) {
    clearMenuData();
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    // Reloaded before any item is built, so that marks and choices rest on the current rules.
    reloadRuleSet(engine);
    data().candidates = buildCandidateList(mainWindow);
    // Kept ones still have to pass their tests when their items are built.
    if (!keepActiveWindows) {
        // Read before openTrayMenu brings its own window to the front. On a reopening the
        // foreground may be that window, which is why the first opening's values are kept.
        data().foregroundBefore = GetForegroundWindow();
        data().activeCandidate = findActiveWindow(isCandidateWindow, mainWindow);
        data().activeSized = findActiveWindow(isSizedWindow, mainWindow);
    }
    moveToFront(data().candidates, data().activeCandidate);
    // Facts are matched to candidates by index, so they are laid out after the reordering. This
    // also discards what the previous opening had read.
    data().facts.assign(data().candidates.size(), CandidateFacts{});
}

void appendFeatureSubmenus(HMENU menu, HWND mainWindow) {
    const EngineContext& engine = engineContext();
    for (const FeatureInfo& info : kFeatures) {
        // A submenu that cannot be created or attached is left out and the loop goes on; the
        // holder destroys one that was not attached.
        unique_hmenu submenu = buildFeatureSubmenu(info, mainWindow, engine);
        if (submenu &&
            appendPlainItem(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu.get()),
                            catalogText(info.submenuTitle))) {
            (void)submenu.release(); // the menu destroys its submenus with it
        }
    }
}

UINT trayMenuFlags(bool dropsRightAligned) {
    // TPM_RETURNCMD makes TrackPopupMenu return the chosen id instead of sending a command;
    // openTrayMenu depends on this to send it at a moment of its own choosing.
    return TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN |
           (dropsRightAligned ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
}

bool needsKeyboardWindow(bool wineHost, bool ownerVisible) {
    return wineHost && !ownerVisible;
}

namespace {

// Wine moves the X keyboard focus only to a mapped window, and the owner is
// hidden: the keys of a menu opened by a click would go to the window clicked
// last. A transparent pixel in the virtual screen's corner, away from the
// pointer and the menu, owned by the owner (so without a taskbar button),
// takes the X focus for the menu's life; it is this thread's, as the menu is,
// and clicks on it reach what is below.
unique_hwnd keyboardWindow(HWND owner) {
    if (!needsKeyboardWindow(isWineHost(), IsWindowVisible(owner) != FALSE)) {
        return {};
    }
    const VirtualScreen screen = readVirtualScreen();
    unique_hwnd window{CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC",
                                       L"", WS_POPUP, screen.left, screen.top, 1, 1, owner, nullptr,
                                       GetModuleHandleW(nullptr), nullptr)};
    if (window) {
        // With alpha 0 the window is invisible although it counts as shown. This is set before
        // ShowWindow, so the pixel never appears.
        SetLayeredWindowAttributes(window.get(), 0, 0, LWA_ALPHA);
        ShowWindow(window.get(), SW_SHOWNOACTIVATE);
    }
    return window;
}

} // namespace

// Returns the chosen id, or 0 when nothing was chosen, the menu could not be created or one is
// open already. It blocks until the menu has closed and the command has been handled. The scope
// holders undo their steps in reverse order of declaration, so moving one changes what is still in
// force while the others end.
UINT openTrayMenu(HWND mainWindow, POINT point, bool reopening, bool fromKeyboard) {
    // Never inside another opening: its teardown would clear the flag under the first.
    if (isMenuOpen()) {
        return 0;
    }
    prepareMenuData(mainWindow, reopening);
    const scope_exit cleared{[] { clearMenuData(); }}; // after the menu is destroyed
    beginMenuLook(mainWindow, point);
    unique_hmenu menu{CreatePopupMenu()};
    if (!menu) {
        return 0;
    }
    const EngineContext& engine = engineContext();
    appendPlainItem(menu.get(), MF_STRING | (engine.ruleSet.enabled ? MF_CHECKED : MF_UNCHECKED),
                    IDM_ENABLE_FEATURES, catalogText(msg::EnableFeatures));
    appendPlainItem(menu.get(), MF_SEPARATOR, 0, nullptr);
    appendFeatureSubmenus(menu.get(), mainWindow);
    appendPlainItem(menu.get(), MF_SEPARATOR, 0, nullptr);
    appendPlainItem(menu.get(), MF_STRING, IDM_OPEN_SETTINGS, catalogText(msg::OpenSettings));
    appendPlainItem(menu.get(), MF_STRING, IDM_RULES_WINDOW, catalogText(msg::RulesCommand));
    appendPlainItem(menu.get(), MF_STRING, IDM_APPLY_NOW, catalogText(msg::ApplyNow));
    // Without the shell's callback the item simply shows no check mark.
    const bool startsWithWindows =
        shellEdge().startupShortcutInstalled && shellEdge().startupShortcutInstalled();
    appendPlainItem(menu.get(), MF_STRING | (startsWithWindows ? MF_CHECKED : MF_UNCHECKED),
                    IDM_START_WITH_WINDOWS, catalogText(msg::StartWithWindows));
    appendPlainItem(menu.get(),
                    MF_STRING |
                        (engine.ruleSet.keepPlaces != KeepPlaces::Off ? MF_CHECKED : MF_UNCHECKED),
                    IDM_KEEP_PLACES, catalogText(msg::KeepWindowPlaces));
    appendPlainItem(menu.get(), MF_SEPARATOR, 0, nullptr);
    appendPlainItem(menu.get(), MF_STRING, IDM_ABOUT, catalogText(msg::About));
    appendPlainItem(menu.get(), MF_SEPARATOR, 0, nullptr);
    appendPlainItem(menu.get(), MF_STRING, IDM_EXIT, catalogText(msg::Exit));
    applyMenuBackground(menu.get());

    // A topmost owner keeps the menu above topmost windows; the foreground
    // owner lets a click elsewhere close it and takes the keys.
    const HWND owner = uiOwnerFor(mainWindow);
    // An owner that was topmost before stays so; only a change made here is undone. The owner is
    // tested again at the end because it may be gone once the command has run.
    const bool madeTopmost = !(GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST);
    if (madeTopmost) {
        SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    const scope_exit notTopmost{[owner, madeTopmost] {
        if (madeTopmost && IsWindow(owner)) {
            SetWindowPos(owner, HWND_NOTOPMOST, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        }
    }};
    // Gone before the command runs.
    unique_hwnd keys = keyboardWindow(owner);
    if (keys) {
        SetForegroundWindow(keys.get()); // the X focus stays with it
    }
    SetForegroundWindow(owner);
    setMenuOpen(true);
    // Ends after the command has been handled, so an opening requested meanwhile is turned away.
    // The empty message lets the owner's queue move on after the menu; without it the next menu
    // may close as soon as it appears.
    const scope_exit closed{[owner] {
        setMenuOpen(false);
        PostMessageW(owner, WM_NULL, 0, 0);
    }};
    beginMenuTracking(mainWindow);
    const scope_exit untracked{[] { endMenuTracking(); }};

    // Has to be queued beforehand, because TrackPopupMenu does not return while the menu is up.
    if (fromKeyboard) {
        // The menu's loop takes the key from the queue as the user's first Down.
        PostMessageW(mainWindow, WM_KEYDOWN, VK_DOWN, 0);
    }
    UINT id = static_cast<UINT>(
        TrackPopupMenu(menu.get(), trayMenuFlags(GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0),
                       point.x, point.y, 0, owner, nullptr));
    keys.reset();
    if (id == 0) {
        id = menuItems().deleteKeyId; // the Delete key ended the menu on that item
    }
    if (id != 0) {
        // Runs now, while this menu's item records are still valid.
        handOverMenuCommand(id);
        // Limits the hand-over to the one send below.
        const scope_exit withdrawn{[] { handOverMenuCommand(0); }};
        SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
    return id; // then the holders above end the opening, newest first
}

// Shows the menu until it is dismissed or a command other than a feature command is chosen, and
// returns 0 or that command's id. Two feature commands followed by a dismissal make three openings
// and return 0.
UINT showTrayMenu(HWND mainWindow, POINT anchor, bool fromKeyboard) {
    if (!IsWindow(mainWindow)) {
        return 0;
    }
    holdMenuBalloons();
    // Covers all the openings and each way out of the loop, so the balloons come only after the
    // last menu has closed.
    const scope_exit released{[] { releaseMenuBalloons(); }};
    for (bool reopening = false;; reopening = true) {
        const UINT id = openTrayMenu(mainWindow, anchor, reopening, fromKeyboard);
        // The command may have destroyed the main window, and another opening would need it.
        if (id == 0 || !isFeatureCommand(id) || !IsWindow(mainWindow)) {
            return id;
        }
    }
}

} // namespace tovalin
