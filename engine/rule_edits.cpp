#include "engine/rule_edits.h"

#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "engine/topmost_release.h"
#include "rules/pattern.h"

namespace tovalin {

RuleTarget windowTarget(const EngineContext& engine, HWND window, std::wstring title) {
    return RuleTarget(std::move(title), windowProgram(engine, window));
}

RuleTarget ruleItemTarget(const Rule& rule) {
    return RuleTarget(rule.pattern, knownProgram(rule.program));
}

RuleTarget wholeProgramTarget(std::wstring program) {
    RuleTarget target(std::wstring(L"*"), knownProgram(program));
    target.wholeProgram = std::move(program);
    return target;
}

int targetRuleIndex(const RuleSet& ruleSet, const RuleTarget& target) {
    if (target.wholeProgram.empty()) {
        return findBestRuleIndex(ruleSet, target.title, target.program);
    }
    for (size_t i = 0; i < ruleSet.rules.size(); ++i) {
        const Rule& rule = ruleSet.rules[i];
        if (rule.pattern == L"*" && equalsIgnoreCase(rule.program, target.wholeProgram)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

Rule newRuleFor(const RuleTarget& target) {
    Rule rule;
    if (target.wholeProgram.empty()) {
        rule.pattern = patternForTitle(target.title);
    } else {
        rule.pattern = L"*";
        rule.program = target.wholeProgram;
    }
    return rule;
}

// The rule that applies to the target, or a new one for it (not topmost);
// null when a new rule is needed and the list is full.
Rule* ruleToUpdate(EngineContext& engine, const RuleTarget& target) {
    const int index = targetRuleIndex(engine.ruleSet, target);
    if (index >= 0) {
        return &engine.ruleSet.rules[static_cast<size_t>(index)];
    }
    Rule rule = newRuleFor(target);
    rule.topmost = false;
    // An empty pattern would never be stored anyway.
    if (rule.pattern.empty() || !appendRule(engine.ruleSet, std::move(rule))) {
        return nullptr;
    }
    return &engine.ruleSet.rules.back();
}

EditOutcome saveAndApply(EngineContext& engine) {
    const bool saved = saveRuleSet(engine);
    applyAll(engine);
    return saved ? EditOutcome::Saved : EditOutcome::NotSaved;
}

// Resets one feature of the best rule; deletes the rule when nothing is left.
template <typename HasFeature, typename ClearFeature>
EditOutcome clearFeature(EngineContext& engine, const RuleTarget& target, HasFeature has,
                         ClearFeature clear) {
    const int index = targetRuleIndex(engine.ruleSet, target);
    if (index < 0) {
        return EditOutcome::Unchanged;
    }
    Rule& rule = engine.ruleSet.rules[static_cast<size_t>(index)];
    if (!has(rule)) {
        return EditOutcome::Unchanged; // nothing to clear: no save, no pass
    }
    clear(rule);
    if (isEmptyRule(rule)) {
        deleteRule(engine.ruleSet, static_cast<size_t>(index));
    }
    return saveAndApply(engine);
}

bool addTopmostRule(EngineContext& engine, const RuleTarget& target) {
    if (target.title.empty() || engine.ruleSet.rules.size() >= kMaxRules) {
        return false;
    }
    Rule rule = newRuleFor(target);
    rule.topmost = true;
    for (const Rule& other : engine.ruleSet.rules) {
        if (target.wholeProgram.empty() && !hasProgram(other) &&
            equalsIgnoreCase(other.pattern, rule.pattern)) {
            return false;
        }
    }
    return appendRule(engine.ruleSet, std::move(rule));
}

const Rule* bestRule(const EngineContext& engine, const RuleTarget& target) {
    const int index = targetRuleIndex(engine.ruleSet, target);
    return index < 0 ? nullptr : &engine.ruleSet.rules[static_cast<size_t>(index)];
}

} // namespace

EditOutcome toggleTopmost(EngineContext& engine, const RuleTarget& target) {
    const int index = targetRuleIndex(engine.ruleSet, target);
    if (index >= 0 && engine.ruleSet.rules[static_cast<size_t>(index)].topmost) {
        Rule& rule = engine.ruleSet.rules[static_cast<size_t>(index)];
        rule.topmost = false;
        // A rule that still holds a size limit, a move region or an initial position survives.
        const bool keep = hasSizeLimits(rule) || hasMoveRegion(rule) || rule.hasInitialPosition;
        releaseTopmostForRule(engine, index);
        if (!keep && index < static_cast<int>(engine.ruleSet.rules.size())) {
            deleteRule(engine.ruleSet, static_cast<size_t>(index));
        }
        return saveAndApply(engine);
    }
    if (index >= 0) {
        engine.ruleSet.rules[static_cast<size_t>(index)].topmost = true;
        return saveAndApply(engine);
    }
    if (addTopmostRule(engine, target)) {
        return saveAndApply(engine);
    }
    applyAll(engine);
    return EditOutcome::Unchanged;
}

bool setInitialPosition(EngineContext& engine, HWND window, const RuleTarget& target) {
    RECT rect;
    if (!IsWindow(window) || !GetWindowRect(window, &rect)) {
        return false;
    }
    Rule* rule = ruleToUpdate(engine, target);
    if (!rule) {
        return false;
    }
    rule->initialPosition = POINT{rect.left, rect.top};
    rule->hasInitialPosition = true;
    if (!saveRuleSet(engine)) {
        return false;
    }
    applyAll(engine);
    return true;
}

bool setMoveRegion(EngineContext& engine, const RuleTarget& target, const RECT& region) {
    if (!(region.left < region.right && region.top < region.bottom)) {
        return false;
    }
    Rule* rule = ruleToUpdate(engine, target);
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

EditOutcome setMinimumSize(EngineContext& engine, const RuleTarget& target, int width, int height) {
    Rule* rule = ruleToUpdate(engine, target);
    if (!rule) {
        return EditOutcome::Unchanged;
    }
    rule->minWidth = clampSizeValue(width);
    rule->minHeight = clampSizeValue(height);
    return saveAndApply(engine);
}

EditOutcome setMaximumSize(EngineContext& engine, const RuleTarget& target, int width, int height) {
    Rule* rule = ruleToUpdate(engine, target);
    if (!rule) {
        return EditOutcome::Unchanged;
    }
    rule->maxWidth = clampSizeValue(width);
    rule->maxHeight = clampSizeValue(height);
    return saveAndApply(engine);
}

EditOutcome clearInitialPosition(EngineContext& engine, const RuleTarget& target) {
    return clearFeature(
        engine, target, [](const Rule& r) { return r.hasInitialPosition; },
        [](Rule& r) {
            r.initialPosition = POINT{0, 0};
            r.hasInitialPosition = false;
        });
}

EditOutcome clearMoveRegion(EngineContext& engine, const RuleTarget& target) {
    return clearFeature(
        engine, target, [](const Rule& r) { return hasMoveRegion(r); },
        [](Rule& r) {
            r.moveRegion = RECT{0, 0, 0, 0};
        });
}

EditOutcome clearMinimumSize(EngineContext& engine, const RuleTarget& target) {
    return clearFeature(
        engine, target, [](const Rule& r) { return hasMinimumSize(r); },
        [](Rule& r) { r.minWidth = r.minHeight = 0; });
}

EditOutcome clearMaximumSize(EngineContext& engine, const RuleTarget& target) {
    return clearFeature(
        engine, target, [](const Rule& r) { return hasMaximumSize(r); },
        [](Rule& r) { r.maxWidth = r.maxHeight = 0; });
}

void setMasterSwitch(EngineContext& engine, bool on) {
    engine.ruleSet.enabled = on;
    (void)saveRuleSet(engine);
    applyAll(engine);
}

std::optional<RECT> moveRegionForTrackedWindow(const EngineContext& engine, HWND window) {
    if (IsZoomed(window)) {
        return std::nullopt;
    }
    const Rule* rule = ruleForTrackedWindow(engine, window);
    if (!rule || !hasMoveRegion(*rule)) {
        return std::nullopt;
    }
    return rule->moveRegion;
}

bool topmostFlagFor(const EngineContext& engine, const RuleTarget& target) {
    const Rule* rule = bestRule(engine, target);
    return rule && rule->topmost;
}

bool hasMinimumSizeFor(const EngineContext& engine, const RuleTarget& target) {
    const Rule* rule = bestRule(engine, target);
    return rule && hasMinimumSize(*rule);
}

bool hasMaximumSizeFor(const EngineContext& engine, const RuleTarget& target) {
    const Rule* rule = bestRule(engine, target);
    return rule && hasMaximumSize(*rule);
}

bool hasMoveRegionFor(const EngineContext& engine, const RuleTarget& target) {
    const Rule* rule = bestRule(engine, target);
    return rule && hasMoveRegion(*rule);
}

bool hasInitialPositionFor(const EngineContext& engine, const RuleTarget& target) {
    const Rule* rule = bestRule(engine, target);
    return rule && rule->hasInitialPosition;
}

namespace {

RuleTarget titleOnly(std::wstring_view title) {
    return RuleTarget(std::wstring(title));
}

} // namespace

EditOutcome toggleTopmost(EngineContext& engine, std::wstring_view title) {
    return toggleTopmost(engine, titleOnly(title));
}

bool setInitialPosition(EngineContext& engine, HWND window, std::wstring_view title) {
    return setInitialPosition(engine, window, titleOnly(title));
}

bool setMoveRegion(EngineContext& engine, std::wstring_view title, const RECT& region) {
    return setMoveRegion(engine, titleOnly(title), region);
}

EditOutcome setMinimumSize(EngineContext& engine, std::wstring_view title, int width, int height) {
    return setMinimumSize(engine, titleOnly(title), width, height);
}

EditOutcome setMaximumSize(EngineContext& engine, std::wstring_view title, int width, int height) {
    return setMaximumSize(engine, titleOnly(title), width, height);
}

EditOutcome clearInitialPosition(EngineContext& engine, std::wstring_view title) {
    return clearInitialPosition(engine, titleOnly(title));
}

EditOutcome clearMoveRegion(EngineContext& engine, std::wstring_view title) {
    return clearMoveRegion(engine, titleOnly(title));
}

EditOutcome clearMinimumSize(EngineContext& engine, std::wstring_view title) {
    return clearMinimumSize(engine, titleOnly(title));
}

EditOutcome clearMaximumSize(EngineContext& engine, std::wstring_view title) {
    return clearMaximumSize(engine, titleOnly(title));
}

bool topmostFlagFor(const EngineContext& engine, std::wstring_view title) {
    return topmostFlagFor(engine, titleOnly(title));
}

bool hasMinimumSizeFor(const EngineContext& engine, std::wstring_view title) {
    return hasMinimumSizeFor(engine, titleOnly(title));
}

bool hasMaximumSizeFor(const EngineContext& engine, std::wstring_view title) {
    return hasMaximumSizeFor(engine, titleOnly(title));
}

bool hasMoveRegionFor(const EngineContext& engine, std::wstring_view title) {
    return hasMoveRegionFor(engine, titleOnly(title));
}

bool hasInitialPositionFor(const EngineContext& engine, std::wstring_view title) {
    return hasInitialPositionFor(engine, titleOnly(title));
}

} // namespace tovalin
