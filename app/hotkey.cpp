#include "app/hotkey.h"

#include "app/tray_icon.h"
#include "base/wine_host.h"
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

// --- The release of a chord's key, in order with the next press ---------------
// A low-level keyboard hook sees the key go up before the next press is
// handed on, so its message reaches the main window ahead of that press's
// WM_HOTKEY. It is set only while a chord's key is down, on a thread of its
// own that never waits: Windows removes a hook whose thread does not answer
// in time, and the UI thread waits on other programs' windows.

constexpr UINT kWatchKey = WM_APP + 1; // wParam: the key; lParam: the main window
constexpr UINT kStopWatching = WM_APP + 2;

// The hook's callback has no context of its own: the one watch of the
// process, used only on the watching thread.
struct KeyWatch {
    HHOOK hook = nullptr;
    UINT key = 0;
    HWND mainWindow = nullptr;
};
KeyWatch gKeyWatch;

void reportKeyUp(UINT key, bool inOrder) {
    PostMessageW(gKeyWatch.mainWindow, WM_CHORDKEYUP, key | (inOrder ? kKeyUpInOrder : 0), 0);
    gKeyWatch.key = 0;
    PostThreadMessageW(GetCurrentThreadId(), kStopWatching, 0, 0);
}

LRESULT CALLBACK keyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && (wParam == WM_KEYUP || wParam == WM_SYSKEYUP)) {
        const auto* input = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        if (gKeyWatch.key != 0 && input->vkCode == gKeyWatch.key) {
            reportKeyUp(gKeyWatch.key, true);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

DWORD WINAPI watchKeys(void*) {
    MSG message;
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE); // the queue, at once
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == kWatchKey) {
            gKeyWatch.key = static_cast<UINT>(message.wParam);
            gKeyWatch.mainWindow = reinterpret_cast<HWND>(message.lParam);
            if (!gKeyWatch.hook) {
                gKeyWatch.hook =
                    SetWindowsHookExW(WH_KEYBOARD_LL, keyboardHook, GetModuleHandleW(nullptr), 0);
            }
            // Up before the hook was set: seen up now.
            if (!gKeyWatch.hook || !keyIsDown(gKeyWatch.key)) {
                reportKeyUp(gKeyWatch.key, false);
            }
        } else if (message.message == kStopWatching && gKeyWatch.key == 0 && gKeyWatch.hook) {
            UnhookWindowsHookEx(gKeyWatch.hook);
            gKeyWatch.hook = nullptr;
        }
    }
    if (gKeyWatch.hook) {
        UnhookWindowsHookEx(gKeyWatch.hook);
        gKeyWatch.hook = nullptr;
    }
    return 0;
}

// Starts the watching thread on first use; false where it cannot run.
bool watchKeyRelease(ChordState& chords, HWND mainWindow, UINT key) {
    if (!chords.watchThread) {
        chords.watchThread = CreateThread(nullptr, 0, watchKeys, nullptr, 0, &chords.watchThreadId);
        if (!chords.watchThread) {
            return false;
        }
    }
    // The thread's queue may not exist yet: a few tries.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (PostThreadMessageW(chords.watchThreadId, kWatchKey, key,
                               reinterpret_cast<LPARAM>(mainWindow))) {
            return true;
        }
        Sleep(1);
    }
    return false;
}

void stopKeyWatch(ChordState& chords) {
    if (!chords.watchThread) {
        return;
    }
    PostThreadMessageW(chords.watchThreadId, WM_QUIT, 0, 0);
    WaitForSingleObject(chords.watchThread, 1000);
    CloseHandle(chords.watchThread);
    chords.watchThread = nullptr;
    chords.watchThreadId = 0;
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
        held.chords.push_back({id, key, !keyDown, now + kClockSlackMs, false});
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
    if (!chord->inOrder && static_cast<LONG>(time - chord->releasedAt) <= 0) {
        return false; // sent before the key was seen up
    }
    *chord = {id, key, !keyDown, now + kClockSlackMs, false};
    return true;
}

void noteChordKeyUp(HeldChords& held, UINT key, bool inOrder, DWORD now) {
    for (HeldChords::Chord& chord : held.chords) {
        if (chord.key == key && !chord.released) {
            chord.released = true;
            chord.releasedAt = now + kClockSlackMs;
            chord.inOrder = inOrder;
        }
    }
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
    stopKeyWatch(chords);
}

bool isNewChordPress(ChordState& chords, HWND mainWindow, WPARAM wParam, LPARAM lParam) {
    // Windows honours MOD_NOREPEAT: every WM_HOTKEY is a press of its own.
    if (!isWineHost()) {
        return true;
    }
    // The key is the high word of lParam, the modifiers the low word.
    const UINT key = HIWORD(lParam);
    const bool down = keyIsDown(key);
    if (!takeChordPress(chords.held, static_cast<int>(wParam), key,
                        static_cast<DWORD>(GetMessageTime()), down, GetTickCount())) {
        return false;
    }
    if (down && !watchKeyRelease(chords, mainWindow, key)) {
        SetTimer(mainWindow, kChordReleaseTimerId, kChordReleasePollMs, nullptr);
    }
    return true;
}

void onChordKeyUp(ChordState& chords, WPARAM wParam) {
    noteChordKeyUp(chords.held, static_cast<UINT>(LOWORD(wParam)), (wParam & kKeyUpInOrder) != 0,
                   GetTickCount());
}

void watchHeldChords(ChordState& chords, HWND mainWindow) {
    if (!noteReleasedChords(chords.held, keyIsDown, GetTickCount())) {
        KillTimer(mainWindow, kChordReleaseTimerId);
    }
}

} // namespace tovalin
