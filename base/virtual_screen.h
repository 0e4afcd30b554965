#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace tovalin {

// The bounding rectangle of all monitors as origin and size. Read from the
// system once at the edge (readVirtualScreen) and passed in as a value, so
// what depends on it stays testable with any screen.
struct VirtualScreen {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

[[nodiscard]] VirtualScreen readVirtualScreen();

// One monitor: its whole rectangle and its work area (less the taskbar and
// docked bars), in virtual-screen coordinates; read at the edge like the
// virtual screen.
struct MonitorArea {
    RECT monitor{};
    RECT work{};
};
// Every monitor, the primary first; empty when the system does not say.
[[nodiscard]] std::vector<MonitorArea> readMonitorAreas();

[[nodiscard]] constexpr RECT screenBounds(const VirtualScreen& screen) {
    return RECT{screen.left, screen.top, screen.left + screen.width, screen.top + screen.height};
}

} // namespace tovalin
