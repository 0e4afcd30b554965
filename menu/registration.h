#pragma once

#include "l10n/catalog.h"
#include "menu/features.h"

#include <windows.h>

#include <optional>

namespace tovalin {

// Routes a feature command id of the menu just closed through its feature's
// row; false for other ids.
bool runFeatureCommand(HWND mainWindow, UINT id);

// The pinning chord: pins or unpins the window in front, as its "Active:"
// item would; nothing when that window is no chord target (chordTarget).
void toggleTopmostForForegroundWindow(HWND mainWindow);
// What the opacity chords do: the foreground window's rule gets `delta`
// percent more opacity (a @notop rule of its own where it has none); nothing
// when the window in front is no candidate. Silent but for a warning.
void stepOpacityForForegroundWindow(HWND mainWindow, int delta);

struct BalloonChoice {
    MessageId text;
    DWORD icon;
};
// The one place that turns what a rule edit did into a balloon: the
// feature's "set" or "cleared" text when the change was saved (a warning for a
// window of a program this program may not change, running as administrator),
// a warning that the change could not be saved when the save failed, and none
// when nothing changed or always on top was saved (but the warning for a pin
// on such a window).
[[nodiscard]] std::optional<BalloonChoice>
outcomeBalloon(Feature feature, bool removal, EditOutcome outcome, bool shielded = false);

} // namespace tovalin
