// Small helper for the shell scripts, run inside Wine:
//   winprobe wait-tray SECONDS      exit 0 once the taskbar's tray window exists
//   winprobe wait-tovalin SECONDS   exit 0 once Tovalin's main window exists
//   winprobe wait-window CLASS SECONDS   exit 0 once a top-level window of that class exists
//   winprobe exit-tovalin SECONDS   ask every running Tovalin to exit as its
//                                   menu's Exit does; 0 once none is left,
//                                   1 when one is still there, 3 when none ran
#include "menu/command_ids.h"

#include <windows.h>

#include <cwchar>

namespace {

HWND findTovalin() {
    // The main window is message-only: FindWindow does not see it.
    return FindWindowExW(HWND_MESSAGE, nullptr, L"TovalinHiddenWindow", nullptr);
}

template <typename Done> int waitFor(const wchar_t* seconds, Done done) {
    const ULONGLONG deadline = GetTickCount64() + 1000ULL * std::wcstoul(seconds, nullptr, 10);
    for (;;) {
        if (done()) {
            return 0;
        }
        if (GetTickCount64() >= deadline) {
            return 1;
        }
        Sleep(50);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 3 && std::wcscmp(argv[1], L"wait-tray") == 0) {
        return waitFor(argv[2], [] { return FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr; });
    }
    if (argc >= 3 && std::wcscmp(argv[1], L"wait-tovalin") == 0) {
        return waitFor(argv[2], [] { return findTovalin() != nullptr; });
    }
    if (argc >= 4 && std::wcscmp(argv[1], L"wait-window") == 0) {
        const wchar_t* className = argv[2];
        return waitFor(argv[3], [className] { return FindWindowW(className, nullptr) != nullptr; });
    }
    if (argc >= 3 && std::wcscmp(argv[1], L"exit-tovalin") == 0) {
        if (!findTovalin()) {
            return 3;
        }
        return waitFor(argv[2], [] {
            const HWND window = findTovalin();
            if (window) {
                // Posted again each round: one that arrives while its menu is
                // open is dropped, as every command then is.
                PostMessageW(window, WM_COMMAND, MAKEWPARAM(tovalin::IDM_EXIT, 0), 0);
            }
            return window == nullptr;
        });
    }
    return 2;
}
