#pragma once

#include "engine/eligibility.h"
#include "engine/engine_context.h"

#include <optional>
#include <string>
#include <utility>

namespace tovalin {

// What a rule edit is about: a window's title, with the window's
// program for the rules with @exe; or, with `wholeProgram`, every window of
// that program (the rule with pattern "*" and that @exe).
struct RuleTarget {
    std::wstring title;
    ProgramNameReader program;
    std::wstring wholeProgram;

    explicit RuleTarget(std::wstring text) : title(std::move(text)) {}
    RuleTarget(std::wstring text, ProgramNameReader reader)
        : title(std::move(text)), program(std::move(reader)) {}
};
// The window, its program read through the engine's cache when a rule needs it.
[[nodiscard]] RuleTarget windowTarget(const EngineContext& engine, HWND window, std::wstring title);
// The rule itself, as its registered-rule item stands for it.
[[nodiscard]] RuleTarget ruleItemTarget(const Rule& rule);
[[nodiscard]] RuleTarget wholeProgramTarget(std::wstring program);
// The rule a target stands for: the best rule, or for a whole program its rule; -1 when none.
[[nodiscard]] int targetRuleIndex(const RuleSet& ruleSet, const RuleTarget& target);

// What an operation that changes a rule did.
enum class EditOutcome {
    Saved,     // changed and written to config.txt
    NotSaved,  // the save failed: the pass that follows brings back what the file holds
    Unchanged, // nothing to change, or no room for a new rule: nothing is saved
};

// Each operation changes the rule that the file, read again right before the
// save, gives the target (or adds one), saves only the lines it changed, and
// runs a pass; one that changes nothing saves nothing. After a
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
// Saves even when the switch already stood so: the pass then reads back the file.
[[nodiscard]] EditOutcome setMasterSwitch(EngineContext& engine, bool on);

// The move region that holds the window now: none while it is maximized or
// minimized, while the rules are off, or when its rule has none.
[[nodiscard]] std::optional<RECT> moveRegionForTrackedWindow(const EngineContext& engine,
                                                             HWND window);

// The rule the target stands for now; null when none applies.
[[nodiscard]] const Rule* ruleFor(const EngineContext& engine, const RuleTarget& target);

} // namespace tovalin
