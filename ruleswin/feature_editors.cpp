/*
 * Turns rules into what a rules window shows and edits, and turns the user's input back into rules
 * and list changes. The table of per-feature get and set functions drives cells, drafts, merges
 * and match previews, so these need no code for single features. A rule becomes text in draftOf
 * and returns through readDraft, which accepts it only if its config line reads back the same.
 * List edits find their rule by content near a remembered index, so they and their inverses can
 * still apply after the list has shifted. No state is kept between calls.
 */
#include "ruleswin/feature_editors.h"

#include "l10n/text_forms.h"
#include "rules/pattern.h"
#include "rules/setting_lines.h"
#include "rules/settings_format.h"
#include "rules/utf8.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace tovalin {

// Compares the fields of every kind, used or not. This works because readFeature starts from a
// default FeatureField, so fields that a getter leaves alone are equal on both sides.
bool operator==(const FeatureField& a, const FeatureField& b) {
    return a.on == b.on && a.size.cx == b.size.cx && a.size.cy == b.size.cy &&
           a.region == b.region && a.point == b.point && a.percent == b.percent && a.fade == b.fade;
}

FeatureField readFeature(const FeatureEditor& editor, const Rule& rule) {
    FeatureField field;
    field.on = ruleHasFeature(rule, editor.feature);
    // The getter runs only for a feature the rule has. One that is off keeps the defaults, so two
    // rules without it compare equal here.
    if (field.on) {
        editor.get(rule, field);
    }
    return field;
}

void writeFeature(const FeatureEditor& editor, Rule& rule, const FeatureField& field) {
    // Clearing comes first because the setters only turn a feature on; with field.on false, the
    // clearing is the whole result.
    clearRuleFeature(rule, editor.feature);
    if (field.on) {
        editor.set(rule, field);
    }
}

// Bounds the parsing loop in readField, whose array holds four numbers. Kinds without number boxes
// give 0, so their text is never parsed.
int numberCount(ValueKind kind) {
    switch (kind) {
    case ValueKind::Size:
    case ValueKind::Point:
        return 2;
    case ValueKind::Region:
        return 4;
    case ValueKind::Toggle:
    case ValueKind::Percent:
        break;
    }
    return 0;
}

std::wstring cellText(const FeatureEditor& column, const Rule& rule) {
    const FeatureField field = readFeature(column, rule);
    // An empty cell means the feature is off, which keeps it distinct from a value such as the
    // point 0, 0.
    if (!field.on) {
        return {};
    }
    switch (column.kind) {
    case ValueKind::Toggle:
        return L"\u2713";
    case ValueKind::Size:
        return formatSize(field.size.cx, field.size.cy);
    case ValueKind::Region:
        return formatRect(field.region);
    case ValueKind::Point:
        return formatPoint(field.point.x, field.point.y);
    case ValueKind::Percent: {
        std::wstring text = catalogFormat(msg::OpacityPercent, std::to_wstring(field.percent));
        return field.fade ? L"@fade " + text : text;
    }
    }
    return {};
}

// The counterpart of readDraft: numbers become text that parseWholeNumber can read again.
RuleDraft draftOf(const Rule& rule) {
    RuleDraft draft;
    draft.pattern = rule.pattern;
    draft.program = rule.program;
    for (const FeatureEditor& column : kFeatureEditors) {
        const FeatureField field = readFeature(column, rule);
        // Indexed by the Feature value, as readDraft does, so both agree on which row belongs to
        // which feature.
        DraftField& out = draft.fields[static_cast<size_t>(column.feature)];
        out.on = field.on;
        out.percent = field.percent;
        out.fade = field.fade;
        std::vector<int32_t> numbers;
        switch (column.kind) {
        case ValueKind::Size:
            numbers = {field.size.cx, field.size.cy};
            break;
        case ValueKind::Region:
            numbers = {field.region.left, field.region.top, field.region.right,
                       field.region.bottom};
            break;
        case ValueKind::Point:
            numbers = {field.point.x, field.point.y};
            break;
        case ValueKind::Toggle:
        case ValueKind::Percent:
            break;
        }
        for (size_t i = 0; i < numbers.size(); ++i) {
            // A feature that is off starts with empty fields, not zeros.
            out.numbers[i] = field.on ? std::to_wstring(numbers[i]) : std::wstring();
        }
    }
    return draft;
}

std::optional<int32_t> parseWholeNumber(std::wstring_view text, int32_t minimum, int32_t maximum) {
    text = trimWhiteSpace(text);
    // from_chars accepts a minus sign but no plus, so a plus is dropped first.
    if (!text.empty() && text.front() == L'+') {
        text.remove_prefix(1);
    }
    // The limit counts leading zeros and a minus sign, but not the blanks and the plus already
    // removed.
    if (text.empty() || text.size() > 12) {
        return std::nullopt;
    }
    std::string narrow;
    for (wchar_t unit : text) {
        // Without this test the cast could cut a wide character down to a digit: U+0131 would
        // become 0x31 and read as 1.
        if (unit > 0x7F) {
            return std::nullopt;
        }
        narrow += static_cast<char>(unit);
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // The whole text must be consumed, so "12px" and "3.5" are refused rather than read as 12 and
    // 3. The range is tested in 64 bits, before the narrowing cast.
    if (error != std::errc() || end != narrow.data() + narrow.size() || value < minimum ||
        value > maximum) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

namespace {

DraftResult refused(MessageId id, std::wstring argument = {}) {
    DraftResult result;
    result.refusal = id;
    result.argument = std::move(argument);
    return result;
}

// The field's numbers, or the refusal that names the feature.
std::optional<DraftResult> readField(const FeatureEditor& column, const DraftField& in,
                                     FeatureField& out) {
    out.on = in.on;
    // The percentage is pulled into range, whereas a number outside its range refuses the draft.
    out.percent = std::clamp(in.percent, kMinOpacity, kMaxOpacity);
    out.fade = in.fade;
    // Number boxes of a feature that is off are not parsed, so leftover text in them cannot refuse
    // the draft.
    if (!in.on) {
        return std::nullopt;
    }
    const std::wstring name = catalogText(column.title);
    const bool sizes = column.kind == ValueKind::Size;
    int32_t numbers[4] = {};
    for (int i = 0; i < numberCount(column.kind); ++i) {
        // Sizes start at 0, but coordinates may be negative, since a monitor left of or above the
        // primary one has negative positions on Windows.
        const std::optional<int32_t> number =
            sizes ? parseWholeNumber(in.numbers[i], 0, kMaxSizeValue)
                  : parseWholeNumber(in.numbers[i], -kMaxFileNumber, kMaxFileNumber);
        if (!number) {
            return refused(sizes ? msg::RefuseSize : msg::RefuseCoordinate, name);
        }
        numbers[i] = *number;
    }
    switch (column.kind) {
    case ValueKind::Size:
        // One zero is accepted, as in 0 and 600; only a pair of zeros is refused.
        if (numbers[0] == 0 && numbers[1] == 0) {
            return refused(msg::RefuseSize, name);
        }
        out.size = SIZE{numbers[0], numbers[1]};
        break;
    case ValueKind::Region:
        out.region = RECT{numbers[0], numbers[1], numbers[2], numbers[3]};
        // Both comparisons are strict, so a region with left 100 and right 100 is refused as
        // empty.
        if (!(out.region.left < out.region.right && out.region.top < out.region.bottom)) {
            return refused(msg::RefuseRegion, name);
        }
        break;
    case ValueKind::Point:
        out.point = POINT{numbers[0], numbers[1]};
        break;
    case ValueKind::Toggle:
    case ValueKind::Percent:
        break;
    }
    return std::nullopt;
}

} // namespace

// The first failed check decides the refusal, and a result holds either a rule or a refusal. The
// program is trimmed but the pattern is kept as typed, so blanks around it count.
DraftResult readDraft(const RuleDraft& draft) {
    Rule rule;
    rule.pattern = draft.pattern;
    rule.program = std::wstring(trimWhiteSpace(draft.program));
    if (rule.pattern.empty()) {
        return refused(msg::RefusePatternEmpty);
    }
    if (!rule.program.empty() && !isValidProgramName(rule.program)) {
        return refused(msg::RefuseProgram);
    }
    for (const FeatureEditor& column : kFeatureEditors) {
        FeatureField field;
        if (std::optional<DraftResult> refusal =
                readField(column, draft.fields[static_cast<size_t>(column.feature)], field)) {
            return std::move(*refusal);
        }
        writeFeature(column, rule, field);
    }
    if (rule.pattern.size() > kMaxPatternLength) {
        return refused(msg::RefusePatternTooLong);
    }
    const std::optional<WrittenRule> written = writeRuleLine(rule);
    if (!written) {
        return refused(msg::RefusePatternTooLong);
    }
    // Writing may alter the pattern. The altered form goes along as the argument, so the message
    // can show what would be stored.
    if (written->rule.pattern != rule.pattern) {
        return refused(msg::RefusePatternForm, written->rule.pattern);
    }
    // As the file reads the line: a leading # makes it a comment, for one.
    RuleSet settings;
    const LineMeaning back = readSettingsLine(written->line, VirtualScreen{}, settings);
    // Compares the entire rule, not just its pattern, so a value that the line cannot carry
    // exactly is refused too.
    if (back.kind != LineMeaning::RuleLine || !back.rule || !(*back.rule == rule)) {
        return refused(msg::RefuseReadBack, written->line);
    }
    DraftResult result;
    result.rule = std::move(rule);
    return result;
}

// A three-way merge. If the user changes the opacity from 80 to 60 while the current rule has
// gained a move region, the result has both; where both sides changed the same feature, the user's
// value wins.
Rule withChangedFields(const Rule& current, const Rule& before, const Rule& edited) {
    Rule rule = current;
    if (edited.pattern != before.pattern) {
        rule.pattern = edited.pattern;
    }
    if (edited.program != before.program) {
        rule.program = edited.program;
    }
    for (const FeatureEditor& column : kFeatureEditors) {
        const FeatureField wanted = readFeature(column, edited);
        // A feature is taken as a whole: changing only the width also brings the height from the
        // edited rule.
        if (!(wanted == readFeature(column, before))) {
            writeFeature(column, rule, wanted);
        }
    }
    return rule;
}

// The pattern must match exactly, including case, while the program name ignores case.
bool sameRule(const Rule& a, const Rule& b) {
    return a.pattern == b.pattern && equalsIgnoreCase(a.program, b.program);
}

namespace {

// The index nearest the hint whose rule passes the test; -1 when none does.
template <typename Test> int nearest(const std::vector<Rule>& rules, int hint, Test test) {
    const int count = static_cast<int>(rules.size());
    // The bound lets the search cover the list even from a hint of -1 or one past the end: with 3
    // rules and hint 10, index 0 is reached at distance 10. At equal distance the lower index
    // wins, as hint - distance is tried first.
    for (int distance = 0; distance < count + std::max(hint, 0) + 1; ++distance) {
        for (const int i : {hint - distance, hint + distance}) {
            if (i >= 0 && i < count && test(rules[static_cast<size_t>(i)])) {
                return i;
            }
        }
    }
    return -1;
}

} // namespace

// The exact search covers the whole list before the looser one starts, so an unchanged rule far
// away is preferred to an altered one at the hint.
int locateRule(const std::vector<Rule>& rules, const Rule& seen, int hint) {
    const int exact = nearest(rules, hint, [&](const Rule& rule) { return rule == seen; });
    if (exact >= 0) {
        return exact;
    }
    return nearest(rules, hint, [&](const Rule& rule) { return sameRule(rule, seen); });
}

// When the result is false the list is unchanged. Except for Insert, edit.index is only a hint,
// and locateRule decides which entry is meant.
bool applyEdit(RuleSet& rules, const RulesEdit& edit) {
    std::vector<Rule>& list = rules.rules;
    switch (edit.kind) {
    case RulesEdit::Insert: {
        if (list.size() >= kMaxRules) {
            return false;
        }
        // The index is clamped rather than refused: -1 inserts at the front, and 9 in a list of 3
        // appends.
        const size_t at = std::min(static_cast<size_t>(std::max(edit.index, 0)), list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), edit.rule);
        return true;
    }
    case RulesEdit::Remove: {
        const int at = locateRule(list, edit.rule, edit.index);
        if (at < 0) {
            return false;
        }
        deleteRule(rules, static_cast<size_t>(at));
        return true;
    }
    case RulesEdit::Replace: {
        const int at = locateRule(list, edit.rule, edit.index);
        // A rule that already equals the replacement counts as not applied, so the caller can tell
        // that nothing changed.
        if (at < 0 || list[static_cast<size_t>(at)] == edit.other) {
            return false;
        }
        list[static_cast<size_t>(at)] = edit.other;
        return true;
    }
    case RulesEdit::Move: {
        const int at = locateRule(list, edit.rule, edit.index);
        const int to = at + edit.delta;
        // The test of at is needed even when the target looks valid: a missing rule gives -1, and
        // with delta 1 the target would be 0.
        if (at < 0 || to < 0 || to >= static_cast<int>(list.size())) {
            return false;
        }
        std::swap(list[static_cast<size_t>(at)], list[static_cast<size_t>(to)]);
        return true;
    }
    }
    return false;
}

// Insert and Remove keep their rule and index, so undoing a removal puts the rule back at the
// index the edit recorded.
RulesEdit inverseOf(const RulesEdit& edit) {
    RulesEdit inverse = edit;
    switch (edit.kind) {
    case RulesEdit::Insert:
        inverse.kind = RulesEdit::Remove;
        break;
    case RulesEdit::Remove:
        inverse.kind = RulesEdit::Insert;
        break;
    case RulesEdit::Replace:
        // The rules trade places because the undo must search for the rule that now stands in the
        // list.
        inverse.rule = edit.other;
        inverse.other = edit.rule;
        break;
    case RulesEdit::Move:
        // The search for the undo starts where the rule went: index 2 with delta 1 becomes index 3
        // with delta -1.
        inverse.index = edit.index + edit.delta;
        inverse.delta = -edit.delta;
        break;
    }
    return inverse;
}

// Works from the index in the edit, not from where locateRule found the rule. Removing the first
// rule gives 0 even if the list is then empty.
int indexAfter(const RulesEdit& edit) {
    switch (edit.kind) {
    case RulesEdit::Move:
        return edit.index + edit.delta;
    case RulesEdit::Remove:
        return edit.index - 1 >= 0 ? edit.index - 1 : 0;
    case RulesEdit::Insert:
    case RulesEdit::Replace:
        break;
    }
    return edit.index;
}

std::vector<int> windowCounts(const RuleSet& rules, const std::vector<SeenWindow>& windows) {
    std::vector<int> counts(rules.rules.size(), 0);
    for (const SeenWindow& window : windows) {
        const RuleChoice choice = chooseRules(rules, window.title, window.program);
        if (choice.best < 0) {
            continue;
        }
        // A set, so a rule that gives one window several features is counted once for it. A rule
        // that matches but gives no feature is not counted.
        std::set<int> giving;
        for (const FeatureEditor& column : kFeatureEditors) {
            const int index = givingRule(rules, choice, column.feature);
            if (index >= 0) {
                giving.insert(index);
            }
        }
        for (const int index : giving) {
            ++counts[static_cast<size_t>(index)];
        }
    }
    return counts;
}

std::vector<MatchedWindow> matchedWindows(const RuleSet& rules, int index, const Rule& edited,
                                          const std::vector<SeenWindow>& windows) {
    RuleSet with = rules;
    with.linesPastLimit.clear();
    // Any index outside the list is treated as a new rule. The index is then moved to the appended
    // entry, because it is compared with the chosen rule below.
    if (index >= 0 && index < static_cast<int>(with.rules.size())) {
        with.rules[static_cast<size_t>(index)] = edited;
    } else {
        with.rules.push_back(edited); // room or not: this is only a look ahead
        index = static_cast<int>(with.rules.size()) - 1;
    }
    std::vector<MatchedWindow> matched;
    for (size_t i = 0; i < windows.size(); ++i) {
        const SeenWindow& window = windows[i];
        // An empty pattern, as in a dialog not yet filled in, matches no window here.
        if (edited.pattern.empty() || !matchesTitle(window.title, edited.pattern)) {
            continue;
        }
        // The program name is asked for here only after the title matches and only if the rule
        // names a program. A window without a reader cannot match such a rule.
        if (hasProgram(edited) &&
            (!window.program || !matchesProgram(window.program(), edited.program))) {
            continue;
        }
        MatchedWindow entry;
        entry.window = i;
        const RuleChoice choice = chooseRules(with, window.title, window.program);
        for (const FeatureEditor& column : kFeatureEditors) {
            // Only features the edited rule holds are listed, so an empty outrankedFor means that
            // it supplies all of them to this window.
            if (ruleHoldsFeature(edited, column.feature) && choice.of(column.feature) != index) {
                entry.outrankedFor.push_back(column.feature);
            }
        }
        matched.push_back(std::move(entry));
    }
    return matched;
}

std::vector<SettingRow> settingRows(const RuleSet& rules) {
    std::vector<SettingRow> rows;
    for (const SettingLine& setting : settingLines()) {
        rows.push_back(SettingRow{std::wstring(setting.name), setting.write(rules)});
    }
    return rows;
}

// Parses the kept text anew on each call and leaves the RuleSet unchanged.
std::vector<Rule> rulesPastLimit(const RuleSet& rules, const VirtualScreen& screen) {
    std::vector<Rule> past;
    std::string_view rest = rules.linesPastLimit;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a newline gives npos: substr has then taken all the text, and
        // clearing rest ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        RuleSet settings; // the setting lines past the limit count, but not here
        LineMeaning meaning = readSettingsLine(decodeUtf8(line), screen, settings);
        // Comments, settings and lines that give no rule are skipped, so positions in the result
        // are not line positions.
        if (meaning.kind == LineMeaning::RuleLine && meaning.rule) {
            past.push_back(std::move(*meaning.rule));
        }
    }
    return past;
}

} // namespace tovalin
