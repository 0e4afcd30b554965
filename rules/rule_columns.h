#pragma once

#include "base/virtual_screen.h"
#include "rules/rule.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tovalin {

inline constexpr std::wstring_view kNotopKeyword = L"@notop";

// One column of a rule line: the keyword that starts it, how its values are
// read and written, and what a new file's header says of it. A new column is
// a new row of kRuleColumns (rules/rule_columns.cpp); the reader, the writer,
// the keyword test and the header follow from the rows.
struct RuleColumn {
    // Empty: the number columns right after the pattern, which have no keyword.
    std::wstring_view keyword;
    // Reads the columns after the keyword (for the number columns: those
    // columns) into the rule; false fails the line, which is then a pattern.
    bool (*read)(Rule& rule, std::span<const std::wstring_view> after, const VirtualScreen& screen);
    // Appends the column, each value after a TAB, when the rule carries it.
    void (*write)(std::wstring& line, const Rule& rule);
    // Its lines in the header of a new file, '\n' between them.
    std::string_view header;
};

// In the writer's order.
[[nodiscard]] std::span<const RuleColumn> ruleColumns();
// How many rows the table may grow to; the reader keeps one place per row.
inline constexpr size_t kMaxRuleColumns = 16;

// Whether the column is one of the keywords, ignoring case.
[[nodiscard]] bool isKeywordColumn(std::wstring_view column);
// The number columns after a pattern: 2 = minimum size, 4 = move region, 6 =
// both; any other count, or a malformed number, fails.
[[nodiscard]] bool readNumberColumns(Rule& rule, std::span<const std::wstring_view> words,
                                     const VirtualScreen& screen);
// A TAB and the number in decimal digits.
void appendNumberColumn(std::wstring& line, int32_t value);

} // namespace tovalin
