#pragma once

#include "engine/engine_context.h"
#include "rules/feature_rules.h"

#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

// The best matching rule of all (see outranks); an empty pattern never
// matches. Each feature comes from its own rule: see chooseRules.
[[nodiscard]] int findBestRuleIndex(const RuleSet& ruleSet, std::wstring_view title,
                                    const ProgramNameReader& program = {});

// The program of a window, read through the engine's cache.
[[nodiscard]] ProgramNameReader windowProgram(const EngineContext& engine, HWND window);
// A program name already known (a rule item stands for its rule's @exe).
[[nodiscard]] ProgramNameReader knownProgram(std::wstring name);

// A contradictory pair (minimum above maximum) is ignored for that axis.
[[nodiscard]] bool widthLimitActive(const Rule& rule);
[[nodiscard]] bool heightLimitActive(const Rule& rule);
[[nodiscard]] bool hasSizeLimits(const Rule& rule);

// The system's security and credential dialogs: of the dialog class, with
// one of their titles. The title alone tells whether the class is worth a read.
[[nodiscard]] bool hasProtectedTitle(std::wstring_view title);
[[nodiscard]] bool isProtectedDialog(std::wstring_view title, std::wstring_view className);
// The desktop's own windows: "Program Manager" (visible, unowned and titled
// on Windows) and the WorkerW behind it. Never touched, whatever a rule says.
[[nodiscard]] bool isDesktopClass(std::wstring_view className);
// The shell's own windows, the desktop's among them: the taskbars, the tray's
// overflow panel, and the core windows of the shell's programs (Start,
// Search, the input experience: visible, unowned, titled and mostly
// cloaked). No rule reaches them, not even "*"; the program is read only for
// a core window.
[[nodiscard]] bool isShellWindowOf(std::wstring_view className, const ProgramNameReader& program);
// The classes whose every window is the shell's; a core window
// (names::kStoreAppCoreClass) is the shell's by its program.
inline constexpr std::wstring_view kShellWindowClasses[] = {
    L"Progman",
    L"WorkerW",
    L"Shell_TrayWnd",
    L"Shell_SecondaryTrayWnd",
    L"NotifyIconOverflowWindow",
};
[[nodiscard]] bool isShellProgram(std::wstring_view name);

// At most 511 units of title, 255 of class name.
[[nodiscard]] std::wstring readWindowTitle(HWND window);
[[nodiscard]] std::wstring readClassName(HWND window);

[[nodiscard]] bool isOwnWindow(const EngineContext& engine, HWND window);

// A window as one pass sees it: its title, the rules that apply to it
// (ruleIndex, the best of them, is -1 when it is not eligible) and what they
// give it together.
struct EligibleWindow {
    HWND window = nullptr;
    std::wstring title;
    int ruleIndex = -1;
    RuleChoice choice;
    Rule rule;
    // On another virtual desktop, or a suspended app: nothing of it is on
    // screen, and the pass leaves it as it is while keeping what it knows of it.
    bool cloaked = false;
    LONG_PTR style = 0; // as the examination read it
    // Read once by the pass for a window it pins or shows at an opacity.
    std::optional<LONG_PTR> exStyle;
};
// The eligibility test for a top-level window, with the cheapest reads first.
[[nodiscard]] EligibleWindow examineTopLevelWindow(const EngineContext& engine,
                                                   const RuleSet& rules, HWND window);

// The lighter lookup for a window the user is dragging right now.
[[nodiscard]] std::optional<Rule> ruleForTrackedWindow(const EngineContext& engine, HWND window);

} // namespace tovalin
