#include "base/virtual_screen.h"

namespace tovalin {

VirtualScreen readVirtualScreen() {
    return VirtualScreen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                         GetSystemMetrics(SM_CXVIRTUALSCREEN),
                         GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::vector<MonitorArea> readMonitorAreas() {
    std::vector<MonitorArea> areas;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM context) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof(info);
            if (GetMonitorInfoW(monitor, &info)) {
                auto& list = *reinterpret_cast<std::vector<MonitorArea>*>(context);
                const MonitorArea area{info.rcMonitor, info.rcWork};
                if (info.dwFlags & MONITORINFOF_PRIMARY) {
                    list.insert(list.begin(), area);
                } else {
                    list.push_back(area);
                }
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    return areas;
}

} // namespace tovalin
