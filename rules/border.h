#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

inline constexpr int kDefaultBorderWidth = 2; // pixels at 96 DPI
inline constexpr int kMaxBorderWidth = 20;

// The frame drawn around every window this program keeps on top.
struct Border {
    bool on = true;
    // A colour of the user's; none: the system's accent colour.
    std::optional<COLORREF> colour;
    int width = kDefaultBorderWidth;
};
[[nodiscard]] bool operator==(const Border& a, const Border& b);
[[nodiscard]] Border borderOff();

// "#0078D4 3": a colour (#RRGGBB, or "accent" for the system's) and a width of
// 1 to 20 pixels, either or both, in any order, blanks between; "off" switches
// the frame off. Case and blanks around are ignored. Nothing when malformed.
[[nodiscard]] std::optional<Border> parseBorder(std::wstring_view text);
// The form the file is written in: "#0078D4 3", "accent 4", "off".
[[nodiscard]] std::wstring formatBorder(const Border& border);

} // namespace tovalin
