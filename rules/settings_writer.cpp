#include "rules/settings_format.h"

#include "rules/pattern.h"
#include "rules/rule_columns.h"
#include "rules/setting_lines.h"
#include "rules/utf8.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tovalin {
namespace {

// The writer's layout for the rule with the given pattern text, without a line end.
std::wstring ruleLineAs(const Rule& rule, std::wstring_view pattern) {
    std::wstring line;
    line.reserve(pattern.size() + 48);
    const bool tabInPattern = pattern.find(L'\t') != std::wstring_view::npos;
    // A few patterns would read back as something else in the plain layout;
    // these guards keep such a rule what it was across a save.
    bool notopWritten = false;
    if (!rule.topmost && tabInPattern) {
        // A leading @notop column empties the first column, so the reader takes
        // the whole line as the pattern instead of splitting it into columns.
        line += kNotopKeyword;
        line += L'\t';
        notopWritten = true;
    } else if (!rule.topmost && startsLikeSetting(pattern)) {
        line += kNotopKeyword;
        line += L' '; // not a setting line
    } else if (!pattern.empty() && pattern[0] == L'#') {
        line += L' '; // not a comment
    }
    line += pattern;
    const size_t patternEnd = line.size();
    for (const RuleColumn& column : ruleColumns()) {
        if (!(notopWritten && column.keyword == kNotopKeyword)) {
            column.write(line, rule);
        }
    }
    if (line.size() == patternEnd && !tabInPattern && splitsIntoNumbers(pattern)) {
        // "Video 1280 720" alone would read back as "Video" with a minimum size.
        line += L"\t0\t0";
    }
    return line;
}

// Whether a rule line written for a save reads back as exactly this rule,
// every field, and can be stored in every encoding the file may have.
bool ruleLineReadsBackAs(std::wstring_view line, const Rule& rule) {
    if (line.find_first_of(L"\r\n") != std::wstring_view::npos || hasUnpairedSurrogate(line)) {
        return false;
    }
    RuleSet settings;
    const LineMeaning read = readSettingsLine(line, VirtualScreen{}, settings);
    return read.kind == LineMeaning::RuleLine && read.rule && *read.rule == rule;
}

struct WritablePattern {
    std::wstring pattern;
    bool cut = false; // longer than a pattern may be: it would match more titles
};

// A wildcard pattern that matches every title the pattern matches and that
// the file keeps as it is: units the format cannot hold (line breaks, TABs,
// blanks at the ends, half surrogate pairs) and the words the reader takes
// out of a pattern become '?'; a substring pattern is held open with '*'.
WritablePattern writablePattern(std::wstring_view pattern) {
    std::vector<PatternStep> steps = patternSteps(pattern);
    const bool wildcard = isWildcardPattern(pattern);
    for (PatternStep& step : steps) {
        if (step.kind == PatternStep::Literal &&
            (step.unit == L'\t' || step.unit == L'\r' || step.unit == L'\n')) {
            step = PatternStep{PatternStep::AnyOne, 0};
        }
    }
    const auto isBlank = [](const PatternStep& step) {
        return step.kind == PatternStep::Literal && isWhiteSpace(step.unit);
    };
    for (size_t i = 0; i < steps.size() && isBlank(steps[i]); ++i) {
        steps[i] = PatternStep{PatternStep::AnyOne, 0};
    }
    for (size_t i = steps.size(); i > 0 && isBlank(steps[i - 1]); --i) {
        steps[i - 1] = PatternStep{PatternStep::AnyOne, 0};
    }
    if (!wildcard) {
        steps.insert(steps.begin(), PatternStep{PatternStep::AnyRun, 0});
        steps.push_back(PatternStep{PatternStep::AnyRun, 0});
    }
    WritablePattern out{wildcardPatternFrom(steps)};
    const std::vector<PatternStep> kept = patternSteps(out.pattern);
    out.cut = !std::equal(kept.begin(), kept.end(), steps.begin(), steps.end(),
                          [](const PatternStep& a, const PatternStep& b) {
                              return a.kind == b.kind && a.unit == b.unit;
                          });
    std::wstring& text = out.pattern;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isUnpairedSurrogateAt(text, i)) {
            text[i] = L'?';
        }
    }
    const size_t word = kNotopKeyword.size();
    for (size_t i = 0; i + word <= text.size(); ++i) {
        if (equalsIgnoreCase(std::wstring_view(text).substr(i, word), kNotopKeyword) &&
            (i == 0 || isWhiteSpace(text[i - 1])) &&
            (i + word == text.size() || isWhiteSpace(text[i + word]))) {
            text[i] = L'?';
        }
    }
    if (startsLikeSetting(text)) {
        text[0] = L'?';
    }
    return out;
}

// What a new file starts with; the columns and the setting lines add their own lines.
constexpr std::string_view kHeaderIntro =
    "# Tovalin config (UTF-8). One rule per line, columns separated by TABs:\n"
    "#   pattern [@notop] [min_width min_height] [move region: left top right bottom]\n";
constexpr std::string_view kHeaderPatterns =
    "#   Numbers: 0 = no limit, MAX = all screens.\n"
    "# pattern = title substring (case-insensitive). With * (any run) or ? (one\n"
    "#   character) it must match the WHOLE title; [*] [?] [[] = a literal * ? [.\n";

// "then any of @max, @init, ..." with every keyword column, in the writer's order.
std::string keywordColumnsLine() {
    std::string line = "#   then any of";
    const char* separator = " ";
    for (const RuleColumn& column : ruleColumns()) {
        // @notop stands in the line above, right after the pattern.
        if (column.keyword.empty() || column.keyword == kNotopKeyword) {
            continue;
        }
        line += separator;
        appendUtf8(line, column.keyword);
        separator = ", ";
    }
    return line + " (each below).\n";
}

} // namespace

std::wstring writtenFormOf(std::wstring_view pattern) {
    return writablePattern(pattern).pattern;
}

std::optional<WrittenRule> writeRuleLine(const Rule& rule) {
    WrittenRule written{ruleLineAs(rule, rule.pattern), rule};
    if (ruleLineReadsBackAs(written.line, rule)) {
        return written;
    }
    // The pattern would come back as another pattern, another flag, or no
    // rule at all: write one that means the same and survives.
    const WritablePattern writable = writablePattern(rule.pattern);
    written.rule.pattern = writable.pattern;
    written.line = ruleLineAs(written.rule, written.rule.pattern);
    if (writable.cut || !ruleLineReadsBackAs(written.line, written.rule)) {
        return std::nullopt;
    }
    return written;
}

std::string formatRuleLine(const Rule& rule) {
    std::string line;
    if (const std::optional<WrittenRule> written = writeRuleLine(rule)) {
        appendUtf8(line, written->line);
    } else {
        // The best the layout can do; a save refuses such a rule.
        appendUtf8(line, ruleLineAs(rule, writablePattern(rule.pattern).pattern));
    }
    line += '\n';
    return line;
}

std::string settingsHeader() {
    std::string out(kHeaderIntro);
    out += keywordColumnsLine();
    out += kHeaderPatterns;
    for (const RuleColumn& column : ruleColumns()) {
        out += column.header;
        out += '\n';
    }
    for (const SettingLine& setting : settingLines()) {
        out += setting.header;
        out += '\n';
    }
    return out;
}

std::string formatRuleSet(const RuleSet& ruleSet) {
    std::string out = settingsHeader();
    out.reserve(out.size() + 16 + ruleSet.rules.size() * 64 + ruleSet.linesPastLimit.size());
    for (const SettingLine& setting : settingLines()) {
        if (writesSettingLine(setting, ruleSet)) {
            appendUtf8(out, settingLineText(setting, ruleSet));
            out += '\n';
        }
    }
    for (const Rule& rule : ruleSet.rules) {
        out += formatRuleLine(rule);
    }
    out += ruleSet.linesPastLimit;
    return out;
}

} // namespace tovalin
