#include "app/hotkey.h"

#include "app/tray_icon.h"
#include "l10n/catalog.h"

#include <algorithm>

namespace tovalin {
namespace {

constexpr UINT kChordReleasePollMs = 30;

bool registerWithSystem(HWND window, int id, const Hotkey& chord) {
    // MOD_NOREPEAT where it is honoured; the held-chord check covers Wine.
    return RegisterHotKey(window, id, chord.modifiers | MOD_NOREPEAT, chord.key) != 0;
}

void unregisterWithSystem(HWND window, int id) {
    UnregisterHotKey(window, id);
}

HotkeyCalls systemCalls(const TrayIcon* icon) {
    HotkeyCalls calls{registerWithSystem, unregisterWithSystem, {}, {}};
    if (icon) {
        calls.warnTaken = [icon](const Hotkey& chord) {
            showTrayBalloon(*icon, catalogText(msg::ProductName),
                            catalogFormat(msg::HotkeyTaken, formatHotkey(chord)), kUnaskedWarning);
        };
        calls.warnReserved = [icon](const Hotkey& chord, const Hotkey& instead) {
            showTrayBalloon(
                *icon, catalogText(msg::ProductName),
                catalogFormat(msg::HotkeyReserved, formatHotkey(chord), formatHotkey(instead)),
                kUnaskedWarning);
        };
    }
    return calls;
}

// Says it once per chord and run.
bool firstWarning(HotkeyRegistration& state, const Hotkey& chord) {
    if (std::find(state.warned.begin(), state.warned.end(), chord) != state.warned.end()) {
        return false;
    }
    state.warned.push_back(chord);
    return true;
}

HotkeyRegistration& registrationFor(ChordState& chords, int id) {
    for (ChordState::Registration& entry : chords.registrations) {
        if (entry.id == id) {
            return entry.registration;
        }
    }
    chords.registrations.push_back({id, {}});
    return chords.registrations.back().registration;
}

bool keyIsDown(UINT key) {
    return (GetAsyncKeyState(static_cast<int>(key)) & 0x8000) != 0;
}

} // namespace

void syncHotkey(HotkeyRegistration& state, HWND window, int id, const Hotkey& wanted,
                const Hotkey& fallback, const HotkeyCalls& calls) {
    Hotkey chord = wanted;
    if (chord.on && isReservedChord(chord)) {
        if (firstWarning(state, chord) && calls.warnReserved) {
            calls.warnReserved(chord, fallback);
        }
        chord = fallback;
    }
    if (state.holds && state.held == chord) {
        return;
    }
    if (state.holds) {
        calls.unregisterChord(window, id);
        state.holds = false;
    }
    if (!chord.on) {
        return;
    }
    if (calls.registerChord(window, id, chord)) {
        state.holds = true;
        state.held = chord;
        return;
    }
    if (firstWarning(state, chord) && calls.warnTaken) {
        calls.warnTaken(chord);
    }
}

namespace {

// Message times and this thread's tick count need not agree to the tick
// (under Wine they are some 20 ms apart): a WM_HOTKEY sent up to this long
// after the key was seen up may still be one from before.
constexpr DWORD kClockSlackMs = 50;

} // namespace

bool takeChordPress(HeldChords& held, int id, UINT key, DWORD time, bool keyDown, DWORD now) {
    const auto chord = std::find_if(held.chords.begin(), held.chords.end(),
                                    [&](const HeldChords::Chord& c) { return c.id == id; });
    if (chord == held.chords.end()) {
        held.chords.push_back({id, key, !keyDown, now + kClockSlackMs});
        return true;
    }
    if (!chord->released) {
        if (keyDown) {
            return false; // held since the press
        }
        chord->released = true;
        chord->releasedAt = now + kClockSlackMs;
    }
    // Signed, so that it holds across the tick count's wrap.
    if (static_cast<LONG>(time - chord->releasedAt) <= 0) {
        return false; // sent before the key was seen up
    }
    *chord = {id, key, !keyDown, now + kClockSlackMs};
    return true;
}

bool noteReleasedChords(HeldChords& held, bool (*keyDown)(UINT key), DWORD now) {
    bool someDown = false;
    for (HeldChords::Chord& chord : held.chords) {
        if (chord.released) {
            continue;
        }
        if (keyDown(chord.key)) {
            someDown = true;
        } else {
            chord.released = true;
            chord.releasedAt = now + kClockSlackMs;
        }
    }
    return someDown;
}

void followChordSetting(ChordState& chords, HWND mainWindow, int id, const Hotkey& wanted,
                        const Hotkey& fallback, const TrayIcon& icon) {
    syncHotkey(registrationFor(chords, id), mainWindow, id, wanted, fallback, systemCalls(&icon));
}

void followHotkeySetting(ChordState& chords, HWND mainWindow, const Hotkey& wanted,
                         const TrayIcon& icon) {
    followChordSetting(chords, mainWindow, kPinHotkeyId, wanted, Hotkey{}, icon);
}

void releaseHotkey(ChordState& chords, HWND mainWindow) {
    for (ChordState::Registration& entry : chords.registrations) {
        // Nothing to warn of.
        syncHotkey(entry.registration, mainWindow, entry.id, hotkeyOff(), hotkeyOff(),
                   systemCalls(nullptr));
    }
    KillTimer(mainWindow, kChordReleaseTimerId);
}

bool isNewChordPress(ChordState& chords, HWND mainWindow, WPARAM wParam, LPARAM lParam) {
    // The key is the high word of lParam, the modifiers the low word.
    const UINT key = HIWORD(lParam);
    const bool down = keyIsDown(key);
    if (!takeChordPress(chords.held, static_cast<int>(wParam), key,
                        static_cast<DWORD>(GetMessageTime()), down, GetTickCount())) {
        return false;
    }
    if (down) {
        SetTimer(mainWindow, kChordReleaseTimerId, kChordReleasePollMs, nullptr);
    }
    return true;
}

void watchHeldChords(ChordState& chords, HWND mainWindow) {
    if (!noteReleasedChords(chords.held, keyIsDown, GetTickCount())) {
        KillTimer(mainWindow, kChordReleaseTimerId);
    }
}

} // namespace tovalin
