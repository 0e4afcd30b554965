#include "rules/feature_rules.h"

#include "rules/pattern.h"

#include <optional>

namespace tovalin {

bool ruleHasFeature(const Rule& rule, Feature feature) {
    return ruleFeature(feature).has(rule);
}

bool isEmptyRule(const Rule& rule) {
    for (const RuleFeature& row : kRuleFeatures) {
        if (row.has(rule)) {
            return false;
        }
    }
    return true;
}

void clearRuleFeature(Rule& rule, Feature feature) {
    ruleFeature(feature).clear(rule);
}

bool ruleHoldsFeature(const Rule& rule, Feature feature) {
    return ruleHasFeature(rule, feature) || isEmptyRule(rule);
}

bool outranks(const Rule& a, size_t ai, const Rule& b, size_t bi) {
    if (hasProgram(a) != hasProgram(b)) {
        return hasProgram(a);
    }
    if (a.pattern.size() != b.pattern.size()) {
        return a.pattern.size() > b.pattern.size();
    }
    return ai < bi;
}

RuleChoice chooseRules(const RuleSet& ruleSet, std::wstring_view title,
                       const ProgramNameReader& program) {
    RuleChoice choice;
    std::optional<std::wstring> name; // read on first need
    const auto better = [&](int current, size_t i) {
        return current < 0 ||
               outranks(ruleSet.rules[i], i, ruleSet.rules[static_cast<size_t>(current)],
                        static_cast<size_t>(current));
    };
    for (size_t i = 0; i < ruleSet.rules.size(); ++i) {
        const Rule& rule = ruleSet.rules[i];
        // An empty pattern never applies, whatever the matcher says.
        if (rule.pattern.empty() || !matchesTitle(title, rule.pattern)) {
            continue;
        }
        if (hasProgram(rule)) {
            if (!name) {
                name = program ? program() : std::wstring();
            }
            if (!matchesProgram(*name, rule.program)) {
                continue;
            }
        }
        const int index = static_cast<int>(i);
        if (better(choice.best, i)) {
            choice.best = index;
        }
        const bool empty = isEmptyRule(rule);
        for (const RuleFeature& row : kRuleFeatures) {
            int& source = choice.source[static_cast<size_t>(row.feature)];
            if ((empty || row.has(rule)) && better(source, i)) {
                source = index;
            }
        }
    }
    return choice;
}

int givingRule(const RuleSet& ruleSet, const RuleChoice& choice, Feature feature) {
    const int index = choice.of(feature);
    return index >= 0 && ruleHasFeature(ruleSet.rules[static_cast<size_t>(index)], feature) ? index
                                                                                            : -1;
}

Rule combinedRule(const RuleSet& ruleSet, const RuleChoice& choice) {
    Rule combined;
    for (const RuleFeature& row : kRuleFeatures) {
        row.clear(combined);
        const int index = givingRule(ruleSet, choice, row.feature);
        if (index >= 0) {
            row.take(combined, ruleSet.rules[static_cast<size_t>(index)]);
        }
    }
    return combined;
}

} // namespace tovalin
