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

// The move region and the initial position skip the pass after a failed
// save: the caller reports it, and the next read of the file undoes it.
EditOutcome saveThenApply(EngineContext& engine) {
    if (!saveRuleSet(engine)) {
        return EditOutcome::NotSaved;
    }
    applyAll(engine);
    return EditOutcome::Saved;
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

} // namespace

EditOutcome toggleTopmost(EngineContext& engine, const RuleTarget& target) {
    const int index = targetRuleIndex(engine.ruleSet, target);
    if (index >= 0 && engine.ruleSet.rules[static_cast<size_t>(index)].topmost) {
        Rule& rule = engine.ruleSet.rules[static_cast<size_t>(index)];
        rule.topmost = false;
        // A rule that still holds a size limit, a move region, an initial position or an
        // opacity survives.
        const bool keep = hasSizeLimits(rule) || hasMoveRegion(rule) || rule.hasInitialPosition ||
                          hasOpacity(rule);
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

EditOutcome setInitialPosition(EngineContext& engine, const RuleTarget& target, POINT position) {
    Rule* rule = ruleToUpdate(engine, target);
    if (!rule) {
        return EditOutcome::Unchanged;
    }
    rule->initialPosition = position;
    rule->hasInitialPosition = true;
    return saveThenApply(engine);
}

EditOutcome setMoveRegion(EngineContext& engine, const RuleTarget& target, const RECT& region) {
    if (!(region.left < region.right && region.top < region.bottom)) {
        return EditOutcome::Unchanged;
    }
    Rule* rule = ruleToUpdate(engine, target);
    if (!rule) {
        return EditOutcome::Unchanged;
    }
    rule->moveRegion = region;
    return saveThenApply(engine);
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

EditOutcome setMasterSwitch(EngineContext& engine, bool on) {
    engine.ruleSet.enabled = on;
    return saveAndApply(engine);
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

const Rule* ruleFor(const EngineContext& engine, const RuleTarget& target) {
    const int index = targetRuleIndex(engine.ruleSet, target);
    return index < 0 ? nullptr : &engine.ruleSet.rules[static_cast<size_t>(index)];
}

} // namespace tovalin
