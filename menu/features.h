#pragma once

#include "engine/rule_edits.h"
#include "l10n/catalog.h"
#include "rules/rule.h"

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string_view>

namespace tovalin {

// What a feature item of the tray menu shows.
enum class MarkKind : int {
    None = 0,
    AlwaysOnTop = 1,
    MinimumSize = 2,
    MaximumSize = 3,
    MoveRegion = 4,
    InitialPosition = 5,
};

enum class Feature { AlwaysOnTop, MinimumSize, MaximumSize, MoveRegion, InitialPosition };
inline constexpr int kFeatureCount = 5;

struct IdRange {
    UINT first = 0;
    UINT last = 0;
    [[nodiscard]] constexpr bool holds(UINT id) const { return id >= first && id <= last; }
    [[nodiscard]] constexpr size_t size() const { return last - first + 1; }
};

// The window test of a feature's active window and window items.
enum class WindowTestKind {
    Candidate, // visible, unowned, not a shell window, titled
    Sized,     // visible, unowned, not a shell window, not minimized, at least 1 x 1
};

struct FeatureInfo {
    Feature feature;
    MarkKind mark;
    MessageId submenuTitle;
    UINT activeId;
    IdRange windowItems; // candidate i is windowItems.first + i; its size is the cap
    IdRange ruleItems;   // position k in the feature's registered-rule list
    WindowTestKind windowTest;
    bool toggles; // a click anywhere on an item registers or removes, without a picker
    bool (*ruleHas)(const Rule&);
    // Whether the rule for a window (its title and program) has the feature.
    bool (*registeredFor)(const EngineContext&, const RuleTarget& target);
    // Null, and cleared unused, where the feature is removed by toggling.
    EditOutcome (*clear)(EngineContext&, const RuleTarget& target) = nullptr;
    MessageId cleared = 0;
    MessageId set = 0;      // unused where the feature toggles
    MessageId notSaved = 0; // a registration or update whose save failed
};

// Every feature, in the order of the menu's submenus; Feature values index it.
inline constexpr FeatureInfo kFeatures[kFeatureCount] = {
    {.feature = Feature::AlwaysOnTop,
     .mark = MarkKind::AlwaysOnTop,
     .submenuTitle = msg::MenuAlwaysOnTop,
     .activeId = 1012,
     .windowItems = {2500, 2999},
     .ruleItems = {3600, 3699},
     .windowTest = WindowTestKind::Candidate,
     .toggles = true,
     .ruleHas = hasAlwaysOnTop,
     .registeredFor = topmostFlagFor,
     .notSaved = msg::AlwaysOnTopSaveFailed},
    {.feature = Feature::MinimumSize,
     .mark = MarkKind::MinimumSize,
     .submenuTitle = msg::MenuMinimumSize,
     .activeId = 1006,
     .windowItems = {3000, 3499},
     .ruleItems = {3700, 3799},
     .windowTest = WindowTestKind::Sized,
     .toggles = false,
     .ruleHas = hasMinimumSize,
     .registeredFor = hasMinimumSizeFor,
     .clear = clearMinimumSize,
     .cleared = msg::MinimumSizeCleared,
     .set = msg::MinimumSizeSet,
     .notSaved = msg::MinimumSizeSaveFailed},
    {.feature = Feature::MaximumSize,
     .mark = MarkKind::MaximumSize,
     .submenuTitle = msg::MenuMaximumSize,
     .activeId = 1014,
     .windowItems = {4100, 4599},
     .ruleItems = {4600, 4699},
     .windowTest = WindowTestKind::Sized,
     .toggles = false,
     .ruleHas = hasMaximumSize,
     .registeredFor = hasMaximumSizeFor,
     .clear = clearMaximumSize,
     .cleared = msg::MaximumSizeCleared,
     .set = msg::MaximumSizeSet,
     .notSaved = msg::MaximumSizeSaveFailed},
    {.feature = Feature::MoveRegion,
     .mark = MarkKind::MoveRegion,
     .submenuTitle = msg::MenuMoveRegion,
     .activeId = 1011,
     .windowItems = {3500, 3599},
     .ruleItems = {3800, 3899},
     .windowTest = WindowTestKind::Candidate,
     .toggles = false,
     .ruleHas = hasMoveRegion,
     .registeredFor = hasMoveRegionFor,
     .clear = clearMoveRegion,
     .cleared = msg::MoveRegionCleared,
     .set = msg::MoveRegionSet,
     .notSaved = msg::MoveRegionSaveFailed},
    {.feature = Feature::InitialPosition,
     .mark = MarkKind::InitialPosition,
     .submenuTitle = msg::MenuInitialPosition,
     .activeId = 1013,
     .windowItems = {3900, 3999},
     .ruleItems = {4000, 4099},
     .windowTest = WindowTestKind::Sized,
     .toggles = false,
     .ruleHas = hasInitialPosition,
     .registeredFor = hasInitialPositionFor,
     .clear = clearInitialPosition,
     .cleared = msg::InitialPositionCleared,
     .set = msg::InitialPositionSet,
     .notSaved = msg::InitialPositionSaveFailed},
};

[[nodiscard]] constexpr const FeatureInfo& featureInfo(Feature feature) {
    return kFeatures[static_cast<int>(feature)];
}

enum class ItemKind { Active, Window, Rule };

// What a feature command id stands for: index is the candidate index of a
// window item, the position in the registered-rule list of a rule item.
struct FeatureItem {
    const FeatureInfo* info = nullptr;
    ItemKind kind = ItemKind::Active;
    size_t index = 0;
};

[[nodiscard]] constexpr std::optional<FeatureItem> featureItemFor(UINT id) {
    for (const FeatureInfo& info : kFeatures) {
        if (id == info.activeId) {
            return FeatureItem{&info, ItemKind::Active, 0};
        }
        if (info.windowItems.holds(id)) {
            return FeatureItem{&info, ItemKind::Window, id - info.windowItems.first};
        }
        if (info.ruleItems.holds(id)) {
            return FeatureItem{&info, ItemKind::Rule, id - info.ruleItems.first};
        }
    }
    return std::nullopt;
}

// The ids after which the menu opens again.
[[nodiscard]] constexpr bool isFeatureCommand(UINT id) {
    return featureItemFor(id).has_value();
}

[[nodiscard]] constexpr bool isToggleItem(UINT id) {
    const std::optional<FeatureItem> item = featureItemFor(id);
    return item && item->info->toggles;
}

[[nodiscard]] constexpr bool isRegisteredRuleItem(UINT id) {
    const std::optional<FeatureItem> item = featureItemFor(id);
    return item && item->kind == ItemKind::Rule;
}

// The feature's mark when the rule for the target has it.
[[nodiscard]] MarkKind markFor(const FeatureInfo& info, const EngineContext& engine,
                               const RuleTarget& target);

} // namespace tovalin
