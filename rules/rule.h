#pragma once

#include "rules/border.h"
#include "rules/hotkey.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// In the global namespace, where argument-dependent lookup finds them for the
// Windows structures.
[[nodiscard]] inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
[[nodiscard]] inline bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}

namespace tovalin {

inline constexpr size_t kMaxRules = 100;
inline constexpr size_t kMaxPatternLength = 512; // UTF-16 units
inline constexpr int32_t kMaxSizeValue = 8192;
inline constexpr size_t kMaxProgramLength = 260; // UTF-16 units
// Percent of a window's own opacity; 100 is the window as it is.
inline constexpr int32_t kMinOpacity = 20;
inline constexpr int32_t kMaxOpacity = 100;

struct Rule {
    std::wstring pattern;
    bool topmost = true;
    int32_t minWidth = 0;
    int32_t minHeight = 0;
    int32_t maxWidth = 0;
    int32_t maxHeight = 0;
    RECT moveRegion{0, 0, 0, 0};
    POINT initialPosition{0, 0};
    bool hasInitialPosition = false;
    // An executable file name (@exe): the rule applies only to that program's
    // windows. Empty: any program.
    std::wstring program;
    // Percent the window is shown at (@opacity), or with `fade` only while it
    // is neither in front nor under the cursor (@fade). 0: as it is.
    int32_t opacity = 0;
    bool fade = false;
    // Clicks pass through the window (@through) while it is kept on top and
    // shown below full opacity, and is not in front.
    bool through = false;

    // Field by field, so that a new field is compared without a new line.
    [[nodiscard]] bool operator==(const Rule&) const = default;
};

// Which windows keep their places when monitors come and go (@keep-places=):
// none, those some rule matches, or every candidate window.
enum class KeepPlaces { Off, Rules, All };

struct RuleSet {
    bool enabled = true;
    Hotkey hotkey;
    // The chords that make the foreground window more transparent and more opaque.
    Hotkey opacityDown = kOpacityDownChord;
    Hotkey opacityUp = kOpacityUpChord;
    // The chord that lets every click-through window take clicks, and again not.
    Hotkey throughPause = kThroughPauseChord;
    Border border;
    KeepPlaces keepPlaces = KeepPlaces::Off;
    std::vector<Rule> rules;
    // The file's lines after its last rule that counts, as they stood (each
    // ending in LF), so that a save keeps the rules that are not read.
    std::string linesPastLimit;

    [[nodiscard]] bool operator==(const RuleSet&) const = default;
};

[[nodiscard]] RuleSet defaultRuleSet();

[[nodiscard]] bool hasAlwaysOnTop(const Rule& rule);
[[nodiscard]] bool hasMinimumSize(const Rule& rule);
[[nodiscard]] bool hasMaximumSize(const Rule& rule);
[[nodiscard]] bool hasMoveRegion(const Rule& rule);
[[nodiscard]] bool hasInitialPosition(const Rule& rule);
[[nodiscard]] bool hasProgram(const Rule& rule);
[[nodiscard]] bool hasOpacity(const Rule& rule);
[[nodiscard]] bool hasClickThrough(const Rule& rule);
// An opacity under 100%: @opacity always, @fade while the window is faded.
[[nodiscard]] bool showsBelowFullOpacity(const Rule& rule);

// Range rules applied to every value that enters a rule.
[[nodiscard]] int32_t clampSizeValue(int64_t value);
[[nodiscard]] RECT normalizedMoveRegion(const RECT& region);
[[nodiscard]] std::wstring clampPattern(std::wstring pattern);
// A file name without a folder part, 1 to 260 units.
[[nodiscard]] bool isValidProgramName(std::wstring_view name);
// kMinOpacity to kMaxOpacity.
[[nodiscard]] int32_t clampOpacity(int64_t percent);

// False, and nothing changed, when the set already holds kMaxRules rules.
[[nodiscard]] bool appendRule(RuleSet& ruleSet, Rule rule);
// An index outside the list changes nothing.
void deleteRule(RuleSet& ruleSet, size_t index);

} // namespace tovalin
