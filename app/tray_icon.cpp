#include "app/tray_icon.h"

#include "l10n/catalog.h"
#include "resources/resource.h"

#include <windowsx.h>

#include <string>

namespace tovalin {
namespace {

NOTIFYICONDATAW gRecord = {};
TaskbarWatch gTaskbarWatch;
bool gFeaturesOn = true; // what the icon shows, and is added with again
bool gVersion4 = false;

HICON lookIcon(HINSTANCE instance, const TrayLook& look) {
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(look.iconId));
    return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

void copyCut(wchar_t* field, size_t capacity, std::wstring_view text) {
    // lstrcpynW semantics: at most capacity - 1 units and the terminating zero.
    const std::wstring copy(text);
    lstrcpynW(field, copy.c_str(), static_cast<int>(capacity));
}

} // namespace

TrayLook trayLookFor(bool featuresOn) {
    return featuresOn ? TrayLook{IDI_TOVALIN, msg::ProductName}
                      : TrayLook{IDI_TOVALIN_OFF, msg::TooltipFeaturesOff};
}

namespace {

// Asked again at every add: the shell forgets it with the icon.
bool setVersion4() {
    NOTIFYICONDATAW version = gRecord;
    version.uVersion = NOTIFYICON_VERSION_4;
    return Shell_NotifyIconW(NIM_SETVERSION, &version) != FALSE;
}

bool addIconOnce(HWND mainWindow, HINSTANCE instance) {
    gRecord = {};
    gRecord.cbSize = sizeof(NOTIFYICONDATAW);
    gRecord.hWnd = mainWindow;
    gRecord.uID = kTrayIconId;
    gRecord.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    gRecord.uCallbackMessage = WM_TRAYICON;
    const TrayLook look = trayLookFor(gFeaturesOn);
    gRecord.hIcon = lookIcon(instance, look);
    copyCut(gRecord.szTip, ARRAYSIZE(gRecord.szTip), catalogText(look.tip));
    if (Shell_NotifyIconW(NIM_ADD, &gRecord)) {
        return true;
    }
    gRecord.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    if (Shell_NotifyIconW(NIM_ADD, &gRecord)) {
        return true;
    }
    // An add that timed out may have landed all the same; then every further
    // add would fail, and the icon is there.
    return Shell_NotifyIconW(NIM_MODIFY, &gRecord) != FALSE;
}

bool addIcon(HWND mainWindow, HINSTANCE instance) {
    gVersion4 = false;
    if (!addIconOnce(mainWindow, instance)) {
        return false;
    }
    gVersion4 = setVersion4();
    return true;
}

} // namespace

std::optional<TrayMenuRequest> trayMenuRequest(WPARAM wParam, LPARAM lParam, bool version4) {
    if (!version4) {
        if (lParam == WM_LBUTTONUP || lParam == WM_RBUTTONUP) {
            return TrayMenuRequest{};
        }
        return std::nullopt;
    }
    if (HIWORD(lParam) != kTrayIconId) {
        return std::nullopt;
    }
    const POINT anchor{GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam)};
    // The raw button messages come as well, before these: opening on them too
    // would open the menu twice.
    switch (LOWORD(lParam)) {
    case NIN_SELECT:
    case WM_CONTEXTMENU:
        return TrayMenuRequest{anchor, false};
    case NIN_KEYSELECT:
        return TrayMenuRequest{anchor, true};
    default:
        return std::nullopt;
    }
}

bool trayIconSpeaksVersion4() {
    return gVersion4;
}

void returnFocusToTray() {
    if (gRecord.hWnd) {
        Shell_NotifyIconW(NIM_SETFOCUS, &gRecord);
    }
}

bool addTrayIcon(HWND mainWindow, HINSTANCE instance) {
    gTaskbarWatch.iconTaskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    const bool added = addIcon(mainWindow, instance);
    noteIconAdded(gTaskbarWatch, added);
    return added;
}

void deleteTrayIcon() {
    Shell_NotifyIconW(NIM_DELETE, &gRecord);
}

void showFeaturesState(bool featuresOn, HINSTANCE instance) {
    if (featuresOn == gFeaturesOn) {
        return;
    }
    gFeaturesOn = featuresOn;
    if (!gRecord.hWnd) {
        return;
    }
    const TrayLook look = trayLookFor(featuresOn);
    gRecord.hIcon = lookIcon(instance, look);
    copyCut(gRecord.szTip, ARRAYSIZE(gRecord.szTip), catalogText(look.tip));
    Shell_NotifyIconW(NIM_MODIFY, &gRecord); // refused: the next change tries again
}

NOTIFYICONDATAW balloonRecord(const NOTIFYICONDATAW& icon, std::wstring_view title,
                              std::wstring_view body, DWORD iconKind) {
    NOTIFYICONDATAW balloon = icon;
    balloon.uFlags = NIF_INFO;
    balloon.dwInfoFlags = iconKind;
    copyCut(balloon.szInfoTitle, ARRAYSIZE(balloon.szInfoTitle), title);
    copyCut(balloon.szInfo, ARRAYSIZE(balloon.szInfo), body);
    return balloon;
}

void showTrayBalloon(std::wstring_view title, std::wstring_view body, DWORD iconKind) {
    NOTIFYICONDATAW balloon = balloonRecord(gRecord, title, body, iconKind);
    Shell_NotifyIconW(NIM_MODIFY, &balloon);
}

bool taskbarNeedsIcon(TaskbarWatch& watch, HWND currentTaskbar) {
    if (!currentTaskbar || currentTaskbar == watch.iconTaskbar) {
        return false;
    }
    watch.iconTaskbar = currentTaskbar;
    return true;
}

void noteIconAdded(TaskbarWatch& watch, bool added) {
    if (!added) {
        watch.iconTaskbar = nullptr; // the next tick tries again
    }
}

void watchTaskbar(HWND mainWindow, HINSTANCE instance) {
    if (taskbarNeedsIcon(gTaskbarWatch, FindWindowW(L"Shell_TrayWnd", nullptr))) {
        (void)addTrayIcon(mainWindow, instance);
    }
}

} // namespace tovalin
