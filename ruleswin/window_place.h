#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

// Where the rules window stood when it was last closed: its restored
// rectangle (screen pixels) and whether it was maximized.
struct WindowPlace {
    RECT rect{0, 0, 0, 0};
    bool maximized = false;
};

// One line: "left top right bottom" and, for a maximized window, "max".
[[nodiscard]] std::string formatWindowPlace(const WindowPlace& place);
// Nothing for anything that is not such a line with a rectangle of some size.
[[nodiscard]] std::optional<WindowPlace> parseWindowPlace(std::string_view text);
// A place is used again only where a monitor still shows enough of its top
// (the caption) to take hold of it; otherwise the window opens where Windows puts it.
[[nodiscard]] bool placeIsReachable(const RECT& rect, const std::vector<RECT>& workAreas);

// The file beside config.txt; empty when there is no settings file.
[[nodiscard]] std::wstring windowPlacePath(const std::wstring& settingsPath);
[[nodiscard]] std::optional<WindowPlace> loadWindowPlace(const std::wstring& settingsPath);
void saveWindowPlace(const std::wstring& settingsPath, const WindowPlace& place);

} // namespace tovalin
