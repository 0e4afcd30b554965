#include "app/tray_icon.h"

#include "base/failure_log.h"
#include "l10n/catalog.h"
#include "resources/resource.h"

#include <commctrl.h>
#include <shellscalingapi.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace tovalin {
namespace {

// The image at a size for the DPI (held, released when replaced).
HICON loadIconFor(HINSTANCE instance, int iconId, int metric, UINT dpi, unique_hicon& held) {
    const int side = trayIconSide(metric, dpi);
    // The resource's image nearest that size, scaled to it.
    const auto icon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
    if (icon) {
        held.reset(icon);
    }
    return icon;
}

// The small image for the DPI, else the shared one.
HICON lookIcon(HINSTANCE instance, const TrayLook& look, unique_hicon& held, UINT dpi) {
    if (HICON icon = loadIconFor(instance, look.iconId, SM_CXSMICON, dpi, held)) {
        return icon;
    }
    HICON icon = nullptr;
    icon = LoadIconW(instance, MAKEINTRESOURCEW(look.iconId));
    return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

void copyCut(wchar_t* field, size_t capacity, std::wstring_view text) {
    // lstrcpynW semantics: at most capacity - 1 units and the terminating zero.
    const std::wstring copy(text);
    lstrcpynW(field, copy.c_str(), static_cast<int>(capacity));
}

// The DPI of the primary display, where the taskbar holds the icons.
UINT taskbarDpi(HWND taskbar) {
    UINT dpiX = 0, dpiY = 0;
    const HMONITOR monitor = taskbar ? MonitorFromWindow(taskbar, MONITOR_DEFAULTTOPRIMARY)
                                     : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiY > 0) {
        return dpiY;
    }
    return USER_DEFAULT_SCREEN_DPI;
}

} // namespace

TrayLook trayLookFor(const TrayState& state) {
    TrayLook look{state.featuresOn ? IDI_TOVALIN : IDI_TOVALIN_OFF,
                  catalogText(state.featuresOn ? msg::ProductName : msg::TooltipFeaturesOff)};
    if (state.throughPaused) {
        look.tip += L'\n';
        look.tip += catalogText(msg::TooltipClickThroughPaused);
    }
    return look;
}

namespace {

// Asked again at every add: the shell forgets it with the icon.
bool setVersion4(const NOTIFYICONDATAW& record) {
    NOTIFYICONDATAW version = record;
    version.uVersion = NOTIFYICON_VERSION_4;
    return Shell_NotifyIconW(NIM_SETVERSION, &version) != FALSE;
}

bool addIconOnce(NOTIFYICONDATAW& record, unique_hicon& held, HWND mainWindow, HINSTANCE instance,
                 const TrayState& state, UINT dpi) {
    const TrayLook look = trayLookFor(state);
    record = iconRecord(mainWindow, lookIcon(instance, look, held, dpi), look.tip);
    if (Shell_NotifyIconW(NIM_ADD, &record)) {
        return true;
    }
    record.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    if (Shell_NotifyIconW(NIM_ADD, &record)) {
        return true;
    }
    // An add that timed out may have landed all the same; then every further
    // add would fail, and the icon is there.
    return Shell_NotifyIconW(NIM_MODIFY, &record) != FALSE;
}

bool addIcon(TrayIcon& icon, HWND mainWindow, HINSTANCE instance, const TrayState& state) {
    icon.version4 = false;
    if (!addIconOnce(icon.record, icon.smallIcon, mainWindow, instance, state, icon.dpi)) {
        return false;
    }
    icon.version4 = setVersion4(icon.record);
    return true;
}

} // namespace

NOTIFYICONDATAW iconRecord(HWND window, HICON icon, std::wstring_view tip) {
    NOTIFYICONDATAW record{};
    record.cbSize = sizeof(NOTIFYICONDATAW);
    record.hWnd = window;
    record.uID = kTrayIconId;
    record.uFlags = kIconFlags;
    record.uCallbackMessage = WM_TRAYICON;
    record.hIcon = icon;
    copyCut(record.szTip, ARRAYSIZE(record.szTip), tip);
    return record;
}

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

void returnFocusToTray(const TrayIcon& icon) {
    if (icon.record.hWnd) {
        NOTIFYICONDATAW record = icon.record;
        Shell_NotifyIconW(NIM_SETFOCUS, &record);
    }
}

int trayIconSide(int metric, UINT dpi) {
    const int side = GetSystemMetricsForDpi(metric, dpi);
    if (side > 0) {
        return side;
    }
    return MulDiv(metric == SM_CXICON ? 32 : 16, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

bool addTrayIcon(TrayIcon& icon, HWND mainWindow, HINSTANCE instance, const TrayState& state) {
    const HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    // The shell draws the icons at the DPI of the primary display, which may
    // have changed since the last add.
    const UINT dpi = taskbarDpi(taskbar);
    if (!icon.largeIcon || dpi != icon.dpi) {
        (void)loadIconFor(instance, IDI_TOVALIN, SM_CXICON, dpi, icon.largeIcon);
    }
    icon.dpi = dpi;
    icon.taskbar.iconTaskbar = taskbar;
    const bool added = addIcon(icon, mainWindow, instance, state);
    noteIconAdded(icon.taskbar, added);
    // Before the taskbar exists (at sign-in) a refusal is expected.
    if (!added && taskbar) {
        logFailure(L"Tray icon not added", 0, GetLastError());
    }
    return added;
}

void deleteTrayIcon(const TrayIcon& icon) {
    NOTIFYICONDATAW record = icon.record;
    Shell_NotifyIconW(NIM_DELETE, &record);
}

void showTrayState(TrayIcon& icon, const TrayState& state, HINSTANCE instance) {
    if (!icon.record.hWnd) {
        return; // not added yet: the add takes the state as it is then
    }
    // The record's tip tells which look the icon has now.
    const TrayLook look = trayLookFor(state);
    wchar_t tip[ARRAYSIZE(icon.record.szTip)] = {};
    copyCut(tip, ARRAYSIZE(tip), look.tip);
    if (wcscmp(tip, icon.record.szTip) == 0) {
        return;
    }
    icon.record.hIcon = lookIcon(instance, look, icon.smallIcon, icon.dpi);
    // The whole field: a longer tip before must leave nothing behind the end.
    std::copy(std::begin(tip), std::end(tip), std::begin(icon.record.szTip));
    Shell_NotifyIconW(NIM_MODIFY, &icon.record); // refused: the next change tries again
}

NOTIFYICONDATAW balloonRecord(const NOTIFYICONDATAW& icon, std::wstring_view title,
                              std::wstring_view body, DWORD iconKind, HICON largeIcon) {
    NOTIFYICONDATAW balloon = icon;
    balloon.uFlags = NIF_INFO | NIF_SHOWTIP; // as every modify of a version-4 icon
    balloon.dwInfoFlags = iconKind;
    if (largeIcon && (iconKind & NIIF_ICON_MASK) == NIIF_INFO) {
        balloon.dwInfoFlags = (iconKind & ~NIIF_ICON_MASK) | NIIF_USER | NIIF_LARGE_ICON;
        balloon.hBalloonIcon = largeIcon;
    }
    copyCut(balloon.szInfoTitle, ARRAYSIZE(balloon.szInfoTitle), title);
    copyCut(balloon.szInfo, ARRAYSIZE(balloon.szInfo), body);
    return balloon;
}

void showTrayBalloon(const TrayIcon& icon, std::wstring_view title, std::wstring_view body,
                     DWORD iconKind) {
    NOTIFYICONDATAW balloon =
        balloonRecord(icon.record, title, body, iconKind, icon.largeIcon.get());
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

bool taskbarMessageArrives(bool sessionWindowExists, bool messageRegistered, bool wineHost) {
    // Wine's shell never sends it.
    return sessionWindowExists && messageRegistered && !wineHost;
}

bool taskbarPollNeeded(const TaskbarWatch& watch) {
    return !watch.hearsTaskbarCreated || !watch.iconTaskbar;
}

void watchTaskbar(TrayIcon& icon, HWND mainWindow, HINSTANCE instance, const TrayState& state) {
    if (taskbarPollNeeded(icon.taskbar) &&
        taskbarNeedsIcon(icon.taskbar, FindWindowW(L"Shell_TrayWnd", nullptr))) {
        (void)addTrayIcon(icon, mainWindow, instance, state);
    }
}

void onTaskbarCreated(TrayIcon& icon, HWND mainWindow, HINSTANCE instance, const TrayState& state) {
    // The same taskbar may still hold the icon (a change of DPI): a new add
    // would fail, so it goes first.
    if (icon.record.hWnd) {
        deleteTrayIcon(icon);
    }
    (void)addTrayIcon(icon, mainWindow, instance, state);
}

} // namespace tovalin
