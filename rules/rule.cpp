#include "rules/rule.h"

#include <utility>

namespace tovalin {

RuleSet defaultRuleSet() {
    return RuleSet{};
}

bool hasAlwaysOnTop(const Rule& rule) {
    return rule.topmost;
}

bool hasMinimumSize(const Rule& rule) {
    return rule.minWidth > 0 || rule.minHeight > 0;
}

bool hasMaximumSize(const Rule& rule) {
    return rule.maxWidth > 0 || rule.maxHeight > 0;
}

bool hasMoveRegion(const Rule& rule) {
    return rule.moveRegion.left < rule.moveRegion.right &&
           rule.moveRegion.top < rule.moveRegion.bottom;
}

bool hasInitialPosition(const Rule& rule) {
    return rule.hasInitialPosition;
}

bool hasProgram(const Rule& rule) {
    return !rule.program.empty();
}

bool hasClickThrough(const Rule& rule) {
    return rule.through;
}

bool hasOpacity(const Rule& rule) {
    return rule.opacity > 0;
}

bool showsBelowFullOpacity(const Rule& rule) {
    return hasOpacity(rule) && rule.opacity < kMaxOpacity;
}

int32_t clampSizeValue(int64_t value) {
    if (value < 1) {
        return 0;
    }
    return value > kMaxSizeValue ? kMaxSizeValue : static_cast<int32_t>(value);
}

RECT normalizedMoveRegion(const RECT& region) {
    if (region.left < region.right && region.top < region.bottom) {
        return region;
    }
    return RECT{0, 0, 0, 0};
}

std::wstring clampPattern(std::wstring pattern) {
    // Counts units, but never keeps half a surrogate pair: it would match nothing.
    if (pattern.size() > kMaxPatternLength) {
        const wchar_t last = pattern[kMaxPatternLength - 1];
        pattern.resize(last >= 0xD800 && last <= 0xDBFF ? kMaxPatternLength - 1
                                                        : kMaxPatternLength);
    }
    return pattern;
}

bool isValidProgramName(std::wstring_view name) {
    return !name.empty() && name.size() <= kMaxProgramLength &&
           name.find_first_of(L"\\/:") == std::wstring_view::npos;
}

int32_t clampOpacity(int64_t percent) {
    if (percent < kMinOpacity) {
        return kMinOpacity;
    }
    return percent > kMaxOpacity ? kMaxOpacity : static_cast<int32_t>(percent);
}

bool appendRule(RuleSet& ruleSet, Rule rule) {
    if (ruleSet.rules.size() >= kMaxRules) {
        return false;
    }
    ruleSet.rules.push_back(std::move(rule));
    return true;
}

void deleteRule(RuleSet& ruleSet, size_t index) {
    if (index < ruleSet.rules.size()) {
        ruleSet.rules.erase(ruleSet.rules.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

} // namespace tovalin
