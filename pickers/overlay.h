#pragma once

#include "base/unique_resource.h"
#include "base/virtual_screen.h"
#include "pickers/picker_geometry.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

// A picker's state, stored with its overlay at WM_NCCREATE (which also records
// the overlay's handle in the state); null before that.
template <typename State> State* overlayState(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* state =
            static_cast<State*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
        state->overlay = window;
        return state;
    }
    return reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A picker's window procedure: the state attached at WM_NCCREATE, painted
// when shown, the capture released when destroyed; every other message is
// handed to Handle with the state.
template <typename State, void (*Paint)(State&),
          LRESULT (*Handle)(State&, HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK overlayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    State* state = overlayState<State>(window, message, lParam);
    if (message == WM_NCCREATE) {
        return TRUE;
    }
    if (!state) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_SHOWWINDOW:
        if (wParam) {
            Paint(*state);
        }
        return 0;
    case WM_DESTROY:
        if (GetCapture() == window) {
            ReleaseCapture();
        }
        return 0;
    default:
        return Handle(*state, window, message, wParam, lParam);
    }
}

// The DPI of the monitor that holds most of the area (96 when unknown): the
// overlay spans every monitor, its marks are sized where the user looks.
[[nodiscard]] UINT dpiAt(const RECT& area);
// The system's message font at dpi, for the Confirm button.
[[nodiscard]] HFONT createMessageFont(UINT dpi);

// Creates the full-screen layered overlay of a picker, owned by owner.
[[nodiscard]] HWND createOverlay(const wchar_t* className, HWND owner, const VirtualScreen& screen,
                                 void* state);

// The life of a picker's overlay: created (its WM_NCCREATE stores the handle
// in `overlay`), shown in front, and run as a modal window of its owner.
// False when it could not be created.
[[nodiscard]] bool runPickerOverlay(const wchar_t* className, HWND owner,
                                    const VirtualScreen& screen, void* state, HWND& overlay,
                                    const std::function<void()>& afterShow = {});

// The monitor an area is on (the nearest one), in the coordinates of the
// overlay that starts at the virtual screen's origin.
[[nodiscard]] RECT monitorInOverlay(const RECT& area, const VirtualScreen& screen);

// The live numbers of a picker, drawn beside its rectangle (client coordinates).
struct Readout {
    std::wstring text;
    RECT target{0, 0, 0, 0};
    RECT blocked{0, 0, 0, 0}; // kept clear besides the hint band; empty for none
};

// What a picker keeps while its overlay lives: one overlay-sized top-down
// bitmap in a memory DC with the text font selected, and where the last
// frame's marks were. A bitmap per mouse move would be 66 MB on two 4K monitors.
struct OverlayCanvas {
    OverlayCanvas() = default;
    OverlayCanvas(OverlayCanvas&&) = default;
    // The selections go back into the old DC before it is deleted, which the
    // members' own order would not do.
    OverlayCanvas& operator=(OverlayCanvas&& other) noexcept;
    ~OverlayCanvas() = default;

    unique_hdc dc;
    unique_hbitmap bitmap;
    unique_select_object bitmapSelection;
    unique_hfont font;
    unique_select_object fontSelection;
    PixelBuffer pixels;
    std::optional<RECT> marks;    // none before the first frame
    PickerMetrics metrics;        // set by the picker before its first frame
    RECT hintMonitor{0, 0, 0, 0}; // where the hint goes (client coordinates); empty: all
};

// All or nothing: false, and the canvas left empty, when no bitmap can be had.
[[nodiscard]] bool createOverlayCanvas(OverlayCanvas& canvas, int width, int height);

// One frame into the canvas: the pixels from paintPixels, the hint text in the
// bottom band, then the readout if any. `marks` is where the picture differs
// from the veil; only repaintArea of the last and these marks (the readouts
// included) is drawn again, everything the first time. Gives what was drawn.
RECT renderOverlay(OverlayCanvas& canvas, const RECT& marks,
                   const std::function<void(PixelBuffer)>& paintPixels, const HintText& hint,
                   const Readout* readout);

// Renders a frame (the canvas made at the first one) and hands only what it
// drew to UpdateLayeredWindowIndirect. Silently skipped when no bitmap can be had.
void paintOverlay(HWND overlay, OverlayCanvas& canvas, const VirtualScreen& screen,
                  const RECT& marks, const std::function<void(PixelBuffer)>& paintPixels,
                  const HintText& hint, const Readout* readout = nullptr);

// GDI text leaves alpha 0 behind, which a layered window shows as holes:
// text pixels in the band get the veil's alpha raised by their coverage.
void restoreTextAlpha(PixelBuffer buffer, const RECT& band);

} // namespace tovalin
