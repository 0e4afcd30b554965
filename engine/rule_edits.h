#pragma once

#include "engine/eligibility.h"
#include "engine/engine_context.h"
#include "rules/feature_rules.h"

#include <optional>
#include <string>
#include <utility>

namespace tovalin {

// What a rule edit is about: a window's title, with the window's program for
// the rules with @exe; or, with `wholeProgram`, every window of that program
// (the rule with pattern "*" and that @exe); or, with `ruleItem`, one rule
// itself (its pattern in `title`, its @exe in `ruleProgram`).
struct RuleTarget {
    std::wstring title;
    ProgramNameReader program;
    std::wstring wholeProgram;
    bool ruleItem = false;
    std::wstring ruleProgram;
    int ruleIndexHint = -1; // where the rule stood when its item was made

    explicit RuleTarget(std::wstring text) : title(std::move(text)) {}
    RuleTarget(std::wstring text, ProgramNameReader reader)
        : title(std::move(text)), program(std::move(reader)) {}
};
// The window, its program read through the engine's cache when a rule needs it.
[[nodiscard]] RuleTarget windowTarget(const EngineContext& engine, HWND window, std::wstring title);
// The rule itself, as its registered-rule item stands for it; index: where it
// stood, for two rules alike.
[[nodiscard]] RuleTarget ruleItemTarget(const Rule& rule, int index = -1);
[[nodiscard]] RuleTarget wholeProgramTarget(std::wstring program);

// The rule that gives the target the feature (for a window: the best matching
// rule that holds it); -1 when the target does not have the feature.
[[nodiscard]] int givingRuleIndex(const RuleSet& ruleSet, const RuleTarget& target,
                                  Feature feature);
// The rule that a registration of the feature changes: the window's own rule
// (its title, and its program when a rule with @exe holds the feature for it),
// so that no other window's features change; -1 when it has to be added.
[[nodiscard]] int editedRuleIndex(const RuleSet& ruleSet, const RuleTarget& target,
                                  Feature feature);
// Whether the rule is the window's own one, as a registration writes it.
[[nodiscard]] bool isOwnRule(const Rule& rule, const RuleTarget& target);
// What the rules give the target together (for a rule item or a program: that
// rule); none when no rule applies.
[[nodiscard]] std::optional<Rule> targetFeatures(const RuleSet& ruleSet, const RuleTarget& target);

// What an operation that changes a rule did.
enum class EditOutcome {
    Saved,     // changed and written to config.txt
    NotSaved,  // the save failed: the pass that follows brings back what the file holds
    Unchanged, // nothing to change, or no room for a new rule: nothing is saved
};

// Each operation works on the rules the file holds right before the save: a
// registration changes the target's own rule (or adds one), a removal the
// rule that gives the target the feature (deleted when nothing is left). It
// saves only the lines it changed and runs a pass; one that changes nothing
// saves nothing. After a
// failed save the pass reads the file back, which undoes the change; the move
// region and the initial position skip it.
[[nodiscard]] EditOutcome toggleTopmost(EngineContext& engine, const RuleTarget& target);
[[nodiscard]] EditOutcome setInitialPosition(EngineContext& engine, const RuleTarget& target,
                                             POINT position);
// An empty region is refused (Unchanged).
[[nodiscard]] EditOutcome setMoveRegion(EngineContext& engine, const RuleTarget& target,
                                        const RECT& region);
[[nodiscard]] EditOutcome setMinimumSize(EngineContext& engine, const RuleTarget& target, int width,
                                         int height);
[[nodiscard]] EditOutcome setMaximumSize(EngineContext& engine, const RuleTarget& target, int width,
                                         int height);
[[nodiscard]] EditOutcome clearInitialPosition(EngineContext& engine, const RuleTarget& target);
[[nodiscard]] EditOutcome clearMoveRegion(EngineContext& engine, const RuleTarget& target);
[[nodiscard]] EditOutcome clearMinimumSize(EngineContext& engine, const RuleTarget& target);
[[nodiscard]] EditOutcome clearMaximumSize(EngineContext& engine, const RuleTarget& target);
// 100 percent takes the column away, and a rule it leaves empty; a rule's
// @fade stays. A new rule is not topmost.
[[nodiscard]] EditOutcome setOpacity(EngineContext& engine, const RuleTarget& target, int percent);
[[nodiscard]] EditOutcome clearOpacity(EngineContext& engine, const RuleTarget& target);
// @through on the target's own rule (a new one is not topmost); a rule it
// leaves empty goes with the removal.
[[nodiscard]] EditOutcome setClickThrough(EngineContext& engine, const RuleTarget& target);
[[nodiscard]] EditOutcome clearClickThrough(EngineContext& engine, const RuleTarget& target);
// The keyboard's step: the rule's percent (100 without one) plus delta, kept within 20 to 100.
[[nodiscard]] EditOutcome stepOpacity(EngineContext& engine, const RuleTarget& target, int delta);
// Any change of the rules the file holds, saved and applied as the operations
// above are: only the lines it touches, the same read-back, then a pass.
[[nodiscard]] EditOutcome changeRules(EngineContext& engine, const RuleChange& change);
// "Enable features": the switch as the file holds it now, turned over, so a
// command that arrives while the rules in memory are older still flips it.
// "Keep window places": off when it is on; when off, back to what the file
// had before it was turned off (rules or all), or all.
[[nodiscard]] KeepPlaces keepPlacesAfterClick(KeepPlaces now, KeepPlaces lastOn);
// Turned off, it forgets every place and deletes places.txt.
[[nodiscard]] EditOutcome toggleKeepPlaces(EngineContext& engine);
[[nodiscard]] EditOutcome toggleMasterSwitch(EngineContext& engine);

// The move region that holds the window now: none while it is maximized or
// minimized, while the rules are off, or when its rule has none.
[[nodiscard]] std::optional<RECT> moveRegionForTrackedWindow(const EngineContext& engine,
                                                             HWND window);

// The rule that gives the target the feature now; null when it does not have it.
[[nodiscard]] const Rule* ruleFor(const EngineContext& engine, const RuleTarget& target,
                                  Feature feature);

} // namespace tovalin
