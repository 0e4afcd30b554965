#include "pickers/size_picker.h"

#include "l10n/catalog.h"
#include "base/names.h"
#include "base/window_class.h"
#include "l10n/text_forms.h"
#include "pickers/picker_state.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace tovalin {
namespace {

RECT clientRect(const SizePickerState& state) {
    RECT r = state.rect;
    OffsetRect(&r, -state.screen.left, -state.screen.top);
    return r;
}

bool atLeastMinimum(const SizePickerState& state) {
    return state.rect.right - state.rect.left >= state.minSize.cx &&
           state.rect.bottom - state.rect.top >= state.minSize.cy;
}

void finish(SizePickerState& state, bool confirmed) {
    state.confirmed = confirmed;
    if (state.dragPart != PickerPart::None) {
        ReleaseCapture();
        state.dragPart = PickerPart::None;
    }
    if (state.confirmButton && IsWindow(state.confirmButton)) {
        DestroyWindow(state.confirmButton);
    }
    state.confirmButton = nullptr;
    if (state.overlay) {
        HWND overlay = state.overlay;
        state.overlay = nullptr;
        DestroyWindow(overlay);
    }
}

LRESULT CALLBACK buttonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR data) {
    if (message == WM_LBUTTONUP) {
        auto* state = reinterpret_cast<SizePickerState*>(data);
        if (atLeastMinimum(*state)) {
            finish(*state, true);
        }
        return 0;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

void placeConfirmButton(SizePickerState& state) {
    const RECT r = clientRect(state);
    if (r.right <= r.left || r.bottom <= r.top) {
        if (state.confirmButton && IsWindow(state.confirmButton)) {
            DestroyWindow(state.confirmButton);
        }
        state.confirmButton = nullptr;
        return;
    }
    const PickerMetrics& m = state.canvas.metrics;
    const int buttonWidth = 2 * m.buttonHalfWidth, buttonHeight = 2 * m.buttonHalfHeight;
    const int x = state.screen.left + (r.left + r.right) / 2 - m.buttonHalfWidth;
    const int y = state.screen.top + (r.top + r.bottom) / 2 - m.buttonHalfHeight;
    if (state.confirmButton && IsWindow(state.confirmButton)) {
        SetWindowPos(state.confirmButton, HWND_TOPMOST, x, y, buttonWidth, buttonHeight,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return;
    }
    // Never takes the focus from the overlay, so Enter and Esc keep working.
    state.confirmButton =
        CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOPMOST, L"BUTTON", catalogText(msg::Confirm),
                        WS_POPUP | WS_VISIBLE | WS_TABSTOP, x, y, buttonWidth, buttonHeight,
                        state.overlay, nullptr, state.instance, nullptr);
    if (!state.confirmButton) {
        return;
    }
    const HGDIOBJ font = state.buttonFont ? static_cast<HGDIOBJ>(state.buttonFont.get())
                                          : GetStockObject(DEFAULT_GUI_FONT);
    SendMessageW(state.confirmButton, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SetWindowSubclass(state.confirmButton, buttonProc, 1, reinterpret_cast<DWORD_PTR>(&state));
    SetWindowPos(state.confirmButton, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void paint(SizePickerState& state) {
    const RECT r = clientRect(state);
    const PickerMetrics& m = state.canvas.metrics;
    const Readout readout = sizeReadout(r, m);
    paintOverlay(
        state.overlay, state.canvas, state.screen, sizePickerMarks(r, m),
        [&](PixelBuffer buffer) { paintSizePicker(buffer, r, m); },
        HintText{state.hint, state.hintSubject}, &readout);
    placeConfirmButton(state);
}

LPCWSTR cursorFor(PickerPart part) {
    switch (part) {
    case PickerPart::Left:
    case PickerPart::Right:
        return IDC_SIZEWE;
    case PickerPart::Top:
    case PickerPart::Bottom:
        return IDC_SIZENS;
    case PickerPart::TopLeft:
    case PickerPart::BottomRight:
        return IDC_SIZENWSE;
    case PickerPart::TopRight:
    case PickerPart::BottomLeft:
        return IDC_SIZENESW;
    default:
        return IDC_ARROW;
    }
}

bool onSetCursor(SizePickerState& state, HWND window, LPARAM lParam) {
    if (LOWORD(lParam) != HTCLIENT) {
        return false;
    }
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    SetCursor(
        LoadCursorW(nullptr, cursorFor(hitTestPicker(clientRect(state), p, state.canvas.metrics))));
    return true;
}

void onLButtonDown(SizePickerState& state, HWND window, LPARAM lParam) {
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const PickerPart part = hitTestPicker(clientRect(state), p, state.canvas.metrics);
    if (part != PickerPart::None) {
        SetCapture(window);
        state.dragPart = part;
        state.dragStartCursor = POINT{p.x + state.screen.left, p.y + state.screen.top};
        state.dragStartRect = state.rect;
    }
}

void onMouseMove(SizePickerState& state, LPARAM lParam) {
    if (state.dragPart == PickerPart::None) {
        return;
    }
    const POINT p{GET_X_LPARAM(lParam) + state.screen.left,
                  GET_Y_LPARAM(lParam) + state.screen.top};
    state.rect = clampRectToScreen(dragRect(state.dragPart, p, state.dragStartRect, state.minSize,
                                            state.dragStartCursor, state.maxSize),
                                   screenBounds(state.screen), state.minSize);
    paint(state);
}

void onLButtonUp(SizePickerState& state) {
    if (state.dragPart != PickerPart::None) {
        ReleaseCapture();
        state.dragPart = PickerPart::None;
        paint(state);
    }
}

bool onKeyDown(SizePickerState& state, WPARAM key) {
    if (key == VK_ESCAPE) {
        finish(state, false);
        return true;
    }
    if (key == VK_RETURN && atLeastMinimum(state)) {
        finish(state, true);
        return true;
    }
    return false;
}

// Windows keeps an owned window above its owner; Wine may leave the activated
// overlay over its button, so the overlay checks whenever it is moved,
// activated or pointed at.
void keepButtonOnTop(const SizePickerState& state) {
    if (!state.confirmButton || !IsWindow(state.confirmButton)) {
        return;
    }
    for (HWND above = GetWindow(state.overlay, GW_HWNDPREV); above;
         above = GetWindow(above, GW_HWNDPREV)) {
        if (above == state.confirmButton) {
            return;
        }
    }
    SetWindowPos(state.confirmButton, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT handleMessage(SizePickerState& state, HWND window, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR:
        keepButtonOnTop(state);
        return onSetCursor(state, window, lParam) ? TRUE
                                                  : DefWindowProcW(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        onLButtonDown(state, window, lParam);
        return 0;
    case WM_MOUSEMOVE:
        keepButtonOnTop(state);
        onMouseMove(state, lParam);
        return 0;
    case WM_LBUTTONUP:
        onLButtonUp(state);
        return 0;
    case WM_KEYDOWN:
        return onKeyDown(state, wParam) ? 0 : DefWindowProcW(window, message, wParam, lParam);
    case WM_WINDOWPOSCHANGED:
    case WM_ACTIVATE:
        keepButtonOnTop(state);
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

Readout sizeReadout(const RECT& r, const PickerMetrics& m) {
    return Readout{formatSize(r.right - r.left, r.bottom - r.top), r, confirmButtonArea(r, m)};
}

std::optional<RECT> runSizePicker(const RECT& initial, HWND owner, const PickerSizeLimits& limits,
                                  std::wstring_view hint, std::wstring_view subject) {
    if (isAnyPickerActive()) {
        return std::nullopt;
    }
    setSizePickerActive(true);
    const scope_exit inactive{[] { setSizePickerActive(false); }};
    SizePickerState state;
    state.instance = GetModuleHandleW(nullptr);
    state.screen = readVirtualScreen();
    state.hint = hint.empty() ? std::wstring(catalogText(msg::SizePickerHint)) : std::wstring(hint);
    state.hintSubject = subject;
    const SIZE floor = pickerMinimumSize(state.screen.width, state.screen.height);
    state.minSize =
        SIZE{std::max(floor.cx, limits.atLeast.cx), std::max(floor.cy, limits.atLeast.cy)};
    // A maximum below the picker's own minimum cannot be kept to.
    state.maxSize = SIZE{limits.atMost.cx > 0 ? std::max(limits.atMost.cx, state.minSize.cx) : 0,
                         limits.atMost.cy > 0 ? std::max(limits.atMost.cy, state.minSize.cy) : 0};
    state.rect =
        normalizeInitialRect(initial, state.minSize, screenBounds(state.screen), state.maxSize);
    // Sized for the monitor the rectangle starts on.
    const UINT dpi = dpiAt(state.rect);
    state.canvas.metrics = pickerMetrics(dpi);
    state.canvas.hintMonitor = monitorInOverlay(state.rect, state.screen);
    state.buttonFont.reset(createMessageFont(dpi));

    if (!registerWindowClass(names::kSizePickerClass,
                             overlayProc<SizePickerState, paint, handleMessage>, IDC_ARROW) ||
        !runPickerOverlay(names::kSizePickerClass, owner, state.screen, &state, state.overlay,
                          // Showing and activating the overlay can raise it over its button.
                          [&] { placeConfirmButton(state); })) {
        return std::nullopt;
    }
    if (state.confirmButton && IsWindow(state.confirmButton)) {
        DestroyWindow(state.confirmButton);
    }
    if (state.confirmed && state.rect.right > state.rect.left &&
        state.rect.bottom > state.rect.top) {
        return state.rect;
    }
    return std::nullopt;
}

} // namespace tovalin
