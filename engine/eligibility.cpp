/*
 * Decides whether a rule set applies to a window and, if so, which combined rule the window gets.
 * A pass sends each top-level window through examineTopLevelWindow, which drops hidden windows
 * from the style bits alone and then filters the rest by title, matching rule, owner and class. A
 * window being dragged goes through the shorter ruleForTrackedWindow instead. Both paths lead to
 * chooseRules and combinedRule, with the program name supplied by a reader that is called on
 * demand. An empty title ends either path early, so untitled windows get no rule.
 */
#include "engine/eligibility.h"
#include "base/names.h"
#include "rules/pattern.h"

#include <algorithm>
#include <iterator>

namespace tovalin {
namespace {

// Fragments looked for anywhere in the title, ignoring case: "Windows Security Alert" matches too.
// isProtectedDialog also requires the dialog class, so a browser tab with such a title stays
// eligible.
constexpr std::wstring_view kProtectedTitles[] = {
    L"User Account Control",
    L"Windows Security",
    L"Windows \u30bb\u30ad\u30e5\u30ea\u30c6\u30a3",
    L"Credential",
    L"\u8cc7\u683c\u60c5\u5831",
    L"Consent UI",
};

} // namespace

int findBestRuleIndex(const RuleSet& ruleSet, std::wstring_view title,
                      const ProgramNameReader& program) {
    return chooseRules(ruleSet, title, program).best;
}

ProgramNameReader windowProgram(const EngineContext& engine, HWND window) {
    // The engine is captured by reference, so the reader must not outlive it; the lookup runs when
    // the reader is called, not here.
    return [&engine, window] { return windowProgramName(engine.processNames, window); };
}

ProgramNameReader knownProgram(std::wstring name) {
    return [name = std::move(name)] { return name; };
}

bool widthLimitActive(const Rule& rule) {
    // An equal pair stays active and fixes the width: 800 and 800 passes this test, while 800 and
    // 600 turns both limits off. Zero or less means that side is not set.
    if (rule.minWidth > 0 && rule.maxWidth > 0 && rule.minWidth > rule.maxWidth) {
        return false;
    }
    return rule.minWidth > 0 || rule.maxWidth > 0;
}

bool heightLimitActive(const Rule& rule) {
    if (rule.minHeight > 0 && rule.maxHeight > 0 && rule.minHeight > rule.maxHeight) {
        return false;
    }
    return rule.minHeight > 0 || rule.maxHeight > 0;
}

bool hasSizeLimits(const Rule& rule) {
    return hasMinimumSize(rule) || hasMaximumSize(rule);
}

bool hasProtectedTitle(std::wstring_view title) {
    return std::any_of(std::begin(kProtectedTitles), std::end(kProtectedTitles),
                       [title](std::wstring_view text) { return containsIgnoreCase(title, text); });
}

bool isProtectedDialog(std::wstring_view title, std::wstring_view className) {
    return equalsIgnoreCase(className, L"#32770") && hasProtectedTitle(title);
}

bool isDesktopClass(std::wstring_view className) {
    return className == L"Progman" || className == L"WorkerW";
}

bool isShellProgram(std::wstring_view name) {
    // Start, Search, the notification centre, the input experience, the lock screen.
    constexpr std::wstring_view kShellPrograms[] = {
        L"explorer.exe",  L"StartMenuExperienceHost.exe", L"SearchHost.exe",    L"SearchApp.exe",
        L"SearchUI.exe",  L"ShellExperienceHost.exe",     L"TextInputHost.exe", L"LockApp.exe",
        L"ShellHost.exe",
    };
    // The whole name must match, apart from case: "myexplorer.exe" is not a shell program.
    return std::any_of(std::begin(kShellPrograms), std::end(kShellPrograms),
                       [name](std::wstring_view shell) { return equalsIgnoreCase(name, shell); });
}

bool isShellWindowOf(std::wstring_view className, const ProgramNameReader& program) {
    if (std::find(std::begin(kShellWindowClasses), std::end(kShellWindowClasses), className) !=
        std::end(kShellWindowClasses)) {
        return true;
    }
    return className == names::kStoreAppCoreClass && program && isShellProgram(program());
}

std::wstring readWindowTitle(HWND window) {
    // Another process's title is read without sending it a message, so a
    // hung window cannot block this.
    wchar_t buffer[512];
    const int read = GetWindowTextW(window, buffer, 512);
    // Failure and an untitled window both give 0, hence an empty string, which the callers treat
    // as not eligible.
    size_t length = read > 0 ? static_cast<size_t>(read) : 0;
    // A long title is cut to the buffer, perhaps in the middle of a surrogate pair.
    if (length > 0 && buffer[length - 1] >= 0xD800 && buffer[length - 1] <= 0xDBFF) {
        // The tested range holds the first halves of pairs; with its partner cut off, 511 units
        // become 510.
        --length;
    }
    return std::wstring(buffer, length);
}

std::wstring readClassName(HWND window) {
    wchar_t buffer[256];
    const int length = GetClassNameW(window, buffer, 256);
    return std::wstring(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

bool isOwnWindow(const EngineContext& engine, HWND window) {
    // The null test keeps a null handle from matching while no own window is set.
    return (engine.ownWindow && window == engine.ownWindow) ||
           readClassName(window) == engine.ownClassName ||
           names::isOwnUnownedClass(readClassName(window));
}

namespace {

// The remaining checks, once the window is known to be visible. They are a
// plain conjunction, so the order only decides the cost: each read of another
// program's window is a round trip to the window manager, and most windows
// fail on their title alone.
EligibleWindow examineVisibleWindow(const EngineContext& engine, const RuleSet& rules, HWND window,
                                    LONG_PTR style) {
    // Every early return below leaves ruleIndex at -1, but the title stays filled in:
    // examineAllWindows collects it even from windows that no rule reaches.
    EligibleWindow result;
    result.window = window;
    result.style = style;
    result.title = readWindowTitle(window);
    if (result.title.empty()) {
        return result;
    }
    const RuleChoice choice = chooseRules(rules, result.title, windowProgram(engine, window));
    if (choice.best < 0 || GetWindow(window, GW_OWNER) != nullptr) {
        return result;
    }
    if (engine.ownWindow && window == engine.ownWindow) {
        return result;
    }
    const std::wstring className = readClassName(window);
    if (className == engine.ownClassName || names::isOwnUnownedClass(className) ||
        isProtectedDialog(result.title, className) ||
        isShellWindowOf(className, windowProgram(engine, window))) {
        return result;
    }
    result.ruleIndex = choice.best;
    result.choice = choice;
    result.rule = combinedRule(rules, choice);
    // Cloaking does not make the window ineligible; runPass needs it in the list so that it stays
    // pinned as it is.
    result.cloaked = engine.cloakTest && engine.cloakTest(window);
    return result;
}

} // namespace

EligibleWindow examineTopLevelWindow(const EngineContext& engine, const RuleSet& rules,
                                     HWND window) {
    // A top-level window is visible exactly when it has WS_VISIBLE: its parent,
    // the desktop, always is.
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    // A window destroyed meanwhile reads as style 0 and so ends up here as well.
    if (!(style & WS_VISIBLE)) {
        EligibleWindow hidden;
        hidden.window = window;
        hidden.style = style;
        return hidden;
    }
    return examineVisibleWindow(engine, rules, window, style);
}

std::optional<Rule> ruleForTrackedWindow(const EngineContext& engine, HWND window) {
    if (!engine.ruleSet.enabled || !IsWindow(window) || isOwnWindow(engine, window) ||
        IsIconic(window)) {
        return std::nullopt;
    }
    const std::wstring title = readWindowTitle(window);
    if (title.empty()) {
        return std::nullopt;
    }
    // This uses the engine's own rule set, so move regions have not been through ruleOnMonitors,
    // unlike those in runPass's copy.
    const RuleChoice choice = chooseRules(engine.ruleSet, title, windowProgram(engine, window));
    if (choice.best < 0) {
        return std::nullopt;
    }
    return combinedRule(engine.ruleSet, choice);
}

} // namespace tovalin
