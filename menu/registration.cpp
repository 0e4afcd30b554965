#include "menu/registration.h"

#include "base/virtual_screen.h"
#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "engine/rule_edits.h"
#include "l10n/catalog.h"
#include "menu/features.h"
#include "menu/shell_edge.h"
#include "pickers/picker_geometry.h"
#include "pickers/region_picker.h"
#include "pickers/size_picker.h"
#include "rules/pattern.h"

#include <shellapi.h>

namespace tovalin {
namespace {

void balloon(std::wstring_view body, DWORD kind) {
    if (shellEdge().showBalloon) {
        shellEdge().showBalloon(catalogText(msg::ProductName), body, kind);
    }
}

void warn(MessageId id) {
    balloon(catalogText(id), NIIF_WARNING);
}

void warn(MessageId id, std::wstring_view arg) {
    balloon(catalogFormat(id, arg), NIIF_WARNING);
}

EditOutcome savedOrNot(bool saved) {
    return saved ? EditOutcome::Saved : EditOutcome::NotSaved;
}

SIZE minimumPickerSize() {
    const VirtualScreen screen = readVirtualScreen();
    return pickerMinimumSize(screen.width, screen.height);
}

bool bigEnough(const RECT& r) {
    const SIZE minimum = minimumPickerSize();
    return r.right - r.left >= minimum.cx && r.bottom - r.top >= minimum.cy;
}

std::wstring recordTitle(const MenuItemRecord& record) {
    return record.fullTitle.empty() ? record.label : record.fullTitle;
}

// The minimum or maximum a rule holds; 0 x 0 without a rule.
SIZE registeredSize(Feature feature, const Rule* rule) {
    if (!rule) {
        return SIZE{0, 0};
    }
    return feature == Feature::MinimumSize ? SIZE{rule->minWidth, rule->minHeight}
                                           : SIZE{rule->maxWidth, rule->maxHeight};
}

// A command's target: the window, or with Shift every window of its program
// (a program without a name to read leaves the plain click).
RuleTarget commandTarget(const EngineContext& engine, HWND window, std::wstring title,
                         bool allOfProgram) {
    if (allOfProgram) {
        std::wstring program = windowProgramName(engine.processNames, window);
        if (!program.empty()) {
            return wholeProgramTarget(std::move(program));
        }
    }
    return windowTarget(engine, window, std::move(title));
}

// How balloons name a target: the window's title, or the program's rule as
// its menu item reads.
std::wstring targetLabel(const RuleTarget& target) {
    if (target.wholeProgram.empty()) {
        return target.title;
    }
    Rule rule;
    rule.pattern = target.title;
    rule.program = target.wholeProgram;
    return ruleItemLabel(rule);
}

// The rule's other size limit bounds the choice: a minimum no larger than the
// maximum, a maximum no smaller than the minimum, so the pass keeps both.
PickerSizeLimits otherLimit(Feature feature, const Rule* rule) {
    if (!rule) {
        return {};
    }
    if (feature == Feature::MinimumSize) {
        return PickerSizeLimits{{0, 0}, {rule->maxWidth, rule->maxHeight}};
    }
    return PickerSizeLimits{{rule->minWidth, rule->minHeight}, {0, 0}};
}

// Picks a size for the minimum or maximum and stores it when it changed;
// window is null for a rule without an open window.
void pickAndStoreSize(HWND mainWindow, HWND window, Feature feature, const RuleTarget& target,
                      const RECT& initial, const Rule* rule) {
    const SIZE start = registeredSize(feature, rule);
    const std::optional<RECT> picked =
        runSizePicker(initial, mainWindow, otherLimit(feature, rule));
    if (!picked || !bigEnough(*picked)) {
        return; // cancelled, or too small: silent
    }
    const int width = picked->right - picked->left;
    const int height = picked->bottom - picked->top;
    if (width == start.cx && height == start.cy) {
        return; // unchanged: silent
    }
    EngineContext& engine = engineContext();
    const EditOutcome outcome = feature == Feature::MinimumSize
                                    ? setMinimumSize(engine, target, width, height)
                                    : setMaximumSize(engine, target, width, height);
    reportOutcome(feature, false, outcome, targetLabel(target), formatSize(width, height), window);
}

// Checks a picked region and stores it.
enum class RegionOutcome { Silent, TooSmall, Stored, NotSaved };
RegionOutcome storeRegion(const RuleTarget& target, const std::optional<RECT>& picked,
                          const std::optional<RECT>& current) {
    if (!picked) {
        return RegionOutcome::Silent;
    }
    if (!bigEnough(*picked)) {
        return RegionOutcome::TooSmall;
    }
    if (current && *current == *picked) {
        return RegionOutcome::Silent;
    }
    return setMoveRegion(engineContext(), target, *picked) ? RegionOutcome::Stored
                                                           : RegionOutcome::NotSaved;
}

void reportRegion(const std::wstring& label, RegionOutcome outcome,
                  const std::optional<RECT>& picked, HWND window) {
    switch (outcome) {
    case RegionOutcome::TooSmall: {
        const SIZE minimum = minimumPickerSize();
        balloon(catalogFormat(msg::MoveRegionTooSmall, label, formatSize(minimum.cx, minimum.cy)),
                NIIF_WARNING);
        break;
    }
    case RegionOutcome::NotSaved:
        reportOutcome(Feature::MoveRegion, false, EditOutcome::NotSaved, label);
        break;
    case RegionOutcome::Stored:
        reportOutcome(Feature::MoveRegion, false, EditOutcome::Saved, label, formatRect(*picked),
                      window);
        break;
    case RegionOutcome::Silent:
        break;
    }
}

const CandidateWindow* candidateAt(size_t i) {
    const CandidateList& candidates = menuData().candidates;
    return i < candidates.size() ? &candidates[i] : nullptr;
}

// The rule at position k of a feature's registered-rule list, if still there.
const Rule* registeredRule(Feature feature, size_t k) {
    const RegisteredRuleList& list = menuData().rules[static_cast<int>(feature)];
    const RuleSet& rules = engineContext().ruleSet;
    if (k >= list.size() || list[k] >= rules.rules.size()) {
        return nullptr;
    }
    return &rules.rules[list[k]];
}

// An always-on-top item toggles: a marked one unregisters the rule it
// stands for, an unmarked one registers the window's title of now. With
// Shift it toggles the rule for the window's whole program.
void toggleWindowItem(HWND mainWindow, const FeatureInfo& info, UINT id, HWND window,
                      bool allOfProgram) {
    EngineContext& engine = engineContext();
    if (allOfProgram && window && isCandidateWindow(window, mainWindow)) {
        const RuleTarget target = commandTarget(engine, window, readWindowTitle(window), true);
        if (!target.wholeProgram.empty()) {
            syncEngineContext(engine, mainWindow);
            const bool wasPinned = topmostFlagFor(engine, target);
            reportOutcome(info.feature, wasPinned, toggleTopmost(engine, target),
                          targetLabel(target), {}, window);
            return;
        }
    }
    const MenuItemRecord* record = findItemRecord(id);
    if (record && record->mark == info.mark) {
        const std::wstring title = recordTitle(*record);
        if (!title.empty()) {
            setTopmostFor(mainWindow, windowTarget(engine, window, title), true);
        }
        return;
    }
    if (window && isCandidateWindow(window, mainWindow)) {
        const std::wstring title = readWindowTitle(window);
        const RuleTarget target = windowTarget(engine, window, title);
        setTopmostFor(mainWindow, target, false, window);
    }
}

void toggleRuleItem(HWND mainWindow, const FeatureInfo& info, const Rule& rule, MarkKind mark) {
    setTopmostFor(mainWindow, ruleItemTarget(rule), mark == info.mark);
}

void registerWindowItem(HWND mainWindow, const FeatureInfo& info, UINT id, HWND window,
                        bool allOfProgram) {
    featureItemCommand(mainWindow, info.feature, window, id, allOfProgram);
}

// A rule item removes anywhere on the item when it is marked.
void registerRuleItem(HWND mainWindow, const FeatureInfo& info, const Rule& rule, MarkKind mark) {
    ruleItemCommand(mainWindow, info.feature, rule, mark != MarkKind::None);
}

struct ItemHandlers {
    void (*window)(HWND mainWindow, const FeatureInfo& info, UINT id, HWND window,
                   bool allOfProgram);
    void (*rule)(HWND mainWindow, const FeatureInfo& info, const Rule& rule, MarkKind mark);
};
constexpr ItemHandlers kToggleHandlers{toggleWindowItem, toggleRuleItem};
constexpr ItemHandlers kRegisterHandlers{registerWindowItem, registerRuleItem};

} // namespace

std::optional<BalloonChoice> outcomeBalloon(Feature feature, bool removal, EditOutcome outcome,
                                            bool shielded) {
    const FeatureInfo& info = featureInfo(feature);
    switch (outcome) {
    case EditOutcome::NotSaved:
        return BalloonChoice{removal ? msg::RemovalSaveFailed : info.notSaved, NIIF_WARNING};
    case EditOutcome::Saved:
        if (info.toggles) {
            // Pinning and unpinning show no balloon, except a pin that cannot take effect.
            return !removal && shielded
                       ? std::optional<BalloonChoice>(storedRuleBalloon(info.set, true))
                       : std::nullopt;
        }
        return removal ? BalloonChoice{info.cleared, NIIF_INFO}
                       : storedRuleBalloon(info.set, shielded);
    case EditOutcome::Unchanged:
        break;
    }
    return std::nullopt;
}

void reportOutcome(Feature feature, bool removal, EditOutcome outcome, std::wstring_view title,
                   std::wstring_view value, HWND window) {
    const bool shielded = window && isShieldedForEngine(engineContext(), window);
    const std::optional<BalloonChoice> shown = outcomeBalloon(feature, removal, outcome, shielded);
    if (!shown) {
        return;
    }
    // Only a "set" text has a {1}; the others take the title alone, so that a
    // title holding "{1}" shows as it is.
    const bool withValue = shown->text == featureInfo(feature).set;
    balloon(withValue ? catalogFormat(shown->text, title, value)
                      : catalogFormat(shown->text, title),
            shown->icon);
}

BalloonChoice storedRuleBalloon(MessageId success, bool shielded) {
    if (shielded) {
        return {msg::ElevatedWindowRuleSaved, NIIF_WARNING};
    }
    return {success, NIIF_INFO};
}

bool isRemovalClick(UINT id) {
    const MenuItemRecord* record = findItemRecord(id);
    if (!record || record->mark == MarkKind::None) {
        return false;
    }
    const auto drawn = menuItems().rectMap.find(id);
    return clickRemoves(savedClickPoint(),
                        drawn == menuItems().rectMap.end() ? nullptr : &drawn->second.rect,
                        GetSystemMetrics(SM_CXMENUCHECK));
}

void setTopmostFor(HWND mainWindow, const RuleTarget& target, bool wasMarked, HWND window) {
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    if (topmostFlagFor(engine, target) == wasMarked) {
        // A refusal by a full rule set goes unreported.
        reportOutcome(Feature::AlwaysOnTop, wasMarked, toggleTopmost(engine, target),
                      targetLabel(target), {}, window);
    }
}

void toggleTopmostForActiveWindow(HWND mainWindow) {
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    reloadRuleSet(engine); // as the menu reads the file before it offers the item
    const HWND window = findActiveWindow(isCandidateWindow, mainWindow);
    if (!window) {
        return;
    }
    const std::wstring title = readWindowTitle(window);
    if (title.empty()) {
        return;
    }
    const RuleTarget target = windowTarget(engine, window, title);
    setTopmostFor(mainWindow, target, topmostFlagFor(engine, target), window);
}

void registerFeatureForWindow(HWND mainWindow, Feature feature, HWND window, bool allOfProgram) {
    const bool sized = feature == Feature::MinimumSize || feature == Feature::MaximumSize;
    if (sized) {
        if (!isSizedWindow(window, mainWindow)) {
            warn(msg::CannotReadSize);
            return;
        }
    } else if (!isCandidateWindow(window, mainWindow)) {
        warn(msg::CannotReadTitle);
        return;
    }
    std::wstring title = readWindowTitle(window);
    if (title.empty()) {
        warn(msg::CannotReadTitle);
        return;
    }
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    const RuleTarget target = commandTarget(engine, window, std::move(title), allOfProgram);
    const std::wstring label = targetLabel(target);
    const int index = targetRuleIndex(engine.ruleSet, target);
    if (index < 0 && engine.ruleSet.rules.size() >= kMaxRules) {
        warn(msg::RuleLimitReached, label);
        return;
    }
    const Rule* best = index < 0 ? nullptr : &engine.ruleSet.rules[static_cast<size_t>(index)];
    switch (feature) {
    case Feature::MinimumSize:
    case Feature::MaximumSize: {
        RECT rect{};
        GetWindowRect(window, &rect);
        pickAndStoreSize(mainWindow, window, feature, target, rect, best);
        return;
    }
    case Feature::MoveRegion: {
        // Maximized, or with the features off, the region picker starts afresh.
        std::optional<RECT> current;
        if (target.wholeProgram.empty()) {
            current = moveRegionForTrackedWindow(engine, window);
        } else if (best && hasMoveRegion(*best) && engine.ruleSet.enabled && !IsZoomed(window)) {
            current = best->moveRegion;
        }
        const std::optional<RECT> picked =
            current ? runSizePicker(*current, mainWindow) : runRegionPicker(mainWindow);
        reportRegion(label, storeRegion(target, picked, current), picked, window);
        return;
    }
    case Feature::InitialPosition: {
        const bool saved = setInitialPosition(engine, window, target);
        RECT rect{};
        GetWindowRect(window, &rect);
        reportOutcome(feature, false, savedOrNot(saved), label, formatPoint(rect.left, rect.top),
                      window);
        return;
    }
    case Feature::AlwaysOnTop:
        return;
    }
}

void removeFeature(HWND mainWindow, Feature feature, const RuleTarget& target,
                   const std::wstring& label) {
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    const FeatureInfo& info = featureInfo(feature);
    if (!info.clear || !info.registeredFor(engine, target)) {
        return;
    }
    reportOutcome(feature, true, info.clear(engine, target), label);
}

void ruleItemCommand(HWND mainWindow, Feature feature, const Rule& rule, bool remove) {
    if (remove) {
        removeFeature(mainWindow, feature, ruleItemTarget(rule), ruleItemLabel(rule));
        return;
    }
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    for (const CandidateWindow& candidate : menuData().candidates) {
        if (matchesTitle(candidate.title, rule.pattern) &&
            (!hasProgram(rule) ||
             matchesProgram(windowProgramName(engine.processNames, candidate.window),
                            rule.program))) {
            registerFeatureForWindow(mainWindow, feature, candidate.window);
            return;
        }
    }
    const RuleTarget target = ruleItemTarget(rule);
    const int index = targetRuleIndex(engine.ruleSet, target);
    const Rule* best = index < 0 ? nullptr : &engine.ruleSet.rules[static_cast<size_t>(index)];
    const std::wstring label = ruleItemLabel(rule);
    switch (feature) {
    case Feature::InitialPosition:
        warn(msg::CannotReadTitle);
        return;
    case Feature::MinimumSize:
    case Feature::MaximumSize: {
        const SIZE start = registeredSize(feature, best);
        if (!best || (start.cx < 1 && start.cy < 1)) {
            warn(msg::CannotReadTitle);
            return;
        }
        const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
        const int w = std::min(start.cx < 1 ? 800 : static_cast<int>(start.cx), screenW);
        const int h = std::min(start.cy < 1 ? 600 : static_cast<int>(start.cy), screenH);
        const RECT centred{(screenW - w) / 2, (screenH - h) / 2, (screenW - w) / 2 + w,
                           (screenH - h) / 2 + h};
        pickAndStoreSize(mainWindow, nullptr, feature, target, centred, best);
        return;
    }
    case Feature::MoveRegion: {
        if (!best || !hasMoveRegion(*best)) {
            warn(msg::CannotReadTitle);
            return;
        }
        const RECT current = best->moveRegion;
        const std::optional<RECT> picked = runSizePicker(current, mainWindow);
        reportRegion(label, storeRegion(target, picked, current), picked, nullptr);
        return;
    }
    case Feature::AlwaysOnTop:
        return;
    }
}

void featureItemCommand(HWND mainWindow, Feature feature, HWND window, UINT id, bool allOfProgram) {
    if (isRemovalClick(id)) {
        std::wstring title;
        if (const MenuItemRecord* record = findItemRecord(id)) {
            title = recordTitle(*record);
        } else if (IsWindow(window)) {
            title = readWindowTitle(window);
        }
        if (!title.empty()) {
            removeFeature(mainWindow, feature, windowTarget(engineContext(), window, title), title);
        }
        return;
    }
    registerFeatureForWindow(mainWindow, feature, window, allOfProgram);
}

bool runFeatureCommand(HWND mainWindow, UINT id) {
    const std::optional<FeatureItem> item = featureItemFor(id);
    if (!item) {
        return false;
    }
    const ItemHandlers& handlers = item->info->toggles ? kToggleHandlers : kRegisterHandlers;
    // As the click left it: the menu has just handled the click's messages.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (item->kind) {
    case ItemKind::Active:
        handlers.window(mainWindow, *item->info, id, activeWindowFor(menuData(), *item->info),
                        shift);
        break;
    case ItemKind::Window:
        if (const CandidateWindow* candidate = candidateAt(item->index)) {
            handlers.window(mainWindow, *item->info, id, candidate->window, shift);
        }
        break;
    case ItemKind::Rule:
        if (const Rule* rule = registeredRule(item->info->feature, item->index)) {
            const MenuItemRecord* record = findItemRecord(id);
            // A copy: the command may delete the very rule it was made from.
            handlers.rule(mainWindow, *item->info, Rule(*rule),
                          record ? record->mark : MarkKind::None);
        }
        break;
    }
    return true;
}

} // namespace tovalin
