#pragma once

#include "l10n/catalog.h"
#include "menu/tray_menu.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

// Routes a feature command id of the menu just closed; false for other ids.
bool runFeatureCommand(HWND mainWindow, UINT id);

// A marked item clicked in its removal zone (or a marked item never drawn).
[[nodiscard]] bool isRemovalClick(UINT id);

void featureItemCommand(HWND mainWindow, Feature feature, HWND window, UINT id);
void registerFeatureForWindow(HWND mainWindow, Feature feature, HWND window);
void featureTitleCommand(HWND mainWindow, Feature feature, const std::wstring& title, bool remove);
void setTopmostForTitle(HWND mainWindow, const std::wstring& title, bool wasMarked);

struct BalloonChoice {
    MessageId text;
    DWORD icon;
};
// After a rule was stored for a window: one of a program this program may not
// change (running as administrator) gets a warning that says why nothing happens.
[[nodiscard]] BalloonChoice storedRuleBalloon(MessageId success, bool shielded);

// "10,20 – 300,400" and "-8,0".
[[nodiscard]] std::wstring formatRect(const RECT& rect);
[[nodiscard]] std::wstring formatPoint(int x, int y);

} // namespace tovalin
