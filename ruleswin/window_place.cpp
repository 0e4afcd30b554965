/*
 * Keeps a window's place as one line of text beside the settings file. Saving formats the place
 * and writes it; loading reads the file and parses it strictly, so that damaged text gives no
 * place at all. placeIsReachable is a separate test for the caller to make with the current work
 * areas, since loading does not look at the monitors.
 */
#include "ruleswin/window_place.h"

#include "base/names.h"
#include "base/unique_resource.h"
#include "rules/settings_store.h"

#include <algorithm>
#include <charconv>

namespace tovalin {

std::string formatWindowPlace(const WindowPlace& place) {
    std::string text = std::to_string(place.rect.left) + " " + std::to_string(place.rect.top) +
                       " " + std::to_string(place.rect.right) + " " +
                       std::to_string(place.rect.bottom);
    if (place.maximized) {
        text += " max";
    }
    return text + "\n";
}

std::optional<WindowPlace> parseWindowPlace(std::string_view text) {
    long values[4] = {};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    // from_chars skips no blanks, hence the inner loop. The limit of 100,000 either way also keeps
    // the width and height subtractions below from overflowing.
    for (long& value : values) {
        while (at < end && *at == ' ') {
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || value < -100'000 || value > 100'000) {
            return std::nullopt;
        }
        at = next;
    }
    std::string_view rest(at, static_cast<size_t>(end - at));
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r' || rest.back() == ' ')) {
        rest.remove_suffix(1);
    }
    WindowPlace place;
    place.rect = RECT{values[0], values[1], values[2], values[3]};
    // "100 50 900 650 max" leaves " max" here, its space included. An empty rest means not
    // maximized; anything else rejects the line.
    if (rest == " max") {
        place.maximized = true;
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    if (place.rect.right - place.rect.left < 100 || place.rect.bottom - place.rect.top < 100) {
        return std::nullopt;
    }
    return place;
}

bool placeIsReachable(const RECT& rect, const std::vector<RECT>& workAreas) {
    // The caption: the top 30 pixels, of which 100 across must show.
    const RECT caption{rect.left, rect.top, rect.right, rect.top + 30};
    // Each work area is judged alone, and an empty list gives false. With an area ending at 1920,
    // a left edge of 1820 shows exactly 100 pixels and passes, 1821 fails. A caption that starts
    // above the area is refused, however much of it shows.
    return std::any_of(workAreas.begin(), workAreas.end(), [&](const RECT& area) {
        RECT seen;
        return IntersectRect(&seen, &caption, &area) && seen.right - seen.left >= 100 &&
               seen.top == caption.top;
    });
}

std::wstring windowPlacePath(const std::wstring& settingsPath) {
    const size_t slash = settingsPath.find_last_of(L"\\/");
    if (settingsPath.empty() || slash == std::wstring::npos) {
        return {};
    }
    return settingsPath.substr(0, slash + 1) + names::kRulesWindowPlaceFileName;
}

std::optional<WindowPlace> loadWindowPlace(const std::wstring& settingsPath) {
    const std::wstring path = windowPlacePath(settingsPath);
    if (path.empty()) {
        return std::nullopt;
    }
    const unique_hfile file(CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    // A line as formatWindowPlace writes it, within the parser's limits, takes at most 36 bytes.
    char buffer[128];
    DWORD read = 0;
    if (!file || !ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr)) {
        return std::nullopt;
    }
    return parseWindowPlace(std::string_view(buffer, read));
}

void saveWindowPlace(const std::wstring& settingsPath, const WindowPlace& place) {
    const std::wstring path = windowPlacePath(settingsPath);
    if (!path.empty()) {
        (void)writeSettingsBytes(path, formatWindowPlace(place)); // a lost place costs nothing
    }
}

} // namespace tovalin
