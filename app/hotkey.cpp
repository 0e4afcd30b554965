#include "app/hotkey.h"

#include "app/tray_icon.h"
#include "l10n/catalog.h"

#include <algorithm>

namespace tovalin {
namespace {

HotkeyRegistration gRegistration;

bool registerWithSystem(HWND window, const Hotkey& chord) {
    // Without MOD_NOREPEAT a held chord would pin and unpin at the key repeat rate.
    return RegisterHotKey(window, kPinHotkeyId, chord.modifiers | MOD_NOREPEAT, chord.key) != 0;
}

void unregisterWithSystem(HWND window) {
    UnregisterHotKey(window, kPinHotkeyId);
}

void warnWithBalloon(const Hotkey& chord) {
    showTrayBalloon(catalogText(msg::ProductName),
                    catalogFormat(msg::HotkeyTaken, formatHotkey(chord)), kUnaskedWarning);
}

constexpr HotkeyCalls kSystemCalls{registerWithSystem, unregisterWithSystem, warnWithBalloon};

} // namespace

void syncHotkey(HotkeyRegistration& state, HWND window, const Hotkey& wanted,
                const HotkeyCalls& calls) {
    if (state.holds && state.held == wanted) {
        return;
    }
    if (state.holds) {
        calls.unregisterChord(window);
        state.holds = false;
    }
    if (!wanted.on) {
        return;
    }
    if (calls.registerChord(window, wanted)) {
        state.holds = true;
        state.held = wanted;
        return;
    }
    if (std::find(state.warned.begin(), state.warned.end(), wanted) == state.warned.end()) {
        state.warned.push_back(wanted);
        calls.warnTaken(wanted);
    }
}

void followHotkeySetting(HWND mainWindow, const Hotkey& wanted) {
    syncHotkey(gRegistration, mainWindow, wanted, kSystemCalls);
}

void releaseHotkey(HWND mainWindow) {
    syncHotkey(gRegistration, mainWindow, hotkeyOff(), kSystemCalls);
}

} // namespace tovalin
