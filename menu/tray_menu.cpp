#include "menu/tray_menu.h"

#include "engine/eligibility.h"
#include "engine/engine_context.h"
#include "engine/registry.h"
#include "l10n/catalog.h"
#include "menu/command_ids.h"
#include "menu/menu_state.h"
#include "menu/menu_tooltip.h"
#include "menu/shell_edge.h"
#include "rules/pattern.h"

namespace tovalin {
namespace {

MenuData gMenuData;

using MarkQuery = MarkKind (*)(const EngineContext&, std::wstring_view);

MarkKind topmostMark(const EngineContext& engine, std::wstring_view title) {
    return topmostFlagFor(engine, title) ? MarkKind::AlwaysOnTop : MarkKind::None;
}

MarkKind minimumSizeMark(const EngineContext& engine, std::wstring_view title) {
    return hasMinimumSizeFor(engine, title) ? MarkKind::MinimumSize : MarkKind::None;
}

bool ruleIsTopmost(const Rule& rule) {
    return rule.topmost;
}

bool ruleHasInitialPosition(const Rule& rule) {
    return rule.hasInitialPosition;
}

struct FeatureSpec {
    Feature feature;
    MessageId title;
    UINT activeId;
    UINT windowFirst;
    size_t windowCap;
    UINT ruleFirst;
    UINT ruleLast;
    bool sized; // sized-window tests and the size in the label
    bool (*ruleHas)(const Rule&);
    MarkQuery mark;
};

const FeatureSpec kFeatures[kFeatureCount] = {
    {Feature::AlwaysOnTop, msg::MenuAlwaysOnTop, IDM_TOPMOST_ACTIVE, IDM_TOPMOST_WINDOW_FIRST, 500,
     IDM_TOPMOST_RULE_FIRST, 3699, false, ruleIsTopmost, topmostMark},
    {Feature::MinimumSize, msg::MenuMinimumSize, IDM_MINSIZE_ACTIVE, IDM_MINSIZE_WINDOW_FIRST, 500,
     IDM_MINSIZE_RULE_FIRST, 3799, true, hasMinimumSize, minimumSizeMark},
    {Feature::MaximumSize, msg::MenuMaximumSize, IDM_MAXSIZE_ACTIVE, IDM_MAXSIZE_WINDOW_FIRST, 500,
     IDM_MAXSIZE_RULE_FIRST, 4699, true, hasMaximumSize, maximumSizeMark},
    {Feature::MoveRegion, msg::MenuMoveRegion, IDM_MOVEREGION_ACTIVE, IDM_MOVEREGION_WINDOW_FIRST,
     100, IDM_MOVEREGION_RULE_FIRST, 3899, false, hasMoveRegion, moveRegionMark},
    {Feature::InitialPosition, msg::MenuInitialPosition, IDM_INITPOS_ACTIVE,
     IDM_INITPOS_WINDOW_FIRST, 100, IDM_INITPOS_RULE_FIRST, 4099, true, ruleHasInitialPosition,
     initialPositionMark},
};

HWND activeWindowFor(Feature feature) {
    switch (feature) {
    case Feature::AlwaysOnTop:
        return gMenuData.activeTopmost;
    case Feature::MinimumSize:
    case Feature::MaximumSize:
        return gMenuData.activeSizes;
    case Feature::MoveRegion:
        return gMenuData.activeMoveRegion;
    case Feature::InitialPosition:
        return gMenuData.activeInitialPosition;
    }
    return nullptr;
}

// The window's size for a label; nothing when it fails the window test of
// the size features (gone, minimized, unreadable or empty rectangle).
std::optional<SIZE> windowSize(HWND window) {
    RECT rect;
    // A window that is gone fails GetWindowRect as it would fail IsWindow.
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_MINIMIZE) || !GetWindowRect(window, &rect) ||
        rect.right - rect.left < 1 || rect.bottom - rect.top < 1) {
        return std::nullopt;
    }
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

std::wstring withSize(const std::wstring& title, SIZE size) {
    return title + L" (" + formatSize(size.cx, size.cy) + L")";
}

void appendActiveItem(HMENU menu, const FeatureSpec& spec, HWND mainWindow,
                      const EngineContext& engine) {
    const HWND active = activeWindowFor(spec.feature);
    const bool passes = active && (spec.sized ? isSizedWindow(active, mainWindow)
                                              : isCandidateWindow(active, mainWindow));
    if (!passes) {
        AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, catalogText(msg::NoActiveWindow));
        return;
    }
    const std::wstring title = readWindowTitle(active);
    std::wstring text = catalogText(msg::ActivePrefix) + title;
    if (spec.sized) {
        RECT rect{};
        GetWindowRect(active, &rect);
        text = withSize(text, SIZE{rect.right - rect.left, rect.bottom - rect.top});
    }
    appendOwnerDrawnItem(menu, spec.activeId, text, spec.mark(engine, title), title);
}

// What the window items of all five submenus need from a candidate, read
// once per opening: the size test and label, and the best rule for the marks.
struct CandidateFacts {
    std::optional<SIZE> size;
    bool sizeRead = false;
};
std::vector<CandidateFacts> gFacts;

const std::optional<SIZE>& candidateSize(size_t i) {
    CandidateFacts& facts = gFacts[i];
    if (!facts.sizeRead) {
        facts.size = windowSize(gMenuData.candidates[i].window);
        facts.sizeRead = true;
    }
    return facts.size;
}

void appendWindowItems(HMENU menu, const FeatureSpec& spec, const EngineContext& engine) {
    const CandidateList& candidates = gMenuData.candidates;
    if (candidates.empty()) {
        AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, catalogText(msg::NoWindows));
        return;
    }
    const size_t count = std::min(candidates.size(), spec.windowCap);
    std::vector<bool> passes(count, true);
    // The move-region test is the candidate test again, which the list was
    // built with a moment ago.
    if (spec.sized) {
        for (size_t i = 0; i < count; ++i) {
            passes[i] = candidateSize(i).has_value();
        }
    }
    for (const auto& [i, id] : planWindowItems(passes, spec.windowCap, spec.windowFirst)) {
        const std::wstring& title = candidates[i].title;
        const std::wstring text = spec.sized ? withSize(title, *candidateSize(i)) : title;
        appendOwnerDrawnItem(menu, id, text, spec.mark(engine, title), title);
    }
}

void appendRuleItems(HMENU menu, UINT firstId, UINT lastId, const RegisteredRuleList& list,
                     MarkQuery mark, const EngineContext& engine) {
    for (size_t k = 0; k < list.size() && firstId + k <= lastId; ++k) {
        if (list[k] >= engine.ruleSet.rules.size()) {
            continue; // its id stays unused
        }
        const std::wstring& pattern = engine.ruleSet.rules[list[k]].pattern;
        appendOwnerDrawnItem(menu, firstId + static_cast<UINT>(k), pattern, mark(engine, pattern),
                             pattern);
    }
}

HMENU buildFeatureSubmenu(const FeatureSpec& spec, HWND mainWindow, const EngineContext& engine) {
    HMENU menu = CreatePopupMenu();
    if (!menu) {
        return nullptr;
    }
    appendActiveItem(menu, spec, mainWindow, engine);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    appendWindowItems(menu, spec, engine);
    RegisteredRuleList& rules = gMenuData.rules[static_cast<int>(spec.feature)];
    rules = collectRegisteredRules(engine.ruleSet, gMenuData.candidates, spec.ruleHas);
    if (!rules.empty()) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        appendRuleItems(menu, spec.ruleFirst, spec.ruleLast, rules, spec.mark, engine);
    }
    return menu;
}

} // namespace

MenuData& menuData() {
    return gMenuData;
}

std::wstring formatSize(int width, int height) {
    return std::to_wstring(width) + L" x " + std::to_wstring(height);
}

std::vector<std::pair<size_t, UINT>> planWindowItems(const std::vector<bool>& passes, size_t cap,
                                                     UINT firstId) {
    std::vector<std::pair<size_t, UINT>> items;
    for (size_t i = 0; i < passes.size() && i < cap; ++i) {
        if (passes[i]) {
            items.emplace_back(i, firstId + static_cast<UINT>(i));
        }
    }
    return items;
}

RegisteredRuleList collectRegisteredRules(const RuleSet& ruleSet, const CandidateList& candidates,
                                          bool (*hasFeature)(const Rule&)) {
    RegisteredRuleList list;
    for (size_t i = 0; i < ruleSet.rules.size(); ++i) {
        const Rule& rule = ruleSet.rules[i];
        if (!hasFeature(rule)) {
            continue;
        }
        bool matchesAWindow = false;
        for (const CandidateWindow& candidate : candidates) {
            if (matchesTitle(candidate.title, rule.pattern)) {
                matchesAWindow = true;
                break;
            }
        }
        if (!matchesAWindow) {
            list.push_back(i);
        }
    }
    return list;
}

void clearMenuData() {
    clearMenuItems();
    hideMenuTooltip();
}

void prepareMenuData(HWND mainWindow) {
    clearMenuData();
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    reloadRuleSet(engine);
    gMenuData.candidates = buildCandidateList(mainWindow);
    gMenuData.activeTopmost = findActiveWindow(isCandidateWindow, mainWindow);
    gMenuData.activeSizes = findActiveWindow(isSizedWindow, mainWindow);
    gMenuData.activeMoveRegion = findActiveWindow(isCandidateWindow, mainWindow);
    gMenuData.activeInitialPosition = findActiveWindow(isSizedWindow, mainWindow);
    moveToFront(gMenuData.candidates, gMenuData.activeTopmost);
    gFacts.assign(gMenuData.candidates.size(), CandidateFacts{});
}

void appendFeatureSubmenus(HMENU menu, HWND mainWindow) {
    const EngineContext& engine = engineContext();
    for (const FeatureSpec& spec : kFeatures) {
        if (HMENU submenu = buildFeatureSubmenu(spec, mainWindow, engine)) {
            AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu),
                        catalogText(spec.title));
        }
    }
}

UINT openTrayMenu(HWND mainWindow, POINT point) {
    // Never inside another opening: its teardown would clear the flag under the first.
    if (isMenuOpen()) {
        return 0;
    }
    prepareMenuData(mainWindow);
    HMENU menu = CreatePopupMenu();
    if (!menu) {
        return 0;
    }
    const EngineContext& engine = engineContext();
    AppendMenuW(menu, MF_STRING | (engine.ruleSet.enabled ? MF_CHECKED : MF_UNCHECKED),
                IDM_ENABLE_FEATURES, catalogText(msg::EnableFeatures));
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    appendFeatureSubmenus(menu, mainWindow);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, IDM_OPEN_SETTINGS, catalogText(msg::OpenSettings));
    AppendMenuW(menu, MF_STRING, IDM_APPLY_NOW, catalogText(msg::ApplyNow));
    const bool startsWithWindows =
        shellEdge().startupShortcutInstalled && shellEdge().startupShortcutInstalled();
    AppendMenuW(menu, MF_STRING | (startsWithWindows ? MF_CHECKED : MF_UNCHECKED),
                IDM_START_WITH_WINDOWS, catalogText(msg::StartWithWindows));
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, IDM_ABOUT, catalogText(msg::About));
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, IDM_EXIT, catalogText(msg::Exit));

    // A topmost owner keeps the menu above topmost windows; the foreground
    // owner lets a click elsewhere close it.
    const bool madeTopmost = !(GetWindowLongPtrW(mainWindow, GWL_EXSTYLE) & WS_EX_TOPMOST);
    if (madeTopmost) {
        SetWindowPos(mainWindow, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    SetForegroundWindow(mainWindow);
    setMenuOpen(true);
    beginMenuTracking(mainWindow);

    const UINT id = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                       point.x, point.y, 0, mainWindow, nullptr));
    if (id != 0) {
        // Runs now, while this menu's item records are still valid.
        handOverMenuCommand(id);
        SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        handOverMenuCommand(0);
    }

    endMenuTracking();
    setMenuOpen(false);
    PostMessageW(mainWindow, WM_NULL, 0, 0);
    DestroyMenu(menu);
    clearMenuData();
    if (madeTopmost && IsWindow(mainWindow)) {
        SetWindowPos(mainWindow, HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    return id;
}

void showTrayMenu(HWND mainWindow) {
    POINT point{0, 0};
    GetCursorPos(&point);
    if (!IsWindow(mainWindow)) {
        return;
    }
    for (;;) {
        const UINT id = openTrayMenu(mainWindow, point);
        if (id == 0 || !isFeatureCommand(id) || !IsWindow(mainWindow)) {
            return;
        }
    }
}

} // namespace tovalin
