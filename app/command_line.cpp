/*
 * Turns command-line text into a typed Invocation without carrying anything out. In
 * parseInvocation a verb as first word settles the matter: parseVerbCommand reads the rest, and an
 * error there yields BadArguments. Otherwise the maintenance switches are looked for among all
 * words, and help only in the first. parseVerbCommand collects one window selector and one value
 * in a single pass, then checks whether they suit the verb.
 */
#include "app/command_line.h"

#include "base/names.h"
#include "base/unique_resource.h"
#include "rules/rule.h"

#include <windows.h>
#include <shellapi.h>

#include <charconv>

namespace tovalin {
namespace {

// Ignores case for A to Z only, so the result does not depend on the user's locale; accented
// letters have to match exactly.
bool sameWord(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    const auto fold = [](wchar_t c) {
        return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c;
    };
    for (size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

struct VerbName {
    const wchar_t* name;
    Verb verb;
};
constexpr VerbName kVerbs[] = {
    {names::kVerbPin, Verb::Pin},         {names::kVerbUnpin, Verb::Unpin},
    {names::kVerbToggle, Verb::Toggle},   {names::kVerbOpacity, Verb::Opacity},
    {names::kVerbApply, Verb::Apply},     {names::kVerbEnable, Verb::Enable},
    {names::kVerbDisable, Verb::Disable}, {names::kVerbReload, Verb::Reload},
    {names::kVerbExit, Verb::Exit},       {names::kVerbList, Verb::List},
    {names::kVerbThrough, Verb::Through},
};

std::optional<Verb> verbNamed(std::wstring_view word) {
    for (const VerbName& entry : kVerbs) {
        if (sameWord(word, entry.name)) {
            return entry.verb;
        }
    }
    return std::nullopt;
}

std::optional<SelectorKind> selectorNamed(std::wstring_view word) {
    if (sameWord(word, names::kSelectorActive)) {
        return SelectorKind::Active;
    }
    if (sameWord(word, names::kSelectorTitle)) {
        return SelectorKind::Title;
    }
    if (sameWord(word, names::kSelectorExe)) {
        return SelectorKind::Exe;
    }
    if (sameWord(word, names::kSelectorHandle)) {
        return SelectorKind::Handle;
    }
    return std::nullopt;
}

std::optional<int> parsePercent(std::wstring_view text) {
    // Three digits at most keep the sum below 1000, so it cannot overflow. Leading zeros are
    // allowed: "085" reads as 85 before the range test. A sign or a percent character is refused.
    if (text.empty() || text.size() > 3) {
        return std::nullopt;
    }
    int value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - L'0');
    }
    if (value < kMinOpacity || value > kMaxOpacity) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::vector<std::wstring> splitArguments(std::wstring_view arguments) {
    // A stand-in program name: the first word follows rules of its own, and
    // an empty line would give the real program's path.
    const std::wstring line = L"x " + std::wstring(arguments);
    int count = 0;
    const unique_argv words{CommandLineToArgvW(line.c_str(), &count)};
    std::vector<std::wstring> result;
    if (!words) {
        return result;
    }
    // Skips the added x: a "b c" is split into x, a and b c, and the last two are returned.
    for (int i = 1; i < count; ++i) {
        result.emplace_back(words.get()[i]);
    }
    return result;
}

std::wstring_view argumentsAfterProgramName(std::wstring_view line) {
    size_t i = 0;
    if (!line.empty() && line[0] == L'"') {
        const size_t close = line.find(L'"', 1);
        // Without a closing quote the whole line counts as the program name and no arguments
        // remain. With one, "C:\a b\t.exe" pin leaves pin.
        i = close == std::wstring_view::npos ? line.size() : close + 1;
    } else {
        while (i < line.size() && line[i] != L' ' && line[i] != L'\t') {
            ++i;
        }
    }
    while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) {
        ++i;
    }
    return line.substr(i);
}

// These verbs require exactly one window selector; parseVerbCommand refuses a selector with the
// others.
bool verbTakesWindow(Verb verb) {
    return verb == Verb::Pin || verb == Verb::Unpin || verb == Verb::Toggle ||
           verb == Verb::Opacity || verb == Verb::Through;
}

std::optional<uint64_t> parseHandle(std::wstring_view text) {
    int base = 10;
    // A bare "0x" is too short to lose its prefix; it is then read as decimal, stops at the x and
    // is refused.
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // The largest 64-bit value has 20 decimal digits. A 20-digit number can still be too large,
    // which from_chars reports below.
    if (text.empty() || text.size() > 20) {
        return std::nullopt;
    }
    std::string narrow;
    for (const wchar_t c : text) {
        // Refused before the cast, which could otherwise turn a wide character into an unrelated
        // digit.
        if (c > 0x7F) {
            return std::nullopt;
        }
        narrow.push_back(static_cast<char>(c));
    }
    uint64_t value = 0;
    const auto [end, error] =
        std::from_chars(narrow.data(), narrow.data() + narrow.size(), value, base);
    // The whole text has to be consumed, so "12z" fails although 12 was read. Zero is refused
    // because it is no window handle. "0x1F" gives 31.
    if (error != std::errc() || end != narrow.data() + narrow.size() || value == 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<VerbCommand> parseVerbCommand(std::span<const std::wstring> arguments) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    const std::optional<Verb> verb = verbNamed(arguments[0]);
    if (!verb) {
        return std::nullopt;
    }
    VerbCommand command;
    command.verb = *verb;
    std::optional<std::wstring> value;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::wstring& word = arguments[i];
        // Selectors are recognised before values, so a word that names a selector cannot serve as
        // the verb's value.
        if (const std::optional<SelectorKind> kind = selectorNamed(word)) {
            if (!verbTakesWindow(*verb) || command.window.kind != SelectorKind::None) {
                return std::nullopt; // one window, and only where a verb takes one
            }
            command.window.kind = *kind;
            // The active window needs no further argument; the other kinds take the next one and
            // fail if it is absent or empty.
            if (*kind == SelectorKind::Active) {
                continue;
            }
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                return std::nullopt;
            }
            // The next argument is the value, whatever it reads like.
            const std::wstring& text = arguments[++i];
            if (*kind == SelectorKind::Handle) {
                const std::optional<uint64_t> handle = parseHandle(text);
                if (!handle) {
                    return std::nullopt;
                }
                command.window.handle = *handle;
            } else {
                command.window.text = text;
            }
            continue;
        }
        // A single dash passes here: "-5" is kept as the value and fails later in parsePercent. An
        // empty word also counts as a value.
        if (value || (!word.empty() && word[0] == L'-' && word.size() > 1 && word[1] == L'-')) {
            return std::nullopt; // a second value, or a switch that is none of these
        }
        value = word;
    }
    // Checked only after the loop, since the selector may stand before or after the value.
    if (verbTakesWindow(*verb) && command.window.kind == SelectorKind::None) {
        return std::nullopt;
    }
    if (*verb == Verb::Opacity) {
        if (!value) {
            return std::nullopt;
        }
        // For "off" percent stays empty, which sets it apart from a number.
        if (!sameWord(*value, names::kValueOff)) {
            command.percent = parsePercent(*value);
            if (!command.percent) {
                return std::nullopt;
            }
        }
    } else if (*verb == Verb::Through) {
        if (!value || !(sameWord(*value, names::kValueOn) || sameWord(*value, names::kValueOff))) {
            return std::nullopt;
        }
        command.on = sameWord(*value, names::kValueOn);
    } else if (value) {
        // The remaining verbs take no value, so a stray word is an error rather than being
        // ignored.
        return std::nullopt;
    }
    return command;
}

Invocation parseInvocation(std::span<const std::wstring> arguments) {
    Invocation invocation;
    if (!arguments.empty() && verbNamed(arguments[0])) {
        const std::optional<VerbCommand> command = parseVerbCommand(arguments);
        invocation.kind = command ? InvocationKind::Command : InvocationKind::BadArguments;
        if (command) {
            invocation.command = *command;
        }
        return invocation;
    }
    const std::pair<const wchar_t*, MaintenanceSwitch> switches[] = {
        {names::kSwitchInstallStartup, MaintenanceSwitch::InstallStartup},
        {names::kSwitchRemoveStartup, MaintenanceSwitch::RemoveStartup},
        {names::kSwitchRemoveData, MaintenanceSwitch::RemoveData},
    };
    // The order of the table outranks the order of the words: if two of these switches are given,
    // the one listed first here wins, wherever it stands on the line.
    for (const auto& [text, which] : switches) {
        for (const std::wstring& word : arguments) {
            if (sameWord(word, text)) {
                invocation.kind = InvocationKind::Maintenance;
                invocation.maintenance = which;
                return invocation;
            }
        }
    }
    // The two short forms are compared exactly, so "-H" is not help. Anything unrecognised leaves
    // the invocation with its default kind.
    if (!arguments.empty() && (sameWord(arguments[0], names::kSwitchHelp) ||
                               arguments[0] == L"-h" || arguments[0] == L"/?")) {
        invocation.kind = InvocationKind::Help;
    }
    return invocation;
}

} // namespace tovalin
