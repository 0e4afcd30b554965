// What a command line asks for, on whole arguments as Windows splits them.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovalin {
namespace {

Invocation invocationOf(const wchar_t* line) {
    return parseInvocation(splitArguments(line));
}

TEST(CommandLine, SplitsAsWindowsDoes) {
    using Words = std::vector<std::wstring>;
    EXPECT_EQ(splitArguments(L""), Words{});
    EXPECT_EQ(splitArguments(L"  "), Words{});
    EXPECT_EQ(splitArguments(L"pin --title \"notes --remove-data\""),
              (Words{L"pin", L"--title", L"notes --remove-data"}));
    EXPECT_EQ(splitArguments(L"a\\\\\"b c\" d"), (Words{L"a\\b c", L"d"}));
    EXPECT_EQ(splitArguments(L"\"\""), Words{L""});
}

TEST(CommandLine, MaintenanceSwitchesAreWholeArgumentsInFixedOrder) {
    using K = InvocationKind;
    using S = MaintenanceSwitch;
    struct Case {
        const wchar_t* line;
        K kind;
        S which = S::InstallStartup;
    };
    const Case cases[] = {
        {L"", K::NormalRun},
        {L"--install-startup", K::Maintenance, S::InstallStartup},
        {L"--INSTALL-STARTUP", K::Maintenance, S::InstallStartup},
        {L"\"--remove-data\"", K::Maintenance, S::RemoveData}, // quotes only group
        {L"--remove-data --install-startup", K::Maintenance, S::InstallStartup},
        {L"--remove-data --remove-startup", K::Maintenance, S::RemoveStartup},
        {L"something --remove-data", K::Maintenance, S::RemoveData},
        // Part of an argument, or inside a quoted value, a switch is text.
        {L"x--Remove-Startupx", K::NormalRun},
        {L"\"notes --remove-data\"", K::NormalRun},
        {L"--remove-data=1", K::NormalRun},
        {L"--install-start", K::NormalRun},
        {L"\u2013\u2013install-startup", K::NormalRun}, // en dashes are not hyphens
        {L"--help", K::Help},
        {L"/?", K::Help},
        {L"--help --remove-data", K::Maintenance, S::RemoveData},
        {L"notes --help", K::NormalRun},
        // A verb first: everything after it is the command's, a switch a bad argument.
        {L"pin --title \"notes --remove-data\"", K::Command},
        {L"pin --title --remove-data", K::Command},
        {L"pin --active --remove-data", K::BadArguments},
        {L"list --install-startup", K::BadArguments},
        {L"PIN --active", K::Command},
        {L"pinx --active", K::NormalRun},
    };
    for (const Case& c : cases) {
        const Invocation invocation = invocationOf(c.line);
        EXPECT_EQ(invocation.kind, c.kind) << testing::PrintToString(std::wstring(c.line));
        if (c.kind == K::Maintenance) {
            EXPECT_EQ(invocation.maintenance, c.which)
                << testing::PrintToString(std::wstring(c.line));
        }
    }
}

TEST(CommandLine, VerbsTakeTheirWindowAndValue) {
    struct Case {
        const wchar_t* line;
        bool valid;
        Verb verb = Verb::Apply;
        SelectorKind selector = SelectorKind::None;
        std::wstring text = {};
        uint64_t handle = 0;
        std::optional<int> percent = std::nullopt;
    };
    using V = Verb;
    using W = SelectorKind;
    const Case cases[] = {
        {L"pin --active", true, V::Pin, W::Active},
        {L"unpin --title \"Untitled - Notepad\"", true, V::Unpin, W::Title, L"Untitled - Notepad"},
        {L"toggle --exe notepad.exe", true, V::Toggle, W::Exe, L"notepad.exe"},
        {L"toggle --hwnd 0x1A2b", true, V::Toggle, W::Handle, L"", 0x1A2B},
        {L"toggle --hwnd 4242", true, V::Toggle, W::Handle, L"", 4242},
        {L"pin --title --active", true, V::Pin, W::Title, L"--active"}, // the value is text
        {L"opacity --active 60", true, V::Opacity, W::Active, L"", 0, 60},
        {L"opacity 20 --title x", true, V::Opacity, W::Title, L"x", 0, 20},
        {L"opacity --active 100", true, V::Opacity, W::Active, L"", 0, 100},
        {L"opacity --active OFF", true, V::Opacity, W::Active},
        {L"apply", true, V::Apply},
        {L"enable", true, V::Enable},
        {L"disable", true, V::Disable},
        {L"reload", true, V::Reload},
        {L"exit", true, V::Exit},
        {L"list", true, V::List},
        // Bad arguments to a verb.
        {L"pin", false},
        {L"pin --title", false},
        {L"pin --title \"\"", false},
        {L"pin --active --title x", false},
        {L"pin --active extra", false},
        {L"pin --frontmost", false},
        {L"toggle --hwnd 0x", false},
        {L"toggle --hwnd 0", false},
        {L"toggle --hwnd 12ab", false},
        {L"toggle --hwnd 0x10000000000000000", false},
        {L"opacity --active", false},
        {L"opacity --active 19", false},
        {L"opacity --active 101", false},
        {L"opacity --active 6O", false},
        {L"opacity --active 60 70", false},
        {L"opacity --active -5", false},
        {L"list --active", false},
        {L"apply now", false},
        {L"exit --title x", false},
    };
    for (const Case& c : cases) {
        const std::vector<std::wstring> words = splitArguments(c.line);
        const std::optional<VerbCommand> command = parseVerbCommand(words);
        const std::string what = testing::PrintToString(std::wstring(c.line));
        ASSERT_EQ(command.has_value(), c.valid) << what;
        EXPECT_EQ(invocationOf(c.line).kind,
                  c.valid ? InvocationKind::Command : InvocationKind::BadArguments)
            << what;
        if (!command) {
            continue;
        }
        EXPECT_EQ(command->verb, c.verb) << what;
        EXPECT_EQ(command->window.kind, c.selector) << what;
        EXPECT_EQ(command->window.text, c.text) << what;
        EXPECT_EQ(command->window.handle, c.handle) << what;
        EXPECT_EQ(command->percent, c.percent) << what;
    }
}

} // namespace
} // namespace tovalin
