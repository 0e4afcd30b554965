#pragma once

#include "engine/rule_edits.h"
#include "l10n/catalog.h"
#include "menu/command_target.h"
#include "menu/mark_glyphs.h"
#include "menu/value_choosers.h"
#include "rules/rule.h"

#include <windows.h>

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

namespace tovalin {

struct IdRange {
    UINT first = 0;
    UINT last = 0;
    [[nodiscard]] constexpr bool holds(UINT id) const { return id >= first && id <= last; }
    [[nodiscard]] constexpr size_t size() const { return last - first + 1; }
};

// The window test of a feature's active window and window items.
enum class WindowTestKind {
    Candidate, // visible, unowned, not cloaked, not a shell window, titled
    Sized,     // visible, unowned, not cloaked, not a shell window, not minimized, at least 1 x 1
};

// The value operations of the rows, over the rule edits.
[[nodiscard]] EditOutcome pinTopmost(EngineContext& engine, const RuleTarget& target,
                                     const FeatureValue& value);
[[nodiscard]] EditOutcome unpinTopmost(EngineContext& engine, const RuleTarget& target);
[[nodiscard]] EditOutcome setMinimumSizeValue(EngineContext& engine, const RuleTarget& target,
                                              const FeatureValue& value);
[[nodiscard]] EditOutcome setMaximumSizeValue(EngineContext& engine, const RuleTarget& target,
                                              const FeatureValue& value);
[[nodiscard]] EditOutcome setMoveRegionValue(EngineContext& engine, const RuleTarget& target,
                                             const FeatureValue& value);
[[nodiscard]] EditOutcome setInitialPositionValue(EngineContext& engine, const RuleTarget& target,
                                                  const FeatureValue& value);
[[nodiscard]] EditOutcome setOpacityValue(EngineContext& engine, const RuleTarget& target,
                                          const FeatureValue& value);
[[nodiscard]] EditOutcome setClickThroughValue(EngineContext& engine, const RuleTarget& target,
                                               const FeatureValue& value);
[[nodiscard]] std::wstring sizeText(const FeatureValue& value);
// What a window item shows after the title, from the window's rectangle.
[[nodiscard]] std::wstring windowSizeDetail(const RECT& window);
[[nodiscard]] std::wstring windowPositionDetail(const RECT& window);
// What the window shows now: "60%" for a layered window at that alpha, "100%"
// for one that is not layered; empty where it draws its own per-pixel alpha.
[[nodiscard]] std::wstring windowOpacityDetail(HWND window);
[[nodiscard]] std::wstring opacityDetailFor(bool layered, bool attributesRead, BYTE alpha,
                                            DWORD flags);
[[nodiscard]] std::wstring regionText(const FeatureValue& value);
[[nodiscard]] std::wstring positionText(const FeatureValue& value);
[[nodiscard]] std::wstring percentText(const FeatureValue& value);

// One feature, whole: its items in the menu, its window test, how its value
// is chosen, stored and cleared, and what the balloons say.
struct FeatureInfo {
    Feature feature;
    MessageId submenuTitle;
    UINT activeId;
    IdRange windowItems; // candidate i is windowItems.first + i; its size is the cap
    IdRange ruleItems;   // position k in the feature's registered-rule list
    // For the active item and the window items, in the menu and again at the click.
    WindowTestKind windowTest;
    bool toggles;    // a click anywhere on an item registers or removes, without a picker
    MarkGlyph glyph; // drawn on an item whose rule has the feature
    ValueChooser chooseForWindow;
    ValueChooser chooseForRule; // a registered rule with no open window; null: not possible
    EditOutcome (*setValue)(EngineContext&, const RuleTarget&, const FeatureValue&);
    EditOutcome (*clearValue)(EngineContext&, const RuleTarget&);
    std::wstring (*valueText)(const FeatureValue&) = nullptr; // the "set" text's {1}
    // Shown in brackets after the title of the active and window items of a
    // feature with the sized-window test; null: the title alone.
    std::wstring (*windowDetail)(const RECT& window) = nullptr;
    // Shown in brackets after the title of the active and window items of a
    // feature of any test, read off the window itself; empty: nothing.
    std::wstring (*windowValue)(HWND window) = nullptr;
    // Whether a window's items may register the feature, from what its rules
    // give it together; null: always. A window that has the feature keeps its
    // items enabled, so that it can always be removed.
    bool (*availableFor)(const Rule& combined) = nullptr;
    MessageId unavailable = 0; // the tooltip of a disabled item: what to set first
    MessageId set = 0;         // a registration or update saved; unused where the feature toggles
    MessageId cleared = 0;     // a removal saved; unused where the feature toggles
    MessageId notSaved = 0;    // a registration or update whose save failed
    // A removal on a window that a broader rule gives the feature: the
    // tooltip names that rule ({0}), and its program ({1}) for a rule with @exe.
    MessageId givenByRule = msg::TooltipSetByRule;
    MessageId givenByProgramRule = msg::TooltipSetByProgramRule;
    // After a removal, another rule ({1}) still gives the window ({0}) the feature.
    MessageId stillGiven = msg::StillSetByRule;
};

// Every feature, in the order of the menu's submenus; Feature values index it.
inline constexpr FeatureInfo kFeatures[] = {
    {.feature = Feature::AlwaysOnTop,
     .submenuTitle = msg::MenuAlwaysOnTop,
     .activeId = 1012,
     .windowItems = {2500, 2999},
     .ruleItems = {3600, 3699},
     .windowTest = WindowTestKind::Candidate,
     .toggles = true,
     .glyph = kCheckGlyph,
     .chooseForWindow = chooseNothing,
     .chooseForRule = chooseNothing,
     .setValue = pinTopmost,
     .clearValue = unpinTopmost,
     .notSaved = msg::AlwaysOnTopSaveFailed,
     .givenByRule = msg::TooltipPinnedByRule,
     .givenByProgramRule = msg::TooltipPinnedByProgramRule,
     .stillGiven = msg::StillPinnedByRule},
    {.feature = Feature::MinimumSize,
     .submenuTitle = msg::MenuMinimumSize,
     .activeId = 1006,
     .windowItems = {3000, 3499},
     .ruleItems = {3700, 3799},
     .windowTest = WindowTestKind::Sized,
     .toggles = false,
     .glyph = kMinimumSizeGlyph,
     .chooseForWindow = chooseMinimumSize,
     .chooseForRule = chooseMinimumSizeOfRule,
     .setValue = setMinimumSizeValue,
     .clearValue = clearMinimumSize,
     .valueText = sizeText,
     .windowDetail = windowSizeDetail,
     .set = msg::MinimumSizeSet,
     .cleared = msg::MinimumSizeCleared,
     .notSaved = msg::MinimumSizeSaveFailed},
    {.feature = Feature::MaximumSize,
     .submenuTitle = msg::MenuMaximumSize,
     .activeId = 1014,
     .windowItems = {4100, 4599},
     .ruleItems = {4600, 4699},
     .windowTest = WindowTestKind::Sized,
     .toggles = false,
     .glyph = kMaximumSizeGlyph,
     .chooseForWindow = chooseMaximumSize,
     .chooseForRule = chooseMaximumSizeOfRule,
     .setValue = setMaximumSizeValue,
     .clearValue = clearMaximumSize,
     .valueText = sizeText,
     .windowDetail = windowSizeDetail,
     .set = msg::MaximumSizeSet,
     .cleared = msg::MaximumSizeCleared,
     .notSaved = msg::MaximumSizeSaveFailed},
    {.feature = Feature::MoveRegion,
     .submenuTitle = msg::MenuMoveRegion,
     .activeId = 1011,
     .windowItems = {3500, 3599},
     .ruleItems = {3800, 3899},
     .windowTest = WindowTestKind::Candidate,
     .toggles = false,
     .glyph = kMoveRegionGlyph,
     .chooseForWindow = chooseMoveRegion,
     .chooseForRule = chooseMoveRegionOfRule,
     .setValue = setMoveRegionValue,
     .clearValue = clearMoveRegion,
     .valueText = regionText,
     .set = msg::MoveRegionSet,
     .cleared = msg::MoveRegionCleared,
     .notSaved = msg::MoveRegionSaveFailed},
    {.feature = Feature::InitialPosition,
     .submenuTitle = msg::MenuInitialPosition,
     .activeId = 1013,
     .windowItems = {3900, 3999},
     .ruleItems = {4000, 4099},
     .windowTest = WindowTestKind::Sized,
     .toggles = false,
     .glyph = kInitialPositionGlyph,
     .chooseForWindow = chooseWindowPosition,
     .chooseForRule = nullptr, // a position is taken from a window
     .setValue = setInitialPositionValue,
     .clearValue = clearInitialPosition,
     .valueText = positionText,
     .windowDetail = windowPositionDetail,
     .set = msg::InitialPositionSet,
     .cleared = msg::InitialPositionCleared,
     .notSaved = msg::InitialPositionSaveFailed},
    {.feature = Feature::Opacity,
     .submenuTitle = msg::MenuOpacity,
     .activeId = 1015,
     .windowItems = {4700, 5199},
     .ruleItems = {5200, 5299},
     .windowTest = WindowTestKind::Candidate,
     .toggles = false,
     .glyph = kOpacityGlyph,
     .chooseForWindow = chooseOpacity,
     .chooseForRule = chooseOpacityOfRule,
     .setValue = setOpacityValue,
     .clearValue = clearOpacity,
     .valueText = percentText,
     .windowValue = windowOpacityDetail,
     .set = msg::OpacitySet,
     .cleared = msg::OpacityCleared,
     .notSaved = msg::OpacitySaveFailed},
    {.feature = Feature::ClickThrough,
     .submenuTitle = msg::MenuClickThrough,
     .activeId = 1017,
     .windowItems = {5300, 5799},
     .ruleItems = {5800, 5899},
     .windowTest = WindowTestKind::Candidate,
     .toggles = true,
     .glyph = kCheckGlyph,
     .chooseForWindow = chooseNothing,
     .chooseForRule = chooseNothing,
     .setValue = setClickThroughValue,
     .clearValue = clearClickThrough,
     .availableFor = showsBelowFullOpacity,
     .unavailable = msg::TooltipSetOpacityFirst,
     .notSaved = msg::ClickThroughSaveFailed},
};
static_assert(std::size(kFeatures) == kFeatureCount, "one row per feature");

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

// Whether a window's active and window items are enabled: the row's
// condition holds for what the chosen rules give it together, or it has the
// feature already.
[[nodiscard]] bool windowItemAvailable(const FeatureInfo& info, const RuleSet& ruleSet,
                                       const RuleChoice& choice);

// Whether the target has the feature, from whichever rule: its items are marked.
[[nodiscard]] bool isMarked(const FeatureInfo& info, const EngineContext& engine,
                            const RuleTarget& target);

} // namespace tovalin
