#include "app/session_window.h"

#include "engine/drag_tracker.h"
#include "base/names.h"
#include "base/window_class.h"

namespace tovalin {
namespace {

LRESULT CALLBACK sessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // The process may be ended without WM_DESTROY: never leave the cursor confined.
        if (wParam) {
            stopTracking(dragTracker());
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

HWND createSessionWindow(HINSTANCE instance) {
    if (!registerWindowClass(names::kSessionWindowClass, sessionWindowProc, nullptr)) {
        return nullptr;
    }
    // Never shown, so the pass and the menu leave it alone as they do every hidden window.
    return CreateWindowExW(WS_EX_TOOLWINDOW, names::kSessionWindowClass, L"", WS_POPUP, 0, 0, 0, 0,
                           nullptr, nullptr, instance, nullptr);
}

} // namespace tovalin
