#include "rules/settings_format.h"

#include "rules/pattern.h"
#include "rules/utf8.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

namespace tovalin {
namespace {

constexpr std::wstring_view kEnabledKeyword = L"@enabled=";
constexpr std::wstring_view kHotkeyKeyword = L"@hotkey=";
constexpr std::wstring_view kBorderKeyword = L"@border=";
constexpr std::wstring_view kOpacityDownKeyword = L"@opacity-down=";
constexpr std::wstring_view kOpacityUpKeyword = L"@opacity-up=";
constexpr std::wstring_view kNotopKeyword = L"@notop";
constexpr std::wstring_view kInitKeyword = L"@init";
constexpr std::wstring_view kMaxKeyword = L"@max";
constexpr std::wstring_view kExeKeyword = L"@exe";
constexpr std::wstring_view kOpacityKeyword = L"@opacity";
constexpr std::wstring_view kFadeKeyword = L"@fade";
constexpr std::wstring_view kScreenKeyword = L"MAX";

bool isSizeRole(NumberRole role) {
    return role == NumberRole::MinWidth || role == NumberRole::MinHeight ||
           role == NumberRole::MaxWidth || role == NumberRole::MaxHeight;
}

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

bool isNumberWord(std::wstring_view word) {
    return equalsIgnoreCase(word, kScreenKeyword) || isAsciiDigits(word);
}

// Digits to a value, saturating at the file's limit.
int32_t digitsValue(std::wstring_view digits) {
    int32_t value = 0;
    for (wchar_t c : digits) {
        value = value * 10 + (c - L'0');
        if (value > kMaxFileNumber) {
            return kMaxFileNumber;
        }
    }
    return value;
}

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

constexpr NumberRole kMinimumRoles[] = {NumberRole::MinWidth, NumberRole::MinHeight};
constexpr NumberRole kRegionRoles[] = {NumberRole::RegionLeft, NumberRole::RegionTop,
                                       NumberRole::RegionRight, NumberRole::RegionBottom};
constexpr NumberRole kAllPlainRoles[] = {NumberRole::MinWidth,    NumberRole::MinHeight,
                                         NumberRole::RegionLeft,  NumberRole::RegionTop,
                                         NumberRole::RegionRight, NumberRole::RegionBottom};

// The plain number columns: 2 = minimum size, 4 = move region, 6 = both.
bool storePlainNumbers(Rule& rule, const std::wstring_view* words, size_t count,
                       const VirtualScreen& screen) {
    const NumberRole* roles = nullptr;
    switch (count) {
    case 0:
        return true;
    case 2:
        roles = kMinimumRoles;
        break;
    case 4:
        roles = kRegionRoles;
        break;
    case 6:
        roles = kAllPlainRoles;
        break;
    default:
        return false;
    }
    int32_t values[6] = {};
    for (size_t i = 0; i < count; ++i) {
        const std::optional<int32_t> value = parseNumberField(words[i], roles[i], screen);
        if (!value) {
            return false;
        }
        values[i] = *value;
    }
    rule.minWidth = rule.minHeight = 0;
    rule.moveRegion = RECT{0, 0, 0, 0};
    size_t next = 0;
    if (count != 4) {
        rule.minWidth = clampSizeValue(values[next++]);
        rule.minHeight = clampSizeValue(values[next++]);
    }
    if (count != 2) {
        rule.moveRegion = normalizedMoveRegion(
            RECT{values[next], values[next + 1], values[next + 2], values[next + 3]});
    }
    return true;
}

// The two numbers after the keyword column at `at`; nothing when either is
// missing or malformed, which fails the line.
std::optional<std::pair<int32_t, int32_t>>
numbersAfter(const std::vector<std::wstring_view>& columns, size_t at, NumberRole first,
             NumberRole second, const VirtualScreen& screen) {
    if (at + 2 >= columns.size()) {
        return std::nullopt;
    }
    const std::optional<int32_t> a = parseNumberField(columns[at + 1], first, screen);
    const std::optional<int32_t> b = parseNumberField(columns[at + 2], second, screen);
    if (!a || !b) {
        return std::nullopt;
    }
    return std::pair{*a, *b};
}

bool isKeywordColumn(std::wstring_view column) {
    return equalsIgnoreCase(column, kNotopKeyword) || equalsIgnoreCase(column, kInitKeyword) ||
           equalsIgnoreCase(column, kMaxKeyword) || equalsIgnoreCase(column, kExeKeyword) ||
           equalsIgnoreCase(column, kOpacityKeyword) || equalsIgnoreCase(column, kFadeKeyword);
}

// A percent column: digits only, kMinOpacity to kMaxOpacity; out of range fails.
std::optional<int32_t> parseOpacityField(std::wstring_view text) {
    if (!isAsciiDigits(text)) {
        return std::nullopt;
    }
    const int32_t value = digitsValue(text);
    if (value < kMinOpacity || value > kMaxOpacity) {
        return std::nullopt;
    }
    return value;
}

bool readTabForm(std::wstring_view s, Rule& rule, const VirtualScreen& screen) {
    const std::vector<std::wstring_view> columns = splitTrimmedColumns(s);
    StrippedText pattern = stripNotopWords(columns[0]);
    if (pattern.found) {
        rule.topmost = false;
    }
    rule.pattern = std::move(pattern.text);

    size_t dataStart = 1;
    if (columns.size() > 1 && equalsIgnoreCase(columns[1], kNotopKeyword)) {
        rule.topmost = false;
        dataStart = 2;
    }
    size_t plainEnd = columns.size();
    std::optional<size_t> initAt;
    std::optional<size_t> maxAt;
    std::optional<size_t> exeAt;
    std::optional<size_t> opacityAt;
    std::optional<size_t> fadeAt;
    for (size_t i = dataStart; i < columns.size(); ++i) {
        bool keyword = true;
        if (equalsIgnoreCase(columns[i], kNotopKeyword)) {
            rule.topmost = false;
        } else if (equalsIgnoreCase(columns[i], kInitKeyword)) {
            initAt = i;
        } else if (equalsIgnoreCase(columns[i], kMaxKeyword)) {
            maxAt = i;
        } else if (equalsIgnoreCase(columns[i], kExeKeyword)) {
            exeAt = i;
        } else if (equalsIgnoreCase(columns[i], kOpacityKeyword)) {
            opacityAt = i;
        } else if (equalsIgnoreCase(columns[i], kFadeKeyword)) {
            fadeAt = i;
        } else {
            keyword = false;
        }
        if (keyword) {
            plainEnd = std::min(plainEnd, i);
        }
    }

    if (!storePlainNumbers(rule, columns.data() + dataStart, plainEnd - dataStart, screen)) {
        return false;
    }
    if (initAt) {
        const auto xy =
            numbersAfter(columns, *initAt, NumberRole::InitialX, NumberRole::InitialY, screen);
        if (!xy) {
            return false;
        }
        rule.initialPosition = POINT{xy->first, xy->second};
        rule.hasInitialPosition = true;
    }
    if (maxAt) {
        const auto wh =
            numbersAfter(columns, *maxAt, NumberRole::MaxWidth, NumberRole::MaxHeight, screen);
        if (!wh) {
            return false;
        }
        rule.maxWidth = clampSizeValue(wh->first);
        rule.maxHeight = clampSizeValue(wh->second);
    }
    if (exeAt) {
        // A keyword where the name should be means the name is missing.
        if (*exeAt + 1 >= columns.size() || isKeywordColumn(columns[*exeAt + 1]) ||
            !isValidProgramName(columns[*exeAt + 1])) {
            return false;
        }
        rule.program = std::wstring(columns[*exeAt + 1]);
    }
    if (opacityAt && fadeAt) {
        return false; // one window, one opacity
    }
    if (const std::optional<size_t> at = opacityAt ? opacityAt : fadeAt) {
        if (*at + 1 >= columns.size()) {
            return false;
        }
        const std::optional<int32_t> percent = parseOpacityField(columns[*at + 1]);
        if (!percent) {
            return false;
        }
        rule.opacity = *percent;
        rule.fade = fadeAt.has_value();
    }
    return !rule.pattern.empty();
}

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
        if (storePlainNumbers(rule, split->numbers.data(), split->numbers.size(), screen)) {
            rule.pattern = std::wstring(split->pattern);
            return;
        }
    }
    rule.pattern = std::move(t.text);
}

bool startsWithIgnoreCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// A pattern that begins like a setting line would read back as that setting.
bool startsLikeSetting(std::wstring_view text) {
    return startsWithIgnoreCase(text, kEnabledKeyword) ||
           startsWithIgnoreCase(text, kHotkeyKeyword) ||
           startsWithIgnoreCase(text, kBorderKeyword) ||
           startsWithIgnoreCase(text, kOpacityDownKeyword) ||
           startsWithIgnoreCase(text, kOpacityUpKeyword);
}

bool hasConstraints(const Rule& rule) {
    return hasMinimumSize(rule) || hasMoveRegion(rule) || hasMaximumSize(rule) ||
           rule.hasInitialPosition || hasOpacity(rule);
}

void appendNumber(std::wstring& out, int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

void appendColumn(std::wstring& out, int32_t value) {
    out += L'\t';
    appendNumber(out, value);
}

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
        line += L"@notop\t";
        notopWritten = true;
    } else if (!rule.topmost && startsLikeSetting(pattern)) {
        line += L"@notop "; // not a setting line
    } else if (!pattern.empty() && pattern[0] == L'#') {
        line += L' '; // not a comment
    }
    line += pattern;

    if (!rule.topmost && !notopWritten) {
        line += L"\t@notop";
    }
    if (hasMoveRegion(rule)) {
        appendColumn(line, rule.minWidth);
        appendColumn(line, rule.minHeight);
        appendColumn(line, rule.moveRegion.left);
        appendColumn(line, rule.moveRegion.top);
        appendColumn(line, rule.moveRegion.right);
        appendColumn(line, rule.moveRegion.bottom);
    } else if (hasMinimumSize(rule)) {
        appendColumn(line, rule.minWidth);
        appendColumn(line, rule.minHeight);
    }
    if (hasMaximumSize(rule)) {
        line += L"\t@max";
        appendColumn(line, rule.maxWidth);
        appendColumn(line, rule.maxHeight);
    }
    if (rule.hasInitialPosition) {
        line += L"\t@init";
        appendColumn(line, rule.initialPosition.x);
        appendColumn(line, rule.initialPosition.y);
    }
    if (hasProgram(rule)) {
        line += L"\t@exe\t";
        line += rule.program;
    }
    if (hasOpacity(rule)) {
        line += rule.fade ? L"\t@fade" : L"\t@opacity";
        appendColumn(line, rule.opacity);
    }
    if (rule.topmost && !tabInPattern && !hasConstraints(rule) && !hasProgram(rule) &&
        splitSpaceForm(pattern)) {
        // "Video 1280 720" alone would read back as "Video" with a minimum size.
        line += L"\t0\t0";
    }
    return line;
}

bool isUnpairedSurrogateAt(std::wstring_view text, size_t i) {
    const wchar_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        return i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        return i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF;
    }
    return false;
}

bool hasUnpairedSurrogate(std::wstring_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (isUnpairedSurrogateAt(text, i)) {
            return true;
        }
    }
    return false;
}

// Whether a written line reads back as exactly this rule, every field, and
// can be stored in every encoding the file may have.
bool readsBackAs(std::wstring_view line, const Rule& rule) {
    if (line.find_first_of(L"\r\n") != std::wstring_view::npos || hasUnpairedSurrogate(line)) {
        return false;
    }
    const LineMeaning read = readSettingsLine(line, VirtualScreen{});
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

// What today's format holds, in the header of a new file. One line each, so
// a new keyword adds its own.
constexpr std::string_view kHeaderLines[] = {
    "# Tovalin config (UTF-8). One rule per line, columns separated by TABs:",
    "#   pattern [@notop] [min_width min_height] [move region: left top right bottom]",
    "#   then any of @max, @init, @exe. Numbers: 0 = no limit, MAX = all screens.",
    "# pattern = title substring (case-insensitive). With * (any run) or ? (one",
    "#   character) it must match the WHOLE title; [*] [?] [[] = a literal * ? [.",
    "# Without @notop a rule also keeps its windows always on top.",
    "# @max width height = maximum size.",
    "# @init x y = where a window is put whenever it becomes visible again.",
    "# @exe name.exe = only the windows of that program.",
    "# Example: Visual Studio Code\t1280\t720 (at least 1280 x 720, on top)",
    "# @enabled=1 = Enable features (0 = off).",
    "# @hotkey=Ctrl+Win+T = the chord that pins the window in front (off = none).",
    "# @opacity 60 = shown at 60 percent (20 to 100); @fade 60 = so while not in use.",
    "# @opacity-down=Ctrl+Win+PageDown, @opacity-up=Ctrl+Win+PageUp = the chords that",
    "#   make the window in front 10 percent more transparent or more opaque.",
    "# @border=accent 2 = the frame around pinned windows: #RRGGBB or accent, then",
    "#   1 to 20 pixels (off = none).",
};

} // namespace

LineMeaning readSettingsLine(std::wstring_view text, const VirtualScreen& screen) {
    if (!text.empty() && text.back() == L'\r') {
        text.remove_suffix(1);
    }
    if (text.empty() || text[0] == L'#') {
        return {};
    }
    if (const std::optional<bool> enabled = parseMasterSwitchLine(text)) {
        return LineMeaning{
            LineMeaning::MasterSwitch, *enabled, Hotkey{}, false, Border{}, std::nullopt};
    }
    if (const std::optional<Hotkey> hotkey = parseHotkeyLine(text)) {
        return LineMeaning{
            LineMeaning::HotkeySetting, true, *hotkey, false, Border{}, std::nullopt};
    }
    if (const std::optional<Border> border = parseBorderLine(text)) {
        return LineMeaning{
            LineMeaning::BorderSetting, true, Hotkey{}, false, *border, std::nullopt};
    }
    if (const std::optional<OpacityChordLine> chord = parseOpacityChordLine(text)) {
        return LineMeaning{LineMeaning::OpacityChordSetting,
                           true,
                           chord->chord,
                           chord->moreOpaque,
                           Border{},
                           std::nullopt};
    }
    return LineMeaning{LineMeaning::RuleLine,      true, Hotkey{}, false, Border{},
                       parseRuleLine(text, screen)};
}

std::wstring writtenFormOf(std::wstring_view pattern) {
    return writablePattern(pattern).pattern;
}

std::optional<WrittenRule> writeRuleLine(const Rule& rule) {
    WrittenRule written{ruleLineAs(rule, rule.pattern), rule};
    if (readsBackAs(written.line, rule)) {
        return written;
    }
    // The pattern would come back as another pattern, another flag, or no
    // rule at all: write one that means the same and survives.
    const WritablePattern writable = writablePattern(rule.pattern);
    written.rule.pattern = writable.pattern;
    written.line = ruleLineAs(written.rule, written.rule.pattern);
    if (writable.cut || !readsBackAs(written.line, written.rule)) {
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
    std::string out;
    for (std::string_view line : kHeaderLines) {
        out += line;
        out += '\n';
    }
    return out;
}

std::wstring formatMasterSwitchLine(bool enabled) {
    return enabled ? L"@enabled=1" : L"@enabled=0";
}

std::wstring formatHotkeyLine(const Hotkey& hotkey) {
    return std::wstring(kHotkeyKeyword) + formatHotkey(hotkey);
}

std::wstring formatBorderLine(const Border& border) {
    return std::wstring(kBorderKeyword) + formatBorder(border);
}

std::wstring formatOpacityChordLine(bool moreOpaque, const Hotkey& chord) {
    return std::wstring(moreOpaque ? kOpacityUpKeyword : kOpacityDownKeyword) + formatHotkey(chord);
}

std::string formatRuleSet(const RuleSet& ruleSet) {
    std::string out = settingsHeader();
    out.reserve(out.size() + 16 + ruleSet.rules.size() * 64 + ruleSet.linesPastLimit.size());
    appendUtf8(out, formatMasterSwitchLine(ruleSet.enabled));
    out += '\n';
    if (!(ruleSet.hotkey == Hotkey{})) {
        appendUtf8(out, formatHotkeyLine(ruleSet.hotkey));
        out += '\n';
    }
    if (!(ruleSet.border == Border{})) {
        appendUtf8(out, formatBorderLine(ruleSet.border));
        out += '\n';
    }
    if (!(ruleSet.opacityDown == kOpacityDownChord)) {
        appendUtf8(out, formatOpacityChordLine(false, ruleSet.opacityDown));
        out += '\n';
    }
    if (!(ruleSet.opacityUp == kOpacityUpChord)) {
        appendUtf8(out, formatOpacityChordLine(true, ruleSet.opacityUp));
        out += '\n';
    }
    for (const Rule& rule : ruleSet.rules) {
        out += formatRuleLine(rule);
    }
    out += ruleSet.linesPastLimit;
    return out;
}

RuleSet parseRuleSet(std::string_view bytes, const VirtualScreen& screen, unsigned codePage) {
    RuleSet ruleSet = defaultRuleSet();
    readSettingsLines(
        bytes, detectLayout(bytes), screen, codePage,
        [&](const RawLine& raw, LineRole role, LineMeaning& meaning, std::wstring_view text) {
            switch (role) {
            case LineRole::MasterSwitch:
                ruleSet.enabled = meaning.enabled; // the last one wins
                break;
            case LineRole::Hotkey:
                ruleSet.hotkey = meaning.hotkey; // so does the last chord line
                break;
            case LineRole::Border:
                ruleSet.border = meaning.border; // and the last frame line
                break;
            case LineRole::OpacityChord:
                setOpacityChord(ruleSet, meaning); // and the last line of each opacity chord
                break;
            case LineRole::Rule:
                ruleSet.rules.push_back(std::move(*meaning.rule));
                break;
            case LineRole::PastLimit:
                appendUtf8(ruleSet.linesPastLimit, text);
                ruleSet.linesPastLimit += raw.end == LineEnd::CrLf ? "\r\n" : "\n";
                break;
            case LineRole::Other:
                break;
            }
        });
    return ruleSet;
}

std::optional<bool> parseMasterSwitchLine(std::wstring_view line) {
    const std::wstring_view s = trimWhiteSpace(line);
    if (s.size() <= kEnabledKeyword.size() || !startsWithIgnoreCase(s, kEnabledKeyword)) {
        return std::nullopt;
    }
    const std::wstring_view value = trimWhiteSpace(s.substr(kEnabledKeyword.size()));
    const bool off =
        value == L"0" || equalsIgnoreCase(value, L"false") || equalsIgnoreCase(value, L"off");
    return !off;
}

std::optional<Hotkey> parseHotkeyLine(std::wstring_view line) {
    const std::wstring_view s = trimWhiteSpace(line);
    if (s.size() < kHotkeyKeyword.size() || !startsWithIgnoreCase(s, kHotkeyKeyword)) {
        return std::nullopt;
    }
    // Nothing after the = is a value that does not read as a chord: the default.
    return parseHotkey(s.substr(kHotkeyKeyword.size())).value_or(Hotkey{});
}

std::optional<OpacityChordLine> parseOpacityChordLine(std::wstring_view line) {
    const std::wstring_view s = trimWhiteSpace(line);
    for (const bool up : {false, true}) {
        const std::wstring_view keyword = up ? kOpacityUpKeyword : kOpacityDownKeyword;
        if (startsWithIgnoreCase(s, keyword)) {
            const Hotkey fallback = up ? kOpacityUpChord : kOpacityDownChord;
            return OpacityChordLine{up, parseHotkey(s.substr(keyword.size())).value_or(fallback)};
        }
    }
    return std::nullopt;
}

void setOpacityChord(RuleSet& ruleSet, const LineMeaning& meaning) {
    (meaning.moreOpaque ? ruleSet.opacityUp : ruleSet.opacityDown) = meaning.hotkey;
}

std::optional<Border> parseBorderLine(std::wstring_view line) {
    const std::wstring_view s = trimWhiteSpace(line);
    if (!startsWithIgnoreCase(s, kBorderKeyword)) {
        return std::nullopt;
    }
    return parseBorder(s.substr(kBorderKeyword.size())).value_or(Border{});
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
