#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

// One monitor as Windows reports it.
struct MonitorInfo {
    std::wstring device; // \\.\DISPLAY1
    RECT monitor{};
    RECT work{};
    UINT dpi = 96;
};
[[nodiscard]] bool operator==(const MonitorInfo& a, const MonitorInfo& b);

// The monitors in one order whatever order the system listed them in: by
// device name, then by rectangle.
using MonitorSet = std::vector<MonitorInfo>;
[[nodiscard]] MonitorSet sortedMonitors(MonitorSet monitors);

// The same monitors in the same arrangement give the same key; a moved
// monitor, another work area or another DPI give another. Readable: each
// monitor's text (below), TAB between them.
[[nodiscard]] std::wstring monitorSetKey(const MonitorSet& monitors);
// "\\.\DISPLAY1 0 0 1280 960 0 0 1280 930 96": device, rectangle, work area, DPI.
[[nodiscard]] std::wstring monitorText(const MonitorInfo& monitor);
[[nodiscard]] std::optional<MonitorInfo> parseMonitorText(std::wstring_view text);

// The monitor of that device, or null.
[[nodiscard]] const MonitorInfo* findMonitor(const MonitorSet& monitors, std::wstring_view device);

// Every monitor, read at the edge (sorted).
[[nodiscard]] MonitorSet readMonitorSet();

} // namespace tovalin
