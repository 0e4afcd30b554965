// A change from the menu against config.txt files as people write them: the
// change touches its own lines, and every other byte stays.
#include "rules/settings_text.h"
#include "tests/rules/rule_fixtures.h"

#include "rules/settings_format.h"
#include "rules/utf8.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tovalin {
namespace {

const VirtualScreen kScreen{0, 0, 1280, 720};

// What a user keeps in the file: notes, a rule switched off by commenting it
// out, blank lines, the space form, MAX, keywords in their own order and a
// letter outside ASCII.
const char* const kUserLines[] = {
    "# my notes: keep Paint big",
    "#Notepad",
    "",
    "Paint 800 600",
    "Term\t@notop\t400\t300\t0\t0\tMAX\tMAX",
    "Calc\t@max\t5\t5\t@notop",
    "   ",
    "@enabled=1",
    "Caf\xc3\xa9 window", // UTF-8 for é
    "# the end",
};

struct Style {
    const char* name;
    TextEncoding encoding = TextEncoding::Utf8;
    const char* lineEnd = "\n";
    bool finalLineEnd = true;
    int extraRules = 0; // rules before the user's lines
};

const Style kStyles[] = {
    {"LF"},
    {"CRLF", TextEncoding::Utf8, "\r\n"},
    {"CR alone", TextEncoding::Utf8, "\r"},
    {"UTF-8 with BOM", TextEncoding::Utf8Bom, "\r\n"},
    {"UTF-16 LE", TextEncoding::Utf16Le, "\r\n"},
    {"UTF-16 BE", TextEncoding::Utf16Be, "\n"},
    {"ANSI", TextEncoding::Ansi, "\r\n"},
    {"no final line end", TextEncoding::Utf8, "\n", false},
    {"95 rules before: the 100th is appended", TextEncoding::Utf8, "\n", true, 95},
    {"past the 100th rule", TextEncoding::Utf8, "\r\n", true, 97},
};

std::string encoded(std::string_view utf8, TextEncoding encoding) {
    const std::wstring text = decodeUtf8(utf8);
    std::string out;
    switch (encoding) {
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        for (wchar_t unit : text) {
            const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
            out += encoding == TextEncoding::Utf16Le ? low : high;
            out += encoding == TextEncoding::Utf16Le ? high : low;
        }
        return out;
    case TextEncoding::Ansi:
        for (wchar_t unit : text) {
            out += static_cast<char>(unit); // Latin-1 letters are the same in code page 1252
        }
        return out;
    default:
        return std::string(utf8);
    }
}

std::string fileIn(const Style& style) {
    std::vector<std::string> lines;
    for (int i = 0; i < style.extraRules; ++i) {
        lines.push_back("Rule " + std::to_string(i) + "\t@notop\t10\t20");
    }
    lines.insert(lines.end(), std::begin(kUserLines), std::end(kUserLines));
    std::string bytes(byteOrderMark(style.encoding));
    for (size_t i = 0; i < lines.size(); ++i) {
        bytes += encoded(lines[i], style.encoding);
        if (i + 1 < lines.size() || style.finalLineEnd) {
            bytes += encoded(style.lineEnd, style.encoding);
        }
    }
    return bytes;
}

// Each line's bytes, its line end included.
std::vector<std::string> linesOf(const SettingsText& file) {
    std::vector<std::string> lines;
    for (const SettingsText::Line& line : file.lines) {
        lines.push_back(file.bytes.substr(line.start, line.wholeSize));
    }
    return lines;
}

size_t ruleNamed(const RuleSet& rules, std::wstring_view pattern) {
    for (size_t i = 0; i < rules.rules.size(); ++i) {
        if (rules.rules[i].pattern == pattern) {
            return i;
        }
    }
    return rules.rules.size();
}

struct Change {
    const char* name;
    std::function<void(RuleSet&)> apply;
    int linesAdded;   // new lines, rewritten ones included
    int linesTouched; // old lines rewritten or removed
};

const Change kChanges[] = {
    {"register a new window",
     [](RuleSet& r) {
         r.rules.push_back(
             Rule{.pattern = L"New \u00e9 window", .minWidth = 640, .minHeight = 480});
     },
     1, 0},
    {"update the space-form rule",
     [](RuleSet& r) { r.rules[ruleNamed(r, L"Paint")].minWidth = 1024; }, 1, 1},
    {"remove a rule", [](RuleSet& r) { deleteRule(r, ruleNamed(r, L"Calc")); }, 0, 1},
    {"master switch off", [](RuleSet& r) { r.enabled = false; }, 1, 1},
    {"a chord where there was none",
     [](RuleSet& r) {
         r.hotkey = Hotkey{true, MOD_CONTROL | MOD_ALT, 'P'};
     },
     1, 0},
    {"a frame where there was none", [](RuleSet& r) { r.border = borderOff(); }, 1, 0},
};

TEST(SettingsText, EachChangeTouchesOnlyItsOwnLines) {
    for (const Style& style : kStyles) {
        const std::string before = fileIn(style);
        const SettingsText file = readSettingsText(before, kScreen, kWesternCodePage);
        ASSERT_EQ(file.layout.encoding, style.encoding) << style.name;
        ASSERT_EQ(ruleNamed(file.ruleSet, L"Caf\u00e9 window") < file.ruleSet.rules.size(),
                  style.extraRules < 97)
            << style.name << ": the user's last rule reads, unless past the limit";
        for (const Change& change : kChanges) {
            const std::string what = std::string(style.name) + ", " + change.name;
            RuleSet wanted = file.ruleSet;
            change.apply(wanted);
            if (wanted.rules.size() > kMaxRules) {
                continue; // the menu refuses a new rule there
            }
            const std::optional<std::string> after = applyRuleSet(file, wanted);
            ASSERT_TRUE(after.has_value()) << what;

            // Byte for byte: the untouched old lines, in order, and exactly the new ones besides.
            const SettingsText back = readSettingsText(*after, kScreen, kWesternCodePage);
            EXPECT_EQ(back.layout.encoding, file.layout.encoding) << what;
            EXPECT_EQ(back.layout.markSize, file.layout.markSize) << what;
            const std::vector<std::string> oldLines = linesOf(file);
            const std::vector<std::string> newLines = linesOf(back);
            size_t matched = 0;
            size_t k = 0;
            for (const std::string& line : newLines) {
                for (size_t j = k; j < oldLines.size(); ++j) {
                    if (oldLines[j] == line) {
                        ++matched;
                        k = j + 1;
                        break;
                    }
                }
            }
            EXPECT_EQ(matched, oldLines.size() - static_cast<size_t>(change.linesTouched)) << what;
            EXPECT_EQ(newLines.size(), oldLines.size() - static_cast<size_t>(change.linesTouched) +
                                           static_cast<size_t>(change.linesAdded))
                << what;
            EXPECT_EQ(back.lines.back().end, file.lines.back().end) << what;
            for (const SettingsText::Line& line : back.lines) {
                EXPECT_TRUE(line.end == LineEnd::None || line.end == file.lines.front().end)
                    << what << ": a line end of another kind";
            }
            EXPECT_EQ(after->find("\xef\xbf\xbd"), std::string::npos) << what;

            // And it reads as the intended rules.
            RuleSet read = parseRuleSet(*after, kScreen, kWesternCodePage);
            EXPECT_EQ(read.enabled, wanted.enabled) << what;
            EXPECT_EQ(read.hotkey, wanted.hotkey) << what;
            if (file.linesPastLimit) {
                ASSERT_GE(read.rules.size(), wanted.rules.size()) << what;
                read.rules.resize(wanted.rules.size());
            }
            EXPECT_EQ(read.rules, wanted.rules) << what;
        }
    }
}

// Two rules that change places swap their lines, each as it was written (the
// space form, MAX, keywords in their own order), and nothing else changes.
TEST(SettingsText, RulesThatChangePlacesKeepTheirLines) {
    for (const Style& style : kStyles) {
        const std::string before = fileIn(style);
        const SettingsText file = readSettingsText(before, kScreen, kWesternCodePage);
        RuleSet wanted = file.ruleSet;
        const size_t paint = ruleNamed(wanted, L"Paint");
        const size_t term = ruleNamed(wanted, L"Term");
        const size_t calc = ruleNamed(wanted, L"Calc");
        ASSERT_EQ(term, paint + 1) << style.name;
        std::swap(wanted.rules[paint], wanted.rules[term]);
        std::swap(wanted.rules[term], wanted.rules[calc]); // Paint, Term, Calc -> Term, Calc, Paint
        std::string expected = before;
        const auto swapLines = [&](const char* a, const char* b) {
            const std::string ea = encoded(a, style.encoding), eb = encoded(b, style.encoding);
            const size_t at = expected.find(ea), bt = expected.find(eb);
            ASSERT_NE(at, std::string::npos);
            ASSERT_NE(bt, std::string::npos);
            ASSERT_LT(at, bt);
            expected = expected.substr(0, at) + eb +
                       expected.substr(at + ea.size(), bt - at - ea.size()) + ea +
                       expected.substr(bt + eb.size());
        };
        swapLines(kUserLines[3], kUserLines[4]); // Term, Paint, Calc
        swapLines(kUserLines[3], kUserLines[5]); // Term, Calc, Paint
        EXPECT_EQ(applyRuleSet(file, wanted), std::optional<std::string>(expected)) << style.name;
    }
}

TEST(SettingsText, WhereTheSettingLinesGo) {
    struct Case {
        const char* before;
        std::function<void(RuleSet&)> change;
        const char* after;
    };
    const Case cases[] = {
        // a missing switch line goes below the header; a chord line below the switch
        {"# head\n# more\nA\n", [](RuleSet& r) { r.enabled = false; },
         "# head\n# more\n@enabled=0\nA\n"},
        {"A\n", [](RuleSet& r) { r.enabled = false; }, "@enabled=0\nA\n"},
        {"# h\nA\n@enabled=1\nB\n", [](RuleSet& r) { r.hotkey = hotkeyOff(); },
         "# h\nA\n@enabled=1\n@hotkey=off\nB\n"},
        {"# h\nA\n", [](RuleSet& r) { r.hotkey = hotkeyOff(); }, "# h\n@hotkey=off\nA\n"},
        {"@enabled=1\n@hotkey=off\nA\n", [](RuleSet& r) { r.border = borderOff(); },
         "@enabled=1\n@hotkey=off\n@border=off\nA\n"},
        // the one that counts is the last, and it changes in place
        {"@enabled=0\nA\n@ENABLED= yes\n@Enabled=on\n", [](RuleSet& r) { r.enabled = false; },
         "@enabled=0\nA\n@ENABLED= yes\n@enabled=0\n"},
        {"@hotkey=Ctrl+Alt+P\nA\n", [](RuleSet& r) { r.hotkey = Hotkey{}; },
         "@hotkey=Ctrl+Win+T\nA\n"},
        // a new rule goes after the last rule line, before the notes below it
        {"A\n# about B\nB 10 20\n# notes\n",
         [](RuleSet& r) { r.rules.push_back(Rule{.pattern = L"C"}); },
         "A\n# about B\nB 10 20\nC\n# notes\n"},
        {"# only notes", [](RuleSet& r) { r.rules.push_back(Rule{.pattern = L"C"}); },
         "# only notes\nC"},
        {"", [](RuleSet& r) { r.rules.push_back(Rule{.pattern = L"C"}); }, "C\n"},
        // a removed last line leaves the line end as the file had it, and the blank line before it
        {"A\nB", [](RuleSet& r) { deleteRule(r, 1); }, "A"},
        {"A\n\nB", [](RuleSet& r) { deleteRule(r, 1); }, "A\n\n"},
        {"A\r\n\r\n\r\nB", [](RuleSet& r) { deleteRule(r, 1); }, "A\r\n\r\n\r\n"},
        // a setting at its default needs no line
        {"# h\nA\n", [](RuleSet& r) { r.enabled = true; }, "# h\nA\n"},
        {"A\r\nB\r\n", [](RuleSet& r) { deleteRule(r, 0); }, "B\r\n"},
        // two rules with one pattern: the changed one is the one rewritten
        {"Same\nSame\t@notop\t1\t2\n", [](RuleSet& r) { r.rules[1].minWidth = 9; },
         "Same\nSame\t@notop\t9\t2\n"},
    };
    for (const Case& c : cases) {
        const SettingsText file = readSettingsText(c.before, kScreen, kWesternCodePage);
        RuleSet wanted = file.ruleSet;
        c.change(wanted);
        EXPECT_EQ(applyRuleSet(file, wanted), std::optional<std::string>(c.after))
            << testing::PrintToString(std::string(c.before));
    }
}

// "Enable features" twice, and each other setting changed and changed back,
// leaves the file as it was: the line as it stood, or no line where it had none.
TEST(SettingsText, ASettingChangedBackLeavesTheFileAsItWas) {
    struct Case {
        const char* before;
        std::function<void(RuleSet&)> change, back;
        const char* between;
    };
    const auto off = [](RuleSet& r) { r.enabled = false; };
    const auto on = [](RuleSet& r) { r.enabled = true; };
    const Case cases[] = {
        {"# h\nA\n", off, on, "# h\n@enabled=0\nA\n"},
        {"@enabled=yes\r\nA\r\n", off, on, "@enabled=0\r\nA\r\n"},
        {"A\n@ENABLED= On\n", off, on, "A\n@enabled=0\n"},
        {"@enabled=0\nA\n", on, off, "@enabled=1\nA\n"},
        {"A\n", [](RuleSet& r) { r.hotkey = hotkeyOff(); }, [](RuleSet& r) { r.hotkey = Hotkey{}; },
         "@hotkey=off\nA\n"},
    };
    for (const Case& c : cases) {
        SettingEdits edits;
        const SettingsText file = readSettingsText(c.before, kScreen, kWesternCodePage);
        RuleSet wanted = file.ruleSet;
        c.change(wanted);
        const std::optional<std::string> between = applyRuleSet(file, wanted, &edits);
        ASSERT_EQ(between, std::optional<std::string>(c.between)) << c.before;
        const SettingsText second = readSettingsText(*between, kScreen, kWesternCodePage);
        RuleSet again = second.ruleSet;
        c.back(again);
        EXPECT_EQ(applyRuleSet(second, again, &edits), std::optional<std::string>(c.before))
            << c.before;
    }
    // Another program's edit of the line in between: the value is written as it comes.
    SettingEdits edits;
    const SettingsText file = readSettingsText("@enabled=yes\n", kScreen, kWesternCodePage);
    RuleSet wanted = file.ruleSet;
    wanted.enabled = false;
    ASSERT_TRUE(applyRuleSet(file, wanted, &edits).has_value());
    const SettingsText edited = readSettingsText("@enabled=off\n", kScreen, kWesternCodePage);
    RuleSet back = edited.ruleSet;
    back.enabled = true;
    EXPECT_EQ(applyRuleSet(edited, back, &edits), std::optional<std::string>("@enabled=1\n"));
}

// Two rules that read as the same rule: the one the command names is the one removed.
TEST(SettingsText, OfTwoEqualRulesTheNamedOneGoes) {
    const std::string before = "Notepad 800 600\n# between\nNotepad\t800\t600\n";
    const SettingsText file = readSettingsText(before, kScreen, kWesternCodePage);
    ASSERT_EQ(file.ruleSet.rules.size(), 2u);
    ASSERT_EQ(file.ruleSet.rules[0], file.ruleSet.rules[1]);
    for (const size_t named : {0u, 1u}) {
        RuleSet wanted = file.ruleSet;
        deleteRule(wanted, named);
        EXPECT_EQ(applyRuleSet(file, wanted, nullptr, named),
                  std::optional<std::string>(named == 0 ? "# between\nNotepad\t800\t600\n"
                                                        : "Notepad 800 600\n# between\n"))
            << named;
    }
}

TEST(SettingsText, AnAnsiFileBecomesUtf8OnlyWhenACharacterDoesNotFit) {
    const std::string before = "# Caf\xe9\r\nCaf\xe9\t@notop\t10\t20\r\n";
    const SettingsText file = readSettingsText(before, kScreen, kWesternCodePage);
    ASSERT_EQ(file.layout.encoding, TextEncoding::Ansi);
    ASSERT_EQ(file.ruleSet.rules.at(0).pattern, L"Caf\u00e9");

    RuleSet fits = file.ruleSet;
    fits.rules.push_back(Rule{.pattern = L"Na\u00efve"});
    EXPECT_EQ(applyRuleSet(file, fits), before + "Na\xefve\r\n");

    RuleSet lacks = file.ruleSet;
    lacks.rules.push_back(Rule{.pattern = L"\u65e5\u672c"});
    const std::optional<std::string> after = applyRuleSet(file, lacks);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after,
              "# Caf\xc3\xa9\r\nCaf\xc3\xa9\t@notop\t10\t20\r\n\xe6\x97\xa5\xe6\x9c\xac\r\n")
        << "the whole file in UTF-8, every letter kept";

    // ANSI bytes that would read as UTF-8 once the only other one is gone.
    const std::string fragile = "\xc3\xa9t\n" // "Ã©t"
                                "x\xe9\n";
    const SettingsText second = readSettingsText(fragile, kScreen, kWesternCodePage);
    RuleSet removed = second.ruleSet;
    deleteRule(removed, 1);
    EXPECT_EQ(applyRuleSet(second, removed), std::optional<std::string>("\xc3\x83\xc2\xa9t\n"));
}

TEST(SettingsText, ACrFileKeepsItsRulesAndItsLineEnds) {
    const std::string before = "# notes\rPaint 800 600\rCalc\r";
    const SettingsText file = readSettingsText(before, kScreen, kWesternCodePage);
    ASSERT_EQ(file.ruleSet.rules.size(), 2u);
    EXPECT_EQ(file.ruleSet.rules[0],
              (Rule{.pattern = L"Paint", .minWidth = 800, .minHeight = 600}));
    RuleSet wanted = file.ruleSet;
    wanted.rules[1].topmost = false;
    wanted.rules[1].maxWidth = wanted.rules[1].maxHeight = 300;
    EXPECT_EQ(applyRuleSet(file, wanted),
              std::optional<std::string>("# notes\rPaint 800 600\rCalc\t@notop\t@max\t300\t300\r"));
}

// Line ends as editors leave them: a CR alone ends a line wherever it
// stands, new lines take the line end the file uses most, and UTF-16 is read
// and written as such with no mark or with a stray last byte.
TEST(SettingsText, LineEndsAndUtf16AsEditorsLeaveThem) {
    const auto le = [](std::string_view text) { return encoded(text, TextEncoding::Utf16Le); };
    const auto be = [](std::string_view text) { return encoded(text, TextEncoding::Utf16Be); };
    const auto switchOff = [](RuleSet& r) { r.enabled = false; };
    const auto unpinFirst = [](RuleSet& r) { r.rules.at(0).topmost = false; };
    const auto addC = [](RuleSet& r) { r.rules.push_back(Rule{.pattern = L"C"}); };
    struct Case {
        const char* name;
        std::string before;
        std::vector<std::wstring> patterns; // the rules it reads as
        std::function<void(RuleSet&)> change;
        std::string after;
    };
    const Case cases[] = {
        {"a CR file with one line appended by echo",
         "@enabled=1\rNotepad\rCalculator\rPaint\n",
         {L"Notepad", L"Calculator", L"Paint"},
         switchOff,
         "@enabled=0\rNotepad\rCalculator\rPaint\n"},
        {"a CR between a rule and a note",
         "Notepad\t@max\t800\t600\t\r# keep me\n",
         {L"Notepad"},
         unpinFirst,
         "Notepad\t@notop\t@max\t800\t600\r# keep me\n"},
        {"the most used line end", "A\nB\r\nC\r\n", {L"A", L"B", L"C"}, addC, "A\nB\r\nC\r\nC\r\n"},
        {"CR LF after a lone CR", "A\r\r\nB\r", {L"A", L"B"}, addC, "A\r\r\nB\rC\r"},
        {"UTF-16 LE without a mark",
         le("# n\r\nA\r\nB\r\n"),
         {L"A", L"B"},
         addC,
         le("# n\r\nA\r\nB\r\nC\r\n")},
        {"UTF-16 BE without a mark", be("A\nB\n"), {L"A", L"B"}, addC, be("A\nB\nC\n")},
        {"UTF-16 with a stray last byte",
         "\xff\xfe" + le("A\r\n") + "\x42",
         {L"A"},
         addC,
         "\xff\xfe" + le("A\r\nC\r\n") + "\x42"},
        {"UTF-16 without a mark, a stray byte, no final line end",
         be("A\nB") + "\x01",
         {L"A", L"B"},
         addC,
         be("A\nB\nC") + "\x01"},
    };
    for (const Case& c : cases) {
        const SettingsText file = readSettingsText(c.before, kScreen, kWesternCodePage);
        std::vector<std::wstring> patterns;
        for (const Rule& rule : file.ruleSet.rules) {
            patterns.push_back(rule.pattern);
        }
        EXPECT_EQ(patterns, c.patterns) << c.name;
        EXPECT_EQ(parseRuleSet(c.before, kScreen).rules, file.ruleSet.rules) << c.name;
        RuleSet wanted = file.ruleSet;
        c.change(wanted);
        EXPECT_EQ(applyRuleSet(file, wanted), std::optional<std::string>(c.after)) << c.name;
    }
}

// What cannot be written so that it reads back as itself is not written.
TEST(SettingsText, ARuleThatWouldReadBackAsAnotherIsRefused) {
    const SettingsText file = readSettingsText("A\n", kScreen, kWesternCodePage);
    std::wstring title(511, L'x');
    title[200] = L'\t';
    RuleSet wanted = file.ruleSet;
    wanted.rules.push_back(
        Rule{.pattern = title, .topmost = false, .minWidth = 800, .minHeight = 600});
    EXPECT_EQ(applyRuleSet(file, wanted), std::nullopt) << "511 units with a TAB";
    EXPECT_EQ(newSettingsFile(wanted, kScreen, kWesternCodePage), std::nullopt);

    // A pattern the file holds as another that means the same is written.
    RuleSet short_ = file.ruleSet;
    short_.rules.push_back(
        Rule{.pattern = L"A\tB", .topmost = false, .minWidth = 8, .minHeight = 6});
    EXPECT_EQ(applyRuleSet(file, short_), std::optional<std::string>("A\n*A?B*\t@notop\t8\t6\n"));
}

TEST(SettingsText, ANewFileStartsWithTheHeader) {
    RuleSet wanted;
    wanted.rules.push_back(Rule{.pattern = L"Notepad"});
    const std::optional<std::string> bytes = newSettingsFile(wanted, kScreen, kWesternCodePage);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, settingsHeader() + "@enabled=1\n@keep-places=off\nNotepad\n");
}

} // namespace
} // namespace tovalin
