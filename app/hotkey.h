#pragma once

#include "rules/hotkey.h"

#include <windows.h>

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
    void (*warnTaken)(const Hotkey& chord) = nullptr;
};

// Brings the registration to the wanted chord: the old one given up first; a
// refused one tried again at every call but named in one warning per run.
void syncHotkey(HotkeyRegistration& state, HWND window, const Hotkey& wanted,
                const HotkeyCalls& calls);

// The process-wide registration of the main window, with the system's calls
// and a tray balloon; called whenever the settings have been read.
void followHotkeySetting(HWND mainWindow, const Hotkey& wanted);
void releaseHotkey(HWND mainWindow);

} // namespace tovalin
