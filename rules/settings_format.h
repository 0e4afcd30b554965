#pragma once

#include "base/virtual_screen.h"
#include "rules/rule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

enum class NumberRole {
    MinWidth,
    MinHeight,
    RegionLeft,
    RegionTop,
    RegionRight,
    RegionBottom,
    InitialX,
    InitialY,
    MaxWidth,
    MaxHeight,
};

inline constexpr int32_t kMaxFileNumber = 1'000'000;

[[nodiscard]] std::string formatRuleSet(const RuleSet& ruleSet);
[[nodiscard]] std::string formatRuleLine(const Rule& rule);

[[nodiscard]] RuleSet parseRuleSet(std::string_view bytes, const VirtualScreen& screen);
[[nodiscard]] std::optional<bool> parseMasterSwitchLine(std::wstring_view line);
// The chord of a "@hotkey=" line; a malformed value gives the default chord.
[[nodiscard]] std::optional<Hotkey> parseHotkeyLine(std::wstring_view line);
// The frame of a "@border=" line; a malformed or missing value gives the default.
[[nodiscard]] std::optional<Border> parseBorderLine(std::wstring_view line);
[[nodiscard]] std::optional<Rule> parseRuleLine(std::wstring_view line,
                                                const VirtualScreen& screen);

struct StrippedText {
    std::wstring text;
    bool found = false;
};
[[nodiscard]] StrippedText stripNotopWords(std::wstring_view text);

[[nodiscard]] std::optional<int32_t> parseNumberField(std::wstring_view text, NumberRole role,
                                                      const VirtualScreen& screen);

} // namespace tovalin
