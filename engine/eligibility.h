#pragma once

#include "engine/engine_context.h"

#include <functional>
#include <string>
#include <string_view>

namespace tovalin {

// The executable name of the window's process, for rules with @exe. A lookup
// calls it at most once, and only when such a rule matches the title; empty
// (or no reader at all) means no name, which no @exe rule matches.
using ProgramNameReader = std::function<std::wstring()>;

// A rule with @exe whose program matches outranks every rule without one;
// within each kind the longest matching pattern wins, the earlier rule on a
// tie; an empty pattern never.
[[nodiscard]] int findBestRuleIndex(const RuleSet& ruleSet, std::wstring_view title,
                                    const ProgramNameReader& program = {});
[[nodiscard]] const Rule* findBestRule(const RuleSet& ruleSet, std::wstring_view title,
                                       const ProgramNameReader& program = {});

// The program of a window, read through the engine's cache.
[[nodiscard]] ProgramNameReader windowProgram(const EngineContext& engine, HWND window);
// A program name already known (a rule item stands for its rule's @exe).
[[nodiscard]] ProgramNameReader knownProgram(std::wstring name);

// A contradictory pair (minimum above maximum) is ignored for that axis.
[[nodiscard]] bool widthLimitActive(const Rule& rule);
[[nodiscard]] bool heightLimitActive(const Rule& rule);
[[nodiscard]] bool hasSizeLimits(const Rule& rule);

// The system's security and credential dialogs.
[[nodiscard]] bool isProtectedDialog(std::wstring_view title, std::wstring_view className);
// The desktop's own windows: "Program Manager" (visible, unowned and titled
// on Windows) and the WorkerW behind it. Never touched, whatever a rule says.
[[nodiscard]] bool isDesktopClass(std::wstring_view className);

// At most 511 units of title, 255 of class name.
[[nodiscard]] std::wstring readWindowTitle(HWND window);
[[nodiscard]] std::wstring readClassName(HWND window);

[[nodiscard]] bool isOwnWindow(const EngineContext& engine, HWND window);

// A window as one pass sees it: its title and best rule (-1 when not eligible).
struct EligibleWindow {
    HWND window = nullptr;
    std::wstring title;
    int ruleIndex = -1;
};
// The eligibility test for a top-level window, with the cheapest reads first.
[[nodiscard]] EligibleWindow examineTopLevelWindow(const EngineContext& engine,
                                                   const RuleSet& rules, HWND window);

// The best rule for a window that passes the common eligibility test; null otherwise.
[[nodiscard]] const Rule* ruleForEligibleWindow(const EngineContext& engine, HWND window);
// The lighter lookup for a window the user is dragging right now.
[[nodiscard]] const Rule* ruleForTrackedWindow(const EngineContext& engine, HWND window);

} // namespace tovalin
