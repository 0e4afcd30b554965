#pragma once

#include "rules/rule.h"

#include <cstddef>
#include <iterator>

namespace tovalin {

// What a rule can give a window, in the order of the menu's submenus.
enum class Feature {
    AlwaysOnTop,
    MinimumSize,
    MaximumSize,
    MoveRegion,
    InitialPosition,
    Opacity,
    ClickThrough,
};
inline constexpr int kFeatureCount = 7;

// What the rules know of one feature: the fields that carry it. A new
// feature is a new row here; the empty rule, the combined rule and the clear
// of a removal follow from the rows.
struct RuleFeature {
    Feature feature;
    bool (*has)(const Rule&); // the rule carries the feature
    void (*take)(Rule& combined,
                 const Rule& giver); // copies its fields from the rule that gives it
    void (*clear)(Rule&);            // the rule no longer carries it
};

inline constexpr RuleFeature kRuleFeatures[] = {
    {Feature::AlwaysOnTop, hasAlwaysOnTop, [](Rule& to, const Rule&) { to.topmost = true; },
     [](Rule& r) { r.topmost = false; }},
    {Feature::MinimumSize, hasMinimumSize,
     [](Rule& to, const Rule& from) {
         to.minWidth = from.minWidth;
         to.minHeight = from.minHeight;
     },
     [](Rule& r) { r.minWidth = r.minHeight = 0; }},
    {Feature::MaximumSize, hasMaximumSize,
     [](Rule& to, const Rule& from) {
         to.maxWidth = from.maxWidth;
         to.maxHeight = from.maxHeight;
     },
     [](Rule& r) { r.maxWidth = r.maxHeight = 0; }},
    {Feature::MoveRegion, hasMoveRegion,
     [](Rule& to, const Rule& from) { to.moveRegion = from.moveRegion; },
     [](Rule& r) {
         r.moveRegion = RECT{0, 0, 0, 0};
     }},
    {Feature::InitialPosition, hasInitialPosition,
     [](Rule& to, const Rule& from) {
         to.initialPosition = from.initialPosition;
         to.hasInitialPosition = true;
     },
     [](Rule& r) {
         r.initialPosition = POINT{0, 0};
         r.hasInitialPosition = false;
     }},
    {Feature::Opacity, hasOpacity,
     [](Rule& to, const Rule& from) {
         to.opacity = from.opacity;
         to.fade = from.fade;
     },
     [](Rule& r) {
         r.opacity = 0;
         r.fade = false;
     }},
    {Feature::ClickThrough, hasClickThrough, [](Rule& to, const Rule&) { to.through = true; },
     [](Rule& r) { r.through = false; }},
};
static_assert(std::size(kRuleFeatures) == kFeatureCount, "one row per feature");

[[nodiscard]] constexpr bool rowsFollowFeatures() {
    for (int f = 0; f < kFeatureCount; ++f) {
        if (kRuleFeatures[f].feature != static_cast<Feature>(f)) {
            return false;
        }
    }
    return true;
}
static_assert(rowsFollowFeatures(), "Feature values index the rows");

[[nodiscard]] constexpr const RuleFeature& ruleFeature(Feature feature) {
    return kRuleFeatures[static_cast<size_t>(feature)];
}

// Whether the rule carries the feature.
[[nodiscard]] bool ruleHasFeature(const Rule& rule, Feature feature);
// A rule that carries no feature (an @exe alone keeps nothing).
[[nodiscard]] bool isEmptyRule(const Rule& rule);
// Resets the fields that carry the feature.
void clearRuleFeature(Rule& rule, Feature feature);

} // namespace tovalin
