#pragma once

#include "base/virtual_screen.h"
#include "rules/rule.h"
#include "rules/text_encoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

enum class NumberRole {
    MinWidth,
    MinHeight,
    RegionLeft,
    RegionTop,
    RegionRight,
    RegionBottom,
    InitialX,
    InitialY,
    MaxWidth,
    MaxHeight,
};

inline constexpr int32_t kMaxFileNumber = 1'000'000;
// The ANSI code page the tests read legacy bytes in; the program passes the system's.
inline constexpr unsigned kWesternCodePage = 1252;

// The comment lines a new config.txt starts with.
[[nodiscard]] std::string settingsHeader();
// A new file: the header, the master switch, the chord when it is not the
// default, the rules, and the lines past the last rule that counts.
[[nodiscard]] std::string formatRuleSet(const RuleSet& ruleSet);
// One rule line with its LF, UTF-8.
[[nodiscard]] std::string formatRuleLine(const Rule& rule);

// The line a save writes for a rule (no line end) and the rule it reads back
// as: the rule itself, or the rule with a pattern that matches the same
// titles where the file cannot hold its own. Nothing when no line reads back
// as the rule (a pattern that would have to grow past the limit).
struct WrittenRule {
    std::wstring line;
    Rule rule;
};
[[nodiscard]] std::optional<WrittenRule> writeRuleLine(const Rule& rule);
// The form a save gives a pattern that a rule line cannot hold as it is; it
// matches the same titles.
[[nodiscard]] std::wstring writtenFormOf(std::wstring_view pattern);
[[nodiscard]] std::wstring formatMasterSwitchLine(bool enabled);
[[nodiscard]] std::wstring formatHotkeyLine(const Hotkey& hotkey);
[[nodiscard]] std::wstring formatBorderLine(const Border& border);
// "@opacity-down=" (more transparent) or "@opacity-up=" (more opaque) and the chord.
[[nodiscard]] std::wstring formatOpacityChordLine(bool moreOpaque, const Hotkey& chord);

[[nodiscard]] RuleSet parseRuleSet(std::string_view bytes, const VirtualScreen& screen,
                                   unsigned codePage = kWesternCodePage);
[[nodiscard]] std::optional<bool> parseMasterSwitchLine(std::wstring_view line);
// The chord of a "@hotkey=" line; a malformed value gives the default chord.
[[nodiscard]] std::optional<Hotkey> parseHotkeyLine(std::wstring_view line);
// The frame of a "@border=" line; a malformed or missing value gives the default.
[[nodiscard]] std::optional<Border> parseBorderLine(std::wstring_view line);
// The chord of an "@opacity-down=" or "@opacity-up=" line (true: up); a
// malformed or missing value gives that chord's default.
struct OpacityChordLine {
    bool moreOpaque = false;
    Hotkey chord{};
};
[[nodiscard]] std::optional<OpacityChordLine> parseOpacityChordLine(std::wstring_view line);
[[nodiscard]] std::optional<Rule> parseRuleLine(std::wstring_view line,
                                                const VirtualScreen& screen);

// What one decoded line (without its line end) is to the reader.
struct LineMeaning {
    enum Kind {
        Nothing,
        MasterSwitch,
        HotkeySetting,
        BorderSetting,
        RuleLine,
        OpacityChordSetting,
    } kind = Nothing;
    bool enabled = true;
    Hotkey hotkey{}; // of a chord line; for an opacity chord, `moreOpaque` says which
    bool moreOpaque = false;
    Border border{};
    std::optional<Rule> rule; // a rule line may still hold no rule
};
[[nodiscard]] LineMeaning readSettingsLine(std::wstring_view text, const VirtualScreen& screen);
// Sets the chord an opacity chord line names.
void setOpacityChord(RuleSet& ruleSet, const LineMeaning& meaning);

// What a line does in the file as a whole.
enum class LineRole {
    Other,        // comment, blank, or a line that holds no rule
    MasterSwitch, // every one counts, the last wins
    Hotkey,
    Border,
    OpacityChord,
    Rule,      // one of the first 100 rules
    PastLimit, // after the 100th rule: kept, not read
};
// Calls onLine(const RawLine&, LineRole, LineMeaning&, std::wstring_view text)
// for every line of the file, in order.
template <typename OnLine>
void readSettingsLines(std::string_view bytes, const TextLayout& layout,
                       const VirtualScreen& screen, unsigned codePage, OnLine onLine) {
    std::wstring text; // reused for every line
    size_t rules = 0;
    forEachLine(bytes, layout, [&](const RawLine& raw) {
        decodeText(raw.content, layout.encoding, codePage, text);
        LineMeaning meaning = readSettingsLine(text, screen);
        LineRole role = LineRole::Other;
        if (meaning.kind == LineMeaning::MasterSwitch) {
            role = LineRole::MasterSwitch;
        } else if (meaning.kind == LineMeaning::HotkeySetting) {
            role = LineRole::Hotkey;
        } else if (meaning.kind == LineMeaning::BorderSetting) {
            role = LineRole::Border;
        } else if (meaning.kind == LineMeaning::OpacityChordSetting) {
            role = LineRole::OpacityChord;
        } else if (rules >= kMaxRules) {
            role = LineRole::PastLimit;
        } else if (meaning.rule) {
            role = LineRole::Rule;
            ++rules;
        }
        onLine(raw, role, meaning, std::wstring_view(text));
    });
}

struct StrippedText {
    std::wstring text;
    bool found = false;
};
[[nodiscard]] StrippedText stripNotopWords(std::wstring_view text);

[[nodiscard]] std::optional<int32_t> parseNumberField(std::wstring_view text, NumberRole role,
                                                      const VirtualScreen& screen);

} // namespace tovalin
