#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tovalin {

// What this program changed on another program's window is recorded on that
// window itself, in window properties of its own: they outlive the process
// that set them, so a run that starts after this one was killed or crashed
// can give every window back what its own program made of it. A mark holds
// values, never a pointer into this program's memory. Every mark goes when
// the window is given back.

// Layered attributes as GetLayeredWindowAttributes reads them.
struct LayeredAttributes {
    COLORREF colorKey = 0; // 24 bits
    BYTE alpha = 255;
    DWORD flags = 0; // LWA_ALPHA | LWA_COLORKEY; 0: none
    friend bool operator==(const LayeredAttributes&, const LayeredAttributes&) = default;
};

// The opacity of a layered window: what it had of its own (nothing when this
// program added the style) and the alpha and flags this program wrote to it
// last (flags 0: nothing yet), always with the window's own colour key.
struct OpacityMark {
    LayeredAttributes own;
    BYTE writtenAlpha = 255;
    DWORD writtenFlags = 0;
    friend bool operator==(const OpacityMark&, const OpacityMark&) = default;
};

// Every mark of one window.
struct WindowMarks {
    bool topmost = false;   // made topmost here while it was not
    DWORD addedExStyle = 0; // extended-style bits added here (WS_EX_LAYERED ...)
    std::optional<OpacityMark> opacity;
    [[nodiscard]] bool any() const { return topmost || addedExStyle != 0 || opacity.has_value(); }
};

// A mark as the property's value, and back; nothing for a value that no
// mark gives (0 is no mark: GetPropW reads an absent property as 0).
[[nodiscard]] uintptr_t encodeOpacityMark(const OpacityMark& mark);
[[nodiscard]] std::optional<OpacityMark> decodeOpacityMark(uintptr_t value);

// What a marked window shows now.
struct MarkedWindowState {
    bool topmost = false;
    DWORD exStyle = 0;
    std::optional<LayeredAttributes> layered; // none when they cannot be read
};
// What giving it back takes. Only what still shows this program's values is
// undone: an alpha its program set since stays, and with it the style.
struct GiveBack {
    bool dropTopmost = false;
    DWORD removeExStyle = 0;
    std::optional<LayeredAttributes> restoreLayered;
};
[[nodiscard]] GiveBack giveBackFor(const WindowMarks& marks, const MarkedWindowState& now);
// Whether the window shows what this program wrote.
[[nodiscard]] bool showsWritten(const OpacityMark& mark,
                                const std::optional<LayeredAttributes>& now);

// --- On the window ----------------------------------------------------------
// Each write returns false where the window refused it (an elevated program's,
// which this program does not change either).

[[nodiscard]] WindowMarks readMarks(HWND window);
bool markTopmost(HWND window);
void clearTopmostMark(HWND window);
// Adds bits to those recorded; clearing takes only the bits given.
bool markAddedExStyle(HWND window, DWORD bits);
void clearAddedExStyleMark(HWND window, DWORD bits);
bool markOpacity(HWND window, const OpacityMark& mark);
void clearOpacityMark(HWND window);
void clearAllMarks(HWND window);

// The layered attributes a window shows, where they can be read.
[[nodiscard]] std::optional<LayeredAttributes> readLayeredAttributes(HWND window);

// At start, before the first pass: every top-level window that carries marks
// is given back what they say, its owned windows' topmost with it, and the
// marks go. A window whose program does not answer keeps them for a later
// start (a style change waits on its thread). Returns the windows given back.
std::vector<HWND> giveBackMarkedWindows();

} // namespace tovalin
