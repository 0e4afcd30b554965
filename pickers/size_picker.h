#pragma once

#include "pickers/overlay.h"

#include <windows.h>

#include <optional>

namespace tovalin {

struct SizePickerState {
    HWND overlay = nullptr;
    HWND confirmButton = nullptr;
    HWND owner = nullptr;
    HINSTANCE instance = nullptr;
    VirtualScreen screen; // read once per picker
    OverlayCanvas canvas;
    SIZE minSize{0, 0};
    RECT rect{0, 0, 0, 0};
    int dragPart = kPartNone;
    POINT dragStartCursor{0, 0};
    RECT dragStartRect{0, 0, 0, 0};
    bool confirmed = false;
};

// The size beside the rectangle (client coordinates), clear of the Confirm button.
[[nodiscard]] Readout sizeReadout(const RECT& clientRect);

// Lets the user move and resize a rectangle on a full-screen overlay; the
// rectangle on Enter or Confirm, nothing on Esc or when a picker already runs.
[[nodiscard]] std::optional<RECT> runSizePicker(const RECT& initial, HWND owner);

} // namespace tovalin
