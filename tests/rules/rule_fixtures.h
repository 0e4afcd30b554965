#pragma once

#include "rules/rule_features.h"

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
                                .opacity = 60};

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

} // namespace tovalin
