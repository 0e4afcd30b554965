/*
 * Carries out commands that arrive from a script and turns each outcome into a reply with an exit
 * code, a message and, for the list, lines of text. runScriptCommand picks the path by verb.
 * Window verbs first resolve their selector to one window, then hand it to the FromScript edit
 * functions, whose result editReply translates. The paths share the one engineContext(): the list
 * and the master switch sync it with the main window and reload the rules before reading them, so
 * they answer from current settings. sendCommandReply is a separate last step, which packs a
 * finished reply and sends it back to the asking window.
 */
#include "app/script_commands.h"

#include "base/names.h"
#include "engine/enforcement.h"
#include "engine/process_names.h"
#include "engine/rule_edits.h"
#include "l10n/catalog.h"
#include "menu/candidates.h"
#include "menu/features.h"
#include "menu/registration.h"
#include "menu/shell_edge.h"
#include "rules/pattern.h"

#include <shellapi.h>

#include <cwchar>
#include <vector>

namespace tovalin {
namespace {

// A title with a tab or a line break would break the columns.
std::wstring oneCell(std::wstring_view text) {
    std::wstring cell(text);
    // Replaced one for one, so a CR LF pair becomes two spaces and the length stays the same.
    for (wchar_t& c : cell) {
        if (c == L'\t' || c == L'\r' || c == L'\n') {
            c = L' ';
        }
    }
    return cell;
}

// The longest result is "0x", 16 hex digits and the terminating zero, 19 units, so 24 are enough
// for any 64-bit handle.
std::wstring handleText(uint64_t handle) {
    wchar_t text[24];
    std::swprintf(text, 24, L"0x%llX", static_cast<unsigned long long>(handle));
    return text;
}

std::wstring pairText(long a, long b, wchar_t between) {
    return std::to_wstring(a) + between + std::to_wstring(b);
}

CommandReply reply(int code, MessageId id, std::wstring arg0 = {}, std::wstring arg1 = {}) {
    CommandReply result;
    result.code = code;
    result.messageId = id;
    result.arg0 = std::move(arg0);
    result.arg1 = std::move(arg1);
    return result;
}

// A null window with count above 1 means the choice was ambiguous. Only a title can give that: the
// other kinds end with 0 or 1, even Exe, which stops at the first window of the program.
struct Selected {
    HWND window = nullptr;
    bool allOfProgram = false;
    size_t count = 0; // windows that matched
};

// The extension may be left out: "notepad" finds notepad.exe through the second comparison,
// "notepad.exe" through the first. An empty program name matches nothing, whatever was asked.
bool isProgramNamed(std::wstring_view program, std::wstring_view asked) {
    if (program.empty()) {
        return false;
    }
    return equalsIgnoreCase(program, asked) ||
           equalsIgnoreCase(program, std::wstring(asked) + L".exe");
}

Selected selectWindow(HWND mainWindow, const WindowSelector& selector) {
    Selected selected;
    switch (selector.kind) {
    case SelectorKind::None:
        break;
    case SelectorKind::Active:
        selected.window = chordTarget(mainWindow);
        break;
    case SelectorKind::Handle: {
        const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(selector.handle));
        // The handle arrives as 64 bits. Where pointers have 32, the cast would turn 0x100001234
        // into 0x1234, another window, so the value must survive the way there and back. After
        // that it must still be a window, and one the candidate test accepts.
        if (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window)) == selector.handle &&
            IsWindow(window) && isCandidateWindow(window, mainWindow)) {
            selected.window = window;
        }
        break;
    }
    case SelectorKind::Title: {
        // Kept for the whole case, because titles is filled in the same order and the matched
        // index is used to look up the window here.
        const CandidateList candidates = buildCandidateList(mainWindow);
        std::vector<std::wstring> titles;
        for (const CandidateWindow& candidate : candidates) {
            titles.push_back(candidate.title);
        }
        const TitleMatch match = matchTitle(titles, selector.text);
        selected.count = match.count;
        if (match.index >= 0) {
            selected.window = candidates[static_cast<size_t>(match.index)].window;
        }
        // Returns past the common count below, which would turn two matches with no window chosen
        // into 0 and lose the difference between "many" and "none".
        return selected;
    }
    case SelectorKind::Exe:
        for (const CandidateWindow& candidate : buildCandidateList(mainWindow)) {
            if (isProgramNamed(windowProgramName(engineContext().processNames, candidate.window),
                               selector.text)) {
                // One window is enough to stand for the program; allOfProgram goes with it to the
                // edit functions.
                selected.window = candidate.window;
                selected.allOfProgram = true;
                break;
            }
        }
        break;
    }
    selected.count = selected.window ? 1 : 0;
    return selected;
}

// What a script hears of a toggle done or undone: the menu says nothing of them.
struct ToggleWords {
    MessageId done;
    MessageId undone;
};
std::optional<ToggleWords> toggleWords(Feature feature) {
    switch (feature) {
    case Feature::AlwaysOnTop:
        return ToggleWords{msg::CommandPinned, msg::CommandUnpinned};
    case Feature::ClickThrough:
        return ToggleWords{msg::CommandThroughOn, msg::CommandThroughOff};
    default:
        return std::nullopt;
    }
}

// The first test that holds decides the reply, so their order is a ranking: reasons why the edit
// did not go through come first, and the words for success are reached only past all of them.
CommandReply editReply(const ScriptEdit& edit, const WindowSelector& selector, Feature feature,
                       const std::optional<int>& percent) {
    if (edit.noTarget) {
        return reply(kCommandNoWindow, msg::CommandNoWindow, selectorText(selector));
    }
    const FeatureInfo& info = featureInfo(feature);
    const std::optional<ToggleWords> toggle = toggleWords(feature);
    if (edit.unavailable) {
        return reply(kCommandNoWindow, msg::CommandSetOpacityFirst, edit.label);
    }
    if (edit.full) {
        return reply(kCommandFailed, msg::RuleLimitReached, edit.label);
    }
    if (edit.outcome == EditOutcome::NotSaved) {
        return reply(kCommandFailed, edit.removal ? msg::RemovalSaveFailed : info.notSaved,
                     edit.label);
    }
    // Reached only when the outcome is not NotSaved. The code is still a failure, so a script that
    // looks only at the exit code does not take the command for done.
    if (edit.shielded) {
        return reply(kCommandFailed, msg::ElevatedWindowRuleSaved, edit.label);
    }
    if (edit.removal) {
        // Tested before the toggle words: a feature that something else still gives must not be
        // reported as simply undone. The code is still success, and the second argument names what
        // gives it.
        if (!edit.stillGivenBy.empty()) {
            return reply(kCommandDone, info.stillGiven, edit.label, edit.stillGivenBy);
        }
        return reply(kCommandDone, toggle ? toggle->undone : info.cleared, edit.label);
    }
    if (toggle) {
        return reply(kCommandDone, toggle->done, edit.label);
    }
    FeatureValue value;
    value.percent = percent.value_or(0);
    return reply(kCommandDone, info.set, edit.label,
                 info.valueText ? info.valueText(value) : std::wstring());
}

// Resolves the selector, then runs the verb's edit. Both failures of the selection are answered
// here, before any rule is touched.
CommandReply windowCommand(HWND mainWindow, const VerbCommand& command) {
    const Selected selected = selectWindow(mainWindow, command.window);
    // Must come before the null test, since several title matches also leave the window null. With
    // "Report A" and "Report B" open, the title "report" gives count 2 and no window, and the
    // script hears that there are many, not none.
    if (selected.count > 1) {
        return reply(kCommandManyWindows, msg::CommandManyWindows, std::to_wstring(selected.count),
                     selectorText(command.window));
    }
    if (!selected.window) {
        return reply(kCommandNoWindow, msg::CommandNoWindow, selectorText(command.window));
    }
    switch (command.verb) {
    case Verb::Pin:
    case Verb::Unpin:
    case Verb::Toggle: {
        const PinChange change = command.verb == Verb::Pin     ? PinChange::Pin
                                 : command.verb == Verb::Unpin ? PinChange::Unpin
                                                               : PinChange::Toggle;
        return editReply(pinFromScript(mainWindow, selected.window, selected.allOfProgram, change),
                         command.window, Feature::AlwaysOnTop, std::nullopt);
    }
    case Verb::Opacity:
        return editReply(
            opacityFromScript(mainWindow, selected.window, selected.allOfProgram, command.percent),
            command.window, Feature::Opacity, command.percent);
    case Verb::Through:
        return editReply(
            clickThroughFromScript(mainWindow, selected.window, selected.allOfProgram, command.on),
            command.window, Feature::ClickThrough, std::nullopt);
    default:
        break;
    }
    return reply(kCommandBadArguments, msg::CommandBadArguments);
}

// Sets a state by means of a command that only flips it. The reload makes the comparison use the
// settings as they are now, and an equal state returns at once: without that, a second "enable"
// would turn the features off.
CommandReply masterSwitch(HWND mainWindow, bool on) {
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    reloadRuleSet(engine);
    const MessageId done = on ? msg::CommandFeaturesOn : msg::CommandFeaturesOff;
    if (engine.ruleSet.enabled == on) {
        return reply(kCommandDone, done);
    }
    // The menu's own command: the switch as the file holds it, turned over.
    if (toggleMasterSwitch(engine) == EditOutcome::NotSaved) {
        // A failed save is shown to the user as well as answered to the script.
        showMenuBalloon(catalogText(msg::MasterSwitchSaveFailed), NIIF_WARNING);
        return reply(kCommandFailed, msg::MasterSwitchSaveFailed);
    }
    return reply(kCommandDone, done);
}

CommandReply listWindows(HWND mainWindow) {
    EngineContext& engine = engineContext();
    syncEngineContext(engine, mainWindow);
    reloadRuleSet(engine);
    // The answer is in the lines, so -1 takes the place of a message id.
    CommandReply result = reply(kCommandDone, -1);
    result.lines.push_back(listHeader());
    for (const CandidateWindow& candidate : buildCandidateList(mainWindow)) {
        // A long list is cut short, not refused. A line is added only while the lines so far,
        // header included, plus 4 stay below kMaxReplyWords, so at most kMaxReplyWords - 4 are
        // sent.
        if (result.lines.size() + 4 >= kMaxReplyWords) {
            break;
        }
        const RuleTarget target = windowTarget(engine, candidate.window, candidate.title);
        result.lines.push_back(listLine(reinterpret_cast<uintptr_t>(candidate.window),
                                        candidate.title,
                                        windowProgramName(engine.processNames, candidate.window),
                                        targetFeatures(engine.ruleSet, target)));
    }
    return result;
}

} // namespace

// Counts both kinds of match in one pass. The first match sets the index, a second sets it to -1,
// and it stays there. For "Notes" among "Notes" and "Notes - old", containing counts 2 but exact
// counts 1, so index 0 is returned. Two windows titled exactly "Notes" give index -1 and count 2,
// with no fall back to containing.
TitleMatch matchTitle(std::span<const std::wstring> titles, std::wstring_view text) {
    TitleMatch exact, containing;
    for (size_t i = 0; i < titles.size(); ++i) {
        if (titles[i] == text) {
            exact.index = exact.count == 0 ? static_cast<int>(i) : -1;
            ++exact.count;
        }
        if (containsIgnoreCase(titles[i], text)) {
            containing.index = containing.count == 0 ? static_cast<int>(i) : -1;
            ++containing.count;
        }
    }
    // Empty text selects nothing; the loop would have counted a window with an empty title as an
    // exact match.
    if (text.empty()) {
        return {};
    }
    return exact.count > 0 ? exact : containing;
}

// These nine columns and their order must stay in step with listLine, both in its full line and in
// its short one for no rules.
std::wstring listHeader() {
    return L"handle\ttitle\tprogram\tpinned\tmin\tmax\tregion\tposition\topacity";
}

// A pinned window with a minimum size of 800 by 600 and a fade to 80 percent ends in the cells 1,
// 800x600, -, -, -, "fade 80". Every branch writes its cell, if only "-", so a column keeps its
// place.
std::wstring listLine(uint64_t handle, std::wstring_view title, std::wstring_view program,
                      const std::optional<Rule>& rules) {
    const std::wstring none = L"-";
    std::wstring line = handleText(handle) + L'\t' + oneCell(title) + L'\t' +
                        (program.empty() ? none : oneCell(program));
    if (!rules) {
        return line + L"\t0\t-\t-\t-\t-\t-";
    }
    const Rule& rule = *rules;
    line += hasAlwaysOnTop(rule) ? L"\t1" : L"\t0";
    line += L'\t' + (hasMinimumSize(rule) ? pairText(rule.minWidth, rule.minHeight, L'x') : none);
    line += L'\t' + (hasMaximumSize(rule) ? pairText(rule.maxWidth, rule.maxHeight, L'x') : none);
    line += L'\t' + (hasMoveRegion(rule)
                         ? pairText(rule.moveRegion.left, rule.moveRegion.top, L',') + L',' +
                               pairText(rule.moveRegion.right, rule.moveRegion.bottom, L',')
                         : none);
    line += L'\t' + (hasInitialPosition(rule)
                         ? pairText(rule.initialPosition.x, rule.initialPosition.y, L',')
                         : none);
    line += L'\t';
    if (!hasOpacity(rule)) {
        line += none;
    } else {
        line += (rule.fade ? L"fade " : L"") + std::to_wstring(rule.opacity);
    }
    return line;
}

// The handle is written in hexadecimal as in the list, so 255 reads 0xFF. No selector gives an
// empty text.
std::wstring selectorText(const WindowSelector& selector) {
    switch (selector.kind) {
    case SelectorKind::Active:
        return names::kSelectorActive;
    case SelectorKind::Title:
        return std::wstring(names::kSelectorTitle) + L" \"" + selector.text + L"\"";
    case SelectorKind::Exe:
        return std::wstring(names::kSelectorExe) + L" " + selector.text;
    case SelectorKind::Handle:
        return std::wstring(names::kSelectorHandle) + L" " + handleText(selector.handle);
    case SelectorKind::None:
        break;
    }
    return {};
}

CommandReply runScriptCommand(HWND mainWindow, const VerbCommand& command) {
    EngineContext& engine = engineContext();
    switch (command.verb) {
    case Verb::Apply:
        syncEngineContext(engine, mainWindow);
        // Applies the rules already in memory; unlike Reload, this does not read the settings
        // again first.
        applyAll(engine);
        return reply(kCommandDone, msg::CommandApplied);
    case Verb::Reload:
        syncEngineContext(engine, mainWindow);
        engine.settingsRead.reset(); // read it whatever its stamp says
        reloadRuleSet(engine);
        applyAll(engine);
        return reply(kCommandDone, msg::CommandReloaded);
    case Verb::Enable:
        return masterSwitch(mainWindow, true);
    case Verb::Disable:
        return masterSwitch(mainWindow, false);
    case Verb::Exit:
        return reply(kCommandDone, msg::CommandExited);
    case Verb::List:
        return listWindows(mainWindow);
    case Verb::Pin:
    case Verb::Unpin:
    case Verb::Toggle:
    case Verb::Opacity:
    case Verb::Through:
        return windowCommand(mainWindow, command);
    }
    // The switch has no default, so a verb outside its cases ends here and is answered as bad
    // arguments.
    return reply(kCommandBadArguments, msg::CommandBadArguments);
}

void sendCommandReply(HWND mainWindow, HWND sender, const CommandReply& answer) {
    // The sender is only a handle and may be gone or belong to another window by now, so its class
    // must be the reply class before anything is sent to it.
    wchar_t className[64] = {};
    if (!sender || !IsWindow(sender) || !GetClassNameW(sender, className, 64) ||
        std::wstring_view(className) != names::kCommandReplyClass) {
        return;
    }
    const std::vector<std::wstring> words = replyWords(answer);
    const std::vector<wchar_t> units = encodeWords(words);
    // The limit is in bytes, not units. A reply above it is dropped whole, and the sender gets
    // nothing.
    if (units.size() * sizeof(wchar_t) > kMaxReplyBytes) {
        return;
    }
    // Points into units without copying, so units must live until the send returns. WM_COPYDATA
    // needs such a waiting send; the wait ends after 5000 ms, and the result is not looked at, so
    // a reply that fails is not repeated.
    COPYDATASTRUCT data{kCommandReplyTag, static_cast<DWORD>(units.size() * sizeof(wchar_t)),
                        const_cast<wchar_t*>(units.data())};
    DWORD_PTR ignored = 0;
    // SMTO_BLOCK: no other command may run inside this one meanwhile.
    SendMessageTimeoutW(sender, WM_COPYDATA, reinterpret_cast<WPARAM>(mainWindow),
                        reinterpret_cast<LPARAM>(&data), SMTO_BLOCK | SMTO_ABORTIFHUNG, 5000,
                        &ignored);
}

} // namespace tovalin
