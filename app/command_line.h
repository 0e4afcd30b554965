#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the command line asks for, decided on whole arguments. Knows no
// window and no catalog, so that the console companion links it alone.
namespace tovalin {

enum class MaintenanceSwitch { InstallStartup, RemoveStartup, RemoveData };

enum class Verb {
    Pin,
    Unpin,
    Toggle,
    Opacity,
    Through,
    Apply,
    Enable,
    Disable,
    Reload,
    Exit,
    List
};

enum class SelectorKind { None, Active, Title, Exe, Handle };

struct WindowSelector {
    SelectorKind kind = SelectorKind::None;
    std::wstring text;   // the title or the program's name
    uint64_t handle = 0; // --hwnd
};

struct VerbCommand {
    Verb verb = Verb::Apply;
    WindowSelector window;
    std::optional<int> percent; // opacity N; none: off
    bool on = false;            // through on|off
};

enum class InvocationKind { NormalRun, Maintenance, Help, Command, BadArguments };

struct Invocation {
    InvocationKind kind = InvocationKind::NormalRun;
    MaintenanceSwitch maintenance = MaintenanceSwitch::InstallStartup;
    VerbCommand command;
};

// The arguments after the program's name, split as Windows splits them
// (CommandLineToArgvW), so that a switch inside a quoted value stays text.
[[nodiscard]] std::vector<std::wstring> splitArguments(std::wstring_view arguments);

// A whole command line without its first word, the program's name, which
// Windows reads by a rule of its own (quotes only, no escapes).
[[nodiscard]] std::wstring_view argumentsAfterProgramName(std::wstring_view line);

// A first argument that is a verb makes a command (its values are text, a
// switch among them is a bad argument); else a maintenance switch that is a
// whole argument, the first in the fixed order --install-startup,
// --remove-startup, --remove-data; else --help; anything else is a normal run.
// Verbs and switches ignore ASCII case.
[[nodiscard]] Invocation parseInvocation(std::span<const std::wstring> arguments);

// The verb and what follows it; nothing when they do not make a command.
[[nodiscard]] std::optional<VerbCommand> parseVerbCommand(std::span<const std::wstring> arguments);

// Whether the verb acts on a window, so that WINDOW must be given.
[[nodiscard]] bool verbTakesWindow(Verb verb);

// "0x1a2b" or decimal; nothing for anything else, zero or past 64 bits.
[[nodiscard]] std::optional<uint64_t> parseHandle(std::wstring_view text);

} // namespace tovalin
