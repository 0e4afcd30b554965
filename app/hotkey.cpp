#include "app/hotkey.h"

#include "app/tray_icon.h"
#include "l10n/catalog.h"

#include <algorithm>

namespace tovalin {
namespace {

bool registerWithSystem(HWND window, const Hotkey& chord) {
    // Without MOD_NOREPEAT a held chord would pin and unpin at the key repeat rate.
    return RegisterHotKey(window, kPinHotkeyId, chord.modifiers | MOD_NOREPEAT, chord.key) != 0;
}

void unregisterWithSystem(HWND window) {
    UnregisterHotKey(window, kPinHotkeyId);
}

HotkeyCalls systemCalls(const TrayIcon* icon) {
    HotkeyCalls calls{registerWithSystem, unregisterWithSystem, {}};
    if (icon) {
        calls.warnTaken = [icon](const Hotkey& chord) {
            showTrayBalloon(*icon, catalogText(msg::ProductName),
                            catalogFormat(msg::HotkeyTaken, formatHotkey(chord)), kUnaskedWarning);
        };
    }
    return calls;
}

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
        if (calls.warnTaken) {
            calls.warnTaken(wanted);
        }
    }
}

void followHotkeySetting(HotkeyRegistration& state, HWND mainWindow, const Hotkey& wanted,
                         const TrayIcon& icon) {
    syncHotkey(state, mainWindow, wanted, systemCalls(&icon));
}

void releaseHotkey(HotkeyRegistration& state, HWND mainWindow) {
    syncHotkey(state, mainWindow, hotkeyOff(), systemCalls(nullptr)); // nothing to warn of
}

} // namespace tovalin
