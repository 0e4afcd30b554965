// Small helper for the shell scripts, run inside Wine:
//   winprobe wait-tray SECONDS   exit 0 once the taskbar's tray window exists
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc >= 3 && std::wcscmp(argv[1], L"wait-tray") == 0) {
        const ULONGLONG deadline = GetTickCount64() + 1000ULL * std::wcstoul(argv[2], nullptr, 10);
        for (;;) {
            if (FindWindowW(L"Shell_TrayWnd", nullptr)) {
                return 0;
            }
            if (GetTickCount64() >= deadline) {
                return 1;
            }
            Sleep(50);
        }
    }
    return 2;
}
