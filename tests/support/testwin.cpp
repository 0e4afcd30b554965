// Test windows for the end-to-end tests: opens the top-level windows described
// on the command line in this process and keeps them until it is ended.
//
//   testwin --window TITLE X Y W H [options] [--window ...] [--hang-after MS]
//
// Window options:
//   --hidden            not shown          --minimized / --maximized  shown so
//   --topmost           WS_EX_TOPMOST      --tool                     WS_EX_TOOLWINDOW
//   --owner N           owned by window N (0-based, an earlier one)
//   --class NAME        own window class name (default TestWindow)
//   --fixed-size        refuses every size change (keeps its first size)
//   --min-track W H     minimum tracking size (WM_GETMINMAXINFO)
//   --max-track W H     maximum tracking size
//   --slow-zorder MS    takes MS ms over every z-order change except
//                       HWND_NOTOPMOST, pumping messages meanwhile; the window
//                       has the property TestWindowSlow while it does
//   --pixel-alpha       layered, drawn with UpdateLayeredWindow (per-pixel alpha)
// --hang-after MS: stop pumping messages after MS milliseconds (a hung program).
// X Y W H are what the user sees of a shown window: on Windows 10 and 11 its
// rectangle is larger by invisible resize borders. A hidden window's rectangle
// is X Y W H itself (DWM reports the borders only once it is shown).
// Each window has its place on the command line (from 1) in its property
// TestWindowIndex and counts how often it became topmost or stopped being so
// in TestWindowTopmostChanges, and how many changes of its place in the Z
// order it was asked for in TestWindowZOrderRequests.
// Messages: WM_APP + 10 raises EVENT_SYSTEM_MOVESIZESTART for the window,
// WM_APP + 11 EVENT_SYSTEM_MOVESIZEEND, WM_APP + 12 destroys the window (a
// program closing it; WM_CLOSE only hides it), WM_APP + 13 raises the event
// in wParam for the window (as Windows does for moves and hides), WM_APP + 14
// opens a popup menu of the window's at the screen point (wParam, lParam) and
// keeps it open until the process ends (post it: TrackPopupMenu is modal),
// WM_APP + 15 opens a window it owns, titled as it with " dialog", shown
// without activation, as a program opens its settings dialog.
#include <windows.h>
#include <dwmapi.h>
#include <shellapi.h>

#include <cstdint>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace {

struct Spec {
    std::wstring title;
    int x = 0, y = 0, width = 0, height = 0;
    bool hidden = false, minimized = false, maximized = false, topmost = false, tool = false;
    int owner = -1;
    std::wstring className = L"TestWindow";
    bool fixedSize = false;
    SIZE minTrack{0, 0}, maxTrack{0, 0};
    int slowZOrderMs = 0;
    bool pixelAlpha = false;
};

struct Behaviour {
    bool fixedSize = false;
    SIZE fixed{0, 0};
    SIZE minTrack{0, 0}, maxTrack{0, 0};
    int slowZOrderMs = 0;
    bool topmost = false; // as last seen, for TestWindowTopmostChanges
};

// Moves a shown window so that its visible frame is the rectangle asked for on the command line.
void placeVisibleFrame(HWND window, const Spec& s, Behaviour& b) {
    RECT outer, seen;
    if (!GetWindowRect(window, &outer) ||
        FAILED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &seen, sizeof(seen)))) {
        return; // no DWM (Wine): the rectangle is what is seen
    }
    const int left = seen.left - outer.left, top = seen.top - outer.top;
    const int right = outer.right - seen.right, bottom = outer.bottom - seen.bottom;
    if (left < 0 || top < 0 || right < 0 || bottom < 0 || left + top + right + bottom == 0) {
        return;
    }
    b.fixed = {s.width + left + right, s.height + top + bottom};
    SetWindowPos(window, nullptr, s.x - left, s.y - top, b.fixed.cx, b.fixed.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Half-transparent grey, every pixel with its own alpha.
void drawPixelAlpha(HWND window, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        auto* pixels = static_cast<DWORD*>(bits);
        for (int i = 0; i < width * height; ++i) {
            pixels[i] = 0x80404040; // premultiplied
        }
        HGDIOBJ old = SelectObject(memory, bitmap);
        POINT source{0, 0};
        SIZE size{width, height};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(window, screen, nullptr, &size, memory, &source, 0, &blend, ULW_ALPHA);
        SelectObject(memory, old);
    }
    if (bitmap) {
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Answers slowly, but like a live program: messages sent meanwhile are handled.
void pumpFor(int milliseconds) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

std::map<HWND, Behaviour> gBehaviour;

LRESULT CALLBACK testWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A drag as the system's move loop would announce it (Wine's does not).
    if (message == WM_APP + 10 || message == WM_APP + 11) {
        NotifyWinEvent(message == WM_APP + 10 ? EVENT_SYSTEM_MOVESIZESTART
                                              : EVENT_SYSTEM_MOVESIZEEND,
                       window, OBJID_WINDOW, CHILDID_SELF);
        return 0;
    }
    if (message == WM_APP + 12) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_APP + 14) {
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 1, L"First item");
        AppendMenuW(menu, MF_STRING, 2, L"Second item");
        SetForegroundWindow(window);
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, static_cast<int>(wParam),
                       static_cast<int>(lParam), 0, window, nullptr);
        DestroyMenu(menu);
        return 0;
    }
    if (message == WM_APP + 15) {
        wchar_t title[256] = {};
        GetWindowTextW(window, title, 200);
        RECT rect{};
        GetWindowRect(window, &rect);
        const HWND dialog =
            CreateWindowExW(0, L"TestWindow", (std::wstring(title) + L" dialog").c_str(),
                            WS_OVERLAPPEDWINDOW, rect.left + 40, rect.top + 40, 200, 100, window,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(dialog, SW_SHOWNOACTIVATE);
        return reinterpret_cast<LRESULT>(dialog);
    }
    if (message == WM_APP + 13) {
        NotifyWinEvent(static_cast<DWORD>(wParam), window, OBJID_WINDOW, CHILDID_SELF);
        return 0;
    }
    const auto it = gBehaviour.find(window);
    if (it != gBehaviour.end()) {
        Behaviour& b = it->second;
        if (message == WM_WINDOWPOSCHANGED) {
            const bool topmost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            if (topmost != b.topmost) {
                b.topmost = topmost;
                const auto changes =
                    reinterpret_cast<uintptr_t>(GetPropW(window, L"TestWindowTopmostChanges"));
                SetPropW(window, L"TestWindowTopmostChanges",
                         reinterpret_cast<HANDLE>(changes + 1));
            }
        }
        if (message == WM_WINDOWPOSCHANGING &&
            !(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOZORDER)) {
            const auto requests =
                reinterpret_cast<uintptr_t>(GetPropW(window, L"TestWindowZOrderRequests"));
            SetPropW(window, L"TestWindowZOrderRequests", reinterpret_cast<HANDLE>(requests + 1));
        }
        if (message == WM_WINDOWPOSCHANGING && b.slowZOrderMs > 0) {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (!(pos->flags & SWP_NOZORDER) && pos->hwndInsertAfter != HWND_NOTOPMOST) {
                const int ms = b.slowZOrderMs;
                SetPropW(window, L"TestWindowSlow", reinterpret_cast<HANDLE>(1));
                pumpFor(ms);
                RemovePropW(window, L"TestWindowSlow");
            }
        }
        if (message == WM_WINDOWPOSCHANGING && b.fixedSize) {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            pos->cx = b.fixed.cx;
            pos->cy = b.fixed.cy;
        }
        if (message == WM_GETMINMAXINFO) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            if (b.minTrack.cx > 0) {
                info->ptMinTrackSize = {b.minTrack.cx, b.minTrack.cy};
            }
            if (b.maxTrack.cx > 0) {
                info->ptMaxTrackSize = {b.maxTrack.cx, b.maxTrack.cy};
            }
        }
    }
    if (message == WM_CLOSE) {
        // Only the test ends this program; closing a window just hides it.
        ShowWindow(window, SW_HIDE);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool registerClass(const std::wstring& name) {
    static std::vector<std::wstring> registered;
    for (const std::wstring& r : registered) {
        if (r == name) {
            return true;
        }
    }
    WNDCLASSW wc = {};
    wc.lpfnWndProc = testWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name.c_str();
    if (!RegisterClassW(&wc)) {
        return false;
    }
    registered.push_back(name);
    return true;
}

int toInt(const wchar_t* text) {
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<Spec> specs;
    int hangAfter = -1;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--window" && i + 5 < argc) {
            Spec spec;
            spec.title = argv[i + 1];
            spec.x = toInt(argv[i + 2]);
            spec.y = toInt(argv[i + 3]);
            spec.width = toInt(argv[i + 4]);
            spec.height = toInt(argv[i + 5]);
            specs.push_back(spec);
            i += 5;
        } else if (arg == L"--hang-after" && i + 1 < argc) {
            hangAfter = toInt(argv[++i]);
        } else if (!specs.empty()) {
            Spec& s = specs.back();
            if (arg == L"--hidden") {
                s.hidden = true;
            } else if (arg == L"--minimized") {
                s.minimized = true;
            } else if (arg == L"--maximized") {
                s.maximized = true;
            } else if (arg == L"--topmost") {
                s.topmost = true;
            } else if (arg == L"--tool") {
                s.tool = true;
            } else if (arg == L"--owner" && i + 1 < argc) {
                s.owner = toInt(argv[++i]);
            } else if (arg == L"--class" && i + 1 < argc) {
                s.className = argv[++i];
            } else if (arg == L"--pixel-alpha") {
                s.pixelAlpha = true;
            } else if (arg == L"--fixed-size") {
                s.fixedSize = true;
            } else if (arg == L"--min-track" && i + 2 < argc) {
                s.minTrack = {toInt(argv[i + 1]), toInt(argv[i + 2])};
                i += 2;
            } else if (arg == L"--slow-zorder" && i + 1 < argc) {
                s.slowZOrderMs = toInt(argv[++i]);
            } else if (arg == L"--max-track" && i + 2 < argc) {
                s.maxTrack = {toInt(argv[i + 1]), toInt(argv[i + 2])};
                i += 2;
            }
        }
    }

    std::vector<HWND> windows;
    for (const Spec& s : specs) {
        // The system's dialog class needs no registration of ours.
        const bool systemClass = s.className == L"#32770";
        if (!systemClass && !registerClass(s.className)) {
            return 1;
        }
        DWORD exStyle = 0;
        if (s.topmost) {
            exStyle |= WS_EX_TOPMOST;
        }
        if (s.tool) {
            exStyle |= WS_EX_TOOLWINDOW;
        }
        if (s.pixelAlpha) {
            exStyle |= WS_EX_LAYERED;
        }
        HWND owner = (s.owner >= 0 && s.owner < static_cast<int>(windows.size()))
                         ? windows[static_cast<size_t>(s.owner)]
                         : nullptr;
        HWND window = CreateWindowExW(exStyle, s.className.c_str(), s.title.c_str(),
                                      WS_OVERLAPPEDWINDOW, s.x, s.y, s.width, s.height, owner,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!window) {
            return 1;
        }
        Behaviour b;
        b.fixedSize = s.fixedSize;
        b.fixed = {s.width, s.height};
        b.minTrack = s.minTrack;
        b.maxTrack = s.maxTrack;
        b.slowZOrderMs = s.slowZOrderMs;
        b.topmost = s.topmost;
        gBehaviour[window] = b;
        windows.push_back(window);
    }
    for (size_t i = 0; i < specs.size(); ++i) {
        const Spec& s = specs[i];
        if (s.pixelAlpha) {
            drawPixelAlpha(windows[i], s.width, s.height);
        }
        if (!s.hidden) {
            ShowWindow(windows[i], s.maximized   ? SW_SHOWMAXIMIZED
                                   : s.minimized ? SW_SHOWMINNOACTIVE
                                                 : SW_SHOWNOACTIVATE);
            if (!s.maximized && !s.minimized) {
                placeVisibleFrame(windows[i], s, gBehaviour[windows[i]]);
            }
        }
    }
    for (size_t i = 0; i < windows.size(); ++i) {
        SetPropW(windows[i], L"TestWindowIndex", reinterpret_cast<HANDLE>(i + 1));
        SetPropW(windows[i], L"TestWindowReady", reinterpret_cast<HANDLE>(1));
    }
    LocalFree(argv);

    const ULONGLONG hangAt =
        hangAfter >= 0 ? GetTickCount64() + static_cast<ULONGLONG>(hangAfter) : 0;
    MSG message;
    for (;;) {
        if (hangAfter >= 0 && GetTickCount64() >= hangAt) {
            Sleep(INFINITE); // hung: messages are never read again
        }
        const DWORD wait =
            hangAfter >= 0 ? static_cast<DWORD>(hangAt - GetTickCount64()) : INFINITE;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                return 0;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}
