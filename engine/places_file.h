#pragma once

#include "engine/monitor_set.h"
#include "engine/kept_place.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

inline constexpr size_t kMaxPlacedWindows = 1000;
inline constexpr size_t kMaxPlacedSets = 16;
inline constexpr uint64_t kPlaceLifetimeSeconds = 30ull * 24 * 60 * 60;
// A larger places.txt is no file of this program's.
inline constexpr size_t kMaxPlacesFileBytes = 8u << 20;

// How a window is found again after a restart or a sign-in.
struct WindowIdentity {
    std::wstring program; // its executable's file name
    std::wstring className;
    std::wstring title;
};
[[nodiscard]] bool operator==(const WindowIdentity& a, const WindowIdentity& b);

// Seconds since 1970, UTC.
using PlaceTime = uint64_t;

struct PlacedSet {
    std::wstring key; // monitorSetKey of the monitors
    MonitorSet monitors;
    PlaceTime lastSettled = 0;
};

struct RememberedWindow {
    WindowIdentity identity;
    PlaceTime lastSeen = 0;
    std::map<std::wstring, KeptPlace> places; // by set key
};

struct PlaceBook {
    std::vector<PlacedSet> sets;
    std::vector<RememberedWindow> windows;
};

// Drops what is past the limits: windows gone for 30 days, the sets that
// settled longest ago past 16 (with their places), the windows seen longest
// ago past 1,000, and windows left without a place.
void limitPlaceBook(PlaceBook& book, PlaceTime now);

// places.txt: comments, "@places=1", one "@set" line per set of monitors and
// one line per window and set, TAB between columns.
[[nodiscard]] std::string formatPlaceBook(const PlaceBook& book);
// Nothing when the bytes are no places.txt of this program's (foreign) or a
// line cannot be read (broken).
[[nodiscard]] std::optional<PlaceBook> parsePlaceBook(std::string_view bytes);

// "2026-12-19T05:30:00Z".
[[nodiscard]] std::wstring formatPlaceTime(PlaceTime time);
[[nodiscard]] std::optional<PlaceTime> parsePlaceTime(std::wstring_view text);

// TAB, CR and LF as \t \r \n, so that any title fits in one column; the
// backslashes right before such an escape or a t, r or n are doubled, all
// others stay as they are, so a path reads as itself.
[[nodiscard]] std::wstring escapeColumn(std::wstring_view text);
[[nodiscard]] std::wstring unescapeColumn(std::wstring_view text);

} // namespace tovalin
