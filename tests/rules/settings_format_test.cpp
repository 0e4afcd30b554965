/*
 * Rules and settings are written as text and read back, and both directions are checked, by exact
 * bytes and by round trips. Tables exercise formatRuleLine and parseRuleLine on single lines;
 * formatRuleSet and parseRuleSet add the header, the settings, comments and the limit of 100
 * rules. A rule line has two layouts, columns split by tabs or words split by spaces, and much of
 * the data consists of patterns that one of them would take for something else. Where a pattern
 * cannot be kept exactly, the tests demand that the title it was made for still matches.
 */
#include "rules/settings_format.h"

#include "rules/pattern.h"
#include "rules/rule_columns.h"
#include "rules/setting_lines.h"
#include "rules/utf8.h"

#include "tests/rules/rule_fixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tovalin {
namespace {

// Left, top, width and height. With the origin at 0,0 the word MAX reads as 1280 for widths and
// right edges and as 720 for heights and bottom edges, which is where those numbers in the tables
// come from.
const VirtualScreen kScreen{0, 0, 1280, 720};

// Joins columns into a line of the tab form. An empty string between two others leaves two tabs in
// a row, which is how the tables spell an empty column. The text is copied during the call, so the
// c_str() of a temporary can be passed.
std::wstring tabs(std::initializer_list<const wchar_t*> columns) {
    std::wstring line;
    for (const wchar_t* column : columns) {
        if (!line.empty() || column != *columns.begin()) {
            line += L'\t';
        }
        line += column;
    }
    return line;
}

// Prints the fields of a rule for failure messages, with the wide texts as UTF-8. Several tests
// also wrap a bare string in a Rule with only a pattern, just to print it this way.
std::string describe(const Rule& r) {
    std::string pattern;
    appendUtf8(pattern, r.pattern);
    std::string program;
    appendUtf8(program, r.program);
    return "pattern '" + pattern + "' topmost " + std::to_string(r.topmost) + " min " +
           std::to_string(r.minWidth) + "x" + std::to_string(r.minHeight) + " max " +
           std::to_string(r.maxWidth) + "x" + std::to_string(r.maxHeight) + " region " +
           std::to_string(r.moveRegion.left) + "," + std::to_string(r.moveRegion.top) + "," +
           std::to_string(r.moveRegion.right) + "," + std::to_string(r.moveRegion.bottom) +
           " init " + std::to_string(r.hasInitialPosition) + " " +
           std::to_string(r.initialPosition.x) + "," + std::to_string(r.initialPosition.y) +
           " exe '" + program + "' " + (r.fade ? "fade " : "opacity ") + std::to_string(r.opacity);
}

TEST(FormatRuleSet, DefaultIsHeaderAndMasterSwitch) {
    // The whole text is compared, so a default set writes exactly two lines after the header. The
    // header also mentions settings such as @hotkey= and @border=, but at their defaults these get
    // no line of their own.
    EXPECT_EQ(formatRuleSet(defaultRuleSet()), settingsHeader() + "@enabled=1\n@keep-places=off\n");
    RuleSet off;
    off.enabled = false;
    EXPECT_EQ(formatRuleSet(off), settingsHeader() + "@enabled=0\n@keep-places=off\n");
}

// A new file teaches the format as the README names it, in comments only.
TEST(FormatRuleSet, TheHeaderNamesTodaysColumnsAndKeywords) {
    const std::string header = settingsHeader();
    // If a header line lost its leading #, it would be read as a rule or a setting and the result
    // would differ from the default set.
    EXPECT_EQ(parseRuleSet(header, kScreen), defaultRuleSet()) << "comments only";
    for (const char* word : {"move region", "min_width min_height", "@notop", "always on top",
                             "@max", "@init", "@exe", "@enabled=", "@hotkey=", "MAX", "[*]",
                             "@opacity ", "@fade ", "@opacity-down=", "@opacity-up=", "@border="}) {
        EXPECT_NE(header.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(header.find("clip"), std::string::npos) << "the move region has its README name";
    // Walks the header line by line; a line may have 80 bytes without its newline. The header has
    // to end with a newline, because the next start is taken from the newline just found.
    size_t start = 0;
    while (start < header.size()) {
        const size_t end = header.find('\n', start);
        EXPECT_EQ(header[start], '#');
        EXPECT_LE(end - start, 80u) << header.substr(start, end - start);
        start = end + 1;
    }
}

// Every row of the tables says what it is in a new file's header, and what
// the writer writes the reader reads back: each feature alone, and all together.
TEST(FormatTables, EveryColumnAndSettingIsWrittenReadAndNamed) {
    const std::string header = settingsHeader();
    const size_t listAt = header.find("then any of ");
    ASSERT_NE(listAt, std::string::npos);
    // Cuts out just the rest of the line that lists the columns. Searching the whole header would
    // also accept a keyword that is mentioned only in some other place.
    const std::string list = header.substr(listAt, header.find('\n', listAt) - listAt);
    for (const RuleColumn& column : ruleColumns()) {
        std::string keyword;
        appendUtf8(keyword, column.keyword);
        // A column may have an empty keyword. An empty string is found in any text, so the
        // searches for the keyword pass by themselves there, and only the search for the column's
        // header text has weight.
        EXPECT_NE(header.find(column.header), std::string::npos) << keyword;
        if (column.keyword != kNotopKeyword) { // named right after the pattern
            EXPECT_NE(list.find(keyword), std::string::npos) << "the column line names " << keyword;
        }
        EXPECT_NE(std::string(column.header).find(keyword), std::string::npos) << keyword;
        if (!column.keyword.empty()) {
            // The keyword is tried in upper case, so a column whose keyword is recognized only in
            // its own spelling fails here.
            std::wstring upper(column.keyword);
            for (wchar_t& c : upper) {
                c = static_cast<wchar_t>(towupper(c));
            }
            EXPECT_TRUE(isKeywordColumn(upper)) << keyword;
        }
    }
    const RuleSet defaults = defaultRuleSet();
    // The loop needs the index, because readSettingLine returns the row that took the line.
    // Comparing it with i shows that the line was claimed by its own row and not by another one
    // with a similar name.
    for (size_t i = 0; i < settingLines().size(); ++i) {
        const SettingLine& setting = settingLines()[i];
        std::string name;
        appendUtf8(name, setting.name);
        EXPECT_NE(header.find(name), std::string::npos) << name;
        // Reading starts from a fresh set, so a default line must leave every setting as
        // defaultRuleSet has it.
        RuleSet read;
        EXPECT_EQ(readSettingLine(settingLineText(setting, defaults), read), i) << name;
        EXPECT_EQ(read, defaults) << name << ": the default reads back as the default";
        EXPECT_TRUE(startsLikeSetting(setting.name)) << name;
    }

    std::vector<Rule> rules = {kEveryFeature};
    for (const RuleFeature& row : kRuleFeatures) {
        // Each feature is tried twice: first with whatever else onlyFeature leaves in the rule,
        // then without topmost and without a program. The second line therefore carries @notop and
        // no @exe, which puts the feature's columns next to different neighbours.
        rules.push_back(onlyFeature(row.feature));
        rules.push_back(onlyFeature(row.feature));
        rules.back().topmost = false;
        rules.back().program.clear();
    }
    for (const Rule& rule : rules) {
        const std::string line = formatRuleLine(rule);
        const std::optional<Rule> back = parseRuleLine(decodeUtf8(line), kScreen);
        // Stops the test when nothing was read, because the next line dereferences the result.
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(*back, rule) << line << "read " << describe(*back);
    }
}

TEST(FormatRuleLine, Table) {
    struct Case {
        Rule rule;
        // The expected bytes include the newline that ends the line.
        const char* line;
    };
    // Plain number columns go by position: the minimum size first, then the region. A region
    // without a minimum size therefore needs two zeros in front, as in P 0 0 0 0 1280 720, and a
    // minimum height of 5 alone is written as 0 and 5.
    const Case cases[] = {
        {Rule{.pattern = L"Visual Studio Code", .minWidth = 1280, .minHeight = 720},
         "Visual Studio Code\t1280\t720\n"},
        {Rule{.pattern = L"*.pdf - Viewer",
              .topmost = false,
              .maxWidth = 800,
              .maxHeight = 600,
              .initialPosition = {-1280, 0},
              .hasInitialPosition = true},
         "*.pdf - Viewer\t@notop\t@max\t800\t600\t@init\t-1280\t0\n"},
        {Rule{.pattern = L"P", .moveRegion = {0, 0, 1280, 720}}, "P\t0\t0\t0\t0\t1280\t720\n"},
        {Rule{.pattern = L"Calc"}, "Calc\n"},
        {Rule{.pattern = L"Calc", .topmost = false}, "Calc\t@notop\n"},
        {Rule{.pattern = L"W", .minHeight = 5}, "W\t0\t5\n"},
        {Rule{.pattern = L"\u00e9\u65e5\U0001F600"}, "\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80\n"},
        // half a surrogate pair is no character: any one unit stands for it
        {Rule{.pattern = std::wstring(L"a") + wchar_t(0xD800)}, "*a?*\n"},
        // Lines the plain layout would read back as something else:
        {Rule{.pattern = L"Video 1280 720"}, "Video 1280 720\t0\t0\n"},
        {Rule{.pattern = L"# note"}, " # note\n"},
        {Rule{.pattern = L"@enabled=x", .topmost = false}, "@notop @enabled=x\t@notop\n"},
        {Rule{.pattern = L"Foo\t1\t2", .topmost = false}, "@notop\tFoo\t1\t2\n"},
        // @exe comes after every other keyword column
        {Rule{.pattern = L"*", .program = L"notepad.exe"}, "*\t@exe\tnotepad.exe\n"},
        {Rule{.pattern = L"P",
              .topmost = false,
              .minWidth = 1,
              .minHeight = 2,
              .maxWidth = 3,
              .maxHeight = 4,
              .initialPosition = {5, -6},
              .hasInitialPosition = true,
              .program = L"My App.exe"},
         "P\t@notop\t1\t2\t@max\t3\t4\t@init\t5\t-6\t@exe\tMy App.exe\n"},
        {Rule{.pattern = L"Video 1280 720", .program = L"v.exe"}, "Video 1280 720\t@exe\tv.exe\n"},
        // @opacity and @fade come last
        {Rule{.pattern = L"Chat", .opacity = 60}, "Chat\t@opacity\t60\n"},
        {Rule{.pattern = L"Video 1280 720", .topmost = false, .opacity = 100, .fade = true},
         "Video 1280 720\t@notop\t@fade\t100\n"},
        {Rule{.pattern = L"P",
              .minWidth = 1,
              .minHeight = 2,
              .maxWidth = 3,
              .maxHeight = 4,
              .initialPosition = {5, -6},
              .hasInitialPosition = true,
              .program = L"a.exe",
              .opacity = 20},
         "P\t1\t2\t@max\t3\t4\t@init\t5\t-6\t@exe\ta.exe\t@opacity\t20\n"},
    };
    // Video 1280 720 on its own would be read as the pattern Video with a minimum size. The added
    // columns 0 and 0 force the tab form and set nothing; with @exe, @notop or another keyword
    // column the line has tabs already and needs no zeros. For Foo, 1, 2 split by tabs, the
    // leading @notop keeps the tab form from applying, and once that word is stripped the rest is
    // the pattern.
    for (const Case& c : cases) {
        // A leading space keeps # note from being a comment, since a comment needs # as the first
        // character of the line. In the same way a leading @notop keeps @enabled=x from starting
        // the line, where it would be read as the master switch.
        EXPECT_EQ(formatRuleLine(c.rule), c.line) << describe(c.rule);
    }
}

TEST(ParseRuleLine, Table) {
    struct Case {
        std::wstring line;
        // Empty when the line gives no rule, as for blanks alone or for @notop alone, which leaves
        // no pattern once the word is stripped.
        std::optional<Rule> rule;
    };
    // 600 units, more than the 512 a pattern may have. The other long row has 511 units, a space
    // and zzz: the cut at 512 ends on the space, which is trimmed, so 511 remain.
    const std::wstring long600(600, L'x');
    // The space form takes numbers from the end, either two for the minimum size or six with the
    // region. A 1 2 3 4 5 6 7 gives the size 2 by 3 and the region 4,5,6,7, and the 1 stays in the
    // pattern. A single number stays too, and 800 600 keeps both because no pattern would be left.
    const Case cases[] = {
        // space form
        {L"Notepad 800 600", Rule{.pattern = L"Notepad", .minWidth = 800, .minHeight = 600}},
        {L"Notepad 800", Rule{.pattern = L"Notepad 800"}},
        {L"Notepad MAX max", Rule{.pattern = L"Notepad", .minWidth = 1280, .minHeight = 720}},
        {L"A 1 2 3 4 5 6 7",
         Rule{.pattern = L"A 1", .minWidth = 2, .minHeight = 3, .moveRegion = {4, 5, 6, 7}}},
        {L"A 0 0 1280 720", Rule{.pattern = L"A", .moveRegion = {0, 0, 1280, 720}}},
        {L"800 600", Rule{.pattern = L"800 600"}},
        {L"Calc @notop", Rule{.pattern = L"Calc", .topmost = false}},
        {L"@NOTOP Calc 10 20",
         Rule{.pattern = L"Calc", .topmost = false, .minWidth = 10, .minHeight = 20}},
        {L"x@notop", Rule{.pattern = L"x@notop"}},
        {L"@notopped", Rule{.pattern = L"@notopped"}},
        {L"Win -5 10", Rule{.pattern = L"Win -5 10"}}, // signs stop the number words
        {L"Win @init 5 5", Rule{.pattern = L"Win @init", .minWidth = 5, .minHeight = 5}},
        {L"  # note", Rule{.pattern = L"# note"}},
        {L"@enabled=", Rule{.pattern = L"@enabled="}},
        {L"Big 9999999999 5", Rule{.pattern = L"Big", .minWidth = 8192, .minHeight = 5}},
        {L"   ", std::nullopt},
        {L"@notop", std::nullopt},
        // tab form
        {tabs({L"Foo", L"-5", L"10"}), Rule{.pattern = L"Foo\t-5\t10"}},
        {tabs({L"Foo", L"10", L"10", L"-100", L"0", L"500", L"400"}),
         Rule{.pattern = L"Foo",
              .minWidth = 10,
              .minHeight = 10,
              .moveRegion = {-100, 0, 500, 400}}},
        {tabs({L"Foo", L"0", L"0", L"500", L"0", L"100", L"400"}), Rule{.pattern = L"Foo"}},
        {tabs({L"Foo", L"@init", L"10"}), Rule{.pattern = L"Foo\t@init\t10"}},
        {tabs({L"Foo", L"@max", L"300", L"200", L"100", L"100"}),
         Rule{.pattern = L"Foo", .maxWidth = 300, .maxHeight = 200}},
        {tabs({L"Foo", L"@init", L"+7", L"-8", L"@max", L"MAX", L"20000"}),
         Rule{.pattern = L"Foo",
              .maxWidth = 1280,
              .maxHeight = 8192,
              .initialPosition = {7, -8},
              .hasInitialPosition = true}},
        {tabs({L"Foo", L"1", L"2", L"@notop"}),
         Rule{.pattern = L"Foo", .topmost = false, .minWidth = 1, .minHeight = 2}},
        {tabs({L"Foo", L"@notop", L"1", L"2"}),
         Rule{.pattern = L"Foo", .topmost = false, .minWidth = 1, .minHeight = 2}},
        {tabs({L"Foo @notop", L"1", L"2"}),
         Rule{.pattern = L"Foo", .topmost = false, .minWidth = 1, .minHeight = 2}},
        {tabs({L"Foo", L"MAX", L"MAX", L"MAX", L"MAX", L"MAX", L"MAX"}),
         Rule{.pattern = L"Foo",
              .minWidth = 1280,
              .minHeight = 720,
              .moveRegion = {0, 0, 1280, 720}}},
        {tabs({L"Foo", L" 5 ", L"", L"7"}),
         Rule{.pattern = L"Foo\t 5 \t\t7"}}, // empty column counts
        {tabs({L"Foo", L"1", L"2", L"", L""}),
         Rule{.pattern = L"Foo", .minWidth = 1, .minHeight = 2}},
        // a failed tab form keeps nothing of its columns
        {tabs({L"Foo", L"10", L"20", L"@init", L"x", L"1"}),
         Rule{.pattern = L"Foo\t10\t20\t@init\tx\t1"}},
        {tabs({L"Foo", L"@notop", L"1", L"2", L"@max", L"3"}),
         Rule{.pattern = L"Foo\t1\t2\t@max\t3", .topmost = false}},
        {tabs({L"@notop", L"10", L"10"}), Rule{.pattern = L"10\t10", .topmost = false}},
        // @exe: one name column among the keyword columns, in any order
        {tabs({L"Notepad", L"@exe", L"notepad.exe"}),
         Rule{.pattern = L"Notepad", .program = L"notepad.exe"}},
        {tabs({L"*", L"@notop", L"800", L"600", L"@EXE", L"NOTEPAD.EXE", L"@max", L"900", L"700"}),
         Rule{.pattern = L"*",
              .topmost = false,
              .minWidth = 800,
              .minHeight = 600,
              .maxWidth = 900,
              .maxHeight = 700,
              .program = L"NOTEPAD.EXE"}},
        {tabs({L"Foo", L"@exe", L" My App.exe ", L"extra", L"@init", L"1", L"2"}),
         Rule{.pattern = L"Foo",
              .initialPosition = {1, 2},
              .hasInitialPosition = true,
              .program = L"My App.exe"}},
        {tabs({L"Foo", L"@exe", L"a.exe", L"@exe", L"*.exe"}),
         Rule{.pattern = L"Foo", .program = L"*.exe"}}, // the later one counts
        {tabs({L"Foo", L"@exe", L"x.exe", L"1", L"2"}),
         Rule{.pattern = L"Foo", .program = L"x.exe"}}, // no plain column after a keyword
        {tabs({L"Foo", L"@exe", std::wstring(260, L'n').c_str()}),
         Rule{.pattern = L"Foo", .program = std::wstring(260, L'n')}},
        // a malformed @exe fails the tab form
        {tabs({L"Foo", L"@exe"}), Rule{.pattern = L"Foo\t@exe"}},
        {tabs({L"Foo", L"1", L"2", L"@exe", L"", L""}), Rule{.pattern = L"Foo\t1\t2\t@exe"}},
        {tabs({L"Foo", L"@exe", L"", L"x.exe"}), Rule{.pattern = L"Foo\t@exe\t\tx.exe"}},
        {tabs({L"Foo", L"@exe", L"C:\\Windows\\notepad.exe"}),
         Rule{.pattern = L"Foo\t@exe\tC:\\Windows\\notepad.exe"}},
        {tabs({L"Foo", L"@exe", L"bin/app.exe"}), Rule{.pattern = L"Foo\t@exe\tbin/app.exe"}},
        {tabs({L"Foo", L"@exe", L"@max", L"1", L"2"}), Rule{.pattern = L"Foo\t@exe\t@max\t1\t2"}},
        {tabs({L"Foo", L"@exe", L"@notop"}), Rule{.pattern = L"Foo\t@exe", .topmost = false}},
        {tabs({L"Foo", L"@exe", std::wstring(261, L'n').c_str()}),
         Rule{.pattern = L"Foo\t@exe\t" + std::wstring(261, L'n')}},
        // the space form knows no @exe
        {L"Notepad @exe notepad.exe", Rule{.pattern = L"Notepad @exe notepad.exe"}},
        // @opacity and @fade: one percent column, 20 to 100, among the keyword columns
        {tabs({L"Chat", L"@opacity", L"60"}), Rule{.pattern = L"Chat", .opacity = 60}},
        {tabs({L"Chat", L"@FADE", L" 20 "}), Rule{.pattern = L"Chat", .opacity = 20, .fade = true}},
        {tabs({L"Chat", L"@Opacity", L"100"}), Rule{.pattern = L"Chat", .opacity = 100}},
        {tabs({L"Chat", L"@opacity", L"050"}), Rule{.pattern = L"Chat", .opacity = 50}},
        {tabs({L"Chat", L"@notop", L"@opacity", L"40"}),
         Rule{.pattern = L"Chat", .topmost = false, .opacity = 40}},
        {tabs({L"Chat", L"@fade", L"30", L"@init", L"1", L"2", L"@max", L"3", L"4", L"@exe",
               L"c.exe"}),
         Rule{.pattern = L"Chat",
              .maxWidth = 3,
              .maxHeight = 4,
              .initialPosition = {1, 2},
              .hasInitialPosition = true,
              .program = L"c.exe",
              .opacity = 30,
              .fade = true}},
        {tabs({L"Chat", L"10", L"20", L"@opacity", L"70", L"@notop"}),
         Rule{
             .pattern = L"Chat", .topmost = false, .minWidth = 10, .minHeight = 20, .opacity = 70}},
        {tabs({L"Chat", L"@opacity", L"30", L"@opacity", L"90"}),
         Rule{.pattern = L"Chat", .opacity = 90}}, // the later one counts
        {tabs({L"Chat", L"@opacity", L"30", L"5", L"6"}),
         Rule{.pattern = L"Chat", .opacity = 30}}, // no plain column after a keyword
        // out of range, missing, malformed, or both keywords: the tab form fails
        {tabs({L"Chat", L"@opacity", L"19"}), Rule{.pattern = L"Chat\t@opacity\t19"}},
        {tabs({L"Chat", L"@opacity", L"101"}), Rule{.pattern = L"Chat\t@opacity\t101"}},
        {tabs({L"Chat", L"@fade", L"0"}), Rule{.pattern = L"Chat\t@fade\t0"}},
        {tabs({L"Chat", L"@opacity", L"9999999999"}),
         Rule{.pattern = L"Chat\t@opacity\t9999999999"}},
        {tabs({L"Chat", L"@opacity"}), Rule{.pattern = L"Chat\t@opacity"}},
        {tabs({L"Chat", L"@opacity", L"", L"50"}), Rule{.pattern = L"Chat\t@opacity\t\t50"}},
        {tabs({L"Chat", L"@fade", L"@max", L"1", L"2"}),
         Rule{.pattern = L"Chat\t@fade\t@max\t1\t2"}},
        {tabs({L"Chat", L"@opacity", L"+50"}), Rule{.pattern = L"Chat\t@opacity\t+50"}},
        {tabs({L"Chat", L"@opacity", L"50%"}), Rule{.pattern = L"Chat\t@opacity\t50%"}},
        {tabs({L"Chat", L"@opacity", L"MAX"}), Rule{.pattern = L"Chat\t@opacity\tMAX"}},
        {tabs({L"Chat", L"@opacity", L"50", L"@fade", L"50"}),
         Rule{.pattern = L"Chat\t@opacity\t50\t@fade\t50"}},
        {tabs({L"Chat", L"@exe", L"@opacity", L"50"}),
         Rule{.pattern = L"Chat\t@exe\t@opacity\t50"}},
        // ... and the space form knows neither
        {L"Chat @opacity 60", Rule{.pattern = L"Chat @opacity 60"}},
        // patterns are cut to 512 units
        {long600, Rule{.pattern = std::wstring(512, L'x')}},
        {std::wstring(511, L'y') + L" zzz", Rule{.pattern = std::wstring(511, L'y')}},
    };
    // The tab form holds as a whole or not at all. One bad column, such as @init with x, turns the
    // entire line into the pattern, tabs included, and no value read before it is kept. @notop is
    // the exception: it is stripped in either case, so the row ending in @max and 3 still loses
    // topmost.
    for (const Case& c : cases) {
        // A value can be well formed and still have no effect or be limited: the region from 500
        // to 100 is dropped while its rule stays, and a size of 20000 becomes 8192. Percentages
        // are stricter, as 19 and 101 fail the tab form instead of being clamped.
        const std::optional<Rule> rule = parseRuleLine(c.line, kScreen);
        // Both sides must agree on whether there is a rule before either is dereferenced.
        ASSERT_EQ(rule.has_value(), c.rule.has_value()) << describe(Rule{.pattern = c.line});
        if (rule) {
            EXPECT_EQ(*rule, *c.rule)
                << "read " << describe(*rule) << "\nwant " << describe(*c.rule);
        }
    }
}

TEST(ParseMasterSwitchLine, Table) {
    // The value is compared as text, not as a number: 0 is off, but 00 is on. An empty value or a
    // space before the equals sign means that the line is no setting at all.
    const std::pair<const wchar_t*, std::optional<bool>> cases[] = {
        {L"@enabled=1", true},          {L"@enabled=0", false},       {L"@ENABLED= Off", false},
        {L"@enabled=FALSE", false},     {L" @enabled=yes ", true},    {L"@enabled=2", true},
        {L"@enabled=00", true},         {L"@enabled=", std::nullopt}, {L"enabled=0", std::nullopt},
        {L"@enabled =0", std::nullopt},
    };
    for (const auto& [line, expected] : cases) {
        RuleSet settings;
        // Starts from the opposite of the expected value, so a line that is accepted without
        // changing the switch is caught.
        settings.enabled = !expected.value_or(true);
        const bool isSetting = readSettingLine(line, settings).has_value();
        // Both outcomes go into one optional: empty if the line was not taken as a setting,
        // otherwise the switch as it now stands.
        EXPECT_EQ(isSetting ? std::optional<bool>(settings.enabled) : std::nullopt, expected)
            << describe(Rule{.pattern = line});
    }
}

TEST(ParseNumberField, RolesAndLimits) {
    // An origin off zero tells widths from edges. MAX is the width 2304 for a size, but the right
    // edge is -1024 + 2304 = 1280 and the bottom edge is -50 + 9000 = 8950. The height 9000 is
    // above the size limit, so MAX as a maximum height gives 8192.
    const VirtualScreen screen{-1024, -50, 2304, 9000};
    struct Case {
        const wchar_t* text;
        NumberRole role;
        // Empty when the text is no number for this role. Signs are accepted for region edges and
        // positions but not for sizes.
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {L"MAX", NumberRole::MinWidth, 2304},
        {L"max", NumberRole::MaxHeight, 8192},
        {L"MAX", NumberRole::RegionLeft, -1024},
        {L"MAX", NumberRole::InitialY, -50},
        {L"MAX", NumberRole::RegionRight, 1280},
        {L"MAX", NumberRole::RegionBottom, 8950},
        {L" 42 ", NumberRole::MinHeight, 42},
        {L"+5", NumberRole::MinWidth, std::nullopt},
        {L"-5", NumberRole::MinWidth, std::nullopt},
        {L"-5", NumberRole::RegionTop, -5},
        {L"+5", NumberRole::InitialX, 5},
        {L"-", NumberRole::InitialX, std::nullopt},
        {L"", NumberRole::MaxWidth, std::nullopt},
        {L"1 2", NumberRole::MaxWidth, std::nullopt},
        {L"9999999999", NumberRole::MinWidth, 1000000},
        {L"-99999999999999999999", NumberRole::RegionLeft, -1000000},
        {L"\uff15", NumberRole::MinWidth, std::nullopt}, // full-width digit
    };
    // Digits too many for the type end at 1000000 or -1000000 instead of overflowing. That is not
    // yet the limit of a size: the rule line with Big 9999999999 5 ends at 8192, so the size limit
    // is applied after this step.
    for (const Case& c : cases) {
        EXPECT_EQ(parseNumberField(c.text, c.role, screen), c.value)
            << describe(Rule{.pattern = c.text}) << " role " << static_cast<int>(c.role);
    }
}

TEST(StripNotopWords, Table) {
    struct Case {
        const wchar_t* text;
        const wchar_t* result;
        bool found;
    };
    // The word must stand between white space or the ends of the text, so @notop@notop stays as it
    // is. Removing it from the middle leaves one separator: a, tab, @notop, tab, b becomes a, tab,
    // b. With two tabs behind the word both an empty column and its tabs survive, which matters
    // because columns go by position.
    const Case cases[] = {
        {L"Calc @notop", L"Calc", true},
        {L"@notop Calc", L"Calc", true},
        {L"a @NOTOP   b", L"a b", true},
        {L"a\t@notop\tb", L"a\tb", true},
        {L"a @notop\t@notop b", L"a b", true},
        {L"x@notop", L"x@notop", false},
        {L"@notopped", L"@notopped", false},
        {L"@notop", L"", true},
        {L"@notop@notop x", L"@notop@notop x", false},
        {L"a\t@notop\t\tb", L"a\t\tb", true}, // one TAB goes with the word
        {L"x @notop  @NOTOP\t@notop", L"x", true},
    };
    for (const Case& c : cases) {
        // The flag is checked apart from the text, because a rule loses topmost by the word having
        // been there, even when nothing else is left.
        const StrippedText stripped = stripNotopWords(c.text);
        EXPECT_EQ(stripped.text, c.result) << describe(Rule{.pattern = c.text});
        EXPECT_EQ(stripped.found, c.found) << describe(Rule{.pattern = c.text});
    }
    // 20000 words of seven units each, in both spellings and with both separators, make a run of
    // 140000 units that must vanish completely and leave just the last word.
    std::wstring many;
    for (int i = 0; i < 20000; ++i) {
        many += i % 3 ? L"@notop " : L"@NOTOP\t";
    }
    EXPECT_EQ(stripNotopWords(many + L"kept").text, L"kept");
}

TEST(ParseRuleSet, LinesCommentsAndMasterSwitch) {
    const std::string file = "\xef\xbb\xbf# a comment behind a byte-order mark\n"
                             "\xef\xbb\xbf# only the first mark is dropped\n"
                             "# comment\n"
                             "\n"
                             "  # note\r\n"
                             "A 10 20\r\n"
                             "B\rC\n"
                             "@enabled=0\n"
                             "bad \xff utf8\n"
                             "last line without LF";
    // The first mark is dropped, so line one is a comment. The second stays as a character before
    // the #, so that line becomes a rule. The same happens to the # after two spaces, which are
    // then trimmed from the pattern. CR with LF ends one line, not two.
    const RuleSet ruleSet = parseRuleSet(file, kScreen);
    EXPECT_FALSE(ruleSet.enabled);
    // Checked with ASSERT because the lines below index up to 6.
    ASSERT_EQ(ruleSet.rules.size(), 7u);
    EXPECT_EQ(ruleSet.rules[0].pattern, L"\ufeff# only the first mark is dropped");
    EXPECT_EQ(ruleSet.rules[1].pattern, L"# note");
    EXPECT_EQ(ruleSet.rules[2], (Rule{.pattern = L"A", .minWidth = 10, .minHeight = 20}));
    EXPECT_EQ(ruleSet.rules[3].pattern, L"B"); // a lone CR ends a line, as Notepad shows it
    EXPECT_EQ(ruleSet.rules[4].pattern, L"C");
    EXPECT_EQ(ruleSet.rules[5].pattern, L"bad \ufffd utf8");
    EXPECT_EQ(ruleSet.rules[6].pattern, L"last line without LF");
}

TEST(ParseRuleSet, EmptyFileIsTheDefault) {
    EXPECT_EQ(parseRuleSet("", kScreen), defaultRuleSet());
    // Blank lines make no rules, whichever line ending they use.
    EXPECT_EQ(parseRuleSet("\n\n\r\n", kScreen), defaultRuleSet());
}

TEST(ParseRuleSet, KeepsTheFirstHundredRulesAndLaterSwitches) {
    std::string file;
    // A single number at the end of a line is no size, so each of these lines is a rule whose
    // whole text is the pattern.
    for (int i = 0; i < 150; ++i) {
        file += "Rule " + std::to_string(i) + "\n";
    }
    file += "@enabled=0\n";
    // Reading goes on behind the hundredth rule: the switch in the last line still counts,
    // although 50 rules before it do not enter the list.
    const RuleSet ruleSet = parseRuleSet(file, kScreen);
    EXPECT_FALSE(ruleSet.enabled);
    ASSERT_EQ(ruleSet.rules.size(), 100u);
    EXPECT_EQ(ruleSet.rules.back().pattern, L"Rule 99");
}

TEST(ParseRuleSet, AByteOrderMarkChangesNothing) {
    // Each sample begins differently: with a comment, a rule, a setting or nothing. A mark left in
    // place would turn the comment or the setting into a rule, and would make a rule out of the
    // empty file.
    const std::string files[] = {
        "# comment\nNotepad 800 600\n@enabled=0\n",
        "Calc\t@notop\t@max\t5\t5\r\n# note",
        "@enabled=0",
        "",
    };
    for (const std::string& file : files) {
        EXPECT_EQ(parseRuleSet("\xef\xbb\xbf" + file, kScreen), parseRuleSet(file, kScreen))
            << testing::PrintToString(file);
    }
}

// An editor that saves "UTF-8 with BOM", then a change from the menu, again and again.
TEST(RoundTrip, EditorMarksAndMenuSavesKeepExactlyTheRules) {
    const std::string rules = "Notepad\nTerminal\t@notop\t400\t300\n# note\nPaint 800 600\n";
    std::string file = settingsHeader() + "@enabled=1\n" + rules;
    // The expected rules come from the first read, so the # note line is not among them, and the
    // space form of Paint has already become a pattern with a minimum size.
    const std::vector<Rule> expected = parseRuleSet(file, kScreen).rules;
    for (int cycle = 0; cycle < 3; ++cycle) {
        // The mark is put in front anew in each cycle, as an editor would do. Since the writer
        // puts none into the file, marks cannot pile up, and the line behind them stays a comment.
        RuleSet ruleSet = parseRuleSet("\xef\xbb\xbf" + file, kScreen);
        ruleSet.enabled = !ruleSet.enabled; // the change
        file = formatRuleSet(ruleSet);
        EXPECT_EQ(file.find("\xef\xbb\xbf"), std::string::npos) << "cycle " << cycle;
        EXPECT_EQ(parseRuleSet(file, kScreen).rules, expected) << "cycle " << cycle;
    }
}

TEST(ParseRuleSet, LinesPastTheHundredthRuleAreWrittenBackUnchanged) {
    std::string head;
    for (int i = 0; i < 100; ++i) {
        // These hundred lines fill the list exactly, so the first line of the tail is the first
        // one past the limit.
        head += "Rule " + std::to_string(i) + " 10 20\n";
    }
    // Mixed on purpose: CR with LF, two spaces, a comment, an empty line, a line of blanks and no
    // newline at the end. All of it has to survive byte for byte, apart from the newline added at
    // the end.
    const std::string tail = "Rule 100  @notop\r\n"
                             "# a comment past the limit\n"
                             "\n"
                             "Rule 101\t@max\t5\t5\n"
                             "   \n"
                             "last line without LF";
    // The first tail line, with its CR and LF, is 18 bytes long, so the second switch lands
    // between two lines that are kept as they are.
    const RuleSet ruleSet = parseRuleSet(
        head + "@enabled=0\n" + tail.substr(0, 18) + "@ENABLED=off\n" + tail.substr(18), kScreen);
    ASSERT_EQ(ruleSet.rules.size(), 100u);
    EXPECT_FALSE(ruleSet.enabled);
    EXPECT_EQ(ruleSet.linesPastLimit, tail + "\n") << "master-switch lines are not kept";

    const std::string written = formatRuleSet(ruleSet);
    // The kept lines stand at the very end of the written file, behind the rules. Written earlier,
    // they would count among the first hundred when the file is read again.
    EXPECT_EQ(written.substr(written.size() - tail.size() - 1), tail + "\n");
    EXPECT_EQ(parseRuleSet(written, kScreen), ruleSet);

    // With one rule fewer, the first rule past the limit counts.
    RuleSet fewer = ruleSet;
    // Leaves 99 rules, so the next read has room for one more.
    deleteRule(fewer, 0);
    const RuleSet back = parseRuleSet(formatRuleSet(fewer), kScreen);
    ASSERT_EQ(back.rules.size(), 100u);
    // The line is now read as a rule, and its @notop takes effect; before that it was only text
    // being carried along.
    EXPECT_EQ(back.rules.back(), (Rule{.pattern = L"Rule 100", .topmost = false}));
    // The lines behind it are still past the limit and are kept as they were, without the 18 bytes
    // of the line that moved up.
    EXPECT_EQ(back.linesPastLimit, tail.substr(18) + "\n");
}

// Rules whose pattern the plain layout cannot hold: the line written instead,
// and a title the rule was made for, which it must still match.
TEST(FormatRuleLine, PatternsTheFileCannotHoldBecomeWildcards) {
    struct Case {
        Rule rule;
        const char* line;
        // A title that the rule's own pattern matches, so the pattern read back from the file has
        // to match it too.
        const wchar_t* title;
    };
    // A unit that the line cannot hold becomes ?. That makes the pattern a wildcard for the whole
    // title, so a plain pattern gets a star at both ends to stay a substring: A, tab, B becomes
    // *A?B*. A pattern that had wildcards gets no stars, because they would widen it; there
    // @enabled=0* becomes ?enabled=0*. Literal brackets are escaped, as in *[[]?]*.
    const Case cases[] = {
        {Rule{.pattern = L"A\tB", .topmost = false, .minWidth = 800, .minHeight = 600},
         "*A?B*\t@notop\t800\t600\n", L"A\tB"},
        {Rule{.pattern = L"A\tB", .topmost = false, .opacity = 40, .fade = true},
         "*A?B*\t@notop\t@fade\t40\n", L"A\tB"},
        {Rule{.pattern = L"A\t1\t2"}, "*A?1?2*\n", L"x A\t1\t2"},
        {Rule{.pattern = L"Foo\n@enabled=0", .topmost = false, .maxWidth = 5, .maxHeight = 5},
         "*Foo?@enabled=0*\t@notop\t@max\t5\t5\n", L"Foo\n@enabled=0"},
        {Rule{.pattern = L"Foo\r"}, "*Foo?*\n", L"Foo\r"},
        {Rule{.pattern = L"Video 1280 720 "}, "*Video 1280 720?*\n", L"Video 1280 720 "},
        {Rule{.pattern = L"@enabled=0 - Notes"}, "*@enabled=0 - Notes*\n", L"@enabled=0 - Notes"},
        {Rule{.pattern = L"@enabled=0*"}, "?enabled=0*\n", L"@enabled=0 - Notes"},
        {Rule{.pattern = L"Build @NoTop x", .minWidth = 3, .minHeight = 4},
         "*Build ?NoTop x*\t3\t4\n", L"Build @notop x"},
        {Rule{.pattern = L"What? "}, "What??\n", L"What? "},
        {Rule{.pattern = L" *x", .topmost = false}, "?*x\t@notop\n", L" yx"},
        {Rule{.pattern = L"[\t]", .minWidth = 3, .minHeight = 4}, "*[[]?]*\t3\t4\n", L"[\t]"},
        {Rule{.pattern = L"a[*]\tb", .minWidth = 3, .minHeight = 4}, "a[*]?b\t3\t4\n", L"a*\tb"},
    };
    for (const Case& c : cases) {
        const std::string line = formatRuleLine(c.rule);
        EXPECT_EQ(line, c.line) << describe(c.rule);
        // formatRuleLine ends the line with a newline, which is cut off because parseRuleLine is
        // given the text of one line.
        const std::optional<Rule> back =
            parseRuleLine(decodeUtf8(std::string_view(line).substr(0, line.size() - 1)), kScreen);
        ASSERT_TRUE(back.has_value()) << line;
        EXPECT_TRUE(matchesTitle(c.title, back->pattern)) << line;
        Rule same = *back;
        // The pattern has changed on purpose, so the original one is put back and the comparison
        // covers all other fields.
        same.pattern = c.rule.pattern;
        EXPECT_EQ(same, c.rule) << "flags and constraints: " << describe(*back);
    }
}

// Titles drawn from the units that trouble the format, made into a rule of
// every shape the menu creates: written and read back, each is the same rule.
TEST(RoundTrip, GeneratedTitlesComeBackAsTheSameRule) {
    // Whole words of the format are mixed with single characters, so that the joined titles
    // contain settings, keywords, number pairs, line breaks and half-finished brackets that chance
    // letters would seldom form.
    const wchar_t* const units[] = {
        L"\t",   L"\r",   L"\n",     L" ",         L"  ", L"\u00a0", L"0", L"7", L"12",
        L"1280", L"@",    L"@notop", L"@enabled=", L"#",  L"*",      L"?", L"[", L"]",
        L"MAX",  L"@max", L"@init",  L"a",         L"Zz", L"\u65e5", L"-5"};
    // The seed is fixed and the standard defines what this generator returns, so a failing title
    // turns up again in the next run. Taking the remainder avoids the library's distributions,
    // whose results may differ between implementations.
    std::mt19937 random(1312);
    const auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };
    for (int i = 0; i < 20000; ++i) {
        std::wstring title;
        // One to ten units for each title, so it is never empty.
        for (size_t n = 1 + below(10); n > 0; --n) {
            title += units[below(std::size(units))];
        }
        Rule rule{.pattern = patternForTitle(title), .topmost = below(2) == 0};
        // Values 0 to 5 each add one feature; 6 adds none and leaves the rule with at most
        // topmost.
        switch (below(7)) {
        case 0:
            rule.minWidth = 800, rule.minHeight = 600;
            break;
        case 1:
            rule.maxWidth = 900, rule.maxHeight = 700;
            break;
        case 2:
            rule.moveRegion = RECT{-10, 0, 1280, 720};
            break;
        case 3:
            rule.initialPosition = POINT{-8, 0}, rule.hasInitialPosition = true;
            break;
        case 4:
            rule.opacity = 60;
            break;
        case 5:
            rule.opacity = 20, rule.fade = true;
            break;
        default:
            break;
        }
        if (!rule.topmost && !hasMinimumSize(rule) && !hasMaximumSize(rule) &&
            !hasMoveRegion(rule) && !rule.hasInitialPosition && !hasOpacity(rule)) {
            rule.topmost = true; // the menu never keeps an empty rule
        }
        // Checked before any file is involved, so a failure here points to patternForTitle and one
        // further down to the format.
        ASSERT_TRUE(matchesTitle(title, rule.pattern)) << testing::PrintToString(title);
        RuleSet ruleSet;
        ruleSet.rules.push_back(rule);
        const std::string written = formatRuleSet(ruleSet);
        const RuleSet back = parseRuleSet(written, kScreen);
        // Exactly one rule: a line break from the title must not split the line, and a leading #
        // must not turn it into a comment.
        ASSERT_EQ(back.rules.size(), 1u) << testing::PrintToString(written);
        // A title that begins with @enabled= must not come back as the master switch.
        EXPECT_TRUE(back.enabled) << testing::PrintToString(written);
        ASSERT_TRUE(matchesTitle(title, back.rules[0].pattern))
            << testing::PrintToString(title) << " " << testing::PrintToString(written);
        // The pattern may have become a wildcard on the way, which the match above allows for. All
        // other fields must be equal.
        Rule same = back.rules[0];
        same.pattern = rule.pattern;
        ASSERT_EQ(same, rule) << testing::PrintToString(written);
        // What was read has to be written in the same way again, otherwise patterns would go on
        // changing with each save.
        ASSERT_EQ(formatRuleSet(back), written) << "a second save changes nothing";
    }
}

TEST(RoundTrip, WrittenRulesReadBackUnchanged) {
    RuleSet ruleSet;
    ruleSet.enabled = false;
    // Unlike the generated titles, these patterns can be held exactly, so whole rules are
    // compared. Video MAX MAX would otherwise be read as a size of 1280 by 720. The empty rule and
    // the two rules with the same pattern show that the file neither drops nor merges entries.
    ruleSet.rules = {
        Rule{.pattern = L"Visual Studio Code", .minWidth = 1280, .minHeight = 720},
        Rule{.pattern = L"*.pdf - Viewer",
             .topmost = false,
             .maxWidth = 800,
             .maxHeight = 600,
             .initialPosition = {-1280, 0},
             .hasInitialPosition = true},
        Rule{.pattern = L"Region only", .moveRegion = {-10, -20, 1270, 700}},
        Rule{.pattern = L"Everything",
             .minWidth = 100,
             .minHeight = 72,
             .maxWidth = 900,
             .maxHeight = 700,
             .moveRegion = {0, 0, 1280, 720},
             .initialPosition = {5, 6},
             .hasInitialPosition = true},
        Rule{.pattern = L"Empty", .topmost = false},
        Rule{.pattern = L"\u65e5\u672c\u8a9e [*] C:\\path"},
        Rule{.pattern = L"Same"},
        Rule{.pattern = L"Same", .topmost = false},
        // patterns the plain layout would have changed
        Rule{.pattern = L"Video 1280 720"},
        Rule{.pattern = L"Video MAX MAX"},
        Rule{.pattern = L"# note", .minWidth = 3, .minHeight = 4},
        Rule{.pattern = L"@ENABLED=1", .topmost = false, .maxWidth = 5, .maxHeight = 5},
        Rule{.pattern = L"Foo\t1\t2", .topmost = false},
        Rule{.pattern = L"*", .program = L"notepad.exe"},
        Rule{.pattern = L"Untitled - Notepad",
             .topmost = false,
             .minWidth = 640,
             .minHeight = 480,
             .moveRegion = {0, 0, 1280, 720},
             .initialPosition = {-8, 0},
             .hasInitialPosition = true,
             .program = L"\u30e1\u30e2 *.exe"},
        Rule{.pattern = L"Video 1280 720", .program = L"v?.exe"},
        Rule{.pattern = L"# note", .program = L"n.exe"},
        Rule{.pattern = L"Chat", .opacity = 60},
        Rule{.pattern = L"Reference", .topmost = false, .opacity = 35, .fade = true},
        Rule{.pattern = L"Video 1280 720", .opacity = 100},
        Rule{.pattern = L"# note",
             .topmost = false,
             .maxWidth = 5,
             .maxHeight = 5,
             .program = L"n.exe",
             .opacity = 20,
             .fade = true},
    };
    const std::string bytes = formatRuleSet(ruleSet);
    const RuleSet back = parseRuleSet(bytes, kScreen);
    // The sizes must agree first, because the loop uses one index for both lists; comparing by
    // index also checks that the order is kept.
    ASSERT_EQ(back.rules.size(), ruleSet.rules.size());
    EXPECT_EQ(back.enabled, ruleSet.enabled);
    for (size_t i = 0; i < back.rules.size(); ++i) {
        EXPECT_EQ(back.rules[i], ruleSet.rules[i])
            << "read " << describe(back.rules[i]) << "\nwant " << describe(ruleSet.rules[i]);
    }
}

} // namespace
} // namespace tovalin
