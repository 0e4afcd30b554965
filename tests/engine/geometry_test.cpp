#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "tests/rules/rule_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace tovalin {
namespace {

std::string show(const ConstrainedRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + (r.changed ? " changed" : " same");
}

TEST(ComputeConstrainedRect, Table) {
    struct Case {
        const char* what;
        RECT window;
        Rule rule;
        ConstrainedRect expected;
    };
    const Case cases[] = {
        {"no limits", {10, 20, 110, 220}, Rule{}, {10, 20, 100, 200, false}},
        {"minimum grows",
         {10, 20, 110, 220},
         Rule{.minWidth = 300, .minHeight = 250},
         {10, 20, 300, 250, true}},
        {"maximum shrinks",
         {10, 20, 910, 720},
         Rule{.maxWidth = 800, .maxHeight = 600},
         {10, 20, 800, 600, true}},
        {"only the width limited", {0, 0, 100, 100}, Rule{.minWidth = 150}, {0, 0, 150, 100, true}},
        {"contradictory width ignored, height still limited",
         {0, 0, 700, 900},
         Rule{.minWidth = 900, .maxWidth = 500, .maxHeight = 600},
         {0, 0, 700, 600, true}},
        {"minimum larger than the region wins, at the region's left",
         {300, 100, 500, 300},
         Rule{.minWidth = 800, .moveRegion = {100, 0, 700, 720}},
         {100, 100, 800, 200, true}},
        {"window wider than its region is not shrunk without a width limit",
         {50, 50, 950, 350},
         Rule{.moveRegion = {100, 0, 700, 720}},
         {100, 50, 900, 300, true}},
        {"window wider than its region with a maximum: shrunk to the region",
         {50, 50, 950, 350},
         Rule{.maxWidth = 2000, .moveRegion = {100, 0, 700, 720}},
         {100, 50, 600, 300, true}},
        {"inside the region: unchanged",
         {150, 150, 350, 350},
         Rule{.moveRegion = {100, 100, 700, 700}},
         {150, 150, 200, 200, false}},
        {"pushed back from the right and bottom",
         {600, 600, 800, 800},
         Rule{.moveRegion = {100, 100, 700, 700}},
         {500, 500, 200, 200, true}},
        {"pulled in from the left and top",
         {-50, -50, 150, 150},
         Rule{.moveRegion = {0, 0, 1280, 720}},
         {0, 0, 200, 200, true}},
        {"grown by its minimum, then kept inside",
         {600, 100, 700, 200},
         Rule{.minWidth = 300, .moveRegion = {0, 0, 800, 600}},
         {500, 100, 300, 100, true}},
    };
    for (const Case& c : cases) {
        const ConstrainedRect r = computeConstrainedRect(c.window, c.rule);
        EXPECT_TRUE(r.x == c.expected.x && r.y == c.expected.y && r.width == c.expected.width &&
                    r.height == c.expected.height && r.changed == c.expected.changed)
            << c.what << ": got " << show(r) << ", want " << show(c.expected);
    }
}

TEST(ClampPositionToRegion, Table) {
    struct Case {
        RECT window;
        RECT region;
        int x, y;
        bool changed;
    };
    const Case cases[] = {
        {{10, 10, 110, 110}, {0, 0, 0, 0}, 10, 10, false},        // no region
        {{10, 10, 110, 110}, {0, 0, 500, 500}, 10, 10, false},    // inside
        {{450, 450, 550, 550}, {0, 0, 500, 500}, 400, 400, true}, // hangs out right and bottom
        {{-30, 10, 70, 110}, {0, 0, 500, 500}, 0, 10, true},      // hangs out left
        {{0, 0, 600, 100}, {50, 50, 550, 550}, 50, 50, true},     // wider than the region
        {{60, 0, 560, 100}, {50, 50, 550, 550}, 50, 50, true},    // exactly as wide: held left
        {{-2000, -900, -1900, -800}, {-1024, -200, 0, 568}, -1024, -200, true},
    };
    for (const Case& c : cases) {
        Rule rule;
        rule.moveRegion = c.region;
        const ClampedPosition p = clampPositionToRegion(c.window, rule);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.changed, c.changed) << c.window.left << "," << c.window.top;
    }
}

TEST(MaximizedSizeViolatesLimits, Table) {
    EXPECT_FALSE(maximizedSizeViolatesLimits(1280, 700, Rule{}));
    EXPECT_FALSE(maximizedSizeViolatesLimits(1280, 700, Rule{.moveRegion = {0, 0, 100, 100}}));
    EXPECT_TRUE(maximizedSizeViolatesLimits(1280, 700, Rule{.maxWidth = 1000}));
    EXPECT_FALSE(maximizedSizeViolatesLimits(1280, 700, Rule{.maxWidth = 1280, .maxHeight = 700}));
    EXPECT_TRUE(maximizedSizeViolatesLimits(1280, 700, Rule{.minHeight = 800}));
    EXPECT_FALSE(maximizedSizeViolatesLimits(1280, 700, Rule{.minWidth = 900, .maxWidth = 500}));
}

TEST(BestRule, LongestPatternWinsEarliestOnATie) {
    RuleSet rules;
    rules.rules = {Rule{.pattern = L"Note"}, Rule{.pattern = L"Notepad"},
                   Rule{.pattern = L"abc"},  Rule{.pattern = L"ABC"},
                   Rule{.pattern = L"*"},    Rule{.pattern = L"* - Notepad"}};
    EXPECT_EQ(bestRuleIndex(rules, L"x.txt - Notepad"), 5); // wildcard, 11 units
    EXPECT_EQ(bestRuleIndex(rules, L"Notepad++"), 1);
    EXPECT_EQ(bestRuleIndex(rules, L"xabcx"), 2);
    EXPECT_EQ(bestRuleIndex(rules, L"other"), 4);
    std::swap(rules.rules[0], rules.rules[1]);
    EXPECT_EQ(bestRuleIndex(rules, L"Notepad++"), 0);

    RuleSet withEmpty;
    withEmpty.rules = {Rule{.pattern = L""}};
    EXPECT_EQ(bestRuleIndex(withEmpty, L"anything"), -1);
    EXPECT_EQ(bestRule(withEmpty, L"anything"), nullptr);
    EXPECT_EQ(bestRuleIndex(RuleSet{}, L"x"), -1);
}

TEST(BestRule, AMatchingProgramOutranksEveryRuleWithoutOne) {
    RuleSet rules;
    rules.rules = {
        Rule{.pattern = L"Notepad"},                                     // 0
        Rule{.pattern = L"* - Notepad"},                                 // 1
        Rule{.pattern = L"*", .program = L"notepad.exe"},                // 2
        Rule{.pattern = L"Untitled", .program = L"notepad.exe"},         // 3
        Rule{.pattern = L"Untitled - Notepad", .program = L"other.exe"}, // 4
        Rule{.pattern = L"?", .program = L"NOTEPAD.EXE"},                // 5: ties with 2
        Rule{.pattern = L"", .program = L"notepad.exe"},                 // 6: never
        Rule{.pattern = L"Report", .program = L"*.exe"},                 // 7
    };
    struct Case {
        const wchar_t* title;
        const wchar_t* program;
        int best;
    };
    const Case cases[] = {
        {L"Untitled - Notepad", L"notepad.exe", 3},  // longest among @exe rules
        {L"notes.txt - Notepad", L"NotePad.EXE", 2}, // "*" beats the longer plain rules
        {L"notes.txt - Notepad", L"wordpad.exe", 1}, // no program matches: plain rules
        {L"notes.txt - Notepad", L"", 1},            // a process without a name
        {L"Untitled - Notepad", L"other.exe", 4},
        {L"Notepad++", L"notepad++.exe", 0},
        {L"Report 2026", L"excel.exe", 7},
        {L"x", L"notepad.exe", 2},
        {L"x", L"calc.exe", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bestRuleIndex(rules, c.title, knownProgram(c.program)), c.best)
            << static_cast<int>(&c - cases);
    }
    // Without a program, rules with @exe never apply.
    EXPECT_EQ(bestRuleIndex(rules, L"Untitled - Notepad"), 1);
}

TEST(BestRule, ReadsTheProgramOnlyWhenARuleWithItMatchesTheTitle) {
    RuleSet rules;
    rules.rules = {Rule{.pattern = L"Notepad"}, Rule{.pattern = L"Report*", .program = L"x.exe"},
                   Rule{.pattern = L"Report 1*", .program = L"x.exe"}};
    struct Case {
        const wchar_t* title;
        int reads;
        int best;
    };
    const Case cases[] = {
        {L"a - Notepad", 0, 0},
        {L"Report 12", 1, 2}, // two rules want the program: still one read
        {L"Report 2", 1, 1},
        {L"nothing", 0, -1},
    };
    for (const Case& c : cases) {
        int reads = 0;
        const ProgramNameReader reader = [&reads] {
            ++reads;
            return std::wstring(L"x.exe");
        };
        EXPECT_EQ(bestRuleIndex(rules, c.title, reader), c.best) << static_cast<int>(&c - cases);
        EXPECT_EQ(reads, c.reads) << static_cast<int>(&c - cases);
    }
}

TEST(BestRule, SeesOnlyTheFirst511UnitsOfATitle) {
    // The title is read into 512 units, so a longer one is matched on its start.
    RuleSet rules;
    rules.rules = {Rule{.pattern = L"TAIL"}};
    const std::wstring title = std::wstring(511, L'x') + L"TAIL";
    EXPECT_EQ(bestRuleIndex(rules, title.substr(0, 511)), -1);
    EXPECT_EQ(bestRuleIndex(rules, title), 0);
}

TEST(ProtectedDialog, Table) {
    struct Case {
        const wchar_t* title;
        const wchar_t* className;
        bool isProtected;
    };
    const Case cases[] = {
        {L"Windows Security", L"#32770", true},
        {L"Enter your Credentials", L"#32770", true},
        {L"user account control", L"#32770", true},
        {L"Windows \u30bb\u30ad\u30e5\u30ea\u30c6\u30a3", L"#32770", true},
        {L"\u8cc7\u683c\u60c5\u5831\u306e\u5165\u529b", L"#32770", true},
        {L"Consent UI", L"#32770", true},
        {L"Save As", L"#32770", false},
        {L"User Account Control", L"Notepad", false},
        {L"Windows Security", L"#327700", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isProtectedDialog(c.title, c.className), c.isProtected)
            << std::wstring(c.title).size();
    }
}

TEST(LimitActivity, ContradictoryPairsAreIgnoredPerAxis) {
    EXPECT_TRUE(widthLimitActive(Rule{.minWidth = 1}));
    EXPECT_TRUE(widthLimitActive(Rule{.maxWidth = 1}));
    EXPECT_TRUE(widthLimitActive(Rule{.minWidth = 500, .maxWidth = 500}));
    EXPECT_FALSE(widthLimitActive(Rule{.minWidth = 900, .maxWidth = 500}));
    EXPECT_TRUE(heightLimitActive(Rule{.minWidth = 900, .minHeight = 5, .maxWidth = 500}));
    EXPECT_FALSE(heightLimitActive(Rule{}));
}

} // namespace
} // namespace tovalin

namespace tovalin {
namespace {

// One 1280 x 720 monitor whose taskbar takes the bottom 30 pixels, and the
// same with a 1024 x 768 monitor on its left (a dock's second screen).
const std::vector<MonitorArea> kOneMonitor{{{0, 0, 1280, 720}, {0, 0, 1280, 690}}};
const std::vector<MonitorArea> kTwoMonitors{{{0, 0, 1280, 720}, {0, 0, 1280, 690}},
                                            {{-1024, 0, 0, 768}, {-1024, 0, 0, 768}}};

TEST(ReachablePosition, NeverWhereNoMonitorShowsTheWindow) {
    struct Case {
        const char* what;
        POINT position;
        SIZE size;
        const std::vector<MonitorArea>* monitors;
        POINT expected;
    };
    const std::vector<MonitorArea> none;
    const Case cases[] = {
        {"on the monitor", {100, 100}, {400, 300}, &kOneMonitor, {100, 100}},
        {"five pixels on it", {-395, 100}, {400, 300}, &kOneMonitor, {-395, 100}},
        {"left of it", {-1600, 100}, {400, 300}, &kOneMonitor, {0, 100}},
        {"its right edge on the monitor's left", {-400, 100}, {400, 300}, &kOneMonitor, {0, 100}},
        {"on the taskbar only", {100, 700}, {400, 300}, &kOneMonitor, {100, 390}},
        {"below and right of it", {2000, 800}, {400, 300}, &kOneMonitor, {880, 390}},
        {"larger than the work area", {-3000, -3000}, {2000, 1000}, &kOneMonitor, {0, 0}},
        {"on the left monitor, where it is", {-900, 150}, {400, 300}, &kTwoMonitors, {-900, 150}},
        {"far left: the nearer, left monitor",
         {-3000, 100},
         {400, 300},
         &kTwoMonitors,
         {-1024, 100}},
        {"above both: the nearer one", {-600, -900}, {400, 300}, &kTwoMonitors, {-600, 0}},
        {"no monitors known", {-1600, 100}, {400, 300}, &none, {-1600, 100}},
    };
    for (const Case& c : cases) {
        const POINT at = reachablePosition(c.position, c.size, *c.monitors);
        EXPECT_EQ(at, c.expected) << c.what << ": " << at.x << "," << at.y;
    }
}

TEST(RuleOnMonitors, ARegionOnNoMonitorIsLeftOut) {
    struct Case {
        const char* what;
        RECT region;
        const std::vector<MonitorArea>* monitors;
        bool kept;
    };
    const Case cases[] = {
        {"on the monitor", {100, 100, 600, 500}, &kOneMonitor, true},
        {"partly on it", {-500, 100, 100, 500}, &kOneMonitor, true},
        {"on the taskbar", {0, 695, 1280, 720}, &kOneMonitor, true},
        {"left of it", {-1600, 100, -1200, 500}, &kOneMonitor, false},
        {"on the left monitor", {-900, 100, -500, 500}, &kTwoMonitors, true},
        {"left of the left monitor", {-1600, 100, -1200, 500}, &kTwoMonitors, false},
        {"beyond both", {-3000, 100, -2000, 500}, &kTwoMonitors, false},
    };
    for (const Case& c : cases) {
        const Rule rule{.pattern = L"x", .minWidth = 300, .moveRegion = c.region};
        const Rule applied = ruleOnMonitors(rule, *c.monitors);
        EXPECT_EQ(hasMoveRegion(applied), c.kept) << c.what;
        EXPECT_EQ(applied.minWidth, 300) << "the rest of the rule stays";
    }
    const Rule noRegion{.pattern = L"x"};
    EXPECT_EQ(ruleOnMonitors(noRegion, kOneMonitor), noRegion);
}

} // namespace
} // namespace tovalin
