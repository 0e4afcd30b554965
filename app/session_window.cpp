#include "app/session_window.h"

#include "base/failure_log.h"
#include "engine/border_frames.h"
#include "engine/drag_tracker.h"
#include "engine/opacity.h"
#include "engine/window_places.h"
#include "base/names.h"
#include "base/window_class.h"

#include <wtsapi32.h>

namespace tovalin {
namespace {

HWND mainWindowOf(HWND window) {
    return reinterpret_cast<HWND>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK sessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (isMonitorEvent(message, wParam)) {
        noteMonitorEvent(engineContext()); // places are not taken until the set settles
    }
    if (message != 0 && message == taskbarCreatedMessage()) {
        PostMessageW(mainWindowOf(window), WM_TASKBAR_CREATED, 0, 0);
        return 0;
    }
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
    case WM_DESTROY:
        WTSUnRegisterSessionNotification(window);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // The end of the session, or a restart manager that ends this program
        // alone while the others run on: the program ends as Exit ends it,
        // every pin, opacity and frame given back before this returns, since
        // the process may be ended right after. A cancelled end changes nothing.
        if (wParam) {
            if (IsWindow(mainWindowOf(window))) {
                SendMessageW(mainWindowOf(window), WM_CLOSE, 0, 0);
            } else {
                stopTracking(dragTracker());
                releaseAllOpacity(engineContext());
            }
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

UINT taskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

bool isMonitorEvent(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED:
        return true;
    case WM_SETTINGCHANGE:
        return wParam == SPI_SETWORKAREA;
    case WM_POWERBROADCAST:
        return wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND;
    case WM_WTSSESSION_CHANGE:
        return wParam == WTS_SESSION_UNLOCK || wParam == WTS_CONSOLE_CONNECT ||
               wParam == WTS_REMOTE_CONNECT;
    default:
        return false;
    }
}

HWND createSessionWindow(HINSTANCE instance, HWND mainWindow) {
    if (!registerWindowClass(names::kSessionWindowClass, sessionWindowProc, nullptr)) {
        logFailure(L"Session window class not registered", 0, GetLastError());
        return nullptr;
    }
    // Never shown, so the pass and the menu leave it alone as they do every hidden window.
    const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, names::kSessionWindowClass, L"", WS_POPUP,
                                        0, 0, 0, 0, nullptr, nullptr, instance, mainWindow);
    if (!window) {
        logFailure(L"Session window not created", 0, GetLastError());
        return nullptr;
    }
    // An elevated program hears the shell's message only if it lets it through.
    if (taskbarCreatedMessage() != 0 &&
        !ChangeWindowMessageFilterEx(window, taskbarCreatedMessage(), MSGFLT_ALLOW, nullptr)) {
        logFailure(L"TaskbarCreated not let through (ChangeWindowMessageFilterEx)", 0,
                   GetLastError());
    }
    // Unlock and connect: a remote session may have had other monitors.
    WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION);
    return window;
}

} // namespace tovalin
