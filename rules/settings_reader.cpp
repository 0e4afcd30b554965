/*
 * Turns the bytes of a settings file into a RuleSet, one decoded line at a time. parseRuleSet
 * starts from the defaults, and readSettingsLines passes each line to readSettingsLine, which
 * tells comments, settings and rule lines apart and puts setting values straight into the set. A
 * rule line goes on to parseRuleLine, which reads TAB-separated columns or, without a TAB, a
 * pattern followed by space-separated numbers. What fits neither form becomes a plain pattern, so
 * a rule line yields no rule only when no pattern text is left.
 */
#include "rules/settings_format.h"

#include "rules/pattern.h"
#include "rules/rule_columns.h"
#include "rules/setting_lines.h"
#include "rules/utf8.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tovalin {
namespace {

constexpr std::wstring_view kScreenKeyword = L"MAX";

bool isSizeRole(NumberRole role) {
    return role == NumberRole::MinWidth || role == NumberRole::MinHeight ||
           role == NumberRole::MaxWidth || role == NumberRole::MaxHeight;
}

// What MAX stands for depends on the field. Sizes are clamped to 0..kMaxSizeValue, while edges are
// screen coordinates and may be negative: with left -1920 and width 3840, a region runs from -1920
// to 1920.
int32_t screenValue(NumberRole role, const VirtualScreen& screen) {
    switch (role) {
    case NumberRole::MinWidth:
    case NumberRole::MaxWidth:
        return std::clamp(screen.width, 0, kMaxSizeValue);
    case NumberRole::MinHeight:
    case NumberRole::MaxHeight:
        return std::clamp(screen.height, 0, kMaxSizeValue);
    case NumberRole::RegionLeft:
    case NumberRole::InitialX:
        return screen.left;
    case NumberRole::RegionTop:
    case NumberRole::InitialY:
        return screen.top;
    case NumberRole::RegionRight:
        return screen.left + screen.width;
    case NumberRole::RegionBottom:
        return screen.top + screen.height;
    }
    return 0;
}

bool isAsciiDigits(std::wstring_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// Accepts just what parseNumberField can read for every role. A signed word such as "-5" is
// refused, so negative positions need the TAB form.
bool isNumberWord(std::wstring_view word) {
    return equalsIgnoreCase(word, kScreenKeyword) || isAsciiDigits(word);
}

// Digits to a value, saturating at the file's limit.
int32_t digitsValue(std::wstring_view digits) {
    // Expects ASCII digits, checked by the caller. The limit is tested after each digit, so value
    // is at most 1000000 before the next multiplication and cannot overflow int32_t.
    int32_t value = 0;
    for (wchar_t c : digits) {
        value = value * 10 + (c - L'0');
        if (value > kMaxFileNumber) {
            return kMaxFileNumber;
        }
    }
    return value;
}

// Inner empty columns stay, so later ones keep their position; trailing ones go: "a", "", "5", ""
// becomes "a", "", "5". The views point into s, which must outlive them.
std::vector<std::wstring_view> splitTrimmedColumns(std::wstring_view s) {
    std::vector<std::wstring_view> columns;
    columns.reserve(8);
    size_t start = 0;
    for (;;) {
        const size_t tab = s.find(L'\t', start);
        columns.push_back(trimWhiteSpace(s.substr(
            start, tab == std::wstring_view::npos ? std::wstring_view::npos : tab - start)));
        if (tab == std::wstring_view::npos) {
            break;
        }
        start = tab + 1;
    }
    while (!columns.empty() && columns.back().empty()) {
        columns.pop_back();
    }
    return columns;
}

// Needs a line with some text in it, since columns[0] is read unchecked. On false the rule may be
// partly filled, and the caller has to reset it.
bool readTabForm(std::wstring_view s, Rule& rule, const VirtualScreen& screen) {
    const std::vector<std::wstring_view> columns = splitTrimmedColumns(s);
    StrippedText pattern = stripNotopWords(columns[0]);
    if (pattern.found) {
        rule.topmost = false;
    }
    rule.pattern = std::move(pattern.text);

    // A leading @notop column comes before the number columns.
    size_t dataStart = 1;
    if (columns.size() > 1 && equalsIgnoreCase(columns[1], kNotopKeyword)) {
        rule.topmost = false;
        dataStart = 2;
    }
    // Where each keyword column stands; when one comes twice, the later counts.
    // The first keyword ends the number columns.
    const std::span<const RuleColumn> rows = ruleColumns();
    constexpr size_t kNone = static_cast<size_t>(-1);
    std::array<size_t, kMaxRuleColumns> at;
    at.fill(kNone);
    size_t numbersEnd = columns.size();
    size_t numbersRow = kNone;
    // The row without a keyword is the one that reads the number columns.
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].keyword.empty()) {
            numbersRow = r;
        }
    }
    // For pattern, 10, 20, keyword, 5 the keyword is at index 3, so numbersEnd is 3 and the
    // numbers are the two columns from index 1. numbersEnd cannot fall below dataStart, which
    // keeps the subtraction below from wrapping.
    for (size_t i = dataStart; i < columns.size(); ++i) {
        for (size_t r = 0; r < rows.size(); ++r) {
            if (!rows[r].keyword.empty() && equalsIgnoreCase(columns[i], rows[r].keyword)) {
                at[r] = i;
                numbersEnd = std::min(numbersEnd, i);
                break;
            }
        }
    }
    const std::span<const std::wstring_view> all(columns);
    // Columns are read in table order, not line order. A keyword's reader gets everything after
    // its keyword up to the end of the line, later keywords included.
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r == numbersRow) {
            if (!rows[r].read(rule, all.subspan(dataStart, numbersEnd - dataStart), screen)) {
                return false;
            }
        } else if (at[r] != kNone && !rows[r].read(rule, all.subspan(at[r] + 1), screen)) {
            return false;
        }
    }
    return !rule.pattern.empty();
}

// Both members are views into the text that was split, so that text must stay alive while they are
// used.
struct SpaceFormSplit {
    std::wstring_view pattern;
    std::vector<std::wstring_view> numbers; // in line order
};

// Number words taken from the end of a TAB-free line; nothing when the line
// does not split into a pattern and 2, 4 or 6 numbers.
std::optional<SpaceFormSplit> splitSpaceForm(std::wstring_view t) {
    std::vector<std::wstring_view> taken;
    size_t end = t.size();
    size_t frontEnd = t.size();
    // Stops after six words, so "Room 7 1 2 3 4 5 6" keeps "Room 7" as its pattern. Two spaces in
    // a row give an empty word, which also ends the scan.
    while (taken.size() < 6 && end > 0) {
        const size_t space = t.rfind(L' ', end - 1);
        const size_t start = space == std::wstring_view::npos ? 0 : space + 1;
        const std::wstring_view word = trimWhiteSpace(t.substr(start, end - start));
        if (!isNumberWord(word)) {
            break;
        }
        taken.push_back(word);
        frontEnd = start;
        if (start == 0) {
            break;
        }
        end = space;
    }
    const std::wstring_view front = trimWhiteSpace(t.substr(0, frontEnd));
    // An odd count is not cut down to a smaller one: "Take 1 2 3" does not split and stays a
    // pattern as a whole. So does "10 20", which has nothing in front of its numbers.
    if ((taken.size() != 2 && taken.size() != 4 && taken.size() != 6) || front.empty()) {
        return std::nullopt;
    }
    std::reverse(taken.begin(), taken.end());
    return SpaceFormSplit{front, std::move(taken)};
}

void readSpaceForm(std::wstring_view s, Rule& rule, const VirtualScreen& screen) {
    StrippedText t = stripNotopWords(s);
    rule.topmost = !t.found;
    if (const std::optional<SpaceFormSplit> split = splitSpaceForm(t.text)) {
        // Number words always parse, so this cannot fail.
        if (readNumberColumns(rule, split->numbers, screen)) {
            rule.pattern = std::wstring(split->pattern);
            return;
        }
    }
    rule.pattern = std::move(t.text);
}

} // namespace

// A # starts a comment only as the very first character. Settings are tried before rules, so a
// line that reads as a setting cannot be a rule pattern.
LineMeaning readSettingsLine(std::wstring_view text, const VirtualScreen& screen,
                             RuleSet& settings) {
    if (!text.empty() && text.back() == L'\r') {
        text.remove_suffix(1);
    }
    if (text.empty() || text[0] == L'#') {
        return {};
    }
    if (const std::optional<size_t> setting = readSettingLine(text, settings)) {
        return LineMeaning{LineMeaning::Setting, *setting, std::nullopt};
    }
    return LineMeaning{LineMeaning::RuleLine, 0, parseRuleLine(text, screen)};
}

RuleSet parseRuleSet(std::string_view bytes, const VirtualScreen& screen, unsigned codePage) {
    RuleSet ruleSet = defaultRuleSet();
    readSettingsLines(
        bytes, detectLayout(bytes), screen, codePage, ruleSet,
        [&](const RawLine& raw, LineRole role, LineMeaning& meaning, std::wstring_view text) {
            switch (role) {
            case LineRole::Rule:
                ruleSet.rules.push_back(std::move(*meaning.rule));
                break;
            case LineRole::PastLimit:
                // Comments and blank lines after the last counted rule are kept here too, along
                // with further rules. The text is stored as UTF-8, and a line that does not end in
                // CR LF gets an LF.
                appendUtf8(ruleSet.linesPastLimit, text);
                ruleSet.linesPastLimit += raw.end == LineEnd::CrLf ? "\r\n" : "\n";
                break;
            case LineRole::Setting: // already read into the set
            case LineRole::Other:
                break;
            }
        });
    return ruleSet;
}

// Takes the line as it stands: "a 1 2 @notop" gives false here, although parseRuleLine removes the
// word before it splits.
bool splitsIntoNumbers(std::wstring_view line) {
    return splitSpaceForm(line).has_value();
}

std::optional<Rule> parseRuleLine(std::wstring_view line, const VirtualScreen& screen) {
    const std::wstring_view s = trimWhiteSpace(line);
    if (s.empty()) {
        return std::nullopt;
    }
    Rule rule;
    if (s.find(L'\t') != std::wstring_view::npos) {
        if (!readTabForm(s, rule, screen)) {
            // Read as a plain pattern: nothing of the failed columns stays.
            StrippedText whole = stripNotopWords(s);
            rule = Rule{};
            rule.topmost = !whole.found;
            rule.pattern = std::move(whole.text);
        }
    } else {
        readSpaceForm(s, rule, screen);
    }
    if (rule.pattern.size() > kMaxPatternLength) {
        // The cut can leave white space or a lone "@notop" at the end, which a
        // save would not keep: drop them, as the cut already dropped the rest.
        rule.pattern = stripNotopWords(clampPattern(std::move(rule.pattern))).text;
    }
    if (rule.pattern.empty()) {
        return std::nullopt;
    }
    return rule;
}

// Removes whole words only, ignoring case: "a @notop b" becomes "a b", while "x@notop" stays as it
// is.
StrippedText stripNotopWords(std::wstring_view text) {
    if (text.find(L'@') == std::wstring_view::npos) {
        return StrippedText{std::wstring(trimWhiteSpace(text)), false};
    }
    // One pass: what is kept so far is `out`, so the unit in front of a word
    // is out.back(), as it would be after erasing the words before it.
    std::wstring out;
    out.reserve(text.size());
    bool found = false;
    size_t i = 0;
    const size_t word = kNotopKeyword.size();
    while (i < text.size()) {
        const size_t after = i + word;
        if (after <= text.size() && equalsIgnoreCase(text.substr(i, word), kNotopKeyword) &&
            (out.empty() || isWhiteSpace(out.back())) &&
            (after == text.size() || isWhiteSpace(text[after]))) {
            i = after;
            // The spaces after the word go with it, and then at most one TAB. A line "@notop",
            // TAB, "10", TAB, "20" has no pattern column, so it falls back to the pattern "10",
            // TAB, "20".
            while (i < text.size() && text[i] == L' ') {
                ++i;
            }
            if (i < text.size() && text[i] == L'\t') {
                ++i;
            }
            found = true;
            continue;
        }
        out += text[i++];
    }
    return StrippedText{std::wstring(trimWhiteSpace(out)), found};
}

// Sizes take plain digits, positions also one leading sign: "-5" is refused for MinWidth but gives
// -5 for RegionLeft. Empty text, a lone sign and "-MAX" give nothing, and "-2000000" saturates to
// -1000000.
std::optional<int32_t> parseNumberField(std::wstring_view text, NumberRole role,
                                        const VirtualScreen& screen) {
    const std::wstring_view s = trimWhiteSpace(text);
    if (equalsIgnoreCase(s, kScreenKeyword)) {
        return screenValue(role, screen);
    }
    if (isSizeRole(role)) {
        if (!isAsciiDigits(s)) {
            return std::nullopt;
        }
        return digitsValue(s);
    }
    const bool negative = !s.empty() && s[0] == L'-';
    const std::wstring_view digits =
        (!s.empty() && (s[0] == L'-' || s[0] == L'+')) ? s.substr(1) : s;
    if (!isAsciiDigits(digits)) {
        return std::nullopt;
    }
    const int32_t magnitude = digitsValue(digits);
    return negative ? -magnitude : magnitude;
}

} // namespace tovalin
