#include "app/entry.h"

#include "app/main_window.h"
#include "app/maintenance.h"
#include "l10n/catalog.h"
#include "l10n/names.h"

#include <objbase.h>

#include <string>

namespace tovalin {
namespace {

HINSTANCE gInstance = nullptr;
HWND gMainWindow = nullptr;

} // namespace

HINSTANCE programInstance() {
    return gInstance;
}

HWND mainWindow() {
    return gMainWindow;
}

int runProgram(HINSTANCE instance, const wchar_t* commandLine) {
    gInstance = instance;
    chooseLanguage();
    const std::wstring arguments = commandLine ? commandLine : L"";

    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        return kExitComFailed;
    }

    if (const std::optional<int> code = runMaintenanceSwitch(arguments)) {
        CoUninitialize();
        return *code;
    }

    HANDLE mutex = CreateMutexW(nullptr, TRUE, names::kSingleInstanceMutex);
    if (!mutex) {
        CoUninitialize();
        return kExitOk;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        CoUninitialize();
        return kExitOk;
    }

    if (!registerMainWindowClass(instance)) {
        CoUninitialize();
        CloseHandle(mutex);
        return kExitClassFailed;
    }

    gMainWindow = CreateWindowExW(0, names::kMainWindowClass, catalogText(msg::ProductName), 0, 0,
                                  0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!gMainWindow) {
        CoUninitialize();
        CloseHandle(mutex);
        return kExitWindowFailed;
    }

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    CoUninitialize();
    CloseHandle(mutex);
    return kExitOk;
}

} // namespace tovalin
