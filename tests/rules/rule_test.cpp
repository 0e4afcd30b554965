/*
 * The limits of a single rule and of the rule list are pinned at their edges. Clamping functions
 * repair a value that is out of range, while the check on program names refuses it. The predicates
 * then say which features a rule carries, and a rule with none counts as empty.
 */
#include "rules/rule.h"

#include "rules/rule_features.h"

#include <gtest/gtest.h>

namespace tovalin {
namespace {

TEST(RuleSet, DefaultIsEnabledAndEmpty) {
    const RuleSet ruleSet = defaultRuleSet();
    EXPECT_TRUE(ruleSet.enabled);
    EXPECT_TRUE(ruleSet.rules.empty());
}

TEST(Rule, ValuesAreBroughtIntoRange) {
    EXPECT_EQ(clampPattern(std::wstring(600, L'x')).size(), 512u);
    EXPECT_EQ(clampPattern(L"short"), L"short");
    EXPECT_EQ(clampSizeValue(10000), 8192);
    EXPECT_EQ(clampSizeValue(8192), 8192);
    EXPECT_EQ(clampSizeValue(-3), 0);
    EXPECT_EQ(clampSizeValue(0), 0);
    EXPECT_EQ(clampSizeValue(1), 1);
    // A region whose right edge is not beyond its left one collapses to all zeros, which means no
    // region. Negative coordinates are fine as long as the order holds: -10 to 5 is kept.
    EXPECT_EQ(normalizedMoveRegion(RECT{10, 10, 10, 500}), (RECT{0, 0, 0, 0}));
    EXPECT_EQ(normalizedMoveRegion(RECT{10, 10, 5, 500}), (RECT{0, 0, 0, 0}));
    EXPECT_EQ(normalizedMoveRegion(RECT{-10, 10, 5, 500}), (RECT{-10, 10, 5, 500}));
}

TEST(Rule, ProgramNamesAreFileNamesOfAtMost260Units) {
    const std::pair<std::wstring, bool> cases[] = {
        {L"notepad.exe", true},
        {L"My App.exe", true},
        {L"*.exe", true},
        {std::wstring(260, L'a'), true},
        {std::wstring(261, L'a'), false},
        {L"", false},
        {L"C:\\Windows\\notepad.exe", false},
        {L"bin/app.exe", false},
        {L"C:app.exe", false},
    };
    for (const auto& [name, valid] : cases) {
        EXPECT_EQ(isValidProgramName(name), valid) << name.size() << " units";
    }
    EXPECT_FALSE(hasProgram(Rule{.pattern = L"x"}));
    EXPECT_TRUE(hasProgram(Rule{.pattern = L"x", .program = L"x.exe"}));
    // A program alone keeps nothing: such a rule is as empty as without it.
    EXPECT_TRUE(isEmptyRule(Rule{.pattern = L"x", .topmost = false, .program = L"x.exe"}));
}

TEST(Rule, Predicates) {
    // One rule is changed step by step, and each feature is undone before the next is tried, so
    // the predicates see one at a time. One nonzero side is enough for a size, but a region needs
    // both width and height.
    Rule rule;
    rule.pattern = L"x";
    EXPECT_FALSE(isEmptyRule(rule)); // topmost by default
    rule.topmost = false;
    EXPECT_TRUE(isEmptyRule(rule));
    rule.minHeight = 1;
    EXPECT_TRUE(hasMinimumSize(rule));
    EXPECT_FALSE(isEmptyRule(rule));
    rule.minHeight = 0;
    rule.maxWidth = 5;
    EXPECT_TRUE(hasMaximumSize(rule));
    rule.maxWidth = 0;
    rule.moveRegion = RECT{0, 0, 1, 1};
    EXPECT_TRUE(hasMoveRegion(rule));
    rule.moveRegion = RECT{0, 0, 1, 0};
    EXPECT_FALSE(hasMoveRegion(rule));
    EXPECT_TRUE(isEmptyRule(rule));
    rule.hasInitialPosition = true;
    EXPECT_FALSE(isEmptyRule(rule));
}

TEST(RuleSet, AppendStopsAtOneHundredAndDeleteShifts) {
    RuleSet ruleSet;
    for (int i = 0; i < 100; ++i) {
        Rule rule;
        // The pattern is the index, so the checks below can tell which rules remain and in what
        // order.
        rule.pattern = std::to_wstring(i);
        ASSERT_TRUE(appendRule(ruleSet, rule));
    }
    Rule extra;
    extra.pattern = L"101st";
    EXPECT_FALSE(appendRule(ruleSet, extra));
    ASSERT_EQ(ruleSet.rules.size(), 100u);
    EXPECT_EQ(ruleSet.rules.back().pattern, L"99");

    deleteRule(ruleSet, 0);
    EXPECT_EQ(ruleSet.rules[0].pattern, L"1");
    EXPECT_EQ(ruleSet.rules[1].pattern, L"2");
    // An index past the end is ignored: the count stays at the 99 left by the first deletion.
    deleteRule(ruleSet, 500);
    EXPECT_EQ(ruleSet.rules.size(), 99u);
}

} // namespace
} // namespace tovalin
