#pragma once

#include "rules/rule_features.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace tovalin {

// Whether the rule speaks about the feature: it carries it, or it is an empty
// rule, which holds every feature as "none" (a window exempted by hand).
[[nodiscard]] bool ruleHoldsFeature(const Rule& rule, Feature feature);

// The executable name of the window's process, for rules with @exe. Called at
// most once per lookup, and only when such a rule matches the title; empty (or
// no reader at all) means no name, which no @exe rule matches.
using ProgramNameReader = std::function<std::wstring()>;

// Whether rule a at index ai goes before rule b at bi: a rule with @exe before
// one without, then the longer pattern, then the earlier rule.
[[nodiscard]] bool outranks(const Rule& a, size_t ai, const Rule& b, size_t bi);

// Which rules apply to one window: for each feature the best matching rule
// that holds it, and the best matching rule of all. -1 where none.
struct RuleChoice {
    std::array<int, kFeatureCount> source = noRules();
    int best = -1;

    [[nodiscard]] int of(Feature feature) const { return source[static_cast<size_t>(feature)]; }

    [[nodiscard]] static constexpr std::array<int, kFeatureCount> noRules() {
        std::array<int, kFeatureCount> none{};
        none.fill(-1);
        return none;
    }
};
[[nodiscard]] RuleChoice chooseRules(const RuleSet& ruleSet, std::wstring_view title,
                                     const ProgramNameReader& program = {});

// The rule that gives the window the feature; -1 when it has none (no rule
// holds it, or an empty rule holds it as none).
[[nodiscard]] int givingRule(const RuleSet& ruleSet, const RuleChoice& choice, Feature feature);

// One rule with each feature taken from the rule that gives it; no pattern.
[[nodiscard]] Rule combinedRule(const RuleSet& ruleSet, const RuleChoice& choice);

} // namespace tovalin
