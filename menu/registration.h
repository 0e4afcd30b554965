#pragma once

#include "l10n/catalog.h"
#include "l10n/text_forms.h"
#include "menu/tray_menu.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

// Routes a feature command id of the menu just closed; false for other ids.
bool runFeatureCommand(HWND mainWindow, UINT id);

// A marked item clicked in its removal zone (or clicked and never drawn).
[[nodiscard]] bool isRemovalClick(UINT id);

// allOfProgram (Shift held): the rule for every window of the window's program.
void featureItemCommand(HWND mainWindow, Feature feature, HWND window, UINT id,
                        bool allOfProgram = false);
void registerFeatureForWindow(HWND mainWindow, Feature feature, HWND window,
                              bool allOfProgram = false);
// A registered-rule item: register for a window it matches now, or remove.
void ruleItemCommand(HWND mainWindow, Feature feature, const Rule& rule, bool remove);
void removeFeature(HWND mainWindow, Feature feature, const RuleTarget& target,
                   const std::wstring& label);
// window: the one pinned, or null.
void setTopmostFor(HWND mainWindow, const RuleTarget& target, bool wasMarked,
                   HWND window = nullptr);

struct BalloonChoice {
    MessageId text;
    DWORD icon;
};
// After a rule was stored for a window: one of a program this program may not
// change (running as administrator) gets a warning that says why nothing happens.
[[nodiscard]] BalloonChoice storedRuleBalloon(MessageId success, bool shielded);
// What the "Active:" item of the always-on-top submenu does, for the window in
// front now: the pinning hotkey.
void toggleTopmostForActiveWindow(HWND mainWindow);

// The one place that turns what a rule edit did into a balloon: the
// feature's "set" or "cleared" text when the change was saved (a warning for a
// window of a program that may not be changed), a warning that the change
// could not be saved when the save failed, and none when nothing changed or
// always on top was saved (but the warning for a pin on such a window).
[[nodiscard]] std::optional<BalloonChoice>
outcomeBalloon(Feature feature, bool removal, EditOutcome outcome, bool shielded = false);
// Shows that balloon with the title and, for a "set" text, the value; window
// is the one registered, or null.
void reportOutcome(Feature feature, bool removal, EditOutcome outcome, std::wstring_view title,
                   std::wstring_view value = {}, HWND window = nullptr);

} // namespace tovalin
