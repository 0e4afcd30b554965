#pragma once

#include "l10n/text_forms.h"
#include "menu/candidates.h"
#include "menu/features.h"
#include "menu/menu_items.h"
#include "rules/rule.h"

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

namespace tovalin {

using RegisteredRuleList = std::vector<size_t>;

// What the window items of all the submenus need from a candidate, read at
// most once per opening.
struct CandidateFacts {
    std::optional<RECT> rect; // nothing when the window fails the sized-window test
    bool rectRead = false;
    std::optional<std::wstring> program; // read when a rule with @exe asks for it
    std::optional<RuleChoice> choice;    // which rules give it each feature
    std::array<std::optional<std::wstring>, kFeatureCount> values; // each row's windowValue
};

// The rule that gives a marked window item its feature, where that is not
// the window's own rule: its item label and its @exe name (empty for a title rule).
struct GivingRule {
    std::wstring label;
    std::wstring program;
};

// Everything one opening of the tray menu knows; the command it runs reads it.
struct MenuData {
    CandidateList candidates;
    HWND activeCandidate = nullptr;  // the active window under the candidate test
    HWND activeSized = nullptr;      // and under the sized-window test
    HWND foregroundBefore = nullptr; // in front when the series' first opening began
    RegisteredRuleList rules[kFeatureCount];
    std::vector<CandidateFacts> facts;                // one per candidate
    std::unordered_map<UINT, GivingRule> givingRules; // by command id
};
[[nodiscard]] MenuData& menuData();
[[nodiscard]] HWND activeWindowFor(const MenuData& data, const FeatureInfo& info);

// The menu for the tray icon at its anchor, opened again at the same place
// after every feature command. Opened from the keyboard, its first item is
// selected. The result is the last opening's: 0 when the user dismissed it.
UINT showTrayMenu(HWND mainWindow, POINT anchor, bool fromKeyboard = false);
// A reopening after a command keeps the active windows of the series' first
// opening: the user came from them, whatever the command brought to the front.
[[nodiscard]] UINT openTrayMenu(HWND mainWindow, POINT point, bool reopening = false,
                                bool fromKeyboard = false);
// Whether a window of one transparent pixel takes the foreground for the
// menu's hidden owner while the menu is tracked: only under Wine, which
// gives the keyboard only to a mapped window; Windows gives the keys to the
// menu of a hidden foreground owner.
[[nodiscard]] bool needsKeyboardWindow(bool wineHost, bool ownerVisible);
// TrackPopupMenu's flags: the menu's bottom corner at the anchor, on the side
// the user's handedness setting (SM_MENUDROPALIGNMENT) puts drop-down menus.
[[nodiscard]] UINT trayMenuFlags(bool dropsRightAligned);
void prepareMenuData(HWND mainWindow, bool keepActiveWindows = false);
void clearMenuData();
// One submenu per feature, appended to a popup menu (used by the bench too).
void appendFeatureSubmenus(HMENU menu, HWND mainWindow);

// Which candidates get a window item, and their ids: candidate i gets
// ids.first + i, up to the range's end; one that fails the test is skipped
// and its id stays unused.
[[nodiscard]] std::vector<std::pair<size_t, UINT>> planWindowItems(const std::vector<bool>& passes,
                                                                   IdRange ids);

// The executable name of candidate i.
// Which rules give candidate i each feature, chosen once per opening.
using CandidateChoice = std::function<const RuleChoice&(size_t candidateIndex)>;

// The rules with the feature that give it to none of the candidates that
// have an item (shown[i]; empty: all of the `count`), so that every such rule
// is in the feature's submenu: under a window it gives the feature to, or in
// this list.
[[nodiscard]] RegisteredRuleList collectRegisteredRules(const RuleSet& ruleSet, size_t count,
                                                        Feature feature,
                                                        const CandidateChoice& choiceOf,
                                                        const std::vector<bool>& shown = {});

// A registered-rule item's text: the pattern, and "(program)" for a rule with @exe.
[[nodiscard]] std::wstring ruleItemLabel(const Rule& rule);

// The window an active or window item stands for; null for any other id.
[[nodiscard]] HWND windowForItem(UINT commandId);
// The executable name of that window's program, read once per opening.
[[nodiscard]] std::wstring programForItem(UINT commandId);
// The rule that gives the item's window its feature when it is not the
// window's own; null otherwise.
[[nodiscard]] const GivingRule* givingRuleForItem(UINT commandId);

// A window item's text: the title, and the row's detail of the window's rectangle.
// The text with the row's value of the window in brackets, where it has one.
[[nodiscard]] std::wstring withWindowValue(const std::wstring& text, const FeatureInfo& info,
                                           HWND window);
// A registered rule's item reads as its label, or as a rule ("Rule: ...")
// where a listed window carries the same title.
[[nodiscard]] std::wstring ruleItemText(const std::wstring& label, const CandidateList& candidates);
[[nodiscard]] std::wstring windowItemText(const std::wstring& title, const FeatureInfo& info,
                                          const RECT& rect);

} // namespace tovalin
