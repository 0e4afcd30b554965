#pragma once

#include "pickers/overlay.h"

#include <windows.h>

#include <optional>
#include <string>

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
    std::optional<RECT> window; // outlined, screen coordinates
    std::wstring hintKeep;
    std::wstring hintNew;
    std::wstring hintSubject;
};

// What the picker shows before the user drags: the window's rectangle as a
// thin outline, the rule's region as the selection that Enter keeps, and the
// hints while there is a region to keep and before there is one (empty: the
// plain instructions).
struct RegionPickerView {
    std::optional<RECT> window;
    std::optional<RECT> initial;
    std::wstring hintKeep; // {0}: the subject
    std::wstring hintNew;
    std::wstring hintSubject; // the window's title, shortened where the hint must fit
};

// The hint for the moment: Enter is offered only while Enter has a region to keep.
[[nodiscard]] const std::wstring& regionHint(const RegionPickerState& state);

// The rectangle in screen coordinates, beside the selection; no text while
// nothing is selected.
[[nodiscard]] Readout regionReadout(const RECT& selection, const VirtualScreen& screen);

// The user drags a rectangle from one corner to the other; releasing the
// button ends the picker. Nothing on Esc, on a click without movement, or
// when a picker already runs.
[[nodiscard]] std::optional<RECT> runRegionPicker(HWND owner, const RegionPickerView& view = {});

} // namespace tovalin
