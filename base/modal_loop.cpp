#include "base/modal_loop.h"

#include "base/unique_resource.h"

#include <optional>

namespace tovalin {

void runModalLoop(HWND owner, HWND modal, bool dialogKeys, bool ownerInFront) {
    const bool disabled = owner && IsWindow(owner) && !EnableWindow(owner, FALSE);
    const scope_exit enableOwner{[owner, disabled, ownerInFront] {
        if (disabled && IsWindow(owner)) {
            EnableWindow(owner, TRUE);
            if (ownerInFront) {
                SetForegroundWindow(owner);
            }
        }
    }};
    MSG message;
    std::optional<int> quit;
    while (IsWindow(modal)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            quit = static_cast<int>(message.wParam);
            break;
        }
        if (got == -1) {
            break;
        }
        if (!dialogKeys || !IsDialogMessageW(modal, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (IsWindow(modal)) {
        DestroyWindow(modal);
    }
    if (quit) {
        // The quit belongs to the outer loop, which would otherwise never end.
        PostQuitMessage(*quit);
    }
}

bool runMessagesFor(HWND window, DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return false;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (!IsWindow(window)) {
            return false;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= end) {
            return true;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }
}

} // namespace tovalin
