// Which rule gives a window each feature, read from whole files.
#include "rules/feature_rules.h"

#include "rules/settings_format.h"
#include "tests/rules/rule_fixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tovalin {
namespace {

const VirtualScreen kScreen{0, 0, 1280, 720};

// What a rule gives, in a few words: "top min 400x300 max 0x0 region L,T,R,B init X,Y
// opacity N" (or "fade N").
std::string features(const Rule& rule) {
    std::string text;
    // Puts a space before each word but the first, so the order of the checks below fixes the
    // order of words that the tables must use.
    const auto add = [&text](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
    if (rule.topmost) {
        add("top");
    }
    // A size counts as one feature even when one side is 0, which leaves that side free: "max
    // 800x0" limits the width alone.
    if (hasMinimumSize(rule)) {
        add("min " + std::to_string(rule.minWidth) + "x" + std::to_string(rule.minHeight));
    }
    if (hasMaximumSize(rule)) {
        add("max " + std::to_string(rule.maxWidth) + "x" + std::to_string(rule.maxHeight));
    }
    if (hasMoveRegion(rule)) {
        const RECT& r = rule.moveRegion;
        add("region " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
            std::to_string(r.right) + "," + std::to_string(r.bottom));
    }
    if (rule.hasInitialPosition) {
        add("init " + std::to_string(rule.initialPosition.x) + "," +
            std::to_string(rule.initialPosition.y));
    }
    if (hasOpacity(rule)) {
        add((rule.fade ? "fade " : "opacity ") + std::to_string(rule.opacity));
    }
    // A dash stands for a rule that gives nothing, so an exempted window and an unmatched one read
    // the same in the tables.
    return text.empty() ? "-" : text;
}

// One window to ask about, with the expected text for the best rule taken alone and for the
// combined rule. Where the two differ, a lower-ranked rule has filled in a feature that the best
// one does not hold.
struct Window {
    const wchar_t* title;
    const wchar_t* program;
    const char* before; // the best rule alone gives everything
    const char* after;  // each feature from the best rule that holds it
};

// The file text is parsed as a user's file would be, so the order of its lines is the order of the
// rules and decides ties.
struct FileCase {
    const char* name;
    std::string file;
    std::vector<Window> windows;
};

// Parses the file once, then makes a fresh choice for each window and checks both the best rule
// and the combination made from the same choice.
void expectFeatures(const FileCase& c) {
    const RuleSet rules = parseRuleSet(c.file, kScreen);
    for (const Window& w : c.windows) {
        // The program name comes through a callable, not a value, because chooseRules asks for it
        // only when a rule needs it.
        const RuleChoice choice = chooseRules(rules, w.title, [&w] { return w.program; });
        // A negative best means that no rule matched, so it must be tested before the cast to
        // size_t turns it into a huge index.
        const std::string before =
            choice.best < 0 ? "-" : features(rules.rules[static_cast<size_t>(choice.best)]);
        EXPECT_EQ(before, w.before) << c.name << ": " << testing::PrintToString(w.title);
        EXPECT_EQ(features(combinedRule(rules, choice)), w.after)
            << c.name << ": " << testing::PrintToString(w.title);
    }
}

TEST(FeatureRules, OverlappingRulesEachGiveWhatTheyHold) {
    // In the fifth case "notes - Editor" takes its position from its own rule. The search for a
    // pin then reaches the empty "Editor" rule and stops there, before "*", so the window is not
    // put on top.
    const FileCase cases[] = {
        {"a program's pin over title rules",
         "Alpha Editor\t@notop\t400\t300\n"
         "Gamma Viewer\t@notop\t0\t0\t100\t100\t900\t700\n"
         "Beta Viewer\n"
         "*\t@exe\ttestwin.exe\n",
         {{L"Alpha Editor", L"testwin.exe", "top", "top min 400x300"},
          {L"Gamma Viewer", L"testwin.exe", "top", "top region 100,100,900,700"},
          {L"Beta Viewer", L"testwin.exe", "top", "top"},
          {L"Alpha Editor", L"calc.exe", "min 400x300", "min 400x300"},
          {L"Delta", L"testwin.exe", "top", "top"}}},
        {"a broad pin with a specific exemption",
         "Notepad\n"
         "secret.txt - Notepad\t@notop\n"
         "sized.txt - Notepad\t@notop\t500\t400\n",
         {{L"a.txt - Notepad", L"", "top", "top"},
          {L"secret.txt - Notepad", L"", "-", "-"},
          {L"sized.txt - Notepad", L"", "min 500x400", "top min 500x400"}}},
        {"a broad size with a specific pin",
         "Notepad\t@notop\t600\t400\t@max\t900\t700\n"
         "todo.txt - Notepad\t@max\t800\t0\n",
         {{L"a.txt - Notepad", L"", "min 600x400 max 900x700", "min 600x400 max 900x700"},
          {L"todo.txt - Notepad", L"", "top max 800x0", "top min 600x400 max 800x0"}}},
        {"an empty rule that outranks the others leaves the window alone",
         "Editor\t300\t200\t@init\t5\t6\n"
         "secret - Editor\t@notop\n"
         "*\t@notop\t@exe\tx.exe\n",
         {{L"notes - Editor", L"", "top min 300x200 init 5,6", "top min 300x200 init 5,6"},
          {L"secret - Editor", L"", "-", "-"},
          {L"notes - Editor", L"x.exe", "-", "-"}}},
        {"a shorter empty rule exempts nothing a longer rule gives",
         "Editor\t@notop\n"
         "notes - Editor\t@notop\t@init\t5\t6\n"
         "*\n",
         {{L"notes - Editor", L"", "init 5,6", "init 5,6"}, {L"Editor 2", L"", "-", "-"}}},
        {"a program's opacity under title rules",
         "*\t@notop\t@opacity\t60\t@exe\tchat.exe\n"
         "Chat - Room\t@notop\t400\t300\n"
         "Reference\t@notop\t@fade\t30\n"
         "Reference - pinned\n",
         {{L"Chat - Room", L"chat.exe", "opacity 60", "min 400x300 opacity 60"},
          {L"Chat - Room", L"other.exe", "min 400x300", "min 400x300"},
          {L"Reference - pinned", L"", "top", "top fade 30"}}},
        {"equal patterns: the earlier rule, feature by feature",
         "abc\t@notop\t100\t100\n"
         "ABC\t@max\t900\t900\n",
         {{L"xabcx", L"", "min 100x100", "top min 100x100 max 900x900"}}},
    };
    for (const FileCase& c : cases) {
        expectFeatures(c);
    }
}

// Files with one rule per window, as the menu writes them, behave as before.
TEST(FeatureRules, OneRulePerWindowGivesWhatTheBestRuleGave) {
    // No two title patterns match the same title here, so the before and after columns must agree
    // on each row.
    const FileCase cases[] = {
        {"each feature alone",
         "pinned\nmin\t@notop\t400\t300\nmax\t@notop\t@max\t300\t200\n"
         "region\t@notop\t0\t0\t100\t100\t700\t600\ninit\t@notop\t@init\t50\t60\n"
         "empty\t@notop\n*\t@notop\t@max\t640\t480\t@exe\tcalc.exe\n",
         {{L"pinned", L"", "top", "top"},
          {L"min", L"", "min 400x300", "min 400x300"},
          {L"max", L"", "max 300x200", "max 300x200"},
          {L"region", L"", "region 100,100,700,600", "region 100,100,700,600"},
          {L"init", L"", "init 50,60", "init 50,60"},
          {L"empty", L"", "-", "-"},
          {L"Calculator", L"calc.exe", "max 640x480", "max 640x480"},
          {L"nothing", L"", "-", "-"}}},
    };
    for (const FileCase& c : cases) {
        expectFeatures(c);
    }

    // Any number of rules, each for titles no other rule matches.
    std::mt19937 random(28);
    // The generator has a fixed seed, so each run builds the same 200 rule sets and a failing
    // round can be repeated.
    for (int round = 0; round < 200; ++round) {
        RuleSet rules;
        const int count = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            Rule rule;
            // The brackets keep the patterns apart: without them rule 1 would also match the title
            // made for rule 11.
            rule.pattern = L"<" + std::to_wstring(i) + L">";
            rule.topmost = random() % 2;
            // Values are derived from the index, so a feature taken from the wrong rule shows up
            // in the text. Rule 2 can have minimum width 102, maximum height 898 and region
            // 2,2,502,402.
            rule.minWidth = random() % 3 == 0 ? 100 + i : 0;
            rule.maxHeight = random() % 3 == 0 ? 900 - i : 0;
            if (random() % 4 == 0) {
                rule.moveRegion = RECT{i, i, 500 + i, 400 + i};
            }
            // A flag says whether there is a position, since no coordinate can mean "none": rule 0
            // may ask for 0,0 and rule 2 for 2,-2.
            rule.hasInitialPosition = random() % 4 == 0;
            if (rule.hasInitialPosition) {
                rule.initialPosition = POINT{i, -i};
            }
            rules.rules.push_back(rule);
        }
        for (int i = 0; i < count; ++i) {
            const std::wstring title = L"window <" + std::to_wstring(i) + L"> of many";
            const RuleChoice choice = chooseRules(rules, title);
            // A rule that drew no feature at all must still be chosen as best; both sides of the
            // next check are then "-".
            ASSERT_EQ(choice.best, i);
            EXPECT_EQ(features(combinedRule(rules, choice)),
                      features(rules.rules[static_cast<size_t>(i)]))
                << "round " << round << " rule " << i;
        }
    }
}

TEST(FeatureRules, HoldingAndOrder) {
    // topmost has to be switched off explicitly, because a Rule is on top by default and would not
    // be empty.
    const Rule empty{.pattern = L"x", .topmost = false};
    const Rule sized{.pattern = L"x", .topmost = false, .minWidth = 5};
    // Walking the numbers from 0 to kFeatureCount - 1 relies on the Feature values having no gaps.
    // For each one the empty rule holds the feature, meaning it decides it, yet does not have it.
    for (int f = 0; f < kFeatureCount; ++f) {
        EXPECT_TRUE(ruleHoldsFeature(empty, static_cast<Feature>(f))) << f;
        EXPECT_FALSE(ruleHasFeature(empty, static_cast<Feature>(f))) << f;
    }
    EXPECT_TRUE(ruleHoldsFeature(sized, Feature::MinimumSize));
    EXPECT_FALSE(ruleHoldsFeature(sized, Feature::AlwaysOnTop)) << "@notop says nothing";

    const Rule program{.pattern = L"*", .program = L"a.exe"};
    const Rule longTitle{.pattern = L"a long title"};
    // The numbers are the rules' places in the file. The program rule wins although its pattern is
    // shorter and it stands later, 5 against 0.
    EXPECT_TRUE(outranks(program, 5, longTitle, 0)) << "a program rule first";
    EXPECT_FALSE(outranks(longTitle, 0, program, 5));
    EXPECT_TRUE(outranks(longTitle, 3, empty, 0)) << "then the longer pattern";
    // Both patterns are "x" and neither rule names a program, so the place in the file is all that
    // is left to decide.
    EXPECT_TRUE(outranks(empty, 0, sized, 1)) << "then the earlier rule";
    EXPECT_FALSE(outranks(sized, 1, empty, 0));
}

TEST(FeatureRules, ReadsTheProgramOnceAndOnlyWhenNeeded) {
    RuleSet rules;
    // Both program rules ask for "Report", so a title without that word can be settled without
    // knowing the program.
    rules.rules = {
        Rule{.pattern = L"Notepad", .minWidth = 9}, Rule{.pattern = L"Report", .program = L"x.exe"},
        Rule{.pattern = L"Report", .topmost = false, .maxWidth = 7, .program = L"x.exe"}};
    int reads = 0;
    const ProgramNameReader reader = [&reads] {
        ++reads;
        // The upper-case name must match the rules' "x.exe", so program names compare without
        // regard to case.
        return std::wstring(L"X.EXE");
    };
    EXPECT_EQ(chooseRules(rules, L"a - Notepad", reader).best, 0);
    EXPECT_EQ(reads, 0);
    const RuleChoice report = chooseRules(rules, L"Report", reader);
    // Two rules needed the name but it was read once, so the first answer is kept for the rest of
    // the choice.
    EXPECT_EQ(reads, 1);
    // Rule 1 gives the pin and outranks rule 2 by its place; rule 2 is @notop with a maximum width
    // of 7, so it gives the maximum size.
    EXPECT_EQ(report.of(Feature::AlwaysOnTop), 1);
    EXPECT_EQ(report.of(Feature::MaximumSize), 2);
    // Rule 0 has a minimum width, but its pattern "Notepad" does not match this title, so nothing
    // gives a minimum size.
    EXPECT_EQ(givingRule(rules, report, Feature::MinimumSize), -1);
    EXPECT_EQ(chooseRules(rules, L"Report").best, -1) << "no program: no @exe rule";
}

TEST(RuleFeatureTable, EachClearTakesItsFeatureAndNothingElse) {
    for (const RuleFeature& row : kRuleFeatures) {
        // Checked for the whole table first: if the fixture lacked a feature, the clearing checks
        // below would pass for it without proving anything.
        ASSERT_TRUE(row.has(kEveryFeature)) << "the fixture carries every feature";
    }
    for (const RuleFeature& row : kRuleFeatures) {
        const int f = static_cast<int>(row.feature);
        Rule cleared = kEveryFeature;
        clearRuleFeature(cleared, row.feature);
        EXPECT_FALSE(ruleHasFeature(cleared, row.feature)) << f;
        EXPECT_NE(cleared, kEveryFeature) << f << ": a rule differing in one feature is not equal";
        for (const RuleFeature& other : kRuleFeatures) {
            // Comparing across the whole table catches a clear function that resets a neighbour's
            // field, as well as one that misses its own.
            EXPECT_EQ(other.has(cleared), other.feature != row.feature)
                << f << " cleared, " << static_cast<int>(other.feature) << " asked";
        }
        // A rule with only this feature is no empty rule, and the combined
        // rule takes exactly that feature from it.
        const Rule only = onlyFeature(row.feature);
        EXPECT_FALSE(isEmptyRule(only)) << f;
        RuleSet rules;
        rules.rules = {only};
        // The reader answers "p.exe" because the rule may name that program, and without a name
        // such a rule would not match.
        Rule combined = combinedRule(rules, chooseRules(rules, L"P", [] { return L"p.exe"; }));
        // The pattern and program are not features, so they are copied over before the comparison;
        // whatever still differs is a feature lost or added.
        combined.pattern = only.pattern;
        combined.program = only.program;
        EXPECT_EQ(combined, only) << f;
    }
    Rule none = kEveryFeature;
    for (const RuleFeature& row : kRuleFeatures) {
        clearRuleFeature(none, row.feature);
    }
    // Ties isEmptyRule to the table: a feature that one of them knows and the other does not would
    // fail here.
    EXPECT_TRUE(isEmptyRule(none)) << "an empty rule is one that holds no feature";
    EXPECT_EQ(none.program, L"p.exe") << "the program is no feature";
}

TEST(RuleFeatureTable, NoRulesGiveNoFeature) {
    // A choice that was never filled in must already say "no rule" for each feature, so that it
    // can be combined without reading the empty list.
    const RuleChoice choice;
    const RuleSet none;
    for (int f = 0; f < kFeatureCount; ++f) {
        EXPECT_EQ(choice.of(static_cast<Feature>(f)), -1) << f;
        EXPECT_EQ(givingRule(none, choice, static_cast<Feature>(f)), -1) << f;
    }
    EXPECT_TRUE(isEmptyRule(combinedRule(none, choice)));
}

} // namespace
} // namespace tovalin
