/*
 * Turns edits made for a window title into changes of engine.ruleSet, and answers which features a
 * title has. An edit takes the best matching rule, or appends one built from the title, changes it
 * in memory, then calls saveRuleSet and applyAll in that order, so that the save and the pass both
 * work with the new values. The removals share clearFeature, which also deletes a rule left empty.
 * The queries look the title up in the same list and change nothing. The master switch touches the
 * list's enabled flag and no rule.
 */
#include "engine/registry.h"

#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "engine/window_state.h"
#include "rules/pattern.h"

namespace tovalin {
namespace {

// The rule that applies to the title, or a new one for it (not topmost);
// null when a new rule is needed and the list is full.
Rule* ruleToUpdate(EngineContext& engine, std::wstring_view title) {
    // The result points into ruleSet.rules, so it is to be used before another rule is added or
    // deleted.
    const int index = findBestRuleIndex(engine.ruleSet, title);
    if (index >= 0) {
        return &engine.ruleSet.rules[static_cast<size_t>(index)];
    }
    // The new rule joins the list before the caller has set a feature on it. Callers therefore
    // check their input first, or a refused edit would leave a rule that does nothing.
    Rule rule;
    rule.pattern = clampPattern(std::wstring(title));
    rule.topmost = false;
    // An empty pattern would never be stored anyway.
    if (rule.pattern.empty() || !appendRule(engine.ruleSet, std::move(rule))) {
        return nullptr;
    }
    return &engine.ruleSet.rules.back();
}

// Resets one feature of the best rule; deletes the rule when nothing is left.
template <typename HasFeature, typename ClearFeature>
void clearFeature(EngineContext& engine, std::wstring_view title, HasFeature has,
                  ClearFeature clear) {
    // The two lambdas pick the feature: has tells whether the rule holds it, clear resets its
    // fields. Only the best rule is looked at; a feature held by another matching rule stays.
    const int index = findBestRuleIndex(engine.ruleSet, title);
    if (index < 0) {
        return;
    }
    Rule& rule = engine.ruleSet.rules[static_cast<size_t>(index)];
    if (!has(rule)) {
        return; // nothing to clear: no save, no pass
    }
    clear(rule);
    // Tested after the reset, so a rule that held only this feature goes, while one with, say, a
    // size limit left stays in the list. The reference to the rule is not used after the deletion.
    if (isEmptyRule(rule)) {
        deleteRule(engine.ruleSet, static_cast<size_t>(index));
    }
    (void)saveRuleSet(engine);
    applyAll(engine);
}

// Adds a topmost rule for the title. False, with the list unchanged, for an empty title, a full
// list or a title that is already a pattern.
bool addTopmostRule(EngineContext& engine, std::wstring_view title) {
    if (title.empty() || engine.ruleSet.rules.size() >= kMaxRules) {
        return false;
    }
    // Letter case does not count: with a rule "Notes" in the list, the title "NOTES" adds nothing.
    for (const Rule& rule : engine.ruleSet.rules) {
        if (equalsIgnoreCase(rule.pattern, title)) {
            return false;
        }
    }
    Rule rule;
    rule.pattern = clampPattern(std::wstring(title));
    rule.topmost = true;
    return appendRule(engine.ruleSet, std::move(rule));
}

const Rule* bestRule(const EngineContext& engine, std::wstring_view title) {
    return findBestRule(engine.ruleSet, title);
}

} // namespace

// Three cases: a best rule that is topmost loses the flag, one that is not gains it, and without a
// match a topmost rule is added. A pass runs in each case, even when no rule could be added.
void toggleTopmost(EngineContext& engine, std::wstring_view title) {
    const int index = findBestRuleIndex(engine.ruleSet, title);
    if (index >= 0 && engine.ruleSet.rules[static_cast<size_t>(index)].topmost) {
        Rule& rule = engine.ruleSet.rules[static_cast<size_t>(index)];
        // The flag goes before the windows are released, and the rule is deleted only after that,
        // because releaseTopmostForRule is given the rule's index and needs the rule still in its
        // place.
        rule.topmost = false;
        // A rule that still keeps a move region or an initial position survives.
        const bool keep = hasSizeLimits(rule) || hasMoveRegion(rule) || rule.hasInitialPosition;
        releaseTopmostForRule(engine, index);
        // The index is checked against the list again, as the release call gets the engine by
        // non-const reference.
        if (!keep && index < static_cast<int>(engine.ruleSet.rules.size())) {
            deleteRule(engine.ruleSet, static_cast<size_t>(index));
        }
        (void)saveRuleSet(engine);
    } else if (index >= 0) {
        engine.ruleSet.rules[static_cast<size_t>(index)].topmost = true;
        (void)saveRuleSet(engine);
    } else if (addTopmostRule(engine, title)) {
        (void)saveRuleSet(engine);
    }
    applyAll(engine);
}

// Stores where the window stands now, not a position passed in: a window whose rectangle starts at
// (120, 80) gives the point (120, 80), and its size is ignored. The rectangle is read first, so a
// window that is gone adds no rule.
bool setInitialPosition(EngineContext& engine, HWND window, std::wstring_view title) {
    RECT rect;
    if (!IsWindow(window) || !GetWindowRect(window, &rect)) {
        return false;
    }
    Rule* rule = ruleToUpdate(engine, title);
    if (!rule) {
        return false;
    }
    rule->initialPosition = POINT{rect.left, rect.top};
    rule->hasInitialPosition = true;
    // A failed save skips the pass and is reported as false, unlike the size setters, which run
    // the pass either way.
    if (!saveRuleSet(engine)) {
        return false;
    }
    applyAll(engine);
    return true;
}

// Both comparisons are strict: left 100 with right 100 is refused, and so is a region with its
// edges swapped. This happens before the lookup, so no rule is added for it.
bool setMoveRegion(EngineContext& engine, std::wstring_view title, const RECT& region) {
    if (!(region.left < region.right && region.top < region.bottom)) {
        return false;
    }
    Rule* rule = ruleToUpdate(engine, title);
    if (!rule) {
        return false;
    }
    rule->moveRegion = region;
    if (!saveRuleSet(engine)) {
        return false;
    }
    applyAll(engine);
    return true;
}

// Width and height are replaced together, each through clampSizeValue. With no room for a new rule
// nothing is saved and no pass runs.
void setMinimumSize(EngineContext& engine, std::wstring_view title, int width, int height) {
    Rule* rule = ruleToUpdate(engine, title);
    if (!rule) {
        return;
    }
    rule->minWidth = clampSizeValue(width);
    rule->minHeight = clampSizeValue(height);
    (void)saveRuleSet(engine);
    applyAll(engine);
}

void setMaximumSize(EngineContext& engine, std::wstring_view title, int width, int height) {
    Rule* rule = ruleToUpdate(engine, title);
    if (!rule) {
        return;
    }
    rule->maxWidth = clampSizeValue(width);
    rule->maxHeight = clampSizeValue(height);
    (void)saveRuleSet(engine);
    applyAll(engine);
}

void clearInitialPosition(EngineContext& engine, std::wstring_view title) {
    clearFeature(
        engine, title, [](const Rule& r) { return r.hasInitialPosition; },
        [](Rule& r) {
            r.initialPosition = POINT{0, 0};
            r.hasInitialPosition = false;
        });
}

// An all-zero rectangle stands for no region; setMoveRegion can never store one, since it demands
// left below right.
void clearMoveRegion(EngineContext& engine, std::wstring_view title) {
    clearFeature(
        engine, title, [](const Rule& r) { return hasMoveRegion(r); },
        [](Rule& r) {
            r.moveRegion = RECT{0, 0, 0, 0};
        });
}

void clearMinimumSize(EngineContext& engine, std::wstring_view title) {
    clearFeature(
        engine, title, [](const Rule& r) { return hasMinimumSize(r); },
        [](Rule& r) { r.minWidth = r.minHeight = 0; });
}

void clearMaximumSize(EngineContext& engine, std::wstring_view title) {
    clearFeature(
        engine, title, [](const Rule& r) { return hasMaximumSize(r); },
        [](Rule& r) { r.maxWidth = r.maxHeight = 0; });
}

// Rules stay in the list while the switch is off, so turning it on again brings them back.
void setMasterSwitch(EngineContext& engine, bool on) {
    engine.ruleSet.enabled = on;
    (void)saveRuleSet(engine);
    applyAll(engine);
}

// A title without a matching rule counts as not topmost. The flag is reported whatever the master
// switch says.
bool topmostFlagFor(const EngineContext& engine, std::wstring_view title) {
    const Rule* rule = bestRule(engine, title);
    return rule && rule->topmost;
}

bool hasMinimumSizeFor(const EngineContext& engine, std::wstring_view title) {
    const Rule* rule = bestRule(engine, title);
    return rule && hasMinimumSize(*rule);
}

bool hasMaximumSizeFor(const EngineContext& engine, std::wstring_view title) {
    const Rule* rule = bestRule(engine, title);
    return rule && hasMaximumSize(*rule);
}

bool hasMoveRegionFor(const EngineContext& engine, std::wstring_view title) {
    const Rule* rule = bestRule(engine, title);
    return rule && hasMoveRegion(*rule);
}

bool hasInitialPositionFor(const EngineContext& engine, std::wstring_view title) {
    const Rule* rule = bestRule(engine, title);
    return rule && rule->hasInitialPosition;
}

MarkKind maximumSizeMark(const EngineContext& engine, std::wstring_view title) {
    return hasMaximumSizeFor(engine, title) ? MarkKind::MaximumSize : MarkKind::None;
}

MarkKind moveRegionMark(const EngineContext& engine, std::wstring_view title) {
    return hasMoveRegionFor(engine, title) ? MarkKind::MoveRegion : MarkKind::None;
}

MarkKind initialPositionMark(const EngineContext& engine, std::wstring_view title) {
    return hasInitialPositionFor(engine, title) ? MarkKind::InitialPosition : MarkKind::None;
}

} // namespace tovalin
