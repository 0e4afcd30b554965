#include "pickers/opacity_picker.h"

#include "base/names.h"
#include "base/text_fit.h"
#include "base/unique_resource.h"
#include "l10n/catalog.h"
#include "pickers/picker_geometry.h"
#include "pickers/picker_state.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace tovalin {
namespace {

constexpr int kLowest = 20;
constexpr int kHighest = 100;

// Layout at 96 DPI, scaled to the screen's.
constexpr int kClientWidth = 300;
constexpr int kPadding = 10;
constexpr int kValueWidth = 64;
constexpr int kSliderHeight = 30;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 26;
constexpr int kGap = 6;
constexpr size_t kSubjectLength = 60;

struct OpacityPickerState {
    HWND panel = nullptr;
    HWND hintLabel = nullptr;
    HWND slider = nullptr;
    HWND value = nullptr;
    HWND confirm = nullptr;
    unique_hwnd tooltip;
    unique_hfont font;
    int dpi = 96;
    int percent = kHighest;
    const std::function<void(int)>* preview = nullptr;
    std::wstring hint; // as shown: the subject in it, broken into lines
    bool wasActive = false;
    bool confirmed = false;
};

bool gClassRegistered = false;

int scaled(const OpacityPickerState& state, int value) {
    return MulDiv(value, state.dpi, 96);
}

void showValue(const OpacityPickerState& state) {
    const std::wstring text = catalogFormat(msg::OpacityPercent, std::to_wstring(state.percent));
    SetWindowTextW(state.value, text.c_str());
}

void finish(OpacityPickerState& state, bool confirmed) {
    state.confirmed = confirmed;
    if (state.panel) {
        HWND panel = state.panel;
        state.panel = nullptr;
        DestroyWindow(panel);
    }
}

void onSlider(OpacityPickerState& state) {
    const int percent = static_cast<int>(SendMessageW(state.slider, TBM_GETPOS, 0, 0));
    if (percent == state.percent) {
        return;
    }
    state.percent = percent;
    showValue(state);
    if (state.preview && *state.preview) {
        (*state.preview)(percent);
    }
}

// Breaks the hint into lines of the panel's width in its font, never one
// word alone on the last line (a static control's own wrap would); gives the height.
int layoutHint(OpacityPickerState& state, int width) {
    const unique_hdc_window dc = getDc(state.panel);
    const unique_select_object font = selectObject(dc.get(), state.font.get());
    const HDC measuring = dc.get();
    const auto textWidth = [measuring](std::wstring_view text) {
        SIZE size{0, 0};
        GetTextExtentPoint32W(measuring, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    std::wstring lines;
    for (const std::wstring& line : wrapLines(state.hint, width, textWidth)) {
        lines += (lines.empty() ? L"" : L"\n") + line;
    }
    state.hint = lines;
    RECT r{0, 0, width, 0};
    DrawTextW(measuring, state.hint.c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX);
    return std::max(static_cast<int>(r.bottom), scaled(state, 16));
}

// Above the slider, where it hides neither the slider's value nor Confirm below it.
void placeTooltip(const OpacityPickerState& state) {
    RECT slider{}, tip{}, confirm{};
    GetWindowRect(state.slider, &slider);
    GetWindowRect(state.tooltip.get(), &tip);
    GetWindowRect(state.confirm, &confirm);
    POINT cursor{slider.left, slider.top};
    GetCursorPos(&cursor);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&slider, MONITOR_DEFAULTTONEAREST), &monitor);
    const POINT at = placeSliderTip(cursor, SIZE{tip.right - tip.left, tip.bottom - tip.top},
                                    slider, confirm, monitor.rcWork, scaled(state, 2));
    SetWindowPos(state.tooltip.get(), nullptr, at.x, at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND child(const OpacityPickerState& state, const wchar_t* className, const wchar_t* text,
           DWORD style, int id) {
    HWND window = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                  state.panel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleW(nullptr), nullptr);
    if (window) {
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(state.font.get()), FALSE);
    }
    return window;
}

// The children, laid out top to bottom; gives the client height.
int createChildren(OpacityPickerState& state) {
    const int pad = scaled(state, kPadding);
    const int inner = scaled(state, kClientWidth) - 2 * pad;
    const int hint = layoutHint(state, inner);
    state.hintLabel = child(state, L"STATIC", state.hint.c_str(), SS_LEFT | SS_NOPREFIX, 0);
    MoveWindow(state.hintLabel, pad, pad, inner, hint, FALSE);

    const int sliderTop = pad + hint + scaled(state, kGap);
    const int valueWidth = scaled(state, kValueWidth);
    state.slider =
        child(state, TRACKBAR_CLASSW, L"", WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM, 1);
    MoveWindow(state.slider, pad, sliderTop, inner - valueWidth, scaled(state, kSliderHeight),
               FALSE);
    SendMessageW(state.slider, TBM_SETRANGE, FALSE, MAKELPARAM(kLowest, kHighest));
    SendMessageW(state.slider, TBM_SETTICFREQ, 10, 0);
    SendMessageW(state.slider, TBM_SETLINESIZE, 0, 1);
    SendMessageW(state.slider, TBM_SETPAGESIZE, 0, 10);
    SendMessageW(state.slider, TBM_SETPOS, TRUE, state.percent);

    state.value = child(state, L"STATIC", L"", SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 0);
    MoveWindow(state.value, pad + inner - valueWidth, sliderTop, valueWidth,
               scaled(state, kSliderHeight), FALSE);
    showValue(state);

    const int buttonTop = sliderTop + scaled(state, kSliderHeight) + scaled(state, kGap);
    const int buttonWidth = scaled(state, kButtonWidth);
    state.confirm =
        child(state, L"BUTTON", catalogText(msg::Confirm), WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
    MoveWindow(state.confirm, pad + inner - buttonWidth, buttonTop, buttonWidth,
               scaled(state, kButtonHeight), FALSE);

    state.tooltip.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                        state.panel, nullptr, GetModuleHandleW(nullptr), nullptr));
    if (state.tooltip) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = state.panel;
        tool.uId = reinterpret_cast<UINT_PTR>(state.slider);
        tool.lpszText = const_cast<wchar_t*>(catalogText(msg::OpacityPickerTooltip));
        SendMessageW(state.tooltip.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return buttonTop + scaled(state, kButtonHeight) + pad;
}

LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* state = static_cast<OpacityPickerState*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
        state->panel = window;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto* state = reinterpret_cast<OpacityPickerState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!state) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_HSCROLL:
        onSlider(*state);
        return 0;
    case WM_NOTIFY:
        if (state->tooltip &&
            reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == state->tooltip.get() &&
            reinterpret_cast<const NMHDR*>(lParam)->code == TTN_SHOW) {
            placeTooltip(*state);
            return TRUE; // shown where placed
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            onSlider(*state); // a value the slider holds but has not reported
            finish(*state, LOWORD(wParam) == IDOK);
        }
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_ACTIVATE:
        // Clicked away: as Esc, so that the menu does not wait for a panel out of sight.
        if (LOWORD(wParam) != WA_INACTIVE) {
            state->wasActive = true;
        } else if (state->wasActive && state->panel) {
            finish(*state, false);
        }
        return 0;
    case WM_CLOSE:
        finish(*state, false);
        return 0;
    case WM_DESTROY:
        state->tooltip.reset();
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool ensureClass() {
    if (gClassRegistered) {
        return true;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = panelProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = names::kOpacityPickerClass;
    gClassRegistered = RegisterClassW(&windowClass) != 0;
    return gClassRegistered;
}

unique_hfont messageFont(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        return unique_hfont{CreateFontIndirectW(&metrics.lfMessageFont)};
    }
    LOGFONTW font{};
    font.lfHeight = -MulDiv(9, dpi, 72);
    wcscpy_s(font.lfFaceName, L"Segoe UI");
    return unique_hfont{CreateFontIndirectW(&font)};
}

// Dialog keys (Enter, Esc, Tab, the arrows on the slider) work as in a dialog;
// a WM_QUIT ends the picker and is posted again for the program's own loop.
void runPanelLoop(OpacityPickerState& state) {
    MSG message;
    while (state.panel && IsWindow(state.panel)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            finish(state, false);
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got == -1) {
            finish(state, false);
            return;
        }
        if (state.panel && IsDialogMessageW(state.panel, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

std::optional<int> runOpacityPicker(const RECT& beside, int initial, HWND owner,
                                    std::wstring_view hint, std::wstring_view subject,
                                    const std::function<void(int)>& preview) {
    if (isAnyPickerActive() || !ensureClass()) {
        return std::nullopt;
    }
    setOpacityPickerActive(true);
    const scope_exit inactive{[] { setOpacityPickerActive(false); }};
    OpacityPickerState state;
    state.percent = std::clamp(initial, kLowest, kHighest);
    state.preview = &preview;
    state.hint = std::wstring(hint);
    if (const size_t at = state.hint.find(L"{0}"); at != std::wstring::npos) {
        state.hint.replace(at, 3, shortenInMiddle(subject, kSubjectLength));
    }
    {
        const unique_hdc_window screen = getDc(nullptr);
        state.dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    state.font = messageFont(state.dpi);

    const DWORD style = WS_POPUP | WS_BORDER;
    const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    if (!CreateWindowExW(exStyle, names::kOpacityPickerClass, L"", style, 0, 0, 0, 0, owner,
                         nullptr, GetModuleHandleW(nullptr), &state)) {
        return std::nullopt;
    }
    RECT frame{0, 0, scaled(state, kClientWidth), createChildren(state)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&beside, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT at = placeBeside(beside, size, monitor.rcWork, scaled(state, kGap));
    SetWindowPos(state.panel, HWND_TOPMOST, at.left, at.top, size.cx, size.cy, SWP_NOACTIVATE);

    const bool ownerIsWindow = owner && IsWindow(owner);
    if (ownerIsWindow) {
        EnableWindow(owner, FALSE);
    }
    ShowWindow(state.panel, SW_SHOW);
    SetForegroundWindow(state.panel);
    SetFocus(state.slider);
    runPanelLoop(state);
    if (ownerIsWindow && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetForegroundWindow(owner);
    }
    if (state.confirmed) {
        return state.percent;
    }
    return std::nullopt;
}

} // namespace tovalin
