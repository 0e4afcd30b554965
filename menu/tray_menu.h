#pragma once

#include "menu/candidates.h"
#include "menu/menu_items.h"
#include "rules/rule.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace tovalin {

using RegisteredRuleList = std::vector<size_t>;

enum class Feature { AlwaysOnTop, MinimumSize, MaximumSize, MoveRegion, InitialPosition };
inline constexpr int kFeatureCount = 5;

// Everything one opening of the tray menu knows; the command it runs reads it.
struct MenuData {
    CandidateList candidates;
    HWND activeTopmost = nullptr;
    HWND activeSizes = nullptr;
    HWND activeMoveRegion = nullptr;
    HWND activeInitialPosition = nullptr;
    RegisteredRuleList rules[kFeatureCount];
};
[[nodiscard]] MenuData& menuData();

// The menu after a release of a mouse button on the tray icon, opened again
// at the same place after every feature command.
void showTrayMenu(HWND mainWindow);
[[nodiscard]] UINT openTrayMenu(HWND mainWindow, POINT point);
void prepareMenuData(HWND mainWindow);
void clearMenuData();
// The five feature submenus, appended to a popup menu (used by the bench too).
void appendFeatureSubmenus(HMENU menu, HWND mainWindow);

// "1280 x 720".
[[nodiscard]] std::wstring formatSize(int width, int height);

// Which candidates get a window item, and their ids: candidate i gets
// firstId + i; one that fails the test is skipped and its id stays unused.
[[nodiscard]] std::vector<std::pair<size_t, UINT>> planWindowItems(const std::vector<bool>& passes,
                                                                   size_t cap, UINT firstId);

// The rules with the feature whose pattern matches none of the candidates.
[[nodiscard]] RegisteredRuleList collectRegisteredRules(const RuleSet& ruleSet,
                                                        const CandidateList& candidates,
                                                        bool (*hasFeature)(const Rule&));

} // namespace tovalin
