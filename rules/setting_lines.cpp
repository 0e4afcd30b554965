#include "rules/setting_lines.h"

#include "rules/pattern.h"

#include <utility>

namespace tovalin {
namespace {

bool startsWithIgnoreCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

constexpr std::pair<KeepPlaces, std::wstring_view> kKeepPlacesNames[] = {
    {KeepPlaces::Off, L"off"}, {KeepPlaces::Rules, L"rules"}, {KeepPlaces::All, L"all"}};

std::wstring_view keepPlacesName(KeepPlaces keep) {
    for (const auto& [value, name] : kKeepPlacesNames) {
        if (value == keep) {
            return name;
        }
    }
    return L"off";
}

// A value it does not know moves no window.
KeepPlaces parseKeepPlaces(std::wstring_view value) {
    const std::wstring_view s = trimWhiteSpace(value);
    for (const auto& [keep, name] : kKeepPlacesNames) {
        if (equalsIgnoreCase(s, name)) {
            return keep;
        }
    }
    return KeepPlaces::Off;
}

bool readChord(Hotkey& chord, std::wstring_view value, const Hotkey& fallback) {
    chord = parseHotkey(value).value_or(fallback);
    return true;
}

const SettingLine kSettingLines[] = {
    {L"@enabled=",
     [](RuleSet& settings, std::wstring_view value) {
         const std::wstring_view s = trimWhiteSpace(value);
         if (s.empty()) {
             return false; // "@enabled=" alone is a pattern
         }
         settings.enabled =
             !(s == L"0" || equalsIgnoreCase(s, L"false") || equalsIgnoreCase(s, L"off"));
         return true;
     },
     [](const RuleSet& settings) { return std::wstring(settings.enabled ? L"1" : L"0"); }, true,
     "# @enabled=1 = Enable features (0 = off)."},
    {L"@keep-places=",
     [](RuleSet& settings, std::wstring_view value) {
         settings.keepPlaces = parseKeepPlaces(value);
         return true;
     },
     [](const RuleSet& settings) { return std::wstring(keepPlacesName(settings.keepPlaces)); },
     true,
     "# @keep-places=off = windows stay where you put them when monitors come and go:\n"
     "#   rules (the windows a rule matches), all (every window) or off. Their places\n"
     "#   are kept in places.txt beside this file."},
    {L"@hotkey=",
     [](RuleSet& settings, std::wstring_view value) {
         // A value that does not read as a chord, or none, is the default.
         return readChord(settings.hotkey, value, Hotkey{});
     },
     [](const RuleSet& settings) { return formatHotkey(settings.hotkey); }, false,
     "# @hotkey=Ctrl+Win+T = the chord that pins the window in front (off = none)."},
    {L"@border=",
     [](RuleSet& settings, std::wstring_view value) {
         settings.border = parseBorder(value).value_or(Border{});
         return true;
     },
     [](const RuleSet& settings) { return formatBorder(settings.border); }, false,
     "# @border=accent 2 = the frame around pinned windows: #RRGGBB or accent, then\n"
     "#   1 to 20 pixels (off = none)."},
    {L"@opacity-down=",
     [](RuleSet& settings, std::wstring_view value) {
         return readChord(settings.opacityDown, value, kOpacityDownChord);
     },
     [](const RuleSet& settings) { return formatHotkey(settings.opacityDown); }, false,
     "# @opacity-down=Ctrl+Win+PageDown = the chord that makes the window in front\n"
     "#   10 percent more transparent."},
    {L"@opacity-up=",
     [](RuleSet& settings, std::wstring_view value) {
         return readChord(settings.opacityUp, value, kOpacityUpChord);
     },
     [](const RuleSet& settings) { return formatHotkey(settings.opacityUp); }, false,
     "# @opacity-up=Ctrl+Win+PageUp = the chord that makes it 10 percent more opaque."},
    {L"@through-pause=",
     [](RuleSet& settings, std::wstring_view value) {
         return readChord(settings.throughPause, value, kThroughPauseChord);
     },
     [](const RuleSet& settings) { return formatHotkey(settings.throughPause); }, false,
     "# @through-pause=Ctrl+Win+End = the chord that lets click-through windows take\n"
     "#   clicks until it is pressed again."},
};

} // namespace

std::span<const SettingLine> settingLines() {
    return kSettingLines;
}

std::optional<size_t> readSettingLine(std::wstring_view line, RuleSet& settings) {
    const std::wstring_view s = trimWhiteSpace(line);
    for (size_t i = 0; i < std::size(kSettingLines); ++i) {
        const SettingLine& setting = kSettingLines[i];
        if (startsWithIgnoreCase(s, setting.name) &&
            setting.read(settings, s.substr(setting.name.size()))) {
            return i;
        }
    }
    return std::nullopt;
}

std::wstring settingLineText(const SettingLine& setting, const RuleSet& settings) {
    return std::wstring(setting.name) + setting.write(settings);
}

bool settingDiffers(const SettingLine& setting, const RuleSet& a, const RuleSet& b) {
    return setting.write(a) != setting.write(b);
}

bool writesSettingLine(const SettingLine& setting, const RuleSet& settings) {
    static const RuleSet defaults = defaultRuleSet();
    return setting.alwaysWritten || settingDiffers(setting, settings, defaults);
}

bool startsLikeSetting(std::wstring_view text) {
    for (const SettingLine& setting : kSettingLines) {
        if (startsWithIgnoreCase(text, setting.name)) {
            return true;
        }
    }
    return false;
}

} // namespace tovalin
