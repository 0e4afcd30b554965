#include "app/session_window.h"

#include "engine/border_frames.h"
#include "engine/drag_tracker.h"
#include "engine/opacity.h"
#include "base/names.h"
#include "base/window_class.h"

namespace tovalin {
namespace {

HWND mainWindowOf(HWND window) {
    return reinterpret_cast<HWND>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK sessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: // the main window, to hand the menu's messages to
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(
                              reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_CLOSE:
        // The whole program ends, as Exit ends it; the main window takes this
        // one with it.
        if (IsWindow(mainWindowOf(window))) {
            SendMessageW(mainWindowOf(window), WM_CLOSE, 0, 0);
        } else {
            DestroyWindow(window);
        }
        return 0;
    case WM_DISPLAYCHANGE:
        frameLookChanged(borderFrames()); // the frames' monitors changed too
        PostMessageW(mainWindowOf(window), message, wParam, lParam);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // The process may be ended without WM_DESTROY: never leave the cursor
        // confined, nor a window translucent (a restart manager ends this
        // program alone, and the others run on). Should the program go on,
        // the next pass shows the opacities again.
        if (wParam) {
            stopTracking(dragTracker());
            releaseAllOpacity(engineContext());
        }
        return 0;
    // The menu it owns is the main window's to draw and follow.
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
    case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
        if (const auto main = reinterpret_cast<HWND>(GetWindowLongPtrW(window, GWLP_USERDATA));
            main && IsWindow(main)) {
            return SendMessageW(main, message, wParam, lParam);
        }
        return DefWindowProcW(window, message, wParam, lParam);
    // Broadcast to top-level windows, this one among them: the frames' work
    // areas or accent colour may have changed.
    case WM_SETTINGCHANGE:
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        frameLookChanged(borderFrames());
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

HWND createSessionWindow(HINSTANCE instance, HWND mainWindow) {
    if (!registerWindowClass(names::kSessionWindowClass, sessionWindowProc, nullptr)) {
        return nullptr;
    }
    // Never shown, so the pass and the menu leave it alone as they do every hidden window.
    return CreateWindowExW(WS_EX_TOOLWINDOW, names::kSessionWindowClass, L"", WS_POPUP, 0, 0, 0, 0,
                           nullptr, nullptr, instance, mainWindow);
}

} // namespace tovalin
