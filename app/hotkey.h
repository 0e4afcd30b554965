#pragma once

#include "rules/hotkey.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace tovalin {

// The chords of the main window, by WM_HOTKEY id.
inline constexpr int kPinHotkeyId = 1;
inline constexpr int kOpacityDownHotkeyId = 2;
inline constexpr int kOpacityUpHotkeyId = 3;
inline constexpr int kThroughPauseHotkeyId = 4;
// The step of the opacity chords, in percent.
inline constexpr int kOpacityChordStep = 10;
// The main window's timer that looks for the key of a held chord to go up;
// it runs only while one is down.
inline constexpr UINT_PTR kChordReleaseTimerId = 3;

// The chord the system holds for one id, and the chords a warning has named
// in this run.
struct HotkeyRegistration {
    bool holds = false;
    Hotkey held{};
    std::vector<Hotkey> warned;
};

// The system's side, passed in so that the decisions can be tried with made-up answers.
struct HotkeyCalls {
    bool (*registerChord)(HWND window, int id, const Hotkey& chord) = nullptr;
    void (*unregisterChord)(HWND window, int id) = nullptr;
    std::function<void(const Hotkey& chord)> warnTaken;
    // A reserved chord was asked for; `instead` is registered in its place.
    std::function<void(const Hotkey& chord, const Hotkey& instead)> warnReserved;
};

// Brings the registration of chord `id` to the wanted chord: the old one
// given up first; a reserved chord refused for the fallback; a chord another
// program holds tried again at every call. Each refusal is named in one
// warning per run.
void syncHotkey(HotkeyRegistration& state, HWND window, int id, const Hotkey& wanted,
                const Hotkey& fallback, const HotkeyCalls& calls);

// Whether the key of each chord pressed has been seen up since: a WM_HOTKEY
// sent while it was still down is its auto-repeat, not a press (Wine ignores
// MOD_NOREPEAT). Times are tick counts, as message times are.
struct HeldChords {
    struct Chord {
        int id;
        UINT key;
        bool released;    // its key seen up since the last press
        DWORD releasedAt; // when it was first seen up, with room for the clocks
        // Seen up in order with the presses (the keyboard hook's message):
        // every WM_HOTKEY after it is a press, whatever its time says.
        bool inOrder;
    };
    std::vector<Chord> chords;
};
// Whether a WM_HOTKEY of chord `id` (its key `key`), sent at `time` and
// handled `now` with the key down or up, is a new press: only one sent well
// after the key was seen up is (50 ms: the two clocks need not agree). The WM_HOTKEYs queued while
// this thread was busy were sent before the key was seen up now, so they are repeats as well.
[[nodiscard]] bool takeChordPress(HeldChords& held, int id, UINT key, DWORD time, bool keyDown,
                                  DWORD now);
// Notes the chords whose key is up now; true while some key is still down.
bool noteReleasedChords(HeldChords& held, bool (*keyDown)(UINT key), DWORD now);
// The key was seen up: by the keyboard hook, in order with the presses
// (`inOrder`), or only found up at `now`.
void noteChordKeyUp(HeldChords& held, UINT key, bool inOrder, DWORD now);

// The main window's message with a chord key's release: the key in the low
// word of wParam, kKeyUpInOrder beside it when the hook saw it go up.
inline constexpr UINT WM_CHORDKEYUP = WM_APP + 31;
inline constexpr WPARAM kKeyUpInOrder = 0x10000;

// Every chord of the main window: what the system holds for each id, and
// which chords were pressed.
struct ChordState {
    struct Registration {
        int id;
        HotkeyRegistration registration;
    };
    std::vector<Registration> registrations;
    HeldChords held;
    // The thread that watches for a chord key's release (see hotkey.cpp);
    // none where it could not start, and the key is polled instead.
    HANDLE watchThread = nullptr;
    DWORD watchThreadId = 0;
};

struct TrayIcon;

// The main window's registration of chord `id`, with the system's calls and
// the icon's balloons; followed whenever the settings have been read.
void followChordSetting(ChordState& chords, HWND mainWindow, int id, const Hotkey& wanted,
                        const Hotkey& fallback, const TrayIcon& icon);
// The pinning chord, whose fallback is the default chord.
void followHotkeySetting(ChordState& chords, HWND mainWindow, const Hotkey& wanted,
                         const TrayIcon& icon);
// Gives up every chord.
void releaseHotkey(ChordState& chords, HWND mainWindow);

// For a WM_HOTKEY of the main window: true when it is a new press of its
// chord, false while the chord's key is still down from the press before.
// Every chord acts once per press this way.
[[nodiscard]] bool isNewChordPress(ChordState& chords, HWND mainWindow, WPARAM wParam,
                                   LPARAM lParam);
// kChordReleaseTimerId's tick.
void watchHeldChords(ChordState& chords, HWND mainWindow);
// WM_CHORDKEYUP.
void onChordKeyUp(ChordState& chords, WPARAM wParam);

} // namespace tovalin
