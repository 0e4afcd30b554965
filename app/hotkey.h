#pragma once

#include "rules/hotkey.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace tovalin {

inline constexpr int kPinHotkeyId = 1;

// The chord the system holds for the main window, and the chords a warning
// has named in this run.
struct HotkeyRegistration {
    bool holds = false;
    Hotkey held{};
    std::vector<Hotkey> warned;
};

// The system's side, passed in so that the decisions can be tried with made-up answers.
struct HotkeyCalls {
    bool (*registerChord)(HWND window, const Hotkey& chord) = nullptr;
    void (*unregisterChord)(HWND window) = nullptr;
    std::function<void(const Hotkey& chord)> warnTaken;
};

// Brings the registration to the wanted chord: the old one given up first; a
// refused one tried again at every call but named in one warning per run.
void syncHotkey(HotkeyRegistration& state, HWND window, const Hotkey& wanted,
                const HotkeyCalls& calls);

struct TrayIcon;

// The main window's registration, with the system's calls and a balloon of
// the icon; called whenever the settings have been read.
void followHotkeySetting(HotkeyRegistration& state, HWND mainWindow, const Hotkey& wanted,
                         const TrayIcon& icon);
void releaseHotkey(HotkeyRegistration& state, HWND mainWindow);

} // namespace tovalin
