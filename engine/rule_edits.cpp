#include "engine/rule_edits.h"

#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "engine/topmost_release.h"
#include "rules/pattern.h"
#include "rules/settings_store.h"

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
Rule* ruleToUpdate(RuleSet& rules, const RuleTarget& target) {
    const int index = targetRuleIndex(rules, target);
    if (index >= 0) {
        return &rules.rules[static_cast<size_t>(index)];
    }
    Rule rule = newRuleFor(target);
    rule.topmost = false;
    // An empty pattern would never be stored anyway.
    if (rule.pattern.empty() || !appendRule(rules, std::move(rule))) {
        return nullptr;
    }
    return &rules.rules.back();
}

EditOutcome editOutcome(SaveOutcome saved) {
    switch (saved) {
    case SaveOutcome::Saved:
        return EditOutcome::Saved;
    case SaveOutcome::Failed:
        return EditOutcome::NotSaved;
    case SaveOutcome::Unchanged:
        break;
    }
    return EditOutcome::Unchanged;
}

// The change runs on what config.txt holds right before the save (again if
// another program writes the file meanwhile), so an edit saved while the
// menu or a picker was open survives. Then a pass, which reads back what the
// file holds: the old rules when the save failed. Nothing to change: no save
// and no pass.
EditOutcome saveAndApply(EngineContext& engine, const RuleChange& change) {
    const SaveOutcome saved = saveChange(engine.settingsPath, change);
    if (saved != SaveOutcome::Unchanged) {
        applyAll(engine);
    }
    return editOutcome(saved);
}

// The move region and the initial position skip the pass after a failed
// save: the caller reports it, and the next read of the file undoes it.
EditOutcome saveThenApply(EngineContext& engine, const RuleChange& change) {
    const SaveOutcome saved = saveChange(engine.settingsPath, change);
    if (saved == SaveOutcome::Saved) {
        applyAll(engine);
    }
    return editOutcome(saved);
}

// Resets one feature of the target's rule; deletes the rule when nothing is left.
template <typename HasFeature, typename ClearFeature>
EditOutcome clearFeature(EngineContext& engine, const RuleTarget& target, HasFeature has,
                         ClearFeature clear) {
    return saveAndApply(engine, [&](RuleSet& rules) {
        const int index = targetRuleIndex(rules, target);
        if (index < 0) {
            return false;
        }
        Rule& rule = rules.rules[static_cast<size_t>(index)];
        if (!has(rule)) {
            return false; // nothing to clear
        }
        clear(rule);
        if (isEmptyRule(rule)) {
            deleteRule(rules, static_cast<size_t>(index));
        }
        return true;
    });
}

bool addTopmostRule(RuleSet& rules, const RuleTarget& target) {
    if (target.title.empty() || rules.rules.size() >= kMaxRules) {
        return false;
    }
    Rule rule = newRuleFor(target);
    rule.topmost = true;
    for (const Rule& other : rules.rules) {
        if (target.wholeProgram.empty() && !hasProgram(other) &&
            (equalsIgnoreCase(other.pattern, rule.pattern) ||
             equalsIgnoreCase(other.pattern, target.title))) {
            return false;
        }
    }
    return appendRule(rules, std::move(rule));
}

} // namespace

EditOutcome toggleTopmost(EngineContext& engine, const RuleTarget& target) {
    // The rules with the flag cleared, to release the windows it kept on top.
    std::optional<RuleSet> unpinned;
    int unpinnedIndex = -1;
    const SaveOutcome saved = saveChange(engine.settingsPath, [&](RuleSet& rules) {
        unpinned.reset();
        const int index = targetRuleIndex(rules, target);
        if (index < 0) {
            return addTopmostRule(rules, target);
        }
        Rule& rule = rules.rules[static_cast<size_t>(index)];
        if (!rule.topmost) {
            rule.topmost = true;
            return true;
        }
        rule.topmost = false;
        unpinned = rules;
        unpinnedIndex = index;
        // A rule that still holds a size limit, a move region, an initial position or an
        // opacity survives.
        if (!hasSizeLimits(rule) && !hasMoveRegion(rule) && !rule.hasInitialPosition &&
            !hasOpacity(rule)) {
            deleteRule(rules, static_cast<size_t>(index));
        }
        return true;
    });
    if (saved == SaveOutcome::Saved && unpinned) {
        // The windows now on top because of this rule come down at once.
        engine.ruleSet = std::move(*unpinned);
        releaseTopmostForRule(engine, unpinnedIndex);
    }
    applyAll(engine);
    return editOutcome(saved);
}

EditOutcome setInitialPosition(EngineContext& engine, const RuleTarget& target, POINT position) {
    return saveThenApply(engine, [&](RuleSet& rules) {
        Rule* rule = ruleToUpdate(rules, target);
        if (!rule) {
            return false;
        }
        rule->initialPosition = position;
        rule->hasInitialPosition = true;
        return true;
    });
}

EditOutcome setMoveRegion(EngineContext& engine, const RuleTarget& target, const RECT& region) {
    if (!(region.left < region.right && region.top < region.bottom)) {
        return EditOutcome::Unchanged;
    }
    return saveThenApply(engine, [&](RuleSet& rules) {
        Rule* rule = ruleToUpdate(rules, target);
        if (!rule) {
            return false;
        }
        rule->moveRegion = region;
        return true;
    });
}

EditOutcome setMinimumSize(EngineContext& engine, const RuleTarget& target, int width, int height) {
    return saveAndApply(engine, [&](RuleSet& rules) {
        Rule* rule = ruleToUpdate(rules, target);
        if (!rule) {
            return false;
        }
        rule->minWidth = clampSizeValue(width);
        rule->minHeight = clampSizeValue(height);
        return true;
    });
}

EditOutcome setMaximumSize(EngineContext& engine, const RuleTarget& target, int width, int height) {
    return saveAndApply(engine, [&](RuleSet& rules) {
        Rule* rule = ruleToUpdate(rules, target);
        if (!rule) {
            return false;
        }
        rule->maxWidth = clampSizeValue(width);
        rule->maxHeight = clampSizeValue(height);
        return true;
    });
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
    return saveAndApply(engine, [&](RuleSet& rules) {
        rules.enabled = on;
        return true;
    });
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
