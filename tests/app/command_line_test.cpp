// What a command line asks for, on whole arguments as Windows splits them.
#include "app/command_line.h"
#include "app/command_message.h"
#include "app/script_commands.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

#include <string>
#include <vector>

namespace tovalin {
namespace {

Invocation invocationOf(const wchar_t* line) {
    return parseInvocation(splitArguments(line));
}

TEST(CommandLine, SplitsAsWindowsDoes) {
    using Words = std::vector<std::wstring>;
    // A blank line has to give no words, whereas CommandLineToArgvW answers an empty string with
    // the program's own path.
    EXPECT_EQ(splitArguments(L""), Words{});
    EXPECT_EQ(splitArguments(L"  "), Words{});
    EXPECT_EQ(splitArguments(L"pin --title \"notes --remove-data\""),
              (Words{L"pin", L"--title", L"notes --remove-data"}));
    // Two backslashes before a quote stand for one backslash, and the quote still opens a group,
    // so the first word is a\b c.
    EXPECT_EQ(splitArguments(L"a\\\\\"b c\" d"), (Words{L"a\\b c", L"d"}));
    EXPECT_EQ(splitArguments(L"\"\""), Words{L""});
}

// A leading verb claims the whole line, a maintenance switch otherwise beats help wherever it
// stands, and help counts only as the first argument. Among the switches the written order does
// not matter: --remove-data loses to either startup switch even when it comes first.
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
        // The defaults are what a command must hold when its line leaves that field out, so a row
        // states only its differences: opacity OFF is valid and expects no percent.
        Verb verb = Verb::Apply;
        SelectorKind selector = SelectorKind::None;
        std::wstring text = {};
        uint64_t handle = 0;
        std::optional<int> percent = std::nullopt;
        bool on = false;
    };
    using V = Verb;
    using W = SelectorKind;
    // Edges among the rows: opacity takes 20 to 100, so 19 and 101 fail; 0x10000000000000000 is 2
    // to the 64th, one more than the handle can hold; 6O ends in a letter. The value may stand
    // before or after the window, and what follows --title is text even when it looks like a
    // switch.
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
        {L"through --active on", true, V::Through, W::Active, L"", 0, std::nullopt, true},
        {L"THROUGH On --title x", true, V::Through, W::Title, L"x", 0, std::nullopt, true},
        {L"through --hwnd 0x2a off", true, V::Through, W::Handle, L"", 0x2A},
        {L"through --exe notepad.exe OFF", true, V::Through, W::Exe, L"notepad.exe"},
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
        {L"through on", false}, // a window, as every verb that acts on one
        {L"through --active", false},
        {L"through --active yes", false},
        {L"through --active 1", false},
        {L"through --active on off", false},
        {L"through --active --on", false},
        {L"list --active", false},
        {L"apply now", false},
        {L"exit --title x", false},
    };
    for (const Case& c : cases) {
        const std::vector<std::wstring> words = splitArguments(c.line);
        const std::optional<VerbCommand> command = parseVerbCommand(words);
        const std::string what = testing::PrintToString(std::wstring(c.line));
        // ASSERT ends the whole test at the first row whose validity is wrong, so the comparisons
        // below never meet a command the row did not expect.
        ASSERT_EQ(command.has_value(), c.valid) << what;
        // parseInvocation must agree with parseVerbCommand: a known verb with bad arguments is
        // BadArguments, never a normal run.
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
        EXPECT_EQ(command->on, c.on) << what;
    }
}

} // namespace
} // namespace tovalin

namespace tovalin {
namespace {

// An unquoted name ends at the first blank, a quoted one at its closing quote even when no blank
// follows, which is why x y is left of the third line. Blanks before the first argument are
// dropped, and an unclosed quote takes the rest.
TEST(CommandLine, TheProgramsNameIsReadByItsOwnRule) {
    EXPECT_EQ(argumentsAfterProgramName(L"tovalin.com pin --active"), L"pin --active");
    EXPECT_EQ(argumentsAfterProgramName(L"\"C:\\Program Files\\t\\tovalin.com\"  list"), L"list");
    EXPECT_EQ(argumentsAfterProgramName(L"\"C:\\a b\\t.com\"x y"), L"x y");
    EXPECT_EQ(argumentsAfterProgramName(L"tovalin.com"), L"");
    EXPECT_EQ(argumentsAfterProgramName(L"\"unclosed quote"), L"");
    EXPECT_EQ(argumentsAfterProgramName(L""), L"");
}

// What arrives in WM_COPYDATA is untrusted: whole units, a zero at the end,
// within the limits, or refused; never read past the size given.
TEST(CommandMessage, TheDecoderTakesWellFormedWordsAndRefusesTheRest) {
    const std::vector<std::wstring> words{L"pin", L"--title", L"Untitled - Notepad"};
    const std::vector<wchar_t> units = encodeWords(words);
    // encodeWords ends each word in a zero: 4 units for pin, 8 for --title and 19 for the title
    // make 31, or 62 bytes with the two-byte wchar_t of Windows.
    const size_t bytes = units.size() * sizeof(wchar_t);
    EXPECT_EQ(decodeWords(units.data(), bytes, kMaxRequestBytes, kMaxRequestWords), words);

    // Guard units after the given size: the decoder must stop at the size.
    std::vector<wchar_t> guarded = units;
    // Read past the size, these two would come out as a fourth word, x.
    guarded.insert(guarded.end(), {L'x', L'\0'});
    EXPECT_EQ(decodeWords(guarded.data(), bytes, kMaxRequestBytes, kMaxRequestWords), words);

    struct Case {
        const char* what;
        std::vector<wchar_t> units;
        size_t bytes; // SIZE_MAX: the units' whole size
        size_t maxBytes = kMaxRequestBytes;
        size_t maxWords = kMaxRequestWords;
    };
    const std::vector<wchar_t> noEnd{L'p', L'i', L'n'};
    // The sizes follow from the 62 good bytes: 60 cuts off the last zero, 61 splits a unit, and a
    // limit of 60 is one unit short. The word limit of 2 is one below the three words sent.
    const Case refused[] = {
        {"empty", {}, 0},
        {"truncated: the last word has no end", units, bytes - sizeof(wchar_t)},
        {"no zero at all", noEnd, SIZE_MAX},
        {"half a unit", units, bytes - 1},
        {"an odd size", units, 3},
        {"oversized", units, SIZE_MAX, bytes - 2},
        {"too many words", units, SIZE_MAX, kMaxRequestBytes, 2},
    };
    for (const Case& c : refused) {
        const size_t size = c.bytes == SIZE_MAX ? c.units.size() * sizeof(wchar_t) : c.bytes;
        EXPECT_FALSE(
            decodeWords(c.units.empty() ? nullptr : c.units.data(), size, c.maxBytes, c.maxWords))
            << c.what;
    }
    EXPECT_FALSE(decodeWords(nullptr, 8, kMaxRequestBytes, kMaxRequestWords)) << "null data";
    // A zero inside a word cannot split it into two.
    EXPECT_EQ(encodeWords(std::vector<std::wstring>{std::wstring(L"a\0b", 3)}),
              (std::vector<wchar_t>{L'a', L' ', L'b', L'\0'}));
}

// Garbage of every length: refused, or words that are exactly what the
// given bytes hold, nothing of what lies after them.
TEST(CommandMessage, GarbageDecodesToWhatTheBytesHoldOrNothing) {
    // The fixed seed makes every run the same. The low eight bits are dropped because, in a
    // generator modulo 2 to the 32nd, they repeat in short cycles.
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    int decoded = 0;
    for (int round = 0; round < 2000; ++round) {
        std::vector<wchar_t> units(next() % 40 + 1);
        for (wchar_t& unit : units) {
            // About one unit in six is a zero, so words end often and some are empty; the others
            // lie between 1 and 0xFFFF and can be lone surrogates.
            const uint32_t pick = next() % 6;
            unit = pick == 0 ? L'\0' : static_cast<wchar_t>(next() % 0xFFFF + 1);
        }
        // Often fewer than the array holds, which leaves units beyond the claimed size. About one
        // size in five is made odd: for 10 units, 19 bytes instead of 20.
        const size_t count = next() % units.size() + 1; // units the message says it has
        const size_t bytes = count * sizeof(wchar_t) - (next() % 5 == 0 ? 1 : 0);
        const auto words = decodeWords(units.data(), bytes, kMaxRequestBytes, kMaxRequestWords);
        // A refusal passes here unexamined; the count after the loop catches a decoder that
        // refuses everything.
        if (!words) {
            continue;
        }
        ++decoded;
        EXPECT_EQ(bytes % sizeof(wchar_t), 0u);
        // Encoding again must give back exactly the first count units, so a word lost, altered or
        // read from beyond the size shows.
        EXPECT_EQ(encodeWords(*words),
                  std::vector<wchar_t>(units.begin(), units.begin() + static_cast<long>(count)));
    }
    // About one message in six ends in a zero, and four in five of those have an even size: some
    // 267 of 2000, so 100 leaves wide room.
    EXPECT_GT(decoded, 100) << "the table should decode some";
}

// A reply travels as a flat list of words: code, message id, two arguments, then the lines. The
// 100 given to readReply is the bound for the id: 7 passes, 100 does not.
TEST(CommandMessage, RepliesAreCheckedBeforeTheyAreShown) {
    CommandReply reply;
    reply.code = kCommandManyWindows;
    reply.messageId = 7;
    reply.arg0 = L"2";
    reply.arg1 = L"--title \"x\"";
    // A tab inside a line and an empty line must both survive the trip.
    reply.lines = {L"a\tb", L""};
    const auto words = replyWords(reply);
    const std::optional<CommandReply> read = readReply(words, 100);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->code, reply.code);
    EXPECT_EQ(read->messageId, 7);
    EXPECT_EQ(read->arg1, reply.arg1);
    EXPECT_EQ(read->lines, reply.lines);
    using Words = std::vector<std::wstring>;
    // Numbers must be plain decimal and in range: code 8 and id 100 are too high, -2 is below the
    // one negative id allowed, and 0x0 carries a prefix.
    const Words bad[] = {
        {L"0", L"1", L""},                                 // too few
        {L"8", L"1", L"", L""},                            // no such exit code
        {L"-1", L"1", L"", L""}, {L"0", L"100", L"", L""}, // no such text
        {L"0", L"-2", L"", L""}, {L"0x0", L"1", L"", L""},
        {L"", L"1", L"", L""},   {L"0", L"99999999", L"", L""},
    };
    for (const Words& w : bad) {
        EXPECT_FALSE(readReply(w, 100)) << testing::PrintToString(w);
    }
    EXPECT_TRUE(readReply(Words{L"0", L"-1", L"", L""}, 100)) << "no text, lines only";
}

// An answer is kCommandAnswered plus the exit code, which tells it from a bare 0 or 1; those count
// as bad arguments, as does an offset of 8. When the send itself failed, the error decides between
// elevated and busy.
TEST(CommandMessage, TheSendersResultGivesTheExitCode) {
    EXPECT_EQ(codeForSend(true, kCommandAnswered + 0, 0), kCommandDone);
    EXPECT_EQ(codeForSend(true, kCommandAnswered + 4, 0), kCommandFailed);
    EXPECT_EQ(codeForSend(true, kCommandAnswered + 7, 0), kCommandElevated);
    EXPECT_EQ(codeForSend(true, 0, 0), kCommandBadArguments) << "refused as malformed";
    EXPECT_EQ(codeForSend(true, kCommandAnswered + 8, 0), kCommandBadArguments);
    EXPECT_EQ(codeForSend(true, 1, 0), kCommandBadArguments);
    // User Interface Privilege Isolation refuses a message to a higher integrity level.
    EXPECT_EQ(codeForSend(false, 0, ERROR_ACCESS_DENIED), kCommandElevated);
    EXPECT_EQ(codeForSend(false, 0, ERROR_TIMEOUT), kCommandBusy);
}

// index is the one title meant, or -1, and count tells no match from several. Case matters to the
// exact comparison but not to the search within titles, so NOTES is contained in three. An empty
// text matches nothing, although every string contains it.
TEST(ScriptCommands, TitleIsExactElseTheOnlyOneContainingIt) {
    const std::vector<std::wstring> titles{L"Notes", L"Notes - Editor", L"notes", L"Paint"};
    struct Case {
        const wchar_t* text;
        int index;
        size_t count;
    };
    const Case cases[] = {
        {L"Notes", 0, 1},  // exactly, though two more contain it
        {L"notes", 2, 1},  // exactly, case and all
        {L"NOTES", -1, 3}, // no exact title: three contain it
        {L"editor", 1, 1}, // the only one that contains it
        {L"ain", 3, 1},    {L"Word", -1, 0}, {L"", -1, 0},
    };
    for (const Case& c : cases) {
        const TitleMatch match = matchTitle(titles, c.text);
        EXPECT_EQ(match.index, c.index) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(match.count, c.count) << testing::PrintToString(std::wstring(c.text));
    }
    // Two exact matches are ambiguous as well: neither is taken, and the count says why.
    const std::vector<std::wstring> twins{L"Same", L"Same"};
    EXPECT_EQ(matchTitle(twins, L"Same").count, 2u);
    EXPECT_EQ(matchTitle(twins, L"Same").index, -1);
}

TEST(ScriptCommands, ListLinesHaveNineLanguageNeutralColumns) {
    Rule every{.pattern = L"x",
               .topmost = true,
               .minWidth = 800,
               .minHeight = 600,
               .maxWidth = 1600,
               .maxHeight = 1200,
               .moveRegion = {-1280, 0, 1280, 1024},
               .initialPosition = {-8, 0},
               .hasInitialPosition = true,
               .opacity = 60,
               .fade = true};
    // The columns are handle, title, executable, topmost, minimum, maximum, region, position and
    // opacity. The tab and the line break in the title each become a space, since a raw one would
    // shift the columns or split the line.
    EXPECT_EQ(listLine(0x1A2B, L"Untitled\t- Notepad\n", L"notepad.exe", every),
              L"0x1A2B\tUntitled - Notepad \tnotepad.exe\t1\t800x600\t1600x1200\t"
              L"-1280,0,1280,1024\t-8,0\tfade 60");
    // No rule and no executable name: hyphens fill the gaps, topmost still prints 0, and the
    // handle needs all 64 bits.
    EXPECT_EQ(listLine(0xFFFFFFFF12345678ull, L"Paint", L"", std::nullopt),
              L"0xFFFFFFFF12345678\tPaint\t-\t0\t-\t-\t-\t-\t-");
    Rule opacityOnly{.pattern = L"y", .topmost = false, .opacity = 70};
    EXPECT_EQ(listLine(1, L"y", L"y.exe", opacityOnly), L"0x1\ty\ty.exe\t0\t-\t-\t-\t-\t70");
    size_t tabs = 0;
    for (const wchar_t c : listHeader()) {
        tabs += c == L'\t';
    }
    // Eight tabs part nine columns, so the header lines up with the rows.
    EXPECT_EQ(tabs, 8u);
}

} // namespace
} // namespace tovalin
