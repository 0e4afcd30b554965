#include "pickers/region_picker.h"

#include "l10n/catalog.h"
#include "base/names.h"
#include "base/window_class.h"
#include "l10n/text_forms.h"
#include "pickers/picker_state.h"

#include <windowsx.h>

namespace tovalin {
namespace {

bool isUsable(const RECT& r) {
    return r.right > r.left && r.bottom > r.top;
}

void paint(RegionPickerState& state) {
    const RECT picked = selectionRect(state.anchor, state.current);
    RECT selection = picked;
    OffsetRect(&selection, -state.screen.left, -state.screen.top);
    RECT window = state.window.value_or(RECT{0, 0, 0, 0});
    OffsetRect(&window, -state.screen.left, -state.screen.top);
    const Readout readout = regionReadout(picked, state.screen);
    paintOverlay(
        state.overlay, state.canvas, state.screen, regionPickerMarks(selection),
        [&](PixelBuffer buffer) { paintRegionPicker(buffer, selection, window); },
        HintText{regionHint(state), state.hintSubject}, &readout);
}

void close(RegionPickerState& state) {
    if (state.dragging) {
        ReleaseCapture();
        state.dragging = false;
    }
    if (state.overlay) {
        HWND overlay = state.overlay;
        state.overlay = nullptr;
        DestroyWindow(overlay);
    }
}

POINT screenPoint(const RegionPickerState& state, LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam) + state.screen.left, GET_Y_LPARAM(lParam) + state.screen.top};
}

LRESULT handleMessage(RegionPickerState& state, HWND window, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        SetCapture(window);
        state.dragging = true;
        state.anchor = state.current = screenPoint(state, lParam);
        paint(state);
        return 0;
    case WM_MOUSEMOVE:
        if (state.dragging) {
            state.current = screenPoint(state, lParam);
            paint(state);
        }
        return 0;
    case WM_LBUTTONUP:
        if (state.dragging) {
            state.current = screenPoint(state, lParam);
            state.result = selectionRect(state.anchor, state.current);
            state.confirmed = isUsable(state.result);
            close(state); // a release always ends the picker
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            state.confirmed = false;
            close(state);
            return 0;
        }
        if (wParam == VK_RETURN) {
            const RECT selection = selectionRect(state.anchor, state.current);
            if (isUsable(selection)) {
                state.result = selection;
                state.confirmed = true;
                close(state);
            }
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

const std::wstring& regionHint(const RegionPickerState& state) {
    return isUsable(selectionRect(state.anchor, state.current)) ? state.hintKeep : state.hintNew;
}

Readout regionReadout(const RECT& selection, const VirtualScreen& screen) {
    if (!isUsable(selection)) {
        return Readout{};
    }
    RECT client = selection;
    OffsetRect(&client, -screen.left, -screen.top);
    return Readout{formatRect(selection), client, RECT{0, 0, 0, 0}};
}

std::optional<RECT> runRegionPicker(HWND owner, const RegionPickerView& view) {
    if (isAnyPickerActive()) {
        return std::nullopt;
    }
    setRegionPickerActive(true);
    const scope_exit inactive{[] { setRegionPickerActive(false); }};
    RegionPickerState state;
    if (view.initial && isUsable(*view.initial)) {
        state.anchor = POINT{view.initial->left, view.initial->top};
        state.current = POINT{view.initial->right, view.initial->bottom};
    }
    if (view.window && isUsable(*view.window)) {
        state.window = view.window;
    }
    state.hintKeep = view.hintKeep.empty() ? catalogText(msg::RegionPickerHint) : view.hintKeep;
    state.hintNew = view.hintNew.empty() ? catalogText(msg::RegionPickerHint) : view.hintNew;
    state.hintSubject = view.hintSubject;
    state.screen = readVirtualScreen();
    // Sized for the monitor of the window, or of the pointer.
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    const RECT onMonitor =
        state.window.value_or(RECT{cursor.x, cursor.y, cursor.x + 1, cursor.y + 1});
    state.canvas.metrics = pickerMetrics(dpiAt(onMonitor));
    state.canvas.hintMonitor = monitorInOverlay(onMonitor, state.screen);
    if (!registerWindowClass(names::kRegionPickerClass,
                             overlayProc<RegionPickerState, paint, handleMessage>, IDC_CROSS) ||
        !runPickerOverlay(names::kRegionPickerClass, owner, state.screen, &state, state.overlay)) {
        return std::nullopt;
    }
    if (state.confirmed && isUsable(state.result)) {
        return state.result;
    }
    return std::nullopt;
}

} // namespace tovalin
