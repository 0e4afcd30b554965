#pragma once

#include "pickers/overlay.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

struct SizePickerState {
    HWND overlay = nullptr;
    HWND confirmButton = nullptr;
    HINSTANCE instance = nullptr;
    VirtualScreen screen; // read once per picker
    OverlayCanvas canvas;
    SIZE minSize{0, 0};
    SIZE maxSize{0, 0}; // 0: no limit on that axis
    RECT rect{0, 0, 0, 0};
    PickerPart dragPart = PickerPart::None;
    POINT dragStartCursor{0, 0};
    RECT dragStartRect{0, 0, 0, 0};
    bool confirmed = false;
    std::wstring hint;        // what the picker sets ({0}: for which window)
    std::wstring hintSubject; // the window's title, shortened where the hint must fit
    unique_hfont buttonFont;
};

// The size beside the rectangle (client coordinates), clear of the Confirm button.
[[nodiscard]] Readout sizeReadout(const RECT& clientRect,
                                  const PickerMetrics& m = kPickerMetrics96);

// Bounds a caller puts on the size the user may choose, beyond the picker's
// own minimum: at least atLeast, at most atMost where it is above 0.
struct PickerSizeLimits {
    SIZE atLeast{0, 0};
    SIZE atMost{0, 0};
};

// Lets the user move and resize a rectangle on a full-screen overlay; the
// rectangle on Enter or Confirm, nothing on Esc or when a picker already runs.
// The hint says what is set for which window ({0}, the subject); empty: the
// plain instructions.
[[nodiscard]] std::optional<RECT> runSizePicker(const RECT& initial, HWND owner,
                                                const PickerSizeLimits& limits = {},
                                                std::wstring_view hint = {},
                                                std::wstring_view subject = {});

} // namespace tovalin
