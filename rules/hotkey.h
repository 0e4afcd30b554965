#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

// The key chord that pins the foreground window: MOD_ flags and a virtual key.
// Off is {false, 0, 0}.
struct Hotkey {
    bool on = true;
    UINT modifiers = MOD_CONTROL | MOD_WIN;
    UINT key = 'T';
};
[[nodiscard]] bool operator==(const Hotkey& a, const Hotkey& b);
// The chords that step the foreground window's opacity by default.
inline constexpr Hotkey kOpacityDownChord{true, MOD_CONTROL | MOD_WIN, VK_NEXT};
inline constexpr Hotkey kOpacityUpChord{true, MOD_CONTROL | MOD_WIN, VK_PRIOR};
// Ctrl+Win+End: no shortcut of Windows' own.
inline constexpr Hotkey kThroughPauseChord{true, MOD_CONTROL | MOD_WIN, VK_END};
[[nodiscard]] Hotkey hotkeyOff();
// A chord Windows or every program relies on (Alt+F4, Alt+Tab, Win+L, ...):
// never taken from them.
[[nodiscard]] bool isReservedChord(const Hotkey& hotkey);

// "Ctrl+Alt+P": the modifiers Ctrl, Alt, Shift and Win in any order, each at
// most once and at least one of Ctrl, Alt and Win among them, then one key
// (A-Z, 0-9, F1-F24 or a named key such as Space, PageUp or Esc); case and blanks
// around the + are ignored. "off" switches the chord off. Nothing when malformed.
[[nodiscard]] std::optional<Hotkey> parseHotkey(std::wstring_view text);
// The form the file is written in and the warning names: "Ctrl+Win+T", "off".
[[nodiscard]] std::wstring formatHotkey(const Hotkey& hotkey);

} // namespace tovalin
