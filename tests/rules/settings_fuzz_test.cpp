// Generated and mutated settings files, as hand editing and half-written saves
// produce them: the reader must keep its invariants on every one, and one
// write-and-read round must reach a fixed point.
#include "rules/rule_columns.h"
#include "rules/setting_lines.h"
#include "rules/settings_format.h"
#include "rules/utf8.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <random>
#include <vector>
#include <string>

namespace tovalin {
namespace {

// Feeds random, damaged settings text through parse, format, parse and format again, and checks
// two things: parsed rules stay within their limits, and the second formatted text equals the
// first. Fragment lists hold the raw material: hand-picked pieces, words from the rule and setting
// tables, and extras for one column group. Generator joins them into lines and files from a fixed
// seed and damages some files afterwards. Each test runs its own Generator, passes every parsed
// set to expectInvariants, then compares the formatted texts. The program and opacity tests also
// count the rules that used their columns, so a run that never reaches them fails.
const char* const kFragments[] = {
    "@notop",
    "@NoTop",
    "@init",
    "@INIT",
    "@max",
    "@Max",
    "@enabled=",
    "@ENABLED=",
    "MAX",
    "max",
    "0",
    "5",
    "-5",
    "+7",
    "1280",
    "720",
    "8192",
    "9999999999",
    "-99999999999",
    "007",
    "Notepad",
    "Visual Studio Code",
    "* - x",
    "*.pdf",
    "[*]",
    "[?]",
    "[[]",
    "[",
    "]",
    "?",
    "*",
    "C:\\Temp\\a.txt",
    "#",
    "# note",
    "off",
    "false",
    "1",
    " ",
    " ",
    " ",
    "  ",
    "\t",
    "\t",
    "\t",
    "\r",
    "\r\n",
    "\n",
    "\n",
    "",
    "\xff",
    "\xc3",
    "\xed\xa0\x80",
    "\xf0\x9f\x98",
    "\xc0\xaf",
    "\xef\xbb\xbf",
    "\xc3\xa9",
    "\xe6\x97\xa5",
    "\xf0\x9f\x98\x80",
    "\xe3\x80\x80",
    "\xc2\xa0",
    "@border=",
    "#0078D4",
    "accent",
};

// The keywords and setting names the tables hold, in their own case and in
// capitals, so that a new column or setting is fuzzed without a new line.
const std::vector<std::string>& tableWords() {
    // Filled on the first call and left alone afterwards. baseFragments hands out pointers into
    // these strings, so adding or removing a word later could leave a Generator with dangling
    // pointers.
    static std::vector<std::string> words;
    if (!words.empty()) {
        return words;
    }
    // Each word goes in twice. The first push_back copies the text before the loop changes it, so
    // a word "abc" yields "abc" and "ABC".
    const auto add = [](std::wstring_view word) {
        std::string text;
        appendUtf8(text, word);
        words.push_back(text);
        for (char& c : text) {
            // The unsigned char cast matters for UTF-8 bytes above 0x7F: a negative char passed to
            // toupper is undefined behaviour.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        words.push_back(text);
    };
    for (const RuleColumn& column : ruleColumns()) {
        // A column may have no keyword. Added as an empty word, it would come out of
        // Generator::fragment as a NUL byte.
        if (!column.keyword.empty()) {
            add(column.keyword);
        }
    }
    for (const SettingLine& setting : settingLines()) {
        add(setting.name);
    }
    return words;
}

// The hand-picked fragments and the tables' words.
std::vector<const char*> baseFragments() {
    std::vector<const char*> fragments(std::begin(kFragments), std::end(kFragments));
    for (const std::string& word : tableWords()) {
        // Taken once tableWords is complete, since a vector that still grew could move its strings
        // and invalidate c_str().
        fragments.push_back(word.c_str());
    }
    return fragments;
}

// The same fragments and the program column's own: names, paths, lengths.
std::vector<const char*> withProgramFragments() {
    std::vector<const char*> fragments = baseFragments();
    for (const char* extra :
         {"@exe", "@EXE", "@Exe", "notepad.exe", "NOTEPAD.EXE", "*.exe", "a?.exe", "My App.exe",
          "C:\\Windows\\notepad.exe", "bin/x.exe", "C:x.exe", "\\", "/", ":"}) {
        fragments.push_back(extra);
    }
    return fragments;
}

// The same fragments and the opacity columns' own: keywords, limits, neighbours.
std::vector<const char*> withOpacityFragments() {
    std::vector<const char*> fragments = baseFragments();
    // Entries with tabs inside bring keyword and value in one draw. Built from separate draws, a
    // pair needs the keyword, a tab and a fitting number in a row, which comes up far less often.
    for (const char* extra : {"@opacity", "@OPACITY", "@Opacity", "@fade", "@FADE", "@Fade", "20",
                              "19", "60", "100", "101", "020", "@exe", "a.exe", "\t@opacity\t50",
                              "\t@fade\t20", "@Opacity\t100\t", "\t@FADE\t75\t"}) {
        fragments.push_back(extra);
    }
    return fragments;
}

// Same seed and same fragment list give the same files in the same order, so a failing input
// number can be reproduced. Adding a fragment changes the range of the draws and with it the
// inputs that follow.
class Generator {
public:
    explicit Generator(uint32_t seed) : Generator(seed, baseFragments()) {}
    Generator(uint32_t seed, std::vector<const char*> fragments)
        : random_(seed), fragments_(std::move(fragments)) {}

    std::string file() {
        std::string out;
        // One draw decides the shape: 0 and 1 give 150 to 179 lines, the rest 1 to 12. Values 0 to
        // 4 also make the first line a long one, so the files with many lines start with one too.
        const int kind = below(100);
        const int lines = kind < 2 ? 150 + below(30) : 1 + below(12);
        for (int i = 0; i < lines; ++i) {
            out += kind < 5 && i == 0 ? longLine() : line();
            out += below(10) == 0 ? "\r\n" : "\n";
        }
        if (below(4) == 0) {
            mutate(out);
        }
        return out;
    }

private:
    // Gives 0 to n - 1. n must be above zero, as the remainder by zero is undefined.
    int below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }

    std::string fragment() {
        if (below(3) == 0) {
            // A third of the fragments are numbers from -2147483647 to 2147483648, the last being
            // one more than int32_t holds. Widening to int64_t before the subtraction keeps small
            // draws from wrapping around: a draw of 0 gives -2147483647.
            return std::to_string(static_cast<int64_t>(random_()) - 0x7FFFFFFF);
        }
        // The NUL entry must keep its one byte.
        const size_t i = static_cast<size_t>(below(static_cast<int>(fragments_.size())));
        const std::string text = fragments_[i];
        return text.empty() ? std::string(1, '\0') : text;
    }

    std::string line() {
        std::string out;
        const int parts = below(12);
        for (int i = 0; i < parts; ++i) {
            out += fragment();
            // Half the draws add no separator, so neighbours fuse: "@max" and "5" become "@max5".
            const int separator = below(4);
            out += separator == 0 ? "\t" : separator == 1 ? " " : "";
        }
        return out;
    }

    std::string longLine() {
        std::string out;
        // The limit is drawn anew at each check, from 520 to 2019. A line is therefore at least
        // 520 bytes long and tends to stop well before the upper end.
        while (out.size() < static_cast<size_t>(520 + below(1500))) {
            out += fragment();
            out += below(2) ? " " : "x";
        }
        return out;
    }

    void mutate(std::string& bytes) {
        const int edits = 1 + below(8);
        // The empty check comes before below(bytes.size()), because earlier erases may have
        // removed everything.
        for (int i = 0; i < edits && !bytes.empty(); ++i) {
            const size_t at = static_cast<size_t>(below(static_cast<int>(bytes.size())));
            switch (below(3)) {
            case 0:
                bytes[at] = static_cast<char>(random_());
                break;
            case 1:
                // Removes one to four bytes, fewer at the end of the text, where erase stops by
                // itself. This can split a UTF-8 sequence or join two lines.
                bytes.erase(at, 1 + static_cast<size_t>(below(4)));
                break;
            default:
                bytes.insert(at, fragment());
                break;
            }
        }
    }

    std::mt19937 random_;
    std::vector<const char*> fragments_;
};

// The input is printed with each failure, with unprintable bytes escaped. A failed ASSERT leaves
// this function but not the calling test, which goes on with the same input.
void expectInvariants(const RuleSet& ruleSet, const std::string& input) {
    ASSERT_LE(ruleSet.rules.size(), kMaxRules) << testing::PrintToString(input);
    for (const Rule& rule : ruleSet.rules) {
        ASSERT_GE(rule.pattern.size(), 1u) << testing::PrintToString(input);
        ASSERT_LE(rule.pattern.size(), kMaxPatternLength) << testing::PrintToString(input);
        for (int32_t size : {rule.minWidth, rule.minHeight, rule.maxWidth, rule.maxHeight}) {
            ASSERT_GE(size, 0) << testing::PrintToString(input);
            ASSERT_LE(size, kMaxSizeValue) << testing::PrintToString(input);
        }
        const RECT& r = rule.moveRegion;
        const bool valid = r.left < r.right && r.top < r.bottom;
        // All zeros is the one empty rectangle allowed. Left 5, right 5 fails both conditions,
        // whatever top and bottom are.
        const bool zero = r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
        ASSERT_TRUE(valid || zero) << testing::PrintToString(input);
        // Without the flag the coordinates must be zero, so no leftover numbers stay in a rule
        // that has no position.
        if (!rule.hasInitialPosition) {
            ASSERT_EQ(rule.initialPosition.x, 0) << testing::PrintToString(input);
            ASSERT_EQ(rule.initialPosition.y, 0) << testing::PrintToString(input);
        }
        ASSERT_TRUE(rule.program.empty() || isValidProgramName(rule.program))
            << testing::PrintToString(input);
        ASSERT_TRUE(rule.opacity == 0 ||
                    (rule.opacity >= kMinOpacity && rule.opacity <= kMaxOpacity))
            << testing::PrintToString(input);
        // Fade depends on opacity: a rule with fade set and no opacity breaks the invariant.
        ASSERT_TRUE(!rule.fade || hasOpacity(rule)) << testing::PrintToString(input);
    }
}

TEST(SettingsFuzz, ReaderInvariantsAndWriterFixedPoint) {
    // Inputs alternate between the two by i % 2, the second having negative coordinates. Both
    // parses of one input must use the same screen.
    const VirtualScreen screens[] = {{0, 0, 1280, 720}, {-1024, -200, 2304, 9000}};
    Generator generator(20261218);
    constexpr int kInputs = 100000;
    for (int i = 0; i < kInputs; ++i) {
        const std::string input = generator.file();
        const VirtualScreen& screen = screens[i % 2];
        const RuleSet once = parseRuleSet(input, screen);
        expectInvariants(once, input);
        const std::string written = formatRuleSet(once);
        // Compares text with text, not with the input, which the writer may lay out differently.
        // What it wrote once must come out unchanged after another read.
        const std::string rewritten = formatRuleSet(parseRuleSet(written, screen));
        ASSERT_EQ(rewritten, written) << "input #" << i << ": " << testing::PrintToString(input);
    }
}

TEST(SettingsFuzz, ProgramColumnsKeepInvariantsAndReachAFixedPoint) {
    const VirtualScreen screen{0, 0, 1280, 720};
    Generator generator(20261219, withProgramFragments());
    constexpr int kInputs = 50000;
    int withProgram = 0;
    for (int i = 0; i < kInputs; ++i) {
        const std::string input = generator.file();
        const RuleSet once = parseRuleSet(input, screen);
        expectInvariants(once, input);
        for (const Rule& rule : once.rules) {
            // Counts rules, not files, so one input can add several.
            withProgram += hasProgram(rule) ? 1 : 0;
        }
        const std::string written = formatRuleSet(once);
        const RuleSet back = parseRuleSet(written, screen);
        ASSERT_EQ(formatRuleSet(back), written)
            << "input #" << i << ": " << testing::PrintToString(input);
    }
    // The generator must reach the column at all for the above to mean anything.
    EXPECT_GT(withProgram, 100);
}

TEST(SettingsFuzz, OpacityColumnsKeepInvariantsAndReachAFixedPoint) {
    const VirtualScreen screen{0, 0, 1280, 720};
    Generator generator(20261220, withOpacityFragments());
    constexpr int kInputs = 50000;
    int withOpacity = 0;
    int withFade = 0;
    for (int i = 0; i < kInputs; ++i) {
        const std::string input = generator.file();
        const RuleSet once = parseRuleSet(input, screen);
        expectInvariants(once, input);
        for (const Rule& rule : once.rules) {
            // A rule with fade counts under withFade alone. Otherwise fade rules could satisfy
            // both minimums while plain opacity was never reached.
            withOpacity += hasOpacity(rule) && !rule.fade ? 1 : 0;
            withFade += rule.fade ? 1 : 0;
        }
        const std::string written = formatRuleSet(once);
        const RuleSet back = parseRuleSet(written, screen);
        // A save may rewrite a pattern, never a rule's opacity.
        ASSERT_EQ(back.rules.size(), once.rules.size()) << testing::PrintToString(input);
        // Rules are compared by position, so a save must keep their order too. The size check
        // above ends the test on a mismatch, which keeps r in range for both vectors.
        for (size_t r = 0; r < back.rules.size(); ++r) {
            ASSERT_EQ(back.rules[r].opacity, once.rules[r].opacity)
                << testing::PrintToString(input);
            ASSERT_EQ(back.rules[r].fade, once.rules[r].fade) << testing::PrintToString(input);
        }
        ASSERT_EQ(formatRuleSet(back), written)
            << "input #" << i << ": " << testing::PrintToString(input);
    }
    // The generator must reach both columns for the above to mean anything.
    EXPECT_GT(withOpacity, 100);
    EXPECT_GT(withFade, 100);
}

} // namespace
} // namespace tovalin
