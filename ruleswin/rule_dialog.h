#pragma once

#include "l10n/catalog.h"
#include "rules/rule.h"

#include <windows.h>

#include <functional>

namespace tovalin {

// What the edit dialog starts from and how it saves.
struct RuleDialogSetup {
    HWND owner = nullptr; // the rules window, disabled while the dialog is open
    HWND mainWindow = nullptr;
    bool isNew = false;
    int index = -1; // where the rule stood
    Rule rule;      // the rule as it stood, or a new rule's start
    // Saves the edit: the fields changed from `before` to `edited`, on the
    // rule last seen as `seen` at `index`. 0 when saved (the dialog closes),
    // below 0 when it cannot be saved now, else the reason to show.
    std::function<MessageId(const Rule& before, const Rule& edited, const Rule& seen, int index)>
        save;
};

// The dialog, modeless over its owner; null when it cannot be made.
[[nodiscard]] HWND openRuleDialog(RuleDialogSetup setup);
// The rules as the file holds them now: the dialog says when its rule
// changed or went meanwhile, and keeps what the user typed.
void ruleDialogFollow(HWND dialog, const RuleSet& rules);
// Tab, Enter and Esc in the dialog; true when the message was handled.
[[nodiscard]] bool ruleDialogMessage(HWND dialog, MSG& message);

} // namespace tovalin
