#pragma once

#include "base/virtual_screen.h"
#include "rules/rule.h"
#include "rules/text_encoding.h"

#include <optional>
#include <string>
#include <vector>

namespace tovalin {

// config.txt as it was read: its bytes, where each line lies in them, and
// which line each rule and each setting came from, so that a
// save changes only the lines of what it changed.
struct SettingsText {
    struct Line {
        size_t start = 0;       // offset in bytes
        size_t contentSize = 0; // without the line end
        size_t wholeSize = 0;   // with it
        LineEnd end = LineEnd::None;
    };
    std::string bytes;
    TextLayout layout;
    unsigned codePage = 0;
    VirtualScreen screen;
    std::vector<Line> lines;
    RuleSet ruleSet;
    std::vector<size_t> ruleLines; // the line of each rule
    // Per row of settingLines(), the line of that setting that counts (the last).
    std::vector<std::optional<size_t>> settingLines;
    bool linesPastLimit = false;
};

[[nodiscard]] SettingsText readSettingsText(std::string bytes, const VirtualScreen& screen,
                                            unsigned codePage);

// The file with its rule set changed to `wanted`: a changed rule's line is
// rewritten in the writer's layout, a new rule goes after the last rule
// line, a removed rule's line goes, the switch and chord lines change in
// place (a missing one goes below the header). Every other byte stays, in the
// file's encoding where every new character fits it, else the whole file
// becomes UTF-8. Nothing when the result would not read back as `wanted`.
//
// A setting line goes in only where the file had one or the value is not the
// default. `edits` holds, per setting row, what an earlier save of this
// program made of the line; a change back to the value before it puts back
// what the file had (or takes the added line away again), so that "Enable
// features" twice leaves the file as it was; the edits this save made come
// back in it. `named`, when given, is the index of the rule the change is
// about: of two equal rules, that one's line is the one removed.
struct SettingEdit {
    std::wstring written;               // the line as the save wrote it
    std::optional<std::wstring> before; // the line it replaced; none: added
};
using SettingEdits = std::vector<std::optional<SettingEdit>>;
[[nodiscard]] std::optional<std::string> applyRuleSet(const SettingsText& file,
                                                      const RuleSet& wanted,
                                                      SettingEdits* edits = nullptr,
                                                      std::optional<size_t> named = std::nullopt);

// A new config.txt holding `wanted`, with the header; nothing when a rule
// cannot be written so that it reads back as itself.
[[nodiscard]] std::optional<std::string>
newSettingsFile(const RuleSet& wanted, const VirtualScreen& screen, unsigned codePage);

// Whether a save turned the file's ANSI bytes into UTF-8 (a character the
// code page lacks), so that the old bytes are worth a copy.
[[nodiscard]] bool becameUtf8(const SettingsText& file, std::string_view bytes);

// Every line of the file as text, without its line end.
[[nodiscard]] std::vector<std::wstring> textLines(std::string_view bytes, unsigned codePage);
// The lines of `after` that `before` does not hold (as often as they occur),
// blank ones aside.
[[nodiscard]] std::vector<std::wstring> addedLines(std::string_view before, std::string_view after,
                                                   unsigned codePage);

} // namespace tovalin
