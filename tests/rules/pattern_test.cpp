/*
 * Titles and program names are checked against patterns through tables of literal rows, followed
 * by the text helpers for paths, case folding and trimming. The table loops use EXPECT and print
 * the row, so one failing row does not hide the others. Both matchers understand the same
 * wildcards, but they differ on a pattern without any: a title needs only to contain it, while a
 * program name must equal it.
 */
#include "rules/pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace tovalin {
namespace {

// The pattern comes first here, but the matchers take the text first, so the loops pass the
// members in swapped order. The program table reuses the type and keeps the executable name in
// title.
struct MatchCase {
    const wchar_t* pattern;
    const wchar_t* title;
    bool matches;
};

std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        out += (c < 0x80) ? static_cast<char>(c) : '?';
    }
    return out;
}

TEST(MatchesTitle, Table) {
    // A *, a ? or a complete escape switches a pattern from substring to whole title. [[]1] reads
    // as the literal [ followed by 1], so it matches [1] and not x[1]. [a] is no escape and stays
    // a plain substring.
    const MatchCase cases[] = {
        // substring mode, A-Z folded
        {L"notepad", L"Untitled - Notepad", true},
        {L"NOTEPAD", L"notepad", true},
        {L"\u00c4RGER", L"\u00e4rger", false}, // only A to Z fold
        {L"\u00c4rger", L"\u00c4RGER", true},
        {L"longer than title", L"short", false},
        {L"", L"anything", true},
        {L"", L"", true},
        {L"C:\\Temp\\notes.txt", L"C:\\Temp\\notes.txt - Notepad", true}, // backslash is literal
        {L"[a]", L"x[a]y", true},                                         // not an escape
        {L"[a]", L"xay", false},
        {L"a]b", L"a]b", true},
        // wildcard mode: the whole title
        {L"*.pdf - Viewer", L"report.pdf - Viewer", true},
        {L"*.pdf - Viewer", L"report.pdf - Viewer (2)", false},
        {L"*.PDF - viewer", L"Report.pdf - Viewer", true},
        {L"Report ?", L"Report 1", true},
        {L"Report ?", L"Report 10", false},
        {L"Report ?", L"Report ", false},
        {L"abc*", L"abc", true},
        {L"a*b*c", L"aXbYbZc", true},
        {L"a*b*c", L"aXbYbZ", false},
        {L"*", L"", true},
        {L"**", L"", true},
        {L"*", L"any title", true},
        {L"?", L"", false},
        {L"?", L"x", true},
        {L"*x*", L"abc", false},
        {L"*ab", L"aab", true}, // the star takes one more unit after a mismatch
        {L"*aab", L"aaab", true},
        // escapes
        {L"[*]", L"*", true},
        {L"[*]", L"x", false},
        {L"[*]", L"**", false},
        {L"[[]1]", L"[1]", true},
        {L"[[]1]", L"x[1]", false}, // the escape makes it a wildcard pattern
        {L"[?]", L"?", true},
        {L"[?]", L"x", false},
        {L"a[*]", L"a", false}, // the escape still needs its literal star
        {L"a[*]", L"a*", true},
        {L"*[*]", L"abc*", true},
        {L"a[*", L"a[x", true}, // unfinished bracket: the star is a wildcard
        // surrogates are two units; ? takes one
        {L"??", L"\U0001F600", true},
        {L"?", L"\U0001F600", false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(matchesTitle(c.title, c.pattern), c.matches)
            << "pattern '" << narrow(c.pattern) << "' title '" << narrow(c.title) << "'";
    }
}

TEST(MatchesProgram, WholeNameIgnoringCaseWithWildcards) {
    const MatchCase cases[] = {
        // {program of the rule, executable name, matches}
        {L"notepad.exe", L"notepad.exe", true},
        {L"notepad.exe", L"NotePad.EXE", true},
        {L"NOTEPAD.EXE", L"notepad.exe", true},
        {L"pad.exe", L"notepad.exe", false}, // never a substring
        {L"notepad", L"notepad.exe", false},
        {L"note*.exe", L"notepad.exe", true},
        {L"*.exe", L"notepad.exe", true},
        {L"*.exe", L"notepad.com", false},
        {L"?otepad.exe", L"notepad.exe", true},
        {L"?otepad.exe", L"otepad.exe", false},
        {L"*", L"anything.exe", true},
        {L"*", L"", false}, // a process without a name matches no program
        {L"a[*].exe", L"a*.exe", true},
        {L"a[*].exe", L"ab.exe", false},
        {L"\u00e9diteur.exe", L"\u00c9diteur.exe", false}, // only A to Z fold
    };
    // An empty name fails even against *, although matchesTitle accepts * for an empty title; the
    // two functions must keep that difference.
    for (const MatchCase& c : cases) {
        EXPECT_EQ(matchesProgram(c.title, c.pattern), c.matches)
            << narrow(c.pattern) << " / " << narrow(c.title);
    }
}

TEST(FileNamePart, LastComponentOfAPath) {
    // Both slashes separate components, and a path that ends in one has an empty last component.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\Windows\\System32\\notepad.exe", L"notepad.exe"},
        {L"\\\\?\\C:\\Program Files\\My App\\app.exe", L"app.exe"},
        {L"/usr/bin/wine64", L"wine64"},
        {L"plain.exe", L"plain.exe"},
        {L"C:\\dir\\", L""},
        {L"", L""},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(fileNamePart(path), name) << narrow(path);
    }
}

TEST(IsWildcardPattern, Table) {
    // An escape alone counts as a wildcard, because its brackets have to be undone before
    // comparing. [[ is not closed and stays plain; in [* the bare star counts.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"", false},     {L"plain", false}, {L"a*", true},  {L"?", true},  {L"[[]", true},
        {L"x[[]y", true}, {L"[a]", false},   {L"[[", false}, {L"[*", true}, {L"C:\\x", false},
    };
    for (const auto& [pattern, wildcard] : cases) {
        EXPECT_EQ(isWildcardPattern(pattern), wildcard) << narrow(pattern);
    }
}

TEST(TextHelpers, FoldTrimAndCompare) {
    EXPECT_EQ(toLowerFolded(L"AbC\u00c9\u0416Z"), L"abc\u00c9\u0416z");
    EXPECT_TRUE(equalsIgnoreCase(L"@NoTop", L"@notop"));
    // Comparing does not trim: the trailing space alone makes the texts differ.
    EXPECT_FALSE(equalsIgnoreCase(L"@notop ", L"@notop"));
    EXPECT_TRUE(containsIgnoreCase(L"abc", L""));
    EXPECT_TRUE(containsIgnoreCase(L"Shell_TrayWnd", L"TRAY"));
    // Trimming goes beyond ASCII to the next-line, no-break and ideographic spaces, but only at
    // the ends. The space between x and y stays, and so does a middle dot.
    EXPECT_EQ(trimWhiteSpace(L"\t\n\v\f\r \u0085\u00a0\u3000 x y \u3000\t"), L"x y");
    EXPECT_EQ(trimWhiteSpace(L"\u00b7x\u00b7"), L"\u00b7x\u00b7");
    EXPECT_EQ(trimWhiteSpace(L" \t "), L"");
}

} // namespace
} // namespace tovalin
