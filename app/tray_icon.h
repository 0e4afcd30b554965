#pragma once

#include "base/unique_resource.h"
#include "l10n/catalog.h"

#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

inline constexpr UINT WM_TRAYICON = WM_APP + 1;
// The icon is known by its window and this id, not by a GUID: the shell ties
// a GUID to the path of the executable that registered it, and this one is
// portable, run from wherever the user put it.
inline constexpr UINT kTrayIconId = 1;

// A warning nobody asked for (not the answer to a command) waits while the
// user has asked for quiet (quiet time, Do not disturb, Focus assist).
inline constexpr DWORD kUnaskedWarning = NIIF_WARNING | NIIF_RESPECT_QUIET_TIME;

// What a callback of the icon asks of the menu. The icon speaks the shell's
// version 4: the event in the low word of lParam, the icon id in the high
// word, the anchor point in wParam; a selection from the keyboard (Win+B, the
// arrows, Enter or Space) comes as NIN_KEYSELECT, the context menu (right
// button, Shift+F10) as WM_CONTEXTMENU. A shell that refused the version
// sends the old form, the mouse message itself in lParam.
struct TrayMenuRequest {
    std::optional<POINT> anchor; // none in the old form: the pointer is the anchor
    bool fromKeyboard = false;
};
[[nodiscard]] std::optional<TrayMenuRequest> trayMenuRequest(WPARAM wParam, LPARAM lParam,
                                                             bool version4);
// Version 4 hides the standard tooltip of an icon unless NIF_SHOWTIP comes
// with every add and modify.
inline constexpr UINT kIconFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
// The record the icon is added with, and modified from.
[[nodiscard]] NOTIFYICONDATAW iconRecord(HWND window, HICON icon, std::wstring_view tip);

// What the icon tells of: the master switch, and the click-through chord's pause.
struct TrayState {
    bool featuresOn = true;
    bool throughPaused = false;
};
// What the icon shows for that state: the image follows the master switch;
// the tip says the switch, and on a line of its own that click-through is
// paused (the pause holds with the features off too, and shows once they are on).
struct TrayLook {
    int iconId = 0; // resource id
    std::wstring tip;
};
[[nodiscard]] TrayLook trayLookFor(const TrayState& state);

// The icon is gone when the shell restarts. The shell says so with
// TaskbarCreated, which the session window hears (a message-only window
// never would); the tick watches the taskbar window where no such message
// comes (Wine), and while the icon is not added.
struct TaskbarWatch {
    HWND iconTaskbar = nullptr; // the taskbar the icon was last added to
    bool hearsTaskbarCreated = false;
};

// The icon as this run added it; the record holds what it shows.
struct TrayIcon {
    NOTIFYICONDATAW record{};
    TaskbarWatch taskbar;
    bool version4 = false; // the shell took version 4 when the icon was last added
    // The images at the sizes the shell asks for at this DPI (the shell keeps
    // its own copies): the icon's, and the large one of the balloons.
    unique_hicon smallIcon;
    unique_hicon largeIcon;
    UINT dpi = USER_DEFAULT_SCREEN_DPI; // what the images were made for
};

// After a menu opened from the keyboard is dismissed, the keyboard goes back
// to the notification area, where the user was.
void returnFocusToTray(const TrayIcon& icon);

// Fills the record and adds the icon with the look for the state,
// once more with the system's application icon when the shell refuses the
// program's own. When both fail while a taskbar exists (at sign-in it may not
// be ready yet), later ticks try again.
bool addTrayIcon(TrayIcon& icon, HWND mainWindow, HINSTANCE instance, const TrayState& state);
void deleteTrayIcon(const TrayIcon& icon);
// Shows the look for the state; the shell hears of it only on a change.
void showTrayState(TrayIcon& icon, const TrayState& state, HINSTANCE instance);

// The balloon goes out on a copy of the record, so the icon and tip stay as they are.
void showTrayBalloon(const TrayIcon& icon, std::wstring_view title, std::wstring_view body,
                     DWORD iconKind);
// An information balloon shows the program's own icon, large, where one is given.
[[nodiscard]] NOTIFYICONDATAW balloonRecord(const NOTIFYICONDATAW& icon, std::wstring_view title,
                                            std::wstring_view body, DWORD iconKind,
                                            HICON largeIcon = nullptr);
// True when the icon must be added again: a taskbar exists and it is not the
// one the icon was added to. The taskbar is taken as the icon's from then on,
// unless noteIconAdded reports that the add failed.
[[nodiscard]] bool taskbarNeedsIcon(TaskbarWatch& watch, HWND currentTaskbar);
void noteIconAdded(TaskbarWatch& watch, bool added);
// Whether the shell's TaskbarCreated reaches the program: it has a session
// window to hear it, the message has its number, and the shell sends it.
[[nodiscard]] bool taskbarMessageArrives(bool sessionWindowExists, bool messageRegistered,
                                         bool wineHost);
// Whether a tick looks for a new taskbar: where TaskbarCreated tells of it,
// only while the icon is not added.
[[nodiscard]] bool taskbarPollNeeded(const TaskbarWatch& watch);
// Called on every tick.
void watchTaskbar(TrayIcon& icon, HWND mainWindow, HINSTANCE instance, const TrayState& state);
// The shell's TaskbarCreated: the taskbar was made anew, or the primary
// display's DPI changed. The icon is added again, at the DPI now.
void onTaskbarCreated(TrayIcon& icon, HWND mainWindow, HINSTANCE instance, const TrayState& state);
// The side in pixels of the icon metric (SM_CXSMICON, SM_CXICON) at dpi.
[[nodiscard]] int trayIconSide(int metric, UINT dpi);

} // namespace tovalin
