// Loaded into tovalin.exe by hooks the tests set on its UI thread: counts the
// NIN_BALLOONSHOW callbacks the shell sends the tray icon, in a property of
// the window that gets them, which the tests read. Windows 10 and 11 show a
// balloon as a toast, of which no window of the shell tells.
#include <windows.h>
#include <shellapi.h>

namespace {

constexpr UINT kTrayCallback = WM_APP + 1;
constexpr wchar_t kCountProperty[] = L"TovalinTestBalloonsShown";

void countBalloon(HWND window, UINT message, LPARAM lParam) {
    if (message == kTrayCallback && LOWORD(lParam) == NIN_BALLOONSHOW) {
        const auto seen = reinterpret_cast<INT_PTR>(GetPropW(window, kCountProperty));
        SetPropW(window, kCountProperty, reinterpret_cast<HANDLE>(seen + 1));
    }
}

} // namespace

// The shell sends its callbacks (SendNotifyMessage); a posted one is counted too.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    probeSentMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        countBalloon(sent->hwnd, sent->message, sent->lParam);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK
    probePostedMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const auto* posted = reinterpret_cast<const MSG*>(lParam);
        countBalloon(posted->hwnd, posted->message, posted->lParam);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
