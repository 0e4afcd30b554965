#include "engine/rule_edits.h"

#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "engine/topmost_release.h"
#include "rules/pattern.h"
#include "rules/settings_format.h"
#include "rules/settings_store.h"

namespace tovalin {

RuleTarget windowTarget(const EngineContext& engine, HWND window, std::wstring title) {
    return RuleTarget(std::move(title), windowProgram(engine, window));
}

RuleTarget ruleItemTarget(const Rule& rule, int index) {
    RuleTarget target(rule.pattern, knownProgram(rule.program));
    target.ruleItem = true;
    target.ruleProgram = rule.program;
    target.ruleIndexHint = index;
    return target;
}

RuleTarget wholeProgramTarget(std::wstring program) {
    RuleTarget target(std::wstring(L"*"), knownProgram(program));
    target.wholeProgram = std::move(program);
    return target;
}

namespace {

// A window's own pattern as a rule holds it: as a registration stores it, or
// as it reads back from the file, which writes some patterns in another form.
struct OwnPattern {
    std::wstring stored;
    std::wstring readBack;
};

OwnPattern ownPattern(std::wstring_view title) {
    std::wstring stored = patternForTitle(title);
    std::wstring written = writtenFormOf(stored);
    return {std::move(stored), std::move(written)};
}

bool isOwnPattern(std::wstring_view pattern, const OwnPattern& own) {
    return equalsIgnoreCase(pattern, own.stored) || equalsIgnoreCase(pattern, own.readBack);
}

int findRule(const RuleSet& ruleSet, const OwnPattern& pattern, std::wstring_view program) {
    for (size_t i = 0; i < ruleSet.rules.size(); ++i) {
        const Rule& rule = ruleSet.rules[i];
        if (isOwnPattern(rule.pattern, pattern) && equalsIgnoreCase(rule.program, program)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The one rule a rule item or a whole program stands for; -1 when gone.
int namedRuleIndex(const RuleSet& ruleSet, const RuleTarget& target) {
    if (!target.wholeProgram.empty()) {
        return findRule(ruleSet, OwnPattern{L"*", L"*"}, target.wholeProgram);
    }
    const int hint = target.ruleIndexHint;
    if (hint >= 0 && hint < static_cast<int>(ruleSet.rules.size())) {
        const Rule& rule = ruleSet.rules[static_cast<size_t>(hint)];
        if (rule.pattern == target.title && rule.program == target.ruleProgram) {
            return hint;
        }
    }
    for (size_t i = 0; i < ruleSet.rules.size(); ++i) {
        const Rule& rule = ruleSet.rules[i];
        if (rule.pattern == target.title && rule.program == target.ruleProgram) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool namesOneRule(const RuleTarget& target) {
    return target.ruleItem || !target.wholeProgram.empty();
}

// Where a registration for a window goes: the pattern and program of its own rule.
struct OwnPlace {
    OwnPattern pattern;
    std::wstring program;
};

OwnPlace ownPlace(const RuleSet& ruleSet, const RuleTarget& target, Feature feature) {
    if (target.ruleItem) {
        return {{target.title, target.title}, target.ruleProgram};
    }
    if (!target.wholeProgram.empty()) {
        return {{L"*", L"*"}, target.wholeProgram};
    }
    // A rule with @exe goes before every title rule: where one holds the
    // feature, the window's own rule needs the program too to count.
    const int holder = chooseRules(ruleSet, target.title, target.program).of(feature);
    const bool withProgram =
        holder >= 0 && hasProgram(ruleSet.rules[static_cast<size_t>(holder)]) && target.program;
    return {ownPattern(target.title), withProgram ? target.program() : std::wstring()};
}

} // namespace

int givingRuleIndex(const RuleSet& ruleSet, const RuleTarget& target, Feature feature) {
    if (namesOneRule(target)) {
        const int index = namedRuleIndex(ruleSet, target);
        return index >= 0 && ruleHasFeature(ruleSet.rules[static_cast<size_t>(index)], feature)
                   ? index
                   : -1;
    }
    return givingRule(ruleSet, chooseRules(ruleSet, target.title, target.program), feature);
}

int editedRuleIndex(const RuleSet& ruleSet, const RuleTarget& target, Feature feature) {
    if (namesOneRule(target)) {
        return namedRuleIndex(ruleSet, target);
    }
    const OwnPlace place = ownPlace(ruleSet, target, feature);
    return findRule(ruleSet, place.pattern, place.program);
}

bool isOwnRule(const Rule& rule, const RuleTarget& target) {
    if (namesOneRule(target)) {
        return true;
    }
    if (!isOwnPattern(rule.pattern, ownPattern(target.title))) {
        return false;
    }
    return !hasProgram(rule) ||
           (target.program && equalsIgnoreCase(rule.program, target.program()));
}

std::optional<Rule> targetFeatures(const RuleSet& ruleSet, const RuleTarget& target) {
    if (namesOneRule(target)) {
        const int index = namedRuleIndex(ruleSet, target);
        if (index < 0) {
            return std::nullopt;
        }
        return ruleSet.rules[static_cast<size_t>(index)];
    }
    const RuleChoice choice = chooseRules(ruleSet, target.title, target.program);
    if (choice.best < 0) {
        return std::nullopt;
    }
    return combinedRule(ruleSet, choice);
}

namespace {

// The target's own rule for a registration of the feature, or a new one for
// it (not topmost); null when a new rule is needed and the list is full.
Rule* ruleToUpdate(RuleSet& rules, const RuleTarget& target, Feature feature) {
    const OwnPlace place = ownPlace(rules, target, feature);
    const int index = namesOneRule(target) ? namedRuleIndex(rules, target)
                                           : findRule(rules, place.pattern, place.program);
    if (index >= 0) {
        return &rules.rules[static_cast<size_t>(index)];
    }
    Rule rule;
    rule.pattern = place.pattern.stored;
    rule.program = place.program;
    rule.topmost = false;
    // An empty pattern would never be stored anyway.
    if (rule.pattern.empty() || !appendRule(rules, std::move(rule))) {
        return nullptr;
    }
    return &rules.rules.back();
}

// What a balloon adds to the outcome of a save: the ANSI copy it kept, and
// the editors that show config.txt, whose older copy would undo it.
void noteSave(EngineContext& engine) {
    engine.saveNotes.ansiCopyKept = engine.saveNotes.ansiCopyKept || engine.saveWatch.keptAnsiCopy;
    engine.saveNotes.saved = true;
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
    const SaveOutcome saved = saveChange(engine.settingsPath, change, engine.saveWatch);
    if (saved == SaveOutcome::Saved) {
        noteSave(engine);
    }
    if (saved != SaveOutcome::Unchanged) {
        applyAll(engine);
    }
    return editOutcome(saved);
}

// The move region and the initial position skip the pass after a failed
// save: the caller reports it, and the next read of the file undoes it.
EditOutcome saveThenApply(EngineContext& engine, const RuleChange& change) {
    const SaveOutcome saved = saveChange(engine.settingsPath, change, engine.saveWatch);
    if (saved == SaveOutcome::Saved) {
        noteSave(engine);
        applyAll(engine);
    }
    return editOutcome(saved);
}

// Resets one feature of the rule that gives it; deletes the rule when nothing is left.
EditOutcome clearFeature(EngineContext& engine, const RuleTarget& target, Feature feature) {
    return saveAndApply(engine, [&](RuleSet& rules) {
        const int index = givingRuleIndex(rules, target, feature);
        if (index < 0) {
            return false; // nothing to clear
        }
        engine.saveWatch.namedRule = static_cast<size_t>(index);
        Rule& rule = rules.rules[static_cast<size_t>(index)];
        clearRuleFeature(rule, feature);
        if (isEmptyRule(rule)) {
            deleteRule(rules, static_cast<size_t>(index));
        }
        return true;
    });
}

} // namespace

EditOutcome toggleTopmost(EngineContext& engine, const RuleTarget& target) {
    // The rules before the pin went, to release the windows that rule kept on top.
    std::optional<RuleSet> pinnedBefore, pinnedAfter;
    int unpinnedIndex = -1;
    const SaveOutcome saved = saveChange(
        engine.settingsPath,
        [&](RuleSet& rules) {
            pinnedBefore.reset();
            pinnedAfter.reset();
            const int pinning = givingRuleIndex(rules, target, Feature::AlwaysOnTop);
            if (pinning < 0) {
                if (target.title.empty()) {
                    return false;
                }
                Rule* rule = ruleToUpdate(rules, target, Feature::AlwaysOnTop);
                if (!rule) {
                    return false;
                }
                rule->topmost = true;
                return true;
            }
            pinnedBefore = rules;
            unpinnedIndex = pinning;
            engine.saveWatch.namedRule = static_cast<size_t>(pinning);
            Rule& rule = rules.rules[static_cast<size_t>(pinning)];
            rule.topmost = false;
            // A rule that still holds a size limit, a move region, an initial position or an
            // opacity survives.
            if (isEmptyRule(rule)) {
                deleteRule(rules, static_cast<size_t>(pinning));
            }
            pinnedAfter = rules;
            return true;
        },
        engine.saveWatch);
    if (saved == SaveOutcome::Saved) {
        noteSave(engine);
    }
    if (saved == SaveOutcome::Saved && pinnedBefore && pinnedAfter) {
        // The windows that rule kept on top come down at once, but for those
        // another rule still pins.
        engine.ruleSet = std::move(*pinnedBefore);
        engine.settingsRead.reset(); // these are not the file's rules
        releaseTopmostForRule(engine, unpinnedIndex, &*pinnedAfter);
    }
    applyAll(engine);
    return editOutcome(saved);
}

EditOutcome setInitialPosition(EngineContext& engine, const RuleTarget& target, POINT position) {
    return saveThenApply(engine, [&](RuleSet& rules) {
        Rule* rule = ruleToUpdate(rules, target, Feature::InitialPosition);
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
        Rule* rule = ruleToUpdate(rules, target, Feature::MoveRegion);
        if (!rule) {
            return false;
        }
        rule->moveRegion = region;
        return true;
    });
}

EditOutcome setMinimumSize(EngineContext& engine, const RuleTarget& target, int width, int height) {
    return saveAndApply(engine, [&](RuleSet& rules) {
        Rule* rule = ruleToUpdate(rules, target, Feature::MinimumSize);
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
        Rule* rule = ruleToUpdate(rules, target, Feature::MaximumSize);
        if (!rule) {
            return false;
        }
        rule->maxWidth = clampSizeValue(width);
        rule->maxHeight = clampSizeValue(height);
        return true;
    });
}

EditOutcome clearInitialPosition(EngineContext& engine, const RuleTarget& target) {
    return clearFeature(engine, target, Feature::InitialPosition);
}

EditOutcome clearMoveRegion(EngineContext& engine, const RuleTarget& target) {
    return clearFeature(engine, target, Feature::MoveRegion);
}

EditOutcome clearMinimumSize(EngineContext& engine, const RuleTarget& target) {
    return clearFeature(engine, target, Feature::MinimumSize);
}

namespace {

// The target's opacity becomes what percentFor gives for the rule that gives
// it now (null: none), on the window's own rule. At 100 percent the column
// goes from the own rule, and a rule it leaves empty, unless a broader rule
// would then give an opacity: the own rule then says 100, the window as it is.
template <typename PercentFor>
EditOutcome changeOpacity(EngineContext& engine, const RuleTarget& target, PercentFor percentFor) {
    return saveAndApply(engine, [&](RuleSet& rules) {
        const int giving = givingRuleIndex(rules, target, Feature::Opacity);
        const Rule* from = giving < 0 ? nullptr : &rules.rules[static_cast<size_t>(giving)];
        const int32_t value = clampOpacity(percentFor(from));
        const int own = editedRuleIndex(rules, target, Feature::Opacity);
        if (value >= kMaxOpacity && (giving < 0 || from->opacity >= kMaxOpacity)) {
            return false; // already as it is
        }
        if (value >= kMaxOpacity && giving == own) {
            RuleSet without = rules;
            deleteRule(without, static_cast<size_t>(own));
            const bool broader = givingRuleIndex(without, target, Feature::Opacity) >= 0;
            Rule& rule = rules.rules[static_cast<size_t>(own)];
            rule.opacity = broader ? kMaxOpacity : 0;
            rule.fade = false;
            if (isEmptyRule(rule)) {
                deleteRule(rules, static_cast<size_t>(own));
            }
            return true;
        }
        Rule* rule = ruleToUpdate(rules, target, Feature::Opacity);
        if (!rule || rule->opacity == value) {
            return false;
        }
        if (!hasOpacity(*rule)) {
            rule->fade = false;
        }
        rule->opacity = value;
        return true;
    });
}

} // namespace

EditOutcome setOpacity(EngineContext& engine, const RuleTarget& target, int percent) {
    return changeOpacity(engine, target, [percent](const Rule*) { return percent; });
}

EditOutcome setClickThrough(EngineContext& engine, const RuleTarget& target) {
    return saveAndApply(engine, [&](RuleSet& rules) {
        if (givingRuleIndex(rules, target, Feature::ClickThrough) >= 0) {
            return false; // given already
        }
        Rule* rule = ruleToUpdate(rules, target, Feature::ClickThrough);
        if (!rule) {
            return false;
        }
        rule->through = true;
        return true;
    });
}

EditOutcome clearClickThrough(EngineContext& engine, const RuleTarget& target) {
    return clearFeature(engine, target, Feature::ClickThrough);
}

EditOutcome clearOpacity(EngineContext& engine, const RuleTarget& target) {
    return clearFeature(engine, target, Feature::Opacity);
}

EditOutcome stepOpacity(EngineContext& engine, const RuleTarget& target, int delta) {
    return changeOpacity(engine, target, [delta](const Rule* rule) {
        return (rule ? rule->opacity : kMaxOpacity) + delta;
    });
}

EditOutcome clearMaximumSize(EngineContext& engine, const RuleTarget& target) {
    return clearFeature(engine, target, Feature::MaximumSize);
}

EditOutcome changeRules(EngineContext& engine, const RuleChange& change) {
    return saveAndApply(engine, change);
}

EditOutcome toggleMasterSwitch(EngineContext& engine) {
    return saveAndApply(engine, [](RuleSet& rules) {
        rules.enabled = !rules.enabled;
        return true;
    });
}

KeepPlaces keepPlacesAfterClick(KeepPlaces now, KeepPlaces lastOn) {
    if (now != KeepPlaces::Off) {
        return KeepPlaces::Off;
    }
    return lastOn == KeepPlaces::Off ? KeepPlaces::All : lastOn;
}

EditOutcome toggleKeepPlaces(EngineContext& engine) {
    const KeepPlaces lastOn = engine.places.lastOn;
    bool turnedOff = false;
    const EditOutcome outcome = saveAndApply(engine, [&](RuleSet& rules) {
        const KeepPlaces next = keepPlacesAfterClick(rules.keepPlaces, lastOn);
        turnedOff = next == KeepPlaces::Off;
        rules.keepPlaces = next;
        return true;
    });
    if (outcome == EditOutcome::Saved && turnedOff) {
        forgetAllPlaces(engine); // places.txt holds window titles: it goes
    }
    return outcome;
}

std::optional<RECT> moveRegionForTrackedWindow(const EngineContext& engine, HWND window) {
    if (IsZoomed(window)) {
        return std::nullopt;
    }
    const std::optional<Rule> rule = ruleForTrackedWindow(engine, window);
    // A region on no monitor holds nothing, as in the pass.
    if (!rule || !hasMoveRegion(*rule) ||
        !hasMoveRegion(ruleOnMonitors(*rule, readMonitorAreas()))) {
        return std::nullopt;
    }
    return rule->moveRegion;
}

const Rule* ruleFor(const EngineContext& engine, const RuleTarget& target, Feature feature) {
    const int index = givingRuleIndex(engine.ruleSet, target, feature);
    return index < 0 ? nullptr : &engine.ruleSet.rules[static_cast<size_t>(index)];
}

} // namespace tovalin
