#pragma once

#include "base/virtual_screen.h"
#include "rules/rule.h"
#include "rules/text_encoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

// The format of config.txt: the reader (rules/settings_reader.cpp), the
// writer (rules/settings_writer.cpp), and the tables they follow: the
// columns of a rule line (rules/rule_columns.h) and the setting lines
// (rules/setting_lines.h).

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
// The ANSI code page the tests read legacy bytes in; the program passes the system's.
inline constexpr unsigned kWesternCodePage = 1252;

// The comment lines a new config.txt starts with: what the columns and the
// setting lines say of themselves.
[[nodiscard]] std::string settingsHeader();
// A new file: the header, the setting lines (the master switch always, the
// others when not at their default), the rules, and the lines past the last
// rule that counts.
[[nodiscard]] std::string formatRuleSet(const RuleSet& ruleSet);
// One rule line with its LF, UTF-8.
[[nodiscard]] std::string formatRuleLine(const Rule& rule);

// The line a save writes for a rule (no line end) and the rule it reads back
// as: the rule itself, or the rule with a pattern that matches the same
// titles where the file cannot hold its own. Nothing when no line reads back
// as the rule (a pattern that would have to grow past the limit).
struct WrittenRule {
    std::wstring line;
    Rule rule;
};
[[nodiscard]] std::optional<WrittenRule> writeRuleLine(const Rule& rule);
// The form a save gives a pattern that a rule line cannot hold as it is; it
// matches the same titles.
[[nodiscard]] std::wstring writtenFormOf(std::wstring_view pattern);

[[nodiscard]] RuleSet parseRuleSet(std::string_view bytes, const VirtualScreen& screen,
                                   unsigned codePage = kWesternCodePage);
[[nodiscard]] std::optional<Rule> parseRuleLine(std::wstring_view line,
                                                const VirtualScreen& screen);
// Whether a TAB-free line would read as a pattern and 2, 4 or 6 numbers.
[[nodiscard]] bool splitsIntoNumbers(std::wstring_view line);

// What one decoded line (without its line end) is to the reader.
struct LineMeaning {
    enum Kind {
        Nothing,
        Setting, // its value is in the settings the line was read into
        RuleLine,
    } kind = Nothing;
    size_t setting = 0;       // the row of settingLines()
    std::optional<Rule> rule; // a rule line may still hold no rule
};
// A setting line's value goes into `settings`.
[[nodiscard]] LineMeaning readSettingsLine(std::wstring_view text, const VirtualScreen& screen,
                                           RuleSet& settings);

// What a line does in the file as a whole.
enum class LineRole {
    Other,     // comment, blank, or a line that holds no rule
    Setting,   // every one counts, the last of each setting wins
    Rule,      // one of the first 100 rules
    PastLimit, // after the 100th rule: kept, not read
};
// Calls onLine(const RawLine&, LineRole, LineMeaning&, std::wstring_view text)
// for every line of the file, in order; setting values go into `settings`.
template <typename OnLine>
void readSettingsLines(std::string_view bytes, const TextLayout& layout,
                       const VirtualScreen& screen, unsigned codePage, RuleSet& settings,
                       OnLine onLine) {
    std::wstring text; // reused for every line
    size_t rules = 0;
    forEachLine(bytes, layout, [&](const RawLine& raw) {
        decodeText(raw.content, layout.encoding, codePage, text);
        LineMeaning meaning = readSettingsLine(text, screen, settings);
        LineRole role = LineRole::Other;
        if (meaning.kind == LineMeaning::Setting) {
            role = LineRole::Setting;
        } else if (rules >= kMaxRules) {
            role = LineRole::PastLimit;
        } else if (meaning.rule) {
            role = LineRole::Rule;
            ++rules;
        }
        onLine(raw, role, meaning, std::wstring_view(text));
    });
}

struct StrippedText {
    std::wstring text;
    bool found = false;
};
[[nodiscard]] StrippedText stripNotopWords(std::wstring_view text);

[[nodiscard]] std::optional<int32_t> parseNumberField(std::wstring_view text, NumberRole role,
                                                      const VirtualScreen& screen);

} // namespace tovalin
