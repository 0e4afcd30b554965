#include "menu/registration.h"

#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "engine/opacity.h"
#include "engine/rule_edits.h"
#include "l10n/catalog.h"
#include "menu/candidates.h"
#include "menu/features.h"
#include "menu/shell_edge.h"
#include "menu/tray_menu.h"
#include "rules/pattern.h"

#include <shellapi.h>

namespace tovalin {
namespace {

void warn(MessageId id) {
    showMenuBalloon(catalogText(id), NIIF_WARNING);
}

BalloonChoice storedRuleBalloon(MessageId success, bool shielded) {
    if (shielded) {
        return {msg::ElevatedWindowRuleSaved, NIIF_WARNING};
    }
    return {success, NIIF_INFO};
}

// Shows the balloon for an edit's outcome with the title and, for a "set"
// text, the value; window is the one registered, or null.
void reportOutcome(const FeatureInfo& info, bool removal, EditOutcome outcome,
                   std::wstring_view title, std::wstring_view value = {}, HWND window = nullptr) {
    const bool shielded = window && isShieldedForEngine(engineContext(), window);
    const std::optional<BalloonChoice> shown =
        outcomeBalloon(info.feature, removal, outcome, shielded);
    if (!shown) {
        return;
    }
    // Only a "set" text has a {1}; the others take the title alone, so that a
    // title holding "{1}" shows as it is.
    const bool withValue = shown->text == info.set;
    showMenuBalloon(withValue ? catalogFormat(shown->text, title, value)
                              : catalogFormat(shown->text, title),
                    shown->icon);
}

std::wstring recordTitle(const MenuItemRecord& record) {
    return record.fullTitle.empty() ? record.label : record.fullTitle;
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

// The command's target for a window, its facts read once: the window, or
// with Shift every window of its program (a program without a name to read
// leaves the plain click). Nothing, with a warning but for a toggle, when the
// window fails the feature's test.
std::optional<CommandTarget> windowCommandTarget(HWND mainWindow, const FeatureInfo& info,
                                                 HWND window, bool allOfProgram,
                                                 bool warnUnusable = true) {
    WindowFacts facts = readWindowFacts(window, mainWindow);
    const bool sized = info.windowTest == WindowTestKind::Sized;
    if (!(sized ? facts.sized : facts.candidate) || facts.title.empty()) {
        if (!info.toggles && warnUnusable) {
            warn(sized && !facts.sized ? msg::CannotReadSize : msg::CannotReadTitle);
        }
        return std::nullopt;
    }
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    CommandTarget target;
    target.window = window;
    target.rect = facts.rect;
    target.minimized = facts.minimized;
    target.zoomed = facts.zoomed;
    std::wstring program =
        allOfProgram ? windowProgramName(engine.processNames, window) : std::wstring();
    target.rule = program.empty() ? windowTarget(engine, window, std::move(facts.title))
                                  : wholeProgramTarget(std::move(program));
    target.label = targetLabel(target.rule);
    target.current = targetFeatures(engine.ruleSet, target.rule);
    return target;
}

// A registered rule's item stands for that rule, with a window it matches now
// (null: none) to choose the value on.
CommandTarget ruleCommandTarget(HWND mainWindow, const FeatureInfo& info, const Rule& rule,
                                int index, HWND window) {
    std::optional<CommandTarget> onWindow;
    if (window) {
        onWindow = windowCommandTarget(mainWindow, info, window, false);
    }
    CommandTarget target = onWindow ? *onWindow : CommandTarget{};
    target.rule = ruleItemTarget(rule, index);
    target.label = ruleItemLabel(rule);
    target.current = targetFeatures(engineContext().ruleSet, target.rule);
    return target;
}

// Chooses the value, stores it and says so.
void registerFor(HWND mainWindow, const FeatureInfo& info, const CommandTarget& target) {
    const ValueChooser choose = target.window ? info.chooseForWindow : info.chooseForRule;
    if (!choose) {
        warn(msg::CannotReadTitle);
        return;
    }
    const std::optional<FeatureValue> value = choose(mainWindow, target);
    if (!value) {
        return;
    }
    const EditOutcome outcome = info.setValue(engineContext(), target.rule, *value);
    reportOutcome(info, false, outcome, target.label,
                  info.valueText ? info.valueText(*value) : std::wstring(), target.window);
}

// A full rule set refuses a new rule with a warning, and a pin without a word.
void registerWithRoom(HWND mainWindow, const FeatureInfo& info, const CommandTarget& target) {
    const RuleSet& rules = engineContext().ruleSet;
    if (!info.toggles && editedRuleIndex(rules, target.rule, info.feature) < 0 &&
        rules.rules.size() >= kMaxRules) {
        showMenuBalloon(catalogFormat(msg::RuleLimitReached, target.label), NIIF_WARNING);
        return;
    }
    registerFor(mainWindow, info, target);
}

// After a removal that was saved: the rule that still gives the target the
// feature, named in a balloon.
bool reportStillGiven(const FeatureInfo& info, const RuleTarget& target,
                      const std::wstring& label) {
    const RuleSet& rules = engineContext().ruleSet;
    const int giving = givingRuleIndex(rules, target, info.feature);
    if (giving < 0) {
        return false;
    }
    showMenuBalloon(catalogFormat(info.stillGiven, label,
                                  ruleItemLabel(rules.rules[static_cast<size_t>(giving)])),
                    NIIF_INFO);
    return true;
}

// Takes the feature from the rule that gives it; says so when another rule
// still gives it.
void reportRemoval(const FeatureInfo& info, EditOutcome outcome, const RuleTarget& target,
                   const std::wstring& label, HWND window = nullptr) {
    if (outcome == EditOutcome::Saved && reportStillGiven(info, target, label)) {
        return;
    }
    reportOutcome(info, true, outcome, label, {}, window);
}

void removeFeature(HWND mainWindow, const FeatureInfo& info, const RuleTarget& target,
                   const std::wstring& label) {
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    if (!isMarked(info, engine, target)) {
        return; // nothing to remove: silent
    }
    reportRemoval(info, info.clearValue(engine, target), target, label);
}

// The Delete key pressed on a marked item removes it, whatever kind it is.
bool isRemovalKey(UINT id) {
    return id != 0 && menuItems().deleteKeyId == id;
}

// Chosen with the pointer rather than with Enter: only a click removes.
bool wasClicked() {
    return savedClickPoint().has_value();
}

// A marked item clicked in its removal zone (or clicked and never drawn).
bool isRemovalClick(UINT id) {
    const MenuItemRecord* record = findItemRecord(id);
    if (!record || !record->marked) {
        return false;
    }
    const auto drawn = menuItems().rectMap.find(id);
    return clickRemoves(savedClickPoint(),
                        drawn == menuItems().rectMap.end() ? nullptr : &drawn->second.rect,
                        menuCheckWidth(), menuDpi());
}

// The row's condition read again at the click, as the window test is: an id
// of an item the menu showed disabled, or of a window whose rules no longer
// meet it, registers nothing.
bool availableAtClick(const FeatureInfo& info, HWND window) {
    if (!info.availableFor) {
        return true;
    }
    const EngineContext& engine = engineContext();
    const RuleTarget target = windowTarget(engine, window, readWindowTitle(window));
    return windowItemAvailable(info, engine.ruleSet,
                               chooseRules(engine.ruleSet, target.title, target.program));
}

// A click on a marked item removes: anywhere on it for a toggle, in its
// removal zone for the others; so does the Delete key. Enter registers or
// updates and never removes. Shift registers for the window's whole program;
// on a toggle it toggles that program's rule, whatever the item shows.
void windowItemCommand(HWND mainWindow, const FeatureInfo& info, UINT id, HWND window,
                       bool allOfProgram) {
    if (info.toggles && allOfProgram && !isRemovalKey(id)) {
        const std::optional<CommandTarget> target =
            windowCommandTarget(mainWindow, info, window, true);
        if (target && !target->rule.wholeProgram.empty()) {
            if (!isMarked(info, engineContext(), target->rule)) {
                if (availableAtClick(info, window)) {
                    registerFor(mainWindow, info, *target);
                }
            } else if (wasClicked()) {
                removeFeature(mainWindow, info, target->rule, target->label);
            }
            return;
        }
    }
    const MenuItemRecord* record = findItemRecord(id);
    const bool marked = record && record->marked;
    const bool removes =
        isRemovalKey(id) || (info.toggles ? marked && wasClicked() : isRemovalClick(id));
    if (info.toggles && marked && !removes) {
        return; // Enter on a marked toggle: it is registered already
    }
    if (!removes) {
        if (!availableAtClick(info, window)) {
            return;
        }
        if (const std::optional<CommandTarget> target =
                windowCommandTarget(mainWindow, info, window, allOfProgram)) {
            registerWithRoom(mainWindow, info, *target);
        }
        return;
    }
    // The item stands for the title it was built with, whatever the window is called now.
    std::wstring title;
    if (record) {
        title = recordTitle(*record);
    } else if (IsWindow(window)) {
        title = readWindowTitle(window);
    }
    if (!title.empty()) {
        removeFeature(mainWindow, info, windowTarget(engineContext(), window, title), title);
    }
}

// A registered-rule item: a marked one clicked anywhere on it, or with the
// Delete key, removes; otherwise it registers or updates for the rule itself,
// the value chosen on a window it matches now where there is one.
void ruleItemCommand(HWND mainWindow, const FeatureInfo& info, const Rule& rule, int index,
                     bool marked, bool removes) {
    if (marked && removes) {
        removeFeature(mainWindow, info, ruleItemTarget(rule, index), ruleItemLabel(rule));
        return;
    }
    if (marked && info.toggles) {
        return; // Enter on a rule that holds the toggle: it holds it already
    }
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    // Only a window that passes the feature's test, so that none warns here.
    const WindowTest test =
        info.windowTest == WindowTestKind::Sized ? isSizedWindow : isCandidateWindow;
    HWND window = nullptr;
    for (const CandidateWindow& candidate : menuData().candidates) {
        if (matchesTitle(candidate.title, rule.pattern) &&
            (!hasProgram(rule) ||
             matchesProgram(windowProgramName(engine.processNames, candidate.window),
                            rule.program)) &&
            test(candidate.window, mainWindow)) {
            window = candidate.window;
            break;
        }
    }
    registerFor(mainWindow, info, ruleCommandTarget(mainWindow, info, rule, index, window));
}

const CandidateWindow* candidateAt(size_t i) {
    const CandidateList& candidates = menuData().candidates;
    return i < candidates.size() ? &candidates[i] : nullptr;
}

// The rule at position k of a feature's registered-rule list, if still there,
// and its index.
const Rule* registeredRule(Feature feature, size_t k, int& index) {
    const RegisteredRuleList& list = menuData().rules[static_cast<int>(feature)];
    const RuleSet& rules = engineContext().ruleSet;
    if (k >= list.size() || list[k] >= rules.rules.size()) {
        return nullptr;
    }
    index = static_cast<int>(list[k]);
    return &rules.rules[list[k]];
}

} // namespace

namespace {

enum class ScriptChange { Set, Remove, Toggle };

// A registration, a removal, or for a toggle the one the window's state
// asks for, on the window's own rule as the menu's click makes it.
ScriptEdit editFromScript(HWND mainWindow, const FeatureInfo& info, HWND window, bool allOfProgram,
                          ScriptChange change, const FeatureValue& value = {}) {
    ScriptEdit edit;
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    reloadRuleSet(engine); // as the menu reads the file before it offers the item
    const bool toggles = info.toggles;
    // The menu warns of a window it cannot use; a script is told instead.
    const std::optional<CommandTarget> target =
        windowCommandTarget(mainWindow, info, window, allOfProgram, false);
    if (!target) {
        edit.noTarget = true;
        return edit;
    }
    edit.label = target->label;
    const bool marked = isMarked(info, engine, target->rule);
    edit.removal = change == ScriptChange::Remove || (change == ScriptChange::Toggle && marked);
    if (edit.removal) {
        if (!marked) {
            return edit; // nothing to remove
        }
        edit.outcome = info.clearValue(engine, target->rule);
        if (edit.outcome == EditOutcome::Saved) {
            const RuleSet& rules = engine.ruleSet;
            const int giving = givingRuleIndex(rules, target->rule, info.feature);
            if (giving >= 0) {
                edit.stillGivenBy = ruleItemLabel(rules.rules[static_cast<size_t>(giving)]);
            }
        } else {
            reportOutcome(info, true, edit.outcome, edit.label);
        }
        return edit;
    }
    if (toggles && marked) {
        return edit; // it has the feature already
    }
    if (!availableAtClick(info, window)) {
        edit.unavailable = true; // as the menu's greyed item, which registers nothing
        return edit;
    }
    const RuleSet& rules = engine.ruleSet;
    if (editedRuleIndex(rules, target->rule, info.feature) < 0 && rules.rules.size() >= kMaxRules) {
        edit.full = true;
        if (!toggles) {
            showMenuBalloon(catalogFormat(msg::RuleLimitReached, edit.label), NIIF_WARNING);
        }
        return edit;
    }
    edit.outcome = info.setValue(engine, target->rule, value);
    edit.shielded = edit.outcome == EditOutcome::Saved && isShieldedForEngine(engine, window);
    if (edit.outcome == EditOutcome::NotSaved || edit.shielded) {
        reportOutcome(info, false, edit.outcome, edit.label,
                      info.valueText ? info.valueText(value) : std::wstring(), window);
    }
    return edit;
}

} // namespace

ScriptEdit pinFromScript(HWND mainWindow, HWND window, bool allOfProgram, PinChange change) {
    const ScriptChange wanted = change == PinChange::Pin     ? ScriptChange::Set
                                : change == PinChange::Unpin ? ScriptChange::Remove
                                                             : ScriptChange::Toggle;
    return editFromScript(mainWindow, featureInfo(Feature::AlwaysOnTop), window, allOfProgram,
                          wanted);
}

ScriptEdit clickThroughFromScript(HWND mainWindow, HWND window, bool allOfProgram, bool on) {
    return editFromScript(mainWindow, featureInfo(Feature::ClickThrough), window, allOfProgram,
                          on ? ScriptChange::Set : ScriptChange::Remove);
}

ScriptEdit opacityFromScript(HWND mainWindow, HWND window, bool allOfProgram,
                             std::optional<int> percent) {
    FeatureValue value;
    value.percent = percent.value_or(0);
    return editFromScript(mainWindow, featureInfo(Feature::Opacity), window, allOfProgram,
                          percent ? ScriptChange::Set : ScriptChange::Remove, value);
}

std::optional<BalloonChoice> outcomeBalloon(Feature feature, bool removal, EditOutcome outcome,
                                            bool shielded) {
    const FeatureInfo& info = featureInfo(feature);
    switch (outcome) {
    case EditOutcome::NotSaved:
        return BalloonChoice{removal ? msg::RemovalSaveFailed : info.notSaved, NIIF_WARNING};
    case EditOutcome::Saved:
        if (info.toggles) {
            // A toggle shows no balloon, except a registration that cannot take effect.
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

void toggleTopmostForForegroundWindow(HWND mainWindow) {
    const HWND window = chordTarget(mainWindow);
    if (!window) {
        return;
    }
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    reloadRuleSet(engine); // as the menu reads the file before it offers the item
    const std::wstring title = readWindowTitle(window);
    if (title.empty()) {
        return;
    }
    const FeatureInfo& info = featureInfo(Feature::AlwaysOnTop);
    const RuleTarget target = windowTarget(engine, window, title);
    const bool pinned = isMarked(info, engine, target);
    const EditOutcome outcome = toggleTopmost(engine, target);
    if (pinned) {
        reportRemoval(info, outcome, target, title, window);
        return;
    }
    reportOutcome(info, false, outcome, title, {}, window);
}

void stepOpacityForForegroundWindow(HWND mainWindow, int delta) {
    const HWND window = chordTarget(mainWindow);
    if (!window) {
        return;
    }
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    reloadRuleSet(engine);
    const std::wstring title = readWindowTitle(window);
    if (title.empty()) {
        return;
    }
    const RuleTarget target = windowTarget(engine, window, title);
    if (editedRuleIndex(engine.ruleSet, target, Feature::Opacity) < 0 &&
        engine.ruleSet.rules.size() >= kMaxRules) {
        showMenuBalloon(catalogFormat(msg::RuleLimitReached, title), NIIF_WARNING);
        return;
    }
    const EditOutcome outcome = stepOpacity(engine, target, delta);
    // A @fade window in front is opaque: it shows the new value for a second.
    if (const Rule* rule = ruleFor(engine, target, Feature::Opacity); rule && rule->fade) {
        showFadeValue(engine, window, GetTickCount64() + kFadeValueShownMs);
    }
    // The window shows the step; a balloon at every press would only be in the way.
    if (outcome == EditOutcome::NotSaved) {
        showMenuBalloon(catalogFormat(msg::OpacitySaveFailed, title), NIIF_WARNING);
    } else if (outcome == EditOutcome::Saved && isShieldedForEngine(engine, window)) {
        showMenuBalloon(catalogFormat(msg::ElevatedWindowRuleSaved, title), NIIF_WARNING);
    }
}

bool runFeatureCommand(HWND mainWindow, UINT id) {
    const std::optional<FeatureItem> item = featureItemFor(id);
    if (!item) {
        return false;
    }
    // As the click left it: the menu has just handled the click's messages.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (item->kind) {
    case ItemKind::Active:
        windowItemCommand(mainWindow, *item->info, id, activeWindowFor(menuData(), *item->info),
                          shift);
        break;
    case ItemKind::Window:
        if (const CandidateWindow* candidate = candidateAt(item->index)) {
            windowItemCommand(mainWindow, *item->info, id, candidate->window, shift);
        }
        break;
    case ItemKind::Rule:
        int index = -1;
        if (const Rule* rule = registeredRule(item->info->feature, item->index, index)) {
            const MenuItemRecord* record = findItemRecord(id);
            // A copy: the command may delete the very rule it was made from.
            ruleItemCommand(mainWindow, *item->info, Rule(*rule), index, record && record->marked,
                            isRemovalKey(id) || wasClicked());
        }
        break;
    }
    return true;
}

} // namespace tovalin
