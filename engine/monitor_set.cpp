/*
 * Reads the connected monitors and turns them into text and back, so that one arrangement can be
 * recognised again. readMonitorSet returns them sorted, and monitorSetKey sorts its own copy and
 * joins the text of each, so the order Windows lists them in does not matter. parseMonitorText
 * reverses monitorText for a single monitor, not for a whole key.
 */
#include "engine/monitor_set.h"

#include <shellscalingapi.h>

#include <algorithm>
#include <charconv>
#include <tuple>

namespace tovalin {
namespace {

// Equality and sorting share this list, so they agree on which fields count. The tuple holds
// references into m and must not outlive it.
auto order(const MonitorInfo& m) {
    return std::tie(m.device, m.monitor.left, m.monitor.top, m.monitor.right, m.monitor.bottom,
                    m.work.left, m.work.top, m.work.right, m.work.bottom, m.dpi);
}

void appendNumber(std::wstring& out, long value) {
    out += L' ';
    out += std::to_wstring(value);
}

// Takes the next number off the front of text; after a failure text may be partly consumed. Twelve
// characters are enough for a 32-bit long with its sign.
std::optional<long> readNumber(std::wstring_view& text) {
    while (!text.empty() && text.front() == L' ') {
        text.remove_prefix(1);
    }
    std::string digits;
    while (!text.empty() && text.front() != L' ' && digits.size() < 12) {
        // Checked before the narrowing cast, which would turn U+0131 into the digit 1.
        if (text.front() > 0x7F) {
            return std::nullopt;
        }
        digits += static_cast<char>(text.front());
        text.remove_prefix(1);
    }
    long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole token has to be the number: "12a" stops at the a and is refused.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

bool isProper(const RECT& r) {
    return r.left < r.right && r.top < r.bottom;
}

} // namespace

bool operator==(const MonitorInfo& a, const MonitorInfo& b) {
    return order(a) == order(b);
}

MonitorSet sortedMonitors(MonitorSet monitors) {
    std::sort(monitors.begin(), monitors.end(),
              [](const MonitorInfo& a, const MonitorInfo& b) { return order(a) < order(b); });
    return monitors;
}

// Device, monitor edges, work area edges and DPI, with one space before each number, such as "D 0
// 0 1920 1080 0 0 1920 1040 96". parseMonitorText ends the device at the first space, so the name
// must not contain one.
std::wstring monitorText(const MonitorInfo& m) {
    std::wstring text = m.device;
    for (long value : {m.monitor.left, m.monitor.top, m.monitor.right, m.monitor.bottom,
                       m.work.left, m.work.top, m.work.right, m.work.bottom}) {
        appendNumber(text, value);
    }
    appendNumber(text, static_cast<long>(m.dpi));
    return text;
}

std::optional<MonitorInfo> parseMonitorText(std::wstring_view text) {
    const size_t blank = text.find(L' ');
    if (blank == 0 || blank == std::wstring_view::npos) {
        return std::nullopt;
    }
    MonitorInfo m;
    m.device = std::wstring(text.substr(0, blank));
    text.remove_prefix(blank);
    long values[9];
    for (long& value : values) {
        const std::optional<long> read = readNumber(text);
        if (!read) {
            return std::nullopt;
        }
        value = *read;
    }
    // Anything after the ninth number is refused, even a trailing space. The DPI is checked while
    // still signed, before the cast could make a negative one huge.
    if (!text.empty() || values[8] <= 0 || values[8] > 10000) {
        return std::nullopt;
    }
    m.monitor = RECT{values[0], values[1], values[2], values[3]};
    m.work = RECT{values[4], values[5], values[6], values[7]};
    m.dpi = static_cast<UINT>(values[8]);
    if (!isProper(m.monitor) || !isProper(m.work)) {
        return std::nullopt;
    }
    return m;
}

// A changed work area or DPI gives another key, even with the same devices.
std::wstring monitorSetKey(const MonitorSet& monitors) {
    std::wstring key;
    for (const MonitorInfo& m : sortedMonitors(monitors)) {
        if (!key.empty()) {
            key += L'\t';
        }
        key += monitorText(m);
    }
    return key;
}

// Points into the caller's set, so it is good only while that set lives unchanged; null when no
// device matches exactly.
const MonitorInfo* findMonitor(const MonitorSet& monitors, std::wstring_view device) {
    for (const MonitorInfo& m : monitors) {
        if (m.device == device) {
            return &m;
        }
    }
    return nullptr;
}

MonitorSet readMonitorSet() {
    MonitorSet monitors;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM context) -> BOOL {
            MONITORINFOEXW info{};
            // This size tells GetMonitorInfoW that the structure has room for the device name.
            info.cbSize = sizeof(info);
            if (GetMonitorInfoW(monitor, &info)) {
                MonitorInfo m;
                m.device = info.szDevice;
                m.monitor = info.rcMonitor;
                m.work = info.rcWork;
                UINT dpiX = 96;
                UINT dpiY = 96;
                if (SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) {
                    m.dpi = dpiX;
                }
                reinterpret_cast<MonitorSet*>(context)->push_back(std::move(m));
            }
            // Going on even after a failed query leaves out just that monitor, not the ones after
            // it.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    return sortedMonitors(std::move(monitors));
}

} // namespace tovalin
