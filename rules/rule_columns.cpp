#include "rules/rule_columns.h"

#include "rules/pattern.h"
#include "rules/settings_format.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace tovalin {
namespace {

// The two numbers right after a keyword; nothing when either is missing or malformed.
std::optional<std::pair<int32_t, int32_t>> twoNumbers(std::span<const std::wstring_view> after,
                                                      NumberRole first, NumberRole second,
                                                      const VirtualScreen& screen) {
    if (after.size() < 2) {
        return std::nullopt;
    }
    const std::optional<int32_t> a = parseNumberField(after[0], first, screen);
    const std::optional<int32_t> b = parseNumberField(after[1], second, screen);
    if (!a || !b) {
        return std::nullopt;
    }
    return std::pair{*a, *b};
}

// A percent: digits only, kMinOpacity to kMaxOpacity; out of range fails.
bool readPercent(Rule& rule, std::span<const std::wstring_view> after, bool fade) {
    if (hasOpacity(rule) || after.empty()) {
        return false; // one window, one opacity: @opacity and @fade together fail
    }
    int32_t value = 0;
    for (const wchar_t c : after[0]) {
        if (c < L'0' || c > L'9') {
            return false;
        }
        value = std::min(value * 10 + (c - L'0'), kMaxOpacity + 1);
    }
    if (after[0].empty() || value < kMinOpacity || value > kMaxOpacity) {
        return false;
    }
    rule.opacity = value;
    rule.fade = fade;
    return true;
}

void writePercent(std::wstring& line, const Rule& rule, bool fade) {
    if (hasOpacity(rule) && rule.fade == fade) {
        line += fade ? L"\t@fade" : L"\t@opacity";
        appendNumberColumn(line, rule.opacity);
    }
}

constexpr RuleColumn kRuleColumns[] = {
    {kNotopKeyword,
     [](Rule& rule, std::span<const std::wstring_view>, const VirtualScreen&) {
         rule.topmost = false; // wherever it stands
         return true;
     },
     [](std::wstring& line, const Rule& rule) {
         if (!rule.topmost) {
             line += L"\t@notop";
         }
     },
     "# Without @notop a rule also keeps its windows always on top."},
    {L"", readNumberColumns,
     [](std::wstring& line, const Rule& rule) {
         // A move region is written with its minimum, 0 0 included.
         if (hasMoveRegion(rule) || hasMinimumSize(rule)) {
             appendNumberColumn(line, rule.minWidth);
             appendNumberColumn(line, rule.minHeight);
         }
         if (hasMoveRegion(rule)) {
             appendNumberColumn(line, rule.moveRegion.left);
             appendNumberColumn(line, rule.moveRegion.top);
             appendNumberColumn(line, rule.moveRegion.right);
             appendNumberColumn(line, rule.moveRegion.bottom);
         }
     },
     "# Example: Visual Studio Code\t1280\t720 (at least 1280 x 720, on top)"},
    {L"@max",
     [](Rule& rule, std::span<const std::wstring_view> after, const VirtualScreen& screen) {
         const auto wh = twoNumbers(after, NumberRole::MaxWidth, NumberRole::MaxHeight, screen);
         if (!wh) {
             return false;
         }
         rule.maxWidth = clampSizeValue(wh->first);
         rule.maxHeight = clampSizeValue(wh->second);
         return true;
     },
     [](std::wstring& line, const Rule& rule) {
         if (hasMaximumSize(rule)) {
             line += L"\t@max";
             appendNumberColumn(line, rule.maxWidth);
             appendNumberColumn(line, rule.maxHeight);
         }
     },
     "# @max width height = maximum size."},
    {L"@init",
     [](Rule& rule, std::span<const std::wstring_view> after, const VirtualScreen& screen) {
         const auto xy = twoNumbers(after, NumberRole::InitialX, NumberRole::InitialY, screen);
         if (!xy) {
             return false;
         }
         rule.initialPosition = POINT{xy->first, xy->second};
         rule.hasInitialPosition = true;
         return true;
     },
     [](std::wstring& line, const Rule& rule) {
         if (rule.hasInitialPosition) {
             line += L"\t@init";
             appendNumberColumn(line, rule.initialPosition.x);
             appendNumberColumn(line, rule.initialPosition.y);
         }
     },
     "# @init x y = where a window is put whenever it becomes visible again."},
    {L"@exe",
     [](Rule& rule, std::span<const std::wstring_view> after, const VirtualScreen&) {
         // A keyword where the name should be means the name is missing.
         if (after.empty() || isKeywordColumn(after[0]) || !isValidProgramName(after[0])) {
             return false;
         }
         rule.program = std::wstring(after[0]);
         return true;
     },
     [](std::wstring& line, const Rule& rule) {
         if (hasProgram(rule)) {
             line += L"\t@exe\t";
             line += rule.program;
         }
     },
     "# @exe name.exe = only the windows of that program."},
    {L"@opacity",
     [](Rule& rule, std::span<const std::wstring_view> after, const VirtualScreen&) {
         return readPercent(rule, after, false);
     },
     [](std::wstring& line, const Rule& rule) { writePercent(line, rule, false); },
     "# @opacity 60 = shown at 60 percent (20 to 100)."},
    {L"@fade",
     [](Rule& rule, std::span<const std::wstring_view> after, const VirtualScreen&) {
         return readPercent(rule, after, true);
     },
     [](std::wstring& line, const Rule& rule) { writePercent(line, rule, true); },
     "# @fade 60 = so while the window is neither in front nor under the pointer."},
    {L"@through",
     [](Rule& rule, std::span<const std::wstring_view>, const VirtualScreen&) {
         rule.through = true;
         return true;
     },
     [](std::wstring& line, const Rule& rule) {
         if (rule.through) {
             line += L"\t@through";
         }
     },
     "# @through = clicks pass through the window while it is on top, below 100\n"
     "#   percent and not in front."},
};
static_assert(std::size(kRuleColumns) <= kMaxRuleColumns);

constexpr NumberRole kMinimumRoles[] = {NumberRole::MinWidth, NumberRole::MinHeight};
constexpr NumberRole kRegionRoles[] = {NumberRole::RegionLeft, NumberRole::RegionTop,
                                       NumberRole::RegionRight, NumberRole::RegionBottom};
constexpr NumberRole kAllPlainRoles[] = {NumberRole::MinWidth,    NumberRole::MinHeight,
                                         NumberRole::RegionLeft,  NumberRole::RegionTop,
                                         NumberRole::RegionRight, NumberRole::RegionBottom};

} // namespace

std::span<const RuleColumn> ruleColumns() {
    return kRuleColumns;
}

bool isKeywordColumn(std::wstring_view column) {
    for (const RuleColumn& row : kRuleColumns) {
        if (!row.keyword.empty() && equalsIgnoreCase(column, row.keyword)) {
            return true;
        }
    }
    return false;
}

bool readNumberColumns(Rule& rule, std::span<const std::wstring_view> words,
                       const VirtualScreen& screen) {
    const NumberRole* roles = nullptr;
    switch (words.size()) {
    case 0:
        return true;
    case 2:
        roles = kMinimumRoles;
        break;
    case 4:
        roles = kRegionRoles;
        break;
    case 6:
        roles = kAllPlainRoles;
        break;
    default:
        return false;
    }
    int32_t values[6] = {};
    for (size_t i = 0; i < words.size(); ++i) {
        const std::optional<int32_t> value = parseNumberField(words[i], roles[i], screen);
        if (!value) {
            return false;
        }
        values[i] = *value;
    }
    rule.minWidth = rule.minHeight = 0;
    rule.moveRegion = RECT{0, 0, 0, 0};
    size_t next = 0;
    if (words.size() != 4) {
        rule.minWidth = clampSizeValue(values[next++]);
        rule.minHeight = clampSizeValue(values[next++]);
    }
    if (words.size() != 2) {
        rule.moveRegion = normalizedMoveRegion(
            RECT{values[next], values[next + 1], values[next + 2], values[next + 3]});
    }
    return true;
}

void appendNumberColumn(std::wstring& line, int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    line += L'\t';
    line.append(buffer, result.ptr);
}

} // namespace tovalin
