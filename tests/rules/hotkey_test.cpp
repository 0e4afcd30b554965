/*
 * Checks the keyboard chords of the settings file: how a chord's text is parsed and written, how
 * its setting line is read among other lines, and which chords count as reserved. Text goes
 * through parseHotkey into a Hotkey of modifier bits and a key, and formatHotkey brings it back in
 * one fixed spelling, which the tables compare. The file tests then send whole rule sets through
 * formatRuleSet and parseRuleSet. Parsing and the reserved check are separate steps: Alt+F4 reads
 * as a valid chord, and isReservedChord is what marks it.
 */
#include "rules/hotkey.h"
#include "rules/pattern.h"
#include "rules/setting_lines.h"
#include "rules/settings_format.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace tovalin {
namespace {

const VirtualScreen kScreen{0, 0, 1280, 720};
// What a default rule set is written as; appending to it gives a complete file in which the added
// lines are the one difference.
const std::string kHeader = formatRuleSet(RuleSet{});

// The chord a "@hotkey=" line sets; nothing when the line is no such line.
std::optional<Hotkey> hotkeyOfLine(std::wstring_view line) {
    RuleSet settings;
    // Starting from a chord other than the default tells "set to the default" apart from "left
    // alone": were "@hotkey=" merely skipped, Alt+Q would come back.
    settings.hotkey = Hotkey{true, MOD_ALT, 'Q'}; // a value no line here reads
    if (!readSettingLine(line, settings)) {
        return std::nullopt;
    }
    return settings.hotkey;
}

// Copies character by character, which is enough because the chords compared here are written in
// plain ASCII.
std::string show(const std::optional<Hotkey>& hotkey) {
    if (!hotkey) {
        return "malformed";
    }
    const std::wstring text = formatHotkey(*hotkey);
    return std::string(text.begin(), text.end());
}

TEST(Hotkey, DefaultIsCtrlWinT) {
    EXPECT_EQ(formatHotkey(Hotkey{}), L"Ctrl+Win+T");
    // The MOD_ constants are signed ints while the field is a UINT; the cast keeps the comparison
    // between like types.
    EXPECT_EQ(Hotkey{}.modifiers, static_cast<UINT>(MOD_CONTROL | MOD_WIN));
    EXPECT_EQ(Hotkey{}.key, static_cast<UINT>('T'));
}

TEST(Hotkey, ParsedAndWrittenInOneForm) {
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"Ctrl+Alt+P", "Ctrl+Alt+P"},
        {L"ctrl+alt+p", "Ctrl+Alt+P"},
        {L"  Win + Shift + F12 ", "Shift+Win+F12"}, // any order, written in one
        {L"ALT+SHIFT+9", "Alt+Shift+9"},
        {L"Ctrl+Win+T", "Ctrl+Win+T"},
        {L"Ctrl+pageup", "Ctrl+PageUp"},
        {L"Alt+Space", "Alt+Space"},
        {L"Win+F1", "Win+F1"},
        {L"Ctrl+F24", "Ctrl+F24"},
        {L"OFF", "off"},
        {L" off ", "off"},
        // Malformed: the reader keeps the default.
        {L"", "malformed"},
        {L"T", "malformed"},       // no modifier
        {L"Shift+T", "malformed"}, // Shift alone takes a capital letter from everyone
        {L"Ctrl+", "malformed"},
        {L"Ctrl++", "malformed"},
        {L"+T", "malformed"},
        {L"Ctrl+Ctrl+T", "malformed"}, // a modifier twice
        {L"Ctrl+T+Alt", "malformed"},  // the key comes last
        {L"Ctrl+Alt", "malformed"},    // no key
        {L"Ctrl+TT", "malformed"},
        {L"Ctrl+F0", "malformed"},
        {L"Ctrl+F25", "malformed"},
        {L"Ctrl+F01", "malformed"},
        {L"Control+T", "malformed"},
        {L"Ctrl+\u00e9", "malformed"},
        {L"Ctrl+Win+T off", "malformed"},
        {L"Alt+Tab", "Alt+Tab"}, // reads as a chord, so that the refusal can name it
        {L"ctrl+esc", "Ctrl+Esc"},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<Hotkey> parsed = parseHotkey(text);
        EXPECT_EQ(show(parsed), expected) << std::wstring(text).size();
        if (parsed) {
            // Parsing the written form must give the same chord: "  Win + Shift + F12 " becomes
            // "Shift+Win+F12", which reads back equal.
            EXPECT_EQ(parseHotkey(formatHotkey(*parsed)), parsed) << expected;
        }
    }
    // Modifiers are bits in one mask, so the order in which they were typed is gone after parsing.
    EXPECT_EQ(parseHotkey(L"Ctrl+Alt+P")->modifiers, static_cast<UINT>(MOD_CONTROL | MOD_ALT));
    EXPECT_EQ(parseHotkey(L"Win+Shift+F12")->key, static_cast<UINT>(VK_F12));
    EXPECT_EQ(parseHotkey(L"off"), hotkeyOff());
}

TEST(HotkeyLine, LastLineWinsAndAMalformedOneKeepsTheDefault) {
    struct Case {
        const char* lines;
        const char* expected;
    };
    // A later malformed line does not fall back to the earlier good one: Ctrl+Alt+P followed by
    // "nonsense" gives Ctrl+Win+T, the default.
    const Case cases[] = {
        {"", "Ctrl+Win+T"},
        {"@hotkey=Ctrl+Alt+P\n", "Ctrl+Alt+P"},
        {"  @HOTKEY= alt+shift+k \n", "Alt+Shift+K"},
        {"@hotkey=off\n", "off"},
        {"@hotkey=off\nRule\n@hotkey=Ctrl+Alt+P\n", "Ctrl+Alt+P"},
        {"@hotkey=Ctrl+Alt+P\n@hotkey=nonsense\n", "Ctrl+Win+T"},
        {"@hotkey=\n", "Ctrl+Win+T"},
        {"@hotkey=off\n@hotkey=\n", "Ctrl+Win+T"},
        // Read as written; the program refuses it when it registers the chord.
        {"@hotkey=Alt+F4\n", "Alt+F4"},
    };
    for (const Case& c : cases) {
        const RuleSet ruleSet = parseRuleSet(kHeader + c.lines, kScreen);
        EXPECT_EQ(show(ruleSet.hotkey), c.expected) << c.lines;
        // One case has a real rule between its two chord lines, hence at most one instead of none.
        EXPECT_LE(ruleSet.rules.size(), 1u) << c.lines << ": no setting line read as a rule";
    }
    EXPECT_EQ(hotkeyOfLine(L"@hotkey="), Hotkey{}) << "no value: the default";
    EXPECT_EQ(hotkeyOfLine(L" @hotkey=  "), Hotkey{});
    // Not hotkey lines: read as rules, as before.
    EXPECT_EQ(hotkeyOfLine(L"@hotkey =Ctrl+Alt+P"), std::nullopt);
    EXPECT_EQ(hotkeyOfLine(L"hotkey=Ctrl+Alt+P"), std::nullopt);
}

TEST(HotkeyLine, WrittenBelowTheMasterSwitchOnlyWhenNotTheDefault) {
    RuleSet ruleSet;
    ruleSet.rules = {Rule{.pattern = L"Notepad"}};
    EXPECT_EQ(formatRuleSet(ruleSet), kHeader + "Notepad\n") << "the default is not written";
    // The texts are already in the written order, Shift before Win, because the file is compared
    // letter by letter.
    for (const char* chord : {"Ctrl+Alt+P", "off", "Shift+Win+F12"}) {
        const std::wstring wide(chord, chord + strlen(chord));
        ruleSet.hotkey = *parseHotkey(wide);
        const std::string file = formatRuleSet(ruleSet);
        EXPECT_EQ(file, kHeader + "@hotkey=" + chord + "\nNotepad\n");
        // Compares the whole rule set, so a chord line that disturbed the rule after it would fail
        // too.
        EXPECT_EQ(parseRuleSet(file, kScreen), ruleSet) << chord << " round-trips";
    }
}

TEST(HotkeyLine, ANotopRulePatternThatLooksLikeTheLineStaysARule) {
    // Both an "off" and a line without a value would be taken as settings, and each would cost the
    // user this rule.
    for (const wchar_t* pattern : {L"@hotkey=off", L"@hotkey="}) {
        RuleSet ruleSet;
        ruleSet.rules = {
            Rule{.pattern = pattern, .topmost = false, .minWidth = 300, .minHeight = 200}};
        EXPECT_EQ(parseRuleSet(formatRuleSet(ruleSet), kScreen), ruleSet);

        // On top, it is written as a pattern that matches the same titles.
        ruleSet.rules = {Rule{.pattern = pattern}};
        // On top and with no other field, the plain pattern would be the setting line itself. The
        // writer has to alter it, so the pattern is judged by the title it matches and not by its
        // spelling.
        const RuleSet back = parseRuleSet(formatRuleSet(ruleSet), kScreen);
        EXPECT_EQ(back.hotkey, Hotkey{}) << "the chord stays on";
        ASSERT_EQ(back.rules.size(), 1u);
        EXPECT_TRUE(back.rules[0].topmost);
        EXPECT_TRUE(matchesTitle(pattern, back.rules[0].pattern));
    }
}

// The opacity chords' lines work as the pinning chord's, each with its own default.
TEST(OpacityChordLines, EachLineSetsItsChordAndAMalformedOneItsDefault) {
    struct Case {
        const char* lines;
        const char* down;
        const char* up;
    };
    // Each case checks both chords, which shows that a line leaves the other chord alone. In the
    // fourth, the last @opacity-up wins although an @opacity-down stands between the two.
    const Case cases[] = {
        {"", "Ctrl+Win+PageDown", "Ctrl+Win+PageUp"},
        {"@opacity-down=Ctrl+Alt+Down\n", "Ctrl+Alt+Down", "Ctrl+Win+PageUp"},
        {" @OPACITY-UP= off \n", "Ctrl+Win+PageDown", "off"},
        {"@opacity-up=Ctrl+Alt+Up\n@opacity-down=off\n@opacity-up=Win+F9\n", "off", "Win+F9"},
        {"@opacity-down=Shift+X\n@opacity-up=\n", "Ctrl+Win+PageDown", "Ctrl+Win+PageUp"},
        {"@hotkey=Ctrl+Alt+P\n", "Ctrl+Win+PageDown", "Ctrl+Win+PageUp"},
    };
    for (const Case& c : cases) {
        const RuleSet ruleSet = parseRuleSet(kHeader + c.lines, kScreen);
        EXPECT_EQ(show(ruleSet.opacityDown), c.down) << c.lines;
        EXPECT_EQ(show(ruleSet.opacityUp), c.up) << c.lines;
        EXPECT_TRUE(ruleSet.rules.empty()) << c.lines << ": no setting line read as a rule";
    }
    const RuleSet both = parseRuleSet(kHeader + "@opacity-down=off\n@hotkey=off\n", kScreen);
    EXPECT_EQ(both.hotkey, hotkeyOff()) << "each line sets its own chord";
    RuleSet settings;
    // A near miss in the name is not a malformed setting: it is no setting line at all, and the
    // caller is told so by nullopt.
    EXPECT_EQ(readSettingLine(L"@opacity-dn=Ctrl+Alt+D", settings), std::nullopt);
}

TEST(OpacityChordLines, WrittenOnlyWhenNotTheDefaultAndReadBack) {
    RuleSet ruleSet;
    ruleSet.rules = {Rule{.pattern = L"Notepad", .opacity = 60}};
    EXPECT_EQ(formatRuleSet(ruleSet), kHeader + "Notepad\t@opacity\t60\n");
    ruleSet.opacityDown = *parseHotkey(L"Ctrl+Alt+Down");
    ruleSet.opacityUp = hotkeyOff();
    const std::string file = formatRuleSet(ruleSet);
    // Fixes the order of the two lines as down before up, whichever was changed first, with the
    // rules below them.
    EXPECT_EQ(file,
              kHeader + "@opacity-down=Ctrl+Alt+Down\n@opacity-up=off\nNotepad\t@opacity\t60\n");
    EXPECT_EQ(parseRuleSet(file, kScreen), ruleSet);
    // A rule whose pattern reads like the line stays a rule.
    ruleSet.rules = {Rule{.pattern = L"@opacity-up=off", .topmost = false, .opacity = 30}};
    // The two changed chords are still set here, so the comparison also shows that the rule's
    // "off" text did not reach them.
    EXPECT_EQ(parseRuleSet(formatRuleSet(ruleSet), kScreen), ruleSet);
}

// Every default chord is free: none of Windows' own, and no two alike.
TEST(Hotkey, TheDefaultChordsAreFreeAndDistinct) {
    const RuleSet defaults = defaultRuleSet();
    // The pinning chord's default is Hotkey{} itself; the other three differ from it and so come
    // from the default rule set.
    const Hotkey chords[] = {Hotkey{}, defaults.opacityDown, defaults.opacityUp,
                             defaults.throughPause};
    for (size_t i = 0; i < std::size(chords); ++i) {
        EXPECT_FALSE(isReservedChord(chords[i])) << formatHotkey(chords[i]).size();
        // Starting at i + 1 compares each pair once and no chord with itself: four chords make six
        // pairs.
        for (size_t j = i + 1; j < std::size(chords); ++j) {
            EXPECT_FALSE(chords[i] == chords[j]) << i << " " << j;
        }
    }
    EXPECT_EQ(formatHotkey(defaults.throughPause), L"Ctrl+Win+End");
}

TEST(Hotkey, ChordsWindowsReliesOnAreReserved) {
    for (const wchar_t* text : {L"Alt+F4", L"Alt+Tab", L"Alt+Shift+Tab", L"Alt+Esc", L"Alt+Space",
                                L"Ctrl+Esc", L"Ctrl+Shift+Esc", L"Ctrl+Alt+Delete", L"Win+L"}) {
        const std::optional<Hotkey> chord = parseHotkey(text);
        ASSERT_TRUE(chord) << std::wstring(text).size();
        // Recognised by its parsed value, so these chords have to parse first; a parser that
        // refused them would leave nothing to name in a message.
        EXPECT_TRUE(isReservedChord(*chord)) << show(chord);
    }
    // Near neighbours of the reserved chords. The modifiers must match exactly: Ctrl+Alt+F4
    // contains Alt+F4 and Win+Shift+L contains Win+L, yet both stay free.
    for (const wchar_t* text :
         {L"Ctrl+Win+T", L"Ctrl+Alt+F4", L"Ctrl+Alt+Space", L"Win+Shift+L", L"Ctrl+Alt+Esc"}) {
        EXPECT_FALSE(isReservedChord(*parseHotkey(text))) << show(parseHotkey(text));
    }
    // "off" is a Hotkey value as well, so it can reach this check and must not be refused as a
    // reserved chord.
    EXPECT_FALSE(isReservedChord(hotkeyOff()));
}

} // namespace
} // namespace tovalin
