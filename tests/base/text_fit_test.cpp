#include "base/text_fit.h"

#include <gtest/gtest.h>

namespace tovalin::test {
namespace {

// Ten pixels a unit: widths are easy to reckon in the cases.
int tenEach(std::wstring_view text) {
    return static_cast<int>(text.size()) * 10;
}

TEST(TextFit, ShortenInMiddleKeepsBothEnds) {
    struct Case {
        std::wstring_view text;
        size_t keep;
        std::wstring_view expected;
    } cases[] = {
        {L"abcdef", 6, L"abcdef"},
        {L"abcdef", 10, L"abcdef"},
        {L"abcdefgh", 5, L"abc\u2026gh"},
        {L"abcdefgh", 4, L"ab\u2026gh"},
        {L"abcdefgh", 0, L"\u2026"},
        // Neither end keeps half of the pair U+1F600.
        {L"ab\U0001F600cd\U0001F600", 3, L"ab\u2026"},
        {L"a\U0001F600cdef\U0001F600", 4, L"a\u2026\U0001F600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shortenInMiddle(c.text, c.keep), c.expected) << c.keep;
    }
}

TEST(TextFit, TheSubjectGivesWayAndThePatternStaysWhole) {
    const std::wstring_view pattern = L"Size of {0}: Esc";
    struct Case {
        std::wstring_view subject;
        int maxWidth;
        std::wstring_view expected;
    } cases[] = {
        {L"Notepad", 1000, L"Size of Notepad: Esc"},
        {L"Notepad", 200, L"Size of Notepad: Esc"}, // exactly 20 units
        {L"Untitled - Notepad", 200, L"Size of Unt\u2026pad: Esc"},
        {L"Untitled - Notepad", 140, L"Size of \u2026: Esc"},
        {L"Untitled - Notepad", 50, L"Size of \u2026: Esc"}, // the keys are never cut
        {L"", 50, L"Size of : Esc"},
    };
    for (const Case& c : cases) {
        const std::wstring fitted = fitSubject(pattern, c.subject, c.maxWidth, tenEach);
        EXPECT_EQ(fitted, c.expected) << c.maxWidth;
        if (!c.subject.empty() && fitted.size() * 10 > static_cast<size_t>(c.maxWidth)) {
            EXPECT_EQ(fitted.find(L'\u2026'), 8u) << "only the subject may give way";
        }
    }
}

TEST(TextFit, NoWordIsLeftAloneOnTheLastLine) {
    struct Case {
        std::wstring_view text;
        int maxWidth;
        std::vector<std::wstring> expected;
    } cases[] = {
        {L"one two three", 1000, {L"one two three"}},
        {L"one two three", 90, {L"one", L"two three"}},
        {L"one two three", 80, {L"one two", L"three"}}, // "two three" would be too wide
        {L"aa bb cc dd ee", 110, {L"aa bb cc", L"dd ee"}},
        {L"aa bb cc dd", 80, {L"aa bb", L"cc dd"}},
        {L"aaaaaaaaaaaa b", 50, {L"aaaaaaaaaaaa", L"b"}}, // the line before has one word only
        {L"  spaced   out  ", 1000, {L"spaced out"}},
        {L"", 100, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapLines(c.text, c.maxWidth, tenEach), c.expected) << c.maxWidth;
    }
}

} // namespace
} // namespace tovalin::test
