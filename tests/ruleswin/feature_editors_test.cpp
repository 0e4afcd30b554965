/*
 * Checks the logic behind a rule editor without opening a window: rule lines are parsed, shown as
 * table cells or editable drafts, read back, and merged into a rule list. Most tests build their
 * input with ruleFrom, so they rest on the same parser that reads the settings text, and compare
 * whole Rule values, which catches a change to a field nobody meant to touch. Round trips carry
 * much of the proof: field to rule, rule to draft, edit to inverse, window place to text. The
 * remaining tests cover how windows are matched to rules, rules beyond the limit, setting rows and
 * the reuse of a stored window place.
 */
#include "ruleswin/feature_editors.h"
#include "ruleswin/window_place.h"

#include "rules/settings_format.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace tovalin {
namespace {

// One fixed screen for all parsing, so results don't depend on the monitors of the machine running
// the tests.
const VirtualScreen kScreen{0, 0, 1920, 1080};

Rule ruleFrom(const std::wstring& line) {
    std::optional<Rule> rule = parseRuleLine(line, kScreen);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and can't be
    // used in a function that returns a Rule. A bad line therefore reports a failure and the test
    // goes on with a default Rule.
    EXPECT_TRUE(rule) << "not a rule line";
    return rule.value_or(Rule{});
}

// A rule that holds every feature, so each column has something to show.
Rule everything() {
    // Always-on-top has no word of its own here: a rule has it unless it says @notop. A feature
    // added to the table needs its words in this line too, or the ASSERT in
    // EachRowWritesItsFeatureAlone stops that test.
    return ruleFrom(L"Every\t10\t20\t0\t0\t500\t400\t@max\t800\t600\t@init\t-5\t7\t@exe\ta.exe\t"
                    L"@fade\t60\t@through");
}

TEST(FeatureEditors, OneRowPerFeatureInTheOrderOfFeature) {
    for (int i = 0; i < kFeatureCount; ++i) {
        // Position and enum value must agree, since other tests take kFeatureEditors[0] for
        // always-on-top and index draft fields by Feature.
        EXPECT_EQ(static_cast<int>(kFeatureEditors[i].feature), i);
    }
}

// Every row reads and writes its own feature and no other: what a row reads
// it writes back unchanged, switched off the rule no longer has the feature
// and the others stay.
TEST(FeatureEditors, EachRowWritesItsFeatureAlone) {
    const Rule full = everything();
    for (const FeatureEditor& column : kFeatureEditors) {
        SCOPED_TRACE(static_cast<int>(column.feature));
        // Without this check, a feature missing from the full rule would pass the switched-off
        // test below without proving anything.
        ASSERT_TRUE(ruleHasFeature(full, column.feature));
        Rule same = full;
        writeFeature(column, same, readFeature(column, full));
        EXPECT_EQ(same, full);
        // Starts again from the full rule, so that a difference found below can only come from
        // this one write.
        Rule off = full;
        FeatureField field = readFeature(column, full);
        field.on = false;
        writeFeature(column, off, field);
        EXPECT_FALSE(ruleHasFeature(off, column.feature));
        for (const FeatureEditor& other : kFeatureEditors) {
            if (other.feature != column.feature) {
                // Compares what the other rows read before and after, so a row that clears a
                // neighbour's value is named by its feature number.
                EXPECT_TRUE(readFeature(other, off) == readFeature(other, full))
                    << static_cast<int>(other.feature);
            }
        }
    }
}

TEST(FeatureEditors, CellsShowEachKindOfValue) {
    const Rule full = everything();
    // Listed in the order of Feature, because the loop picks the expected text by the feature's
    // value and not by its position in the table.
    const std::wstring cells[] = {L"\u2713", L"10 x 20",   L"800 x 600", L"0,0 \u2013 500,400",
                                  L"-5, 7",  L"@fade 60%", L"\u2713"};
    for (const FeatureEditor& column : kFeatureEditors) {
        EXPECT_EQ(cellText(column, full), cells[static_cast<int>(column.feature)]);
    }
    // A bare pattern already means always-on-top, so the first column is ticked though the line
    // holds no other word.
    EXPECT_EQ(cellText(kFeatureEditors[0], ruleFrom(L"Pinned")), L"\u2713");
}

// What the dialog shows of a rule reads back as that very rule.
TEST(RuleDraft, ARuleShownReadsBackAsItself) {
    // The lines cover a bare pattern, a rule that only exempts, a wildcard with a negative
    // position, full opacity, and a region together with a program and a fade.
    for (const std::wstring line :
         {L"Notepad", L"Calc\t@notop", L"*.pdf - Viewer\t@notop\t@max\t800\t600\t@init\t-1280\t0",
          L"Chat\t@notop\t@opacity\t100",
          L"Every\t10\t20\t0\t0\t500\t400\t@exe\ta.exe\t@fade\t60"}) {
        const Rule rule = ruleFrom(line);
        const DraftResult read = readDraft(draftOf(rule));
        ASSERT_TRUE(read.rule) << "refused with " << read.refusal;
        EXPECT_EQ(*read.rule, rule);
    }
}

// What the file would not read back as typed is refused, with a reason,
// before anything is saved.
TEST(RuleDraft, RefusesWhatWouldNotReadBack) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // draft to spoil as its argument.
        void (*edit)(RuleDraft&);
        MessageId refusal;
    };
    constexpr size_t min = static_cast<size_t>(Feature::MinimumSize);
    constexpr size_t region = static_cast<size_t>(Feature::MoveRegion);
    constexpr size_t position = static_cast<size_t>(Feature::InitialPosition);
    // Each case spoils one thing in a draft that is otherwise accepted, so the refusal can be
    // traced to it. The pattern cases separate three reasons: empty, a form that would read back
    // differently, and too long, as with 513 characters.
    const Case cases[] = {
        {"an empty pattern", [](RuleDraft& d) { d.pattern.clear(); }, msg::RefusePatternEmpty},
        {"a line break", [](RuleDraft& d) { d.pattern = L"A\nB"; }, msg::RefusePatternForm},
        {"a blank at the end", [](RuleDraft& d) { d.pattern = L"Note "; }, msg::RefusePatternForm},
        {"a TAB", [](RuleDraft& d) { d.pattern = L"A\tB"; }, msg::RefusePatternForm},
        {"a lone @notop", [](RuleDraft& d) { d.pattern = L"A @notop B"; }, msg::RefusePatternForm},
        {"too long", [](RuleDraft& d) { d.pattern = std::wstring(513, L'a'); },
         msg::RefusePatternTooLong},
        {"a folder", [](RuleDraft& d) { d.program = L"C:\\a.exe"; }, msg::RefuseProgram},
        {"a size past 8192", [](RuleDraft& d) { d.fields[min].numbers[0] = L"9000"; },
         msg::RefuseSize},
        {"a size that is no number", [](RuleDraft& d) { d.fields[min].numbers[1] = L"1O"; },
         msg::RefuseSize},
        {"a signed size", [](RuleDraft& d) { d.fields[min].numbers[1] = L"-4"; }, msg::RefuseSize},
        {"a size of nothing",
         [](RuleDraft& d) { d.fields[min].numbers[0] = d.fields[min].numbers[1] = L"0"; },
         msg::RefuseSize},
        {"an empty region",
         [](RuleDraft& d) {
             // The starting draft has only a minimum size, so region and position must be switched
             // on first; numbers of a feature that is off are not checked.
             d.fields[region].on = true;
             // Left and right are both 5 while top and bottom are 0 and 9: the region has height
             // but no width, which is enough to make it empty.
             d.fields[region].numbers[0] = d.fields[region].numbers[2] = L"5";
             d.fields[region].numbers[1] = L"0";
             d.fields[region].numbers[3] = L"9";
         },
         msg::RefuseRegion},
        {"a position too far",
         [](RuleDraft& d) {
             d.fields[position].on = true;
             d.fields[position].numbers[0] = L"2000000";
             d.fields[position].numbers[1] = L"0";
         },
         msg::RefuseCoordinate},
    };
    // The minimum size is on from the start, so the size cases need to change only a number.
    const RuleDraft start = draftOf(ruleFrom(L"Notepad\t640\t480"));
    // Proves the unspoiled draft is accepted; otherwise the cases could be refused for a reason
    // they share.
    ASSERT_TRUE(readDraft(start).rule);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuleDraft draft = start;
        c.edit(draft);
        const DraftResult read = readDraft(draft);
        EXPECT_FALSE(read.rule);
        EXPECT_EQ(read.refusal, c.refusal);
    }
    // Where the file would change the pattern, the reason shows what it would become.
    RuleDraft tab = start;
    tab.pattern = L"A\tB";
    // The TAB becomes a ? that matches one character, and the stars on both sides keep it matching
    // anywhere in a title.
    EXPECT_EQ(readDraft(tab).argument, L"*A?B*");
    // A feature switched off needs no numbers at all.
    RuleDraft off = start;
    off.fields[min].on = false;
    // Text that would be refused if the feature were on, which shows that the switch is looked at
    // before the numbers.
    off.fields[min].numbers[0] = L"nonsense";
    EXPECT_EQ(readDraft(off).rule, ruleFrom(L"Notepad"));
}

// The user changed some fields; the file changed others meanwhile: the save
// keeps both.
TEST(RuleDraft, OnlyTheChangedFieldsAreApplied) {
    const Rule before = ruleFrom(L"Notepad\t640\t480");
    // Differs from the earlier rule in three ways: @notop, a minimum size of 800 x 600 and an
    // opacity.
    const Rule current = ruleFrom(L"Notepad\t@notop\t800\t600\t@opacity\t60"); // changed meanwhile
    Rule edited = before;
    edited.pattern = L"Notes";
    edited.maxWidth = 1000;
    edited.maxHeight = 900;
    // A field is taken from the edited rule only where it differs from the earlier one. The edited
    // rule still holds 640 x 480, but that equals the earlier value, so the 800 x 600 now in the
    // file stays.
    const Rule saved = withChangedFields(current, before, edited);
    EXPECT_EQ(saved, ruleFrom(L"Notes\t@notop\t800\t600\t@max\t1000\t900\t@opacity\t60"));
    EXPECT_EQ(withChangedFields(current, before, before), current)
        << "nothing typed, nothing changes";
}

TEST(LocateRule, FindsTheRuleWhereItStandsNow) {
    // Two equal rules at 0 and 2 make the hint matter: from 3, index 2 is one step away and index
    // 0 is three.
    const std::vector<Rule> rules = {ruleFrom(L"A"), ruleFrom(L"B\t10\t10"), ruleFrom(L"A"),
                                     ruleFrom(L"C")};
    struct Case {
        Rule seen;
        int hint;
        int found;
    };
    const Case cases[] = {
        {ruleFrom(L"B\t10\t10"), 1, 1}, // where it was
        {ruleFrom(L"B\t10\t10"), 3, 1}, // moved
        {ruleFrom(L"A"), 2, 2},         // of two alike, the one at the hint
        {ruleFrom(L"A"), 3, 2},         // else the nearer one
        {ruleFrom(L"B\t20\t20"), 0, 1}, // changed meanwhile: its pattern and program
        {ruleFrom(L"Gone"), 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(locateRule(rules, c.seen, c.hint), c.found) << c.hint;
    }
}

// Each change, then its inverse, gives back the rules as they were.
TEST(RulesEdit, EveryEditIsUndoneByItsInverse) {
    RuleSet start;
    start.rules = {ruleFrom(L"A"), ruleFrom(L"B\t10\t10"), ruleFrom(L"C")};
    // An edit carries the rule it acts on as well as the index, so a removal can be undone by
    // inserting that rule again. Replace holds both the old and the new rule; the last number is
    // the step of a Move.
    const RulesEdit edits[] = {
        {RulesEdit::Insert, 1, ruleFrom(L"New"), {}, 0},
        {RulesEdit::Remove, 1, ruleFrom(L"B\t10\t10"), {}, 0},
        {RulesEdit::Replace, 2, ruleFrom(L"C"), ruleFrom(L"C\t@notop\t@opacity\t50"), 0},
        {RulesEdit::Move, 1, ruleFrom(L"B\t10\t10"), {}, -1},
        {RulesEdit::Move, 1, ruleFrom(L"B\t10\t10"), {}, 1},
    };
    for (const RulesEdit& edit : edits) {
        SCOPED_TRACE(static_cast<int>(edit.kind));
        RuleSet rules = start;
        ASSERT_TRUE(applyEdit(rules, edit));
        // Guards against an edit that reports success but does nothing, which would also pass the
        // undo check.
        EXPECT_NE(rules, start);
        // The inverse of a move has to start where the rule landed: B goes from 1 to 0, so undoing
        // it moves index 0 one step down.
        ASSERT_TRUE(applyEdit(rules, inverseOf(edit)));
        EXPECT_EQ(rules, start);
    }
    // The selection goes where the rule went, or to the one before a removed rule.
    EXPECT_EQ(indexAfter(edits[0]), 1);
    EXPECT_EQ(indexAfter(edits[1]), 0);
    EXPECT_EQ(indexAfter(edits[3]), 0);
    EXPECT_EQ(indexAfter(edits[4]), 2);
    RuleSet top = start;
    // The first rule can't move up, as that would take it out of the list.
    EXPECT_FALSE(applyEdit(top, {RulesEdit::Move, 0, ruleFrom(L"A"), {}, -1}));
    // Index 0 exists but holds A, not the rule named in the edit. Refusing keeps an outdated edit
    // from removing the wrong rule.
    EXPECT_FALSE(applyEdit(top, {RulesEdit::Remove, 0, ruleFrom(L"Gone"), {}, 0}));
    RuleSet full;
    // A list already at kMaxRules takes no further insert.
    full.rules.assign(kMaxRules, ruleFrom(L"X"));
    EXPECT_FALSE(applyEdit(full, {RulesEdit::Insert, 0, ruleFrom(L"New"), {}, 0}));
}

// A rule counts the windows it gives at least one feature to; a rule that
// is only outranked, or that exempts (pattern and @notop alone), gives nothing.
TEST(WindowCounts, CountWhatEachRuleGives) {
    RuleSet rules;
    rules.rules = {ruleFrom(L"Notepad"), ruleFrom(L"todo.txt - Notepad\t@notop\t600\t400"),
                   ruleFrom(L"Calc\t@notop"), ruleFrom(L"Calc"), ruleFrom(L"Nothing open")};
    const std::vector<SeenWindow> windows = {
        {L"todo.txt - Notepad", {}}, {L"x - Notepad", {}}, {L"Calculator", {}}, {L"Other", {}}};
    EXPECT_EQ(windowCounts(rules, windows), (std::vector<int>{2, 1, 0, 0, 0}));
}

TEST(MatchedWindows, MarkWhatAnotherRuleGivesInstead) {
    RuleSet rules;
    rules.rules = {ruleFrom(L"Notepad\t640\t480"), ruleFrom(L"todo.txt - Notepad\t@notop")};
    const std::vector<SeenWindow> windows = {
        {L"todo.txt - Notepad", {}}, {L"x - Notepad", {}}, {L"Calculator", {}}};
    // The 0 is the place of the edited rule in the list, so that it is weighed at its own
    // position; -1 below stands for a rule not in the list yet.
    const std::vector<MatchedWindow> matched = matchedWindows(rules, 0, rules.rules[0], windows);
    // Calculator doesn't match the pattern and gets no entry. The check is fatal because the lines
    // below index into the result.
    ASSERT_EQ(matched.size(), 2u);
    EXPECT_EQ(matched[0].window, 0u);
    // The longer rule exempts todo.txt from everything the edited rule holds.
    EXPECT_EQ(matched[0].outrankedFor,
              (std::vector<Feature>{Feature::AlwaysOnTop, Feature::MinimumSize}));
    EXPECT_EQ(matched[1].window, 1u);
    EXPECT_TRUE(matched[1].outrankedFor.empty());
    // A new rule looks ahead as the last one: ties go to the earlier rules.
    EXPECT_EQ(matchedWindows(rules, -1, ruleFrom(L"Notepad"), windows)[1].outrankedFor,
              (std::vector<Feature>{Feature::AlwaysOnTop}));
}

TEST(RulesPastLimit, AreReadForTheListButNotApplied) {
    std::string file;
    // Numbered from 0, so with a limit of 100 the last two, 100 and 101, are left over.
    for (int i = 0; i < 102; ++i) {
        file += "Rule " + std::to_string(i) + "\n";
    }
    // Lines after the limit that are not rules, to show that neither a comment nor a setting is
    // listed as one.
    file += "# a comment\n@enabled=0\n";
    const RuleSet rules = parseRuleSet(file, kScreen);
    ASSERT_EQ(rules.rules.size(), kMaxRules);
    const std::vector<Rule> past = rulesPastLimit(rules, kScreen);
    ASSERT_EQ(past.size(), 2u);
    EXPECT_EQ(past[0].pattern, L"Rule 100");
    EXPECT_EQ(past[1].pattern, L"Rule 101");
}

TEST(SettingRows, NameAndValueOfEachSettingLine) {
    // Only the hotkey is in the text, so the values expected for @enabled= and @keep-places= are
    // defaults: settings absent from the text get a row too.
    const std::vector<SettingRow> rows = settingRows(parseRuleSet("@hotkey=Ctrl+Alt+P\n", kScreen));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, L"@enabled=");
    EXPECT_EQ(rows[0].value, L"1");
    const auto named = [&](std::wstring_view name) {
        return std::find_if(rows.begin(), rows.end(),
                            [&](const SettingRow& row) { return row.name == name; });
    };
    // Fatal, since the next line dereferences the iterator and must not do so at the end of the
    // rows.
    ASSERT_NE(named(L"@hotkey="), rows.end());
    EXPECT_EQ(named(L"@hotkey=")->value, L"Ctrl+Alt+P");
    ASSERT_NE(named(L"@keep-places="), rows.end());
    EXPECT_EQ(named(L"@keep-places=")->value, L"off");
}

TEST(WindowPlace, ReadsBackWhatItWrites) {
    // The second place has negative coordinates, as on a monitor to the left of or above the main
    // one.
    for (const WindowPlace place : {WindowPlace{RECT{10, 20, 910, 620}, false},
                                    WindowPlace{RECT{-1500, -30, -200, 700}, true}}) {
        const std::optional<WindowPlace> back = parseWindowPlace(formatWindowPlace(place));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->rect, place.rect);
        EXPECT_EQ(back->maximized, place.maximized);
    }
    // Among the refused texts are one with too few numbers, a window of only 50 x 50, an unknown
    // last word and a coordinate out of range.
    for (const char* bad :
         {"", "1 2 3", "0 0 50 50", "0 0 900 600 min", "a b c d", "0 0 9999999 600"}) {
        EXPECT_FALSE(parseWindowPlace(bad)) << bad;
    }
}

TEST(WindowPlace, UsedAgainOnlyWhereItsCaptionCanBeReached) {
    // The second monitor lies left of the first, so negative x values are on screen while negative
    // y values are on neither.
    const std::vector<RECT> monitors = {RECT{0, 0, 1920, 1040}, RECT{-1280, 0, 0, 984}};
    EXPECT_TRUE(placeIsReachable(RECT{100, 100, 900, 700}, monitors));
    EXPECT_TRUE(placeIsReachable(RECT{-1000, 50, -200, 600}, monitors)) << "the left monitor";
    EXPECT_FALSE(placeIsReachable(RECT{3000, 100, 3800, 700}, monitors)) << "a monitor now gone";
    // The window's lower part would show down to y = 400, yet it is refused: what counts is the
    // caption at the top edge.
    EXPECT_FALSE(placeIsReachable(RECT{100, -200, 900, 400}, monitors))
        << "its caption above the top";
    // The monitor ends at 1920 and the window starts at 1880, too narrow a strip to accept.
    EXPECT_FALSE(placeIsReachable(RECT{1880, 100, 2700, 700}, monitors)) << "40 pixels of it show";
    EXPECT_EQ(windowPlacePath(L"C:\\Users\\u\\AppData\\Roaming\\Tovalin\\config.txt"),
              L"C:\\Users\\u\\AppData\\Roaming\\Tovalin\\rules-window.txt");
    EXPECT_EQ(windowPlacePath(L""), L"");
}

} // namespace
} // namespace tovalin
