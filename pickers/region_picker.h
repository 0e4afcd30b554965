#pragma once

#include "pickers/overlay.h"

#include <windows.h>

#include <optional>

namespace tovalin {

struct RegionPickerState {
    HWND overlay = nullptr;
    VirtualScreen screen; // read once per picker
    OverlayCanvas canvas;
    POINT anchor{0, 0};
    POINT current{0, 0};
    bool dragging = false;
    bool confirmed = false;
    RECT result{0, 0, 0, 0};
};

// The rectangle in screen coordinates, beside the selection; no text while
// nothing is selected.
[[nodiscard]] Readout regionReadout(const RECT& selection, const VirtualScreen& screen);

// The user drags a rectangle from one corner to the other; releasing the
// button ends the picker. Nothing on Esc, on a click without movement, or
// when a picker already runs.
[[nodiscard]] std::optional<RECT> runRegionPicker(HWND owner, std::optional<RECT> initial = {});

} // namespace tovalin
