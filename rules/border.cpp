#include "rules/border.h"

#include "rules/pattern.h"

namespace tovalin {
namespace {

int hexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    if (c >= L'a' && c <= L'f') {
        return c - L'a' + 10;
    }
    if (c >= L'A' && c <= L'F') {
        return c - L'A' + 10;
    }
    return -1;
}

// "#RRGGBB".
std::optional<COLORREF> colourNamed(std::wstring_view word) {
    if (word.size() != 7 || word[0] != L'#') {
        return std::nullopt;
    }
    int channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int high = hexDigit(word[1 + 2 * i]);
        const int low = hexDigit(word[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = high * 16 + low;
    }
    return RGB(channels[0], channels[1], channels[2]);
}

// 1 to kMaxBorderWidth in ASCII digits; "03" is 3.
std::optional<int> widthNamed(std::wstring_view word) {
    if (word.empty() || word.size() > 3) {
        return std::nullopt;
    }
    int value = 0;
    for (wchar_t c : word) {
        if (c < L'0' || c > L'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - L'0');
    }
    if (value < 1 || value > kMaxBorderWidth) {
        return std::nullopt;
    }
    return value;
}

} // namespace

bool operator==(const Border& a, const Border& b) {
    return a.on == b.on && a.colour == b.colour && a.width == b.width;
}

Border borderOff() {
    return Border{false, std::nullopt, kDefaultBorderWidth};
}

std::optional<Border> parseBorder(std::wstring_view text) {
    const std::wstring_view whole = trimWhiteSpace(text);
    if (equalsIgnoreCase(whole, L"off")) {
        return borderOff();
    }
    Border border;
    bool colourSeen = false;
    bool widthSeen = false;
    size_t start = 0;
    while (start < whole.size()) {
        size_t end = start;
        while (end < whole.size() && !isWhiteSpace(whole[end])) {
            ++end;
        }
        const std::wstring_view word = whole.substr(start, end - start);
        if (!colourSeen && equalsIgnoreCase(word, L"accent")) {
            colourSeen = true;
        } else if (const std::optional<COLORREF> colour = colourNamed(word);
                   colour && !colourSeen) {
            border.colour = colour;
            colourSeen = true;
        } else if (const std::optional<int> width = widthNamed(word); width && !widthSeen) {
            border.width = *width;
            widthSeen = true;
        } else {
            return std::nullopt;
        }
        start = end;
        while (start < whole.size() && isWhiteSpace(whole[start])) {
            ++start;
        }
    }
    if (!colourSeen && !widthSeen) {
        return std::nullopt;
    }
    return border;
}

std::wstring formatBorder(const Border& border) {
    if (!border.on) {
        return L"off";
    }
    std::wstring text;
    if (border.colour) {
        constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
        const BYTE channels[3] = {GetRValue(*border.colour), GetGValue(*border.colour),
                                  GetBValue(*border.colour)};
        text += L'#';
        for (BYTE channel : channels) {
            text += kDigits[channel >> 4];
            text += kDigits[channel & 15];
        }
    } else {
        text += L"accent";
    }
    return text + L' ' + std::to_wstring(border.width);
}

} // namespace tovalin
