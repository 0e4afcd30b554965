#include "rules/feature_rules.h"

#include "rules/pattern.h"

#include <optional>

namespace tovalin {

bool ruleHasFeature(const Rule& rule, Feature feature) {
    switch (feature) {
    case Feature::AlwaysOnTop:
        return hasAlwaysOnTop(rule);
    case Feature::MinimumSize:
        return hasMinimumSize(rule);
    case Feature::MaximumSize:
        return hasMaximumSize(rule);
    case Feature::MoveRegion:
        return hasMoveRegion(rule);
    case Feature::InitialPosition:
        return hasInitialPosition(rule);
    case Feature::Opacity:
        return hasOpacity(rule);
    }
    return false;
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
        for (int f = 0; f < kFeatureCount; ++f) {
            int& source = choice.source[static_cast<size_t>(f)];
            if (ruleHoldsFeature(rule, static_cast<Feature>(f)) && better(source, i)) {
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
    combined.topmost = false;
    const auto from = [&](Feature feature) -> const Rule* {
        const int index = givingRule(ruleSet, choice, feature);
        return index < 0 ? nullptr : &ruleSet.rules[static_cast<size_t>(index)];
    };
    if (from(Feature::AlwaysOnTop)) {
        combined.topmost = true;
    }
    if (const Rule* rule = from(Feature::MinimumSize)) {
        combined.minWidth = rule->minWidth;
        combined.minHeight = rule->minHeight;
    }
    if (const Rule* rule = from(Feature::MaximumSize)) {
        combined.maxWidth = rule->maxWidth;
        combined.maxHeight = rule->maxHeight;
    }
    if (const Rule* rule = from(Feature::MoveRegion)) {
        combined.moveRegion = rule->moveRegion;
    }
    if (const Rule* rule = from(Feature::InitialPosition)) {
        combined.initialPosition = rule->initialPosition;
        combined.hasInitialPosition = true;
    }
    if (const Rule* rule = from(Feature::Opacity)) {
        combined.opacity = rule->opacity;
        combined.fade = rule->fade;
    }
    return combined;
}

} // namespace tovalin
