// Small helper for the shell scripts, run inside Wine:
//   winprobe wait-tray SECONDS      exit 0 once the taskbar's tray window exists
//   winprobe wait-tovalin SECONDS   exit 0 once Tovalin's main window exists
//   winprobe wait-window CLASS SECONDS   exit 0 once a top-level window of that class exists
//   winprobe exit-tovalin SECONDS   ask every running Tovalin to exit as its
//                                   menu's Exit does; 0 once none is left,
//                                   1 when one is still there, 3 when none ran
//   winprobe theme light|dark       set the apps' and the taskbar's mode and
//                                   tell every window, as Windows does when
//                                   the user switches it in Settings
//   winprobe run PROGRAM [ARGS...]  start PROGRAM, wait for it and exit with
//                                   its own exit code (Wine's loader can end
//                                   with a signal's status after a clean exit)
#include "menu/command_ids.h"

#include <windows.h>

#include <cwchar>
#include <string>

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

int setTheme(const wchar_t* mode) {
    const bool light = std::wcscmp(mode, L"light") == 0;
    if (!light && std::wcscmp(mode, L"dark") != 0) {
        return 2;
    }
    const DWORD value = light ? 1 : 0;
    for (const wchar_t* name : {L"AppsUseLightTheme", L"SystemUsesLightTheme"}) {
        if (RegSetKeyValueW(HKEY_CURRENT_USER,
                            L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                            name, REG_DWORD, &value, sizeof(value)) != ERROR_SUCCESS) {
            return 1;
        }
    }
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"ImmersiveColorSet"), SMTO_ABORTIFHUNG, 2000,
                        &ignored);
    return 0;
}

} // namespace

namespace {

// Quoted as CommandLineToArgvW reads it back.
std::wstring quoted(const wchar_t* argument) {
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (const wchar_t* c = argument; *c; ++c) {
        if (*c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(*c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += *c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

int run(int argc, wchar_t** argv) {
    std::wstring commandLine;
    for (int i = 2; i < argc; ++i) {
        commandLine += (i > 2 ? L" " : L"") + quoted(argv[i]);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return 127;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 3 && std::wcscmp(argv[1], L"theme") == 0) {
        return setTheme(argv[2]);
    }
    if (argc >= 3 && std::wcscmp(argv[1], L"run") == 0) {
        return run(argc, argv);
    }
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
