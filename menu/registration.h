#pragma once

#include "l10n/catalog.h"
#include "menu/features.h"

#include <windows.h>

#include <optional>
#include <string>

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

// What a command from a script did to one window's feature. It changes the
// rules as the menu's click would and shows the menu's warning balloon when
// it fails, but none on success: the script hears of it.
struct ScriptEdit {
    EditOutcome outcome = EditOutcome::Unchanged;
    bool noTarget = false;    // the window fails the feature's window test
    bool unavailable = false; // the menu greys the window's item: nothing registered
    bool full = false;        // a new rule was needed and the rule set is full
    bool shielded = false;    // saved, for a window of a program running as administrator
    bool removal = false;
    std::wstring label;        // how the menu names the target
    std::wstring stillGivenBy; // after a removal: the rule that still gives the feature
};
enum class PinChange { Pin, Unpin, Toggle };
// allOfProgram: every window of the window's program, as Shift+click.
[[nodiscard]] ScriptEdit pinFromScript(HWND mainWindow, HWND window, bool allOfProgram,
                                       PinChange change);
// Registers click-through on the window's rule (on) or removes it, as the
// click-through items do.
[[nodiscard]] ScriptEdit clickThroughFromScript(HWND mainWindow, HWND window, bool allOfProgram,
                                                bool on);
// A percent from 20 to 100 sets it as the opacity panel does; none removes
// it as a click in the mark column does.
[[nodiscard]] ScriptEdit opacityFromScript(HWND mainWindow, HWND window, bool allOfProgram,
                                           std::optional<int> percent);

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
