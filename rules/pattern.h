#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

// Only A to Z fold (as towlower in the "C" locale); the length never changes.
[[nodiscard]] wchar_t foldUnit(wchar_t unit);
[[nodiscard]] std::wstring toLowerFolded(std::wstring_view text);
[[nodiscard]] bool containsIgnoreCase(std::wstring_view text, std::wstring_view needle);
[[nodiscard]] bool equalsIgnoreCase(std::wstring_view text, std::wstring_view other);

// iswspace: TAB, LF, VT, FF, CR, SPACE, U+0085, U+00A0, and the spaces above U+00FF.
[[nodiscard]] bool isWhiteSpace(wchar_t unit);
[[nodiscard]] std::wstring_view trimWhiteSpace(std::wstring_view text);

// Wildcard mode as soon as a '*', a '?' or one of the escapes [*] [?] [[] occurs.
[[nodiscard]] bool isWildcardPattern(std::wstring_view pattern);

// Substring patterns match anywhere; wildcard patterns must match the whole title.
[[nodiscard]] bool matchesTitle(std::wstring_view title, std::wstring_view pattern);

// An executable file name against a rule's @exe name: the whole name, ignoring
// the case of A to Z, with * and ? as in title patterns. No name matches nothing.
[[nodiscard]] bool matchesProgram(std::wstring_view exeName, std::wstring_view program);
// The file name at the end of a path.
[[nodiscard]] std::wstring_view fileNamePart(std::wstring_view path);

// One step of a pattern as the matcher takes it: a unit to compare, or a wildcard.
struct PatternStep {
    enum Kind { Literal, AnyOne, AnyRun };
    Kind kind = Literal;
    wchar_t unit = 0;
};
[[nodiscard]] std::vector<PatternStep> patternSteps(std::wstring_view pattern);
// The steps as a wildcard pattern, literal * ? [ escaped. A result that would
// pass the pattern limit is cut at a step and ends in *, so it still matches
// every title the steps matched.
[[nodiscard]] std::wstring wildcardPatternFrom(const std::vector<PatternStep>& steps);

// The pattern a registration stores for a window's title: the title itself,
// or, when it holds a * ? or [, the title as a whole-title pattern with those
// escaped, so that it means that title alone.
[[nodiscard]] std::wstring patternForTitle(std::wstring_view title);

} // namespace tovalin
