/*
 * Implements a control that picks a window by dragging. Each control owns a FinderState, made in
 * WM_NCCREATE, reached through GWLP_USERDATA and deleted in WM_NCDESTROY. A press starts the drag
 * and takes the capture; moves resolve the pointer through finderTargetAt and put a red outline, a
 * popup of its own, around the target. endDrag closes the drag on release, Esc or lost capture,
 * and only a release over a live window stores the pick and notifies the parent.
 */
#include "ruleswin/window_finder.h"

#include "base/names.h"
#include "base/unique_resource.h"
#include "base/window_class.h"
#include "engine/window_frame.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace tovalin {
namespace {

// target has meaning only while dragging is set, and endDrag clears both; picked outlives the drag
// and changes only with the next successful pick. The font is borrowed and never deleted here, so
// its owner must keep it alive while the control paints.
struct FinderState {
    std::wstring text;
    bool dragging = false;
    HWND target = nullptr;
    HWND picked = nullptr;
    unique_hwnd outline;
    COLORREF background = GetSysColor(COLOR_BTNFACE);
    COLORREF textColour = GetSysColor(COLOR_BTNTEXT);
    HFONT font = nullptr;
};

// Only for windows of the finder class, as the user data is cast unchecked. Null before
// WM_NCCREATE and after WM_NCDESTROY, so callers test the result.
FinderState* stateOf(HWND window) {
    return reinterpret_cast<FinderState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

UINT dpiOf(HWND window) {
    const UINT dpi = GetDpiForWindow(window);
    return dpi ? dpi : 96;
}

LRESULT CALLBACK outlineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCHITTEST) {
        return HTTRANSPARENT;
    }
    if (message == WM_ERASEBKGND) {
        RECT client;
        GetClientRect(window, &client);
        const HBRUSH red = CreateSolidBrush(RGB(232, 17, 35));
        FillRect(reinterpret_cast<HDC>(wParam), &client, red);
        DeleteObject(red);
        return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A frame around the rectangle, clicks passing through it; its inside is no
// part of the window, so the target stays under the pointer.
void showOutline(FinderState& state, HWND finder, const RECT& rect) {
    if (!state.outline) {
        if (!registerWindowClass(names::kFinderOutlineClass, outlineProc)) {
            return;
        }
        // WS_EX_LAYERED with WS_EX_TRANSPARENT passes the mouse on to windows of other processes,
        // which HTTRANSPARENT alone does only within one thread. WS_EX_NOACTIVATE keeps the focus
        // on the finder, where Esc has to arrive.
        state.outline.reset(CreateWindowExW(
            WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_LAYERED,
            names::kFinderOutlineClass, L"", WS_POPUP, 0, 0, 0, 0, GetAncestor(finder, GA_ROOT),
            nullptr, GetModuleHandleW(nullptr), nullptr));
        if (!state.outline) {
            return;
        }
        // A layered window stays invisible until its attributes are set; 255 is fully opaque.
        SetLayeredWindowAttributes(state.outline.get(), 0, 255, LWA_ALPHA);
    }
    // At 96 dpi the frame is 3 pixels thick; at 144 dpi MulDiv rounds 4.5 up to 5.
    const int width = std::max(2, MulDiv(3, static_cast<int>(dpiOf(finder)), 96));
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    HRGN outer = CreateRectRgn(0, 0, w, h);
    // The hole in the frame: for 400 by 300 and a width of 3 it spans 3,3 to 397,297. For a target
    // smaller than two widths, max keeps the edges from crossing, the hole is empty and the
    // outline solid.
    HRGN inner =
        CreateRectRgn(width, width, std::max(width, w - width), std::max(width, h - width));
    CombineRgn(outer, outer, inner, RGN_DIFF);
    DeleteObject(inner);
    SetWindowRgn(state.outline.get(), outer, TRUE); // the window owns the region now
    SetWindowPos(state.outline.get(), HWND_TOPMOST, rect.left, rect.top, w, h,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void hideOutline(FinderState& state) {
    state.outline.reset();
}

void endDrag(HWND finder, FinderState& state, bool pick) {
    if (!state.dragging) {
        return;
    }
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: that nested endDrag
    // then returns at the first test and does nothing.
    state.dragging = false;
    const HWND target = state.target;
    state.target = nullptr;
    hideOutline(state);
    if (GetCapture() == finder) {
        ReleaseCapture();
    }
    InvalidateRect(finder, nullptr, TRUE);
    // The target may have closed during the drag. SendMessageW returns only after the parent has
    // handled the notification, so picked must be set before it.
    if (pick && target && IsWindow(target)) {
        state.picked = target;
        SendMessageW(GetParent(finder), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(finder), kFinderPicked),
                     reinterpret_cast<LPARAM>(finder));
    }
}

void onMouseMove(HWND finder, FinderState& state) {
    if (!state.dragging) {
        return;
    }
    POINT point;
    GetCursorPos(&point);
    const HWND target = finderTargetAt(point, GetCurrentProcessId());
    if (target == state.target) {
        return;
    }
    state.target = target;
    const std::optional<WindowFrame> frame = target ? readWindowFrame(target) : std::nullopt;
    // A target whose frame cannot be read loses the outline but stays the target, so a release
    // still picks it.
    if (frame) {
        showOutline(state, finder, frame->visible); // around what is seen of it
    } else {
        hideOutline(state);
    }
}

void paint(HWND finder, FinderState& state) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(finder, &paint);
    RECT client;
    GetClientRect(finder, &client);
    const HBRUSH face = CreateSolidBrush(state.background);
    FillRect(dc, &client, face);
    DeleteObject(face);
    const UINT dpi = dpiOf(finder);
    const HPEN pen = CreatePen(PS_SOLID, std::max(1, MulDiv(1, static_cast<int>(dpi), 96)),
                               state.dragging ? RGB(232, 17, 35) : state.textColour);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    // A target: a ring with a cross through it, left of the text.
    const int size = client.bottom - client.top;
    // With a height of 24 the centre is 14,12, the radius 6, the cross runs from x 5 to 23 and the
    // text starts at 28. The +1 terms make up for right and end points that GDI leaves out.
    const int cx = client.left + size / 2 + 2;
    const int cy = size / 2;
    const int r = size / 4;
    if (!state.dragging) {
        Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
        MoveToEx(dc, cx - r - r / 2, cy, nullptr);
        LineTo(dc, cx + r + r / 2 + 1, cy);
        MoveToEx(dc, cx, cy - r - r / 2, nullptr);
        LineTo(dc, cx, cy + r + r / 2 + 1);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    const HGDIOBJ oldFont = state.font ? SelectObject(dc, state.font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, state.textColour);
    RECT text = client;
    text.left += size + 4;
    DrawTextW(dc, state.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (GetFocus() == finder) {
        RECT focus = client;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
    if (oldFont) {
        SelectObject(dc, oldFont);
    }
    EndPaint(finder, &paint);
}

LRESULT CALLBACK finderProc(HWND finder, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message goes on to the default case below, since DefWindowProcW must still accept the
    // creation.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* state = new FinderState;
        state->text = create->lpszName ? create->lpszName : L"";
        SetWindowLongPtrW(finder, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    }
    FinderState* state = stateOf(finder);
    if (!state) {
        return DefWindowProcW(finder, message, wParam, lParam);
    }
    switch (message) {
    case WM_LBUTTONDOWN:
        // Without the focus, WM_KEYDOWN for Esc would not reach the control.
        SetFocus(finder);
        state->dragging = true;
        state->target = nullptr;
        SetCapture(finder);
        SetCursor(LoadCursorW(nullptr, IDC_CROSS));
        InvalidateRect(finder, nullptr, TRUE);
        return 0;
    case WM_MOUSEMOVE:
        if (state->dragging) {
            SetCursor(LoadCursorW(nullptr, IDC_CROSS));
        }
        onMouseMove(finder, *state);
        return 0;
    case WM_LBUTTONUP:
        // Resolves the pointer once more, so the pick is the window under the release, not under
        // the last move.
        onMouseMove(finder, *state);
        endDrag(finder, *state, true);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && state->dragging) {
            endDrag(finder, *state, false);
            return 0;
        }
        return DefWindowProcW(finder, message, wParam, lParam);
    case WM_GETDLGCODE:
        // While dragging, Esc is the drag's, not the dialog's.
        return state->dragging ? DLGC_WANTALLKEYS : 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != finder) {
            endDrag(finder, *state, false);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(finder, nullptr, TRUE);
        return 0;
    case WM_SETTEXT:
        state->text = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        InvalidateRect(finder, nullptr, TRUE);
        return TRUE;
    case WM_PAINT:
        paint(finder, *state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCDESTROY:
        SetWindowLongPtrW(finder, GWLP_USERDATA, 0);
        delete state;
        return DefWindowProcW(finder, message, wParam, lParam);
    default:
        return DefWindowProcW(finder, message, wParam, lParam);
    }
}

} // namespace

// Null when the class or the window cannot be made. For a child window the menu argument carries
// the control id, which endDrag reads back for its notification.
HWND createWindowFinder(HWND parent, int id, const wchar_t* text) {
    if (!registerWindowClass(names::kWindowFinderClass, finderProc)) {
        return nullptr;
    }
    return CreateWindowExW(0, names::kWindowFinderClass, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                           0, 0, 10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

// Keeps giving the last pick, even after a cancelled drag, and null before the first. The window
// may have closed since.
HWND windowFinderPick(HWND finder) {
    const FinderState* state = stateOf(finder);
    return state ? state->picked : nullptr;
}

void setWindowFinderColours(HWND finder, COLORREF background, COLORREF text, HFONT font) {
    if (FinderState* state = stateOf(finder)) {
        state->background = background;
        state->textColour = text;
        state->font = font;
        InvalidateRect(finder, nullptr, TRUE);
    }
}

HWND finderTargetAt(POINT point, DWORD ownProcess) {
    HWND hit = WindowFromPoint(point);
    if (!hit) {
        return nullptr;
    }
    // WindowFromPoint can hit a child control; the root is its top-level window.
    const HWND root = GetAncestor(hit, GA_ROOT);
    if (!root || root == GetDesktopWindow() || root == GetShellWindow()) {
        return nullptr;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(root, &process);
    return process == ownProcess ? nullptr : root;
}

} // namespace tovalin
