#include "base/window_class.h"

namespace tovalin {

bool registerWindowClass(const wchar_t* name, WNDPROC procedure, LPCWSTR cursor, HICON icon) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = icon;
    windowClass.hCursor = cursor ? LoadCursorW(nullptr, cursor) : nullptr;
    windowClass.lpszClassName = name;
    return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace tovalin
