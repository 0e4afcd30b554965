#pragma once

#include "base/virtual_screen.h"
#include "l10n/catalog.h"
#include "rules/feature_rules.h"
#include "rules/rule_features.h"
#include "rules/rule.h"

#include <windows.h>

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

// How a feature's value is shown and edited in the rules window.
enum class ValueKind {
    Toggle,  // a check box
    Size,    // width and height
    Region,  // left, top, right, bottom
    Point,   // x and y
    Percent, // a slider, and whether it only applies while the window is not in use
};

// One feature's value as the rules window edits it; each kind reads its own fields.
struct FeatureField {
    bool on = false;
    SIZE size{0, 0};
    RECT region{0, 0, 0, 0};
    POINT point{0, 0};
    int percent = kMaxOpacity;
    bool fade = false;
};
[[nodiscard]] bool operator==(const FeatureField& a, const FeatureField& b);

// A feature as a column of the rules list and a row of the edit dialog:
// its heading, how its value is edited, and the rule's fields for the value.
// Whether a rule has the feature, and clearing it, come from the rules'
// own table (rules/rule_features.h).
struct FeatureEditor {
    Feature feature;
    MessageId title; // the column's heading and the dialog's check box
    ValueKind kind;
    void (*get)(const Rule&, FeatureField&); // the value of a rule that has the feature
    void (*set)(Rule&, const FeatureField&); // gives the rule the feature with the value
    MessageId pickerHint = 0;                // a Size row's picker hint, "{0}" the window
};

inline constexpr FeatureEditor kFeatureEditors[] = {
    {Feature::AlwaysOnTop, msg::ColumnAlwaysOnTop, ValueKind::Toggle,
     [](const Rule&, FeatureField&) {}, [](Rule& r, const FeatureField&) { r.topmost = true; }},
    {Feature::MinimumSize, msg::ColumnMinimumSize, ValueKind::Size,
     [](const Rule& r, FeatureField& f) {
         f.size = SIZE{r.minWidth, r.minHeight};
     },
     [](Rule& r, const FeatureField& f) {
         r.minWidth = f.size.cx;
         r.minHeight = f.size.cy;
     },
     msg::MinimumSizePickerHint},
    {Feature::MaximumSize, msg::ColumnMaximumSize, ValueKind::Size,
     [](const Rule& r, FeatureField& f) {
         f.size = SIZE{r.maxWidth, r.maxHeight};
     },
     [](Rule& r, const FeatureField& f) {
         r.maxWidth = f.size.cx;
         r.maxHeight = f.size.cy;
     },
     msg::MaximumSizePickerHint},
    {Feature::MoveRegion, msg::ColumnMoveRegion, ValueKind::Region,
     [](const Rule& r, FeatureField& f) { f.region = r.moveRegion; },
     [](Rule& r, const FeatureField& f) { r.moveRegion = f.region; }},
    {Feature::InitialPosition, msg::ColumnInitialPosition, ValueKind::Point,
     [](const Rule& r, FeatureField& f) { f.point = r.initialPosition; },
     [](Rule& r, const FeatureField& f) {
         r.initialPosition = f.point;
         r.hasInitialPosition = true;
     }},
    {Feature::Opacity, msg::ColumnOpacity, ValueKind::Percent,
     [](const Rule& r, FeatureField& f) {
         f.percent = r.opacity;
         f.fade = r.fade;
     },
     [](Rule& r, const FeatureField& f) {
         r.opacity = f.percent;
         r.fade = f.fade;
     }},
    {Feature::ClickThrough, msg::ColumnClickThrough, ValueKind::Toggle,
     [](const Rule&, FeatureField&) {}, [](Rule& r, const FeatureField&) { r.through = true; }},
};
static_assert(std::size(kFeatureEditors) == kFeatureCount, "every feature needs its editor");

[[nodiscard]] constexpr bool editorsFollowFeatures() {
    for (int f = 0; f < kFeatureCount; ++f) {
        if (kFeatureEditors[f].feature != static_cast<Feature>(f)) {
            return false;
        }
    }
    return true;
}
static_assert(editorsFollowFeatures(), "Feature values index the editors");

// The feature of the rule as the editor shows it: off, or on with its value.
[[nodiscard]] FeatureField readFeature(const FeatureEditor& editor, const Rule& rule);
// The rule with the feature off (its fields cleared) or on with the value.
void writeFeature(const FeatureEditor& editor, Rule& rule, const FeatureField& field);

// How many number fields a kind has.
[[nodiscard]] int numberCount(ValueKind kind);

// What a list cell shows: a check mark, a size, a region, a point, a percent.
[[nodiscard]] std::wstring cellText(const FeatureEditor& column, const Rule& rule);

// --- The edit dialog's fields ----------------------------------------------------

// The dialog's controls as text, before anything is read from them.
struct DraftField {
    bool on = false;
    std::wstring numbers[4];
    int percent = kMaxOpacity;
    bool fade = false;
};
struct RuleDraft {
    std::wstring pattern;
    std::wstring program;
    DraftField fields[kFeatureCount];
};
[[nodiscard]] RuleDraft draftOf(const Rule& rule);

// A draft read as a rule, or the reason it is refused (with its argument).
struct DraftResult {
    std::optional<Rule> rule;
    MessageId refusal = 0;
    std::wstring argument;
};
// Refused unless the rule's line in config.txt reads back as exactly this rule.
[[nodiscard]] DraftResult readDraft(const RuleDraft& draft);

// A whole number in [minimum, maximum]; blanks around it are allowed.
[[nodiscard]] std::optional<int32_t> parseWholeNumber(std::wstring_view text, int32_t minimum,
                                                      int32_t maximum);

// The rule as it stands now, with the fields that the user changed (from
// `before` to `edited`) taken from `edited`; the other fields stay as they
// stand, so a change made elsewhere meanwhile survives.
[[nodiscard]] Rule withChangedFields(const Rule& current, const Rule& before, const Rule& edited);

// --- Finding a rule again -----------------------------------------------------

// Where the rule last seen as `seen` at `hint` stands now: the same rule,
// nearest the hint; else a rule with its pattern and program (changed
// meanwhile), at the hint first; -1 when gone.
[[nodiscard]] int locateRule(const std::vector<Rule>& rules, const Rule& seen, int hint);
// The same rule for the window, perhaps with other values: its pattern and program.
[[nodiscard]] bool sameRule(const Rule& a, const Rule& b);

// --- Changes and their undoing ------------------------------------------------

// One change the rules window makes, and what undoes it.
struct RulesEdit {
    enum Kind { Insert, Remove, Replace, Move } kind = Insert;
    int index = 0;
    Rule rule;     // inserted, removed, moved, or the rule replaced
    Rule other;    // Replace: the rule it becomes
    int delta = 0; // Move: -1 up, +1 down
};
// Applies the edit to what the file holds; false when it does not apply
// (the rule is gone, no room, nothing to move past).
[[nodiscard]] bool applyEdit(RuleSet& rules, const RulesEdit& edit);
[[nodiscard]] RulesEdit inverseOf(const RulesEdit& edit);
// The index the edit leaves its rule at, for the selection.
[[nodiscard]] int indexAfter(const RulesEdit& edit);

// --- What the rules give the open windows -------------------------------------

struct SeenWindow {
    std::wstring title;
    ProgramNameReader program;
};
// For each rule, how many of the windows it gives at least one feature to.
[[nodiscard]] std::vector<int> windowCounts(const RuleSet& rules,
                                            const std::vector<SeenWindow>& windows);

// A window the edited rule matches, and the features it holds that another
// rule gives that window instead.
struct MatchedWindow {
    size_t window = 0;
    std::vector<Feature> outrankedFor;
};
// index: the edited rule's place, -1 for a new rule (it goes to the end).
[[nodiscard]] std::vector<MatchedWindow> matchedWindows(const RuleSet& rules, int index,
                                                        const Rule& edited,
                                                        const std::vector<SeenWindow>& windows);

// --- The settings section and the rules past the limit -------------------------

struct SettingRow {
    std::wstring name;  // "@hotkey="
    std::wstring value; // "Ctrl+Win+T"
};
[[nodiscard]] std::vector<SettingRow> settingRows(const RuleSet& rules);

// The rules of the lines past the 100th rule, which are kept but not read.
[[nodiscard]] std::vector<Rule> rulesPastLimit(const RuleSet& rules, const VirtualScreen& screen);

} // namespace tovalin
