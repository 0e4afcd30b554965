#pragma once

#include "rules/feature_rules.h"
#include "rules/rule_features.h"
#include "rules/utf8.h"

#include <string>
#include <string_view>

namespace tovalin {

// A rule that carries every feature; each row of the table takes one away.
inline const Rule kEveryFeature{.pattern = L"P",
                                .minWidth = 10,
                                .minHeight = 20,
                                .maxWidth = 300,
                                .maxHeight = 400,
                                .moveRegion = {1, 2, 900, 700},
                                .initialPosition = {-5, 6},
                                .hasInitialPosition = true,
                                .program = L"p.exe",
                                .opacity = 60,
                                .through = true};

// The rule with only the feature's fields of kEveryFeature.
inline Rule onlyFeature(Feature feature) {
    Rule rule = kEveryFeature;
    for (const RuleFeature& row : kRuleFeatures) {
        if (row.feature != feature) {
            row.clear(rule);
        }
    }
    return rule;
}

// The best matching rule of all, as the rules choose it for a window.
inline int bestRuleIndex(const RuleSet& rules, std::wstring_view title,
                         const ProgramNameReader& program = {}) {
    return chooseRules(rules, title, program).best;
}
inline const Rule* bestRule(const RuleSet& rules, std::wstring_view title,
                            const ProgramNameReader& program = {}) {
    const int index = bestRuleIndex(rules, title, program);
    return index < 0 ? nullptr : &rules.rules[static_cast<size_t>(index)];
}

} // namespace tovalin
