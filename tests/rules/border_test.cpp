/*
 * Checks that a frame setting survives the trip from text to Border and back, first as a bare
 * value through parseBorder and formatBorder, then as an @border= line in a whole settings file.
 * Tables pair each input with its expected written form, and show() turns a parsed value into such
 * text, so one comparison covers colour, width, "off" and refusal. The file-level tests build on
 * kHeader and check both mix-ups: a setting line read as a rule, and a rule pattern read as a
 * setting.
 */
#include "rules/border.h"
#include "rules/pattern.h"
#include "rules/setting_lines.h"
#include "rules/settings_format.h"

#include <gtest/gtest.h>

#include <string>

namespace tovalin {
namespace {

const VirtualScreen kScreen{0, 0, 1280, 720};
// Taken from the formatter rather than spelled out, so the exact file comparisons below hold
// whatever a default rule set writes.
const std::string kHeader = formatRuleSet(RuleSet{});

std::string show(const std::optional<Border>& border) {
    if (!border) {
        return "malformed";
    }
    const std::wstring text = formatBorder(*border);
    return std::string(text.begin(), text.end());
}

TEST(Border, ParsedAndWrittenInOneForm) {
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"#0078D4 3", "#0078D4 3"},
        {L"#0078d4 3", "#0078D4 3"},
        {L"  3   #FF8000 ", "#FF8000 3"}, // either order, written in one
        {L"#102030", "#102030 2"},        // the default width
        {L"5", "accent 5"},               // the accent colour
        {L"ACCENT 20", "accent 20"},
        {L"accent", "accent 2"},
        {L"\t#000000\t1", "#000000 1"},
        {L"007", "accent 7"},
        {L"off", "off"},
        {L" OFF ", "off"},
        // Malformed: the reader keeps the default.
        {L"", "malformed"},
        {L"0", "malformed"},  // no frame is "off"
        {L"21", "malformed"}, // wider than any frame
        {L"-2", "malformed"},
        {L"2.5", "malformed"},
        {L"0078D4 3", "malformed"}, // no #
        {L"#0078D", "malformed"},
        {L"#0078D4F", "malformed"},
        {L"#00G8D4", "malformed"},
        {L"#0078D4 3 4", "malformed"}, // a width twice
        {L"#0078D4 #FFFFFF", "malformed"},
        {L"accent #FFFFFF", "malformed"},
        {L"blue 3", "malformed"},
        {L"#0078D4,3", "malformed"},
        {L"off 3", "malformed"},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<Border> parsed = parseBorder(text);
        EXPECT_EQ(show(parsed), expected) << std::wstring(text).size();
        if (parsed) {
            // The written form must parse to the same value: "  3   #FF8000 " is written "#FF8000
            // 3", which reads back equal.
            EXPECT_EQ(parseBorder(formatBorder(*parsed)), parsed) << expected;
        }
    }
    // RGB puts red in the lowest byte, so the digits 0078D4 become 0x00D47800; a parser that kept
    // them in written order would fail here.
    EXPECT_EQ(parseBorder(L"#0078D4 3")->colour, RGB(0x00, 0x78, 0xD4));
    EXPECT_EQ(parseBorder(L"4")->colour, std::nullopt) << "the system's accent colour";
    EXPECT_EQ(parseBorder(L"off"), borderOff());
}

TEST(BorderLine, LastLineWinsAndAMalformedOneKeepsTheDefault) {
    struct Case {
        const char* lines;
        const char* expected;
    };
    const Case cases[] = {
        {"", "accent 2"},
        {"@border=#0078D4 3\n", "#0078D4 3"},
        {"  @BORDER= off \r\n", "off"},
        {"@border=off\nRule\n@border=#FF0000 4\n", "#FF0000 4"},
        {"@border=#FF0000 4\n@border=red\n", "accent 2"},
        {"@border=#FF0000 4\n@border=\n", "accent 2"}, // no value: the default
        {"@border=off\n@hotkey=off\n@enabled=0\n", "off"},
    };
    for (const Case& c : cases) {
        const RuleSet ruleSet = parseRuleSet(kHeader + c.lines, kScreen);
        EXPECT_EQ(show(ruleSet.border), c.expected) << c.lines;
        // The bound is 1 because the case with "Rule" between two setting lines holds one real
        // rule; the others hold none.
        EXPECT_LE(ruleSet.rules.size(), 1u) << c.lines << ": no setting line read as a rule";
    }
    // Not frame lines: read as rules.
    for (const wchar_t* line : {L"@border =off", L"border=off", L"x @border=off"}) {
        RuleSet settings;
        EXPECT_EQ(readSettingLine(line, settings), std::nullopt) << testing::PrintToString(line);
    }
}

TEST(BorderLine, WrittenBelowTheChordOnlyWhenNotTheDefault) {
    RuleSet ruleSet;
    ruleSet.rules = {Rule{.pattern = L"Notepad"}};
    EXPECT_EQ(formatRuleSet(ruleSet), kHeader + "Notepad\n") << "the default is not written";
    // With the chord also off its default both lines are written, which pins their order: @hotkey
    // first, then @border.
    ruleSet.hotkey = hotkeyOff();
    for (const char* value : {"#0078D4 3", "off", "accent 5"}) {
        const std::wstring wide(value, value + strlen(value));
        ruleSet.border = *parseBorder(wide);
        const std::string file = formatRuleSet(ruleSet);
        EXPECT_EQ(file, kHeader + "@hotkey=off\n@border=" + value + "\nNotepad\n");
        EXPECT_EQ(parseRuleSet(file, kScreen), ruleSet) << value << " round-trips";
    }
}

TEST(BorderLine, ARulePatternThatLooksLikeTheLineStaysARule) {
    RuleSet ruleSet;
    ruleSet.rules = {
        Rule{.pattern = L"@border=off", .topmost = false, .minWidth = 300, .minHeight = 200}};
    EXPECT_EQ(parseRuleSet(formatRuleSet(ruleSet), kScreen), ruleSet);

    // On top, it is written as a pattern that matches the same titles.
    ruleSet.rules = {Rule{.pattern = L"@BORDER=#FF0000 9"}};
    // Written bare, this pattern would be a valid frame line and the rule would be lost. The
    // pattern may therefore come back spelled differently, so the checks ask what it matches
    // instead of comparing the rule sets.
    const RuleSet back = parseRuleSet(formatRuleSet(ruleSet), kScreen);
    EXPECT_EQ(back.border, Border{}) << "the frame keeps its default";
    ASSERT_EQ(back.rules.size(), 1u);
    EXPECT_TRUE(back.rules[0].topmost);
    EXPECT_TRUE(matchesTitle(L"@BORDER=#FF0000 9", back.rules[0].pattern));
}

} // namespace
} // namespace tovalin
