#include "base/wine_host.h"

#include <windows.h>

namespace tovalin {

bool isWineHost() {
    static const bool wine = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

} // namespace tovalin
