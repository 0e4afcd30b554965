#include "rules/pattern.h"

#include "rules/rule.h"

#include <cwctype>

namespace tovalin {
namespace {

bool isEscapeAt(std::wstring_view pattern, size_t p) {
    if (p + 2 >= pattern.size() || pattern[p] != L'[' || pattern[p + 2] != L']') {
        return false;
    }
    const wchar_t literal = pattern[p + 1];
    return literal == L'*' || literal == L'?' || literal == L'[';
}

// The single-star backtracking walk over folded units. Folding happens unit by
// unit instead of on copies: the same result without allocating per call.
bool matchesWildcard(std::wstring_view title, std::wstring_view pattern) {
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t p = 0;
    size_t t = 0;
    size_t star = kNone;
    size_t mark = 0;
    while (t < title.size()) {
        const wchar_t unit = foldUnit(title[t]);
        bool mismatch = false;
        if (isEscapeAt(pattern, p)) {
            if (unit == foldUnit(pattern[p + 1])) {
                p += 3;
                ++t;
            } else {
                mismatch = true;
            }
        } else if (p >= pattern.size()) {
            mismatch = true;
        } else if (pattern[p] == L'?') {
            ++p;
            ++t;
        } else if (pattern[p] == L'*') {
            star = p;
            mark = t;
            ++p;
        } else if (foldUnit(pattern[p]) == unit) {
            ++p;
            ++t;
        } else {
            mismatch = true;
        }
        if (mismatch) {
            if (star == kNone) {
                return false;
            }
            p = star + 1;
            t = ++mark;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace

wchar_t foldUnit(wchar_t unit) {
    return (unit >= L'A' && unit <= L'Z') ? static_cast<wchar_t>(unit + (L'a' - L'A')) : unit;
}

std::wstring toLowerFolded(std::wstring_view text) {
    std::wstring folded(text);
    for (wchar_t& unit : folded) {
        unit = foldUnit(unit);
    }
    return folded;
}

bool containsIgnoreCase(std::wstring_view text, std::wstring_view needle) {
    if (needle.empty()) {
        return true;
    }
    if (needle.size() > text.size()) {
        return false;
    }
    const wchar_t first = foldUnit(needle[0]);
    const size_t last = text.size() - needle.size();
    for (size_t start = 0; start <= last; ++start) {
        if (foldUnit(text[start]) != first) {
            continue;
        }
        size_t i = 1;
        while (i < needle.size() && foldUnit(text[start + i]) == foldUnit(needle[i])) {
            ++i;
        }
        if (i == needle.size()) {
            return true;
        }
    }
    return false;
}

bool equalsIgnoreCase(std::wstring_view text, std::wstring_view other) {
    if (text.size() != other.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (foldUnit(text[i]) != foldUnit(other[i])) {
            return false;
        }
    }
    return true;
}

bool isWhiteSpace(wchar_t unit) {
    if (unit < 0x100) {
        return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0;
    }
    return std::iswspace(static_cast<std::wint_t>(unit)) != 0;
}

std::wstring_view trimWhiteSpace(std::wstring_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isWhiteSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && isWhiteSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

bool isWildcardPattern(std::wstring_view pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == L'*' || pattern[i] == L'?' || isEscapeAt(pattern, i)) {
            return true;
        }
    }
    return false;
}

bool matchesTitle(std::wstring_view title, std::wstring_view pattern) {
    return isWildcardPattern(pattern) ? matchesWildcard(title, pattern)
                                      : containsIgnoreCase(title, pattern);
}

bool matchesProgram(std::wstring_view exeName, std::wstring_view program) {
    if (exeName.empty() || program.empty()) {
        return false;
    }
    return isWildcardPattern(program) ? matchesWildcard(exeName, program)
                                      : equalsIgnoreCase(exeName, program);
}

std::wstring_view fileNamePart(std::wstring_view path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

std::vector<PatternStep> patternSteps(std::wstring_view pattern) {
    std::vector<PatternStep> steps;
    steps.reserve(pattern.size());
    if (!isWildcardPattern(pattern)) {
        for (wchar_t unit : pattern) {
            steps.push_back({PatternStep::Literal, unit});
        }
        return steps;
    }
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (isEscapeAt(pattern, i)) {
            steps.push_back({PatternStep::Literal, pattern[i + 1]});
            i += 2;
        } else if (pattern[i] == L'*') {
            steps.push_back({PatternStep::AnyRun, 0});
        } else if (pattern[i] == L'?') {
            steps.push_back({PatternStep::AnyOne, 0});
        } else {
            steps.push_back({PatternStep::Literal, pattern[i]});
        }
    }
    return steps;
}

std::wstring wildcardPatternFrom(const std::vector<PatternStep>& steps) {
    std::wstring out;
    out.reserve(steps.size() + 8);
    for (size_t i = 0; i < steps.size(); ++i) {
        const size_t before = out.size();
        const PatternStep& step = steps[i];
        if (step.kind == PatternStep::AnyRun) {
            out += L'*';
        } else if (step.kind == PatternStep::AnyOne) {
            out += L'?';
        } else if (step.unit == L'*' || step.unit == L'?' || step.unit == L'[') {
            out += L'[';
            out += step.unit;
            out += L']';
        } else {
            out += step.unit;
        }
        const bool last = i + 1 == steps.size();
        if (out.size() > kMaxPatternLength || (!last && out.size() == kMaxPatternLength)) {
            out.resize(before);
            // Half a surrogate pair would be written as U+FFFD.
            if (!out.empty() && out.back() >= 0xD800 && out.back() <= 0xDBFF) {
                out.pop_back();
            }
            if (out.empty() || out.back() != L'*') {
                out += L'*';
            }
            break;
        }
    }
    return out;
}

std::wstring patternForTitle(std::wstring_view title) {
    // A title such as "*" or "*new 1 - Editor" taken as it is would be a
    // pattern for other windows too.
    if (title.find_first_of(L"*?[") == std::wstring_view::npos) {
        return clampPattern(std::wstring(title));
    }
    std::vector<PatternStep> steps;
    steps.reserve(title.size());
    for (wchar_t unit : title) {
        steps.push_back({PatternStep::Literal, unit});
    }
    return wildcardPatternFrom(steps);
}

} // namespace tovalin
