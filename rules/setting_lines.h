#pragma once

#include "rules/rule.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovalin {

// One setting line of config.txt ("@enabled=1"): its name, how its value is
// read and written, and what a new file's header says of it. A new setting
// is a new row of kSettingLines (rules/setting_lines.cpp) and its field in
// RuleSet; the reader, the writer, the line-preserving save and the header
// follow from the rows.
struct SettingLine {
    std::wstring_view name; // compared ignoring case, after leading white space
    // Takes the text after the name (the line trimmed) into the set; false,
    // and nothing changed, when the line is not this setting after all.
    bool (*read)(RuleSet& settings, std::wstring_view value);
    // The value as the line writes it after the name.
    std::wstring (*write)(const RuleSet& settings);
    // A new file holds the line even at its default value.
    bool alwaysWritten;
    // Its lines in the header of a new file, '\n' between them.
    std::string_view header;
};

// In the order a new file writes them.
[[nodiscard]] std::span<const SettingLine> settingLines();

// The row the line is, its value taken into `settings`; nothing when it is
// no setting line. The last line of a setting wins.
[[nodiscard]] std::optional<size_t> readSettingLine(std::wstring_view line, RuleSet& settings);
// The whole line for the set's value, without a line end.
[[nodiscard]] std::wstring settingLineText(const SettingLine& setting, const RuleSet& settings);
// Whether the setting's value differs between the two sets.
[[nodiscard]] bool settingDiffers(const SettingLine& setting, const RuleSet& a, const RuleSet& b);
// Whether a new file writes the line: always, or when the value is not the default.
[[nodiscard]] bool writesSettingLine(const SettingLine& setting, const RuleSet& settings);
// A pattern that begins like a setting line would read back as that setting.
[[nodiscard]] bool startsLikeSetting(std::wstring_view text);

} // namespace tovalin
