#include "base/text_fit.h"

namespace tovalin {
namespace {

constexpr wchar_t kEllipsis = L'\u2026';

bool isHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::wstring withSubject(std::wstring_view pattern, std::wstring_view subject) {
    std::wstring out(pattern);
    const size_t at = out.find(L"{0}");
    if (at != std::wstring::npos) {
        out.replace(at, 3, subject);
    }
    return out;
}

std::vector<std::wstring_view> words(std::wstring_view text) {
    std::vector<std::wstring_view> out;
    size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && text[start] == L' ') {
            ++start;
        }
        size_t end = start;
        while (end < text.size() && text[end] != L' ') {
            ++end;
        }
        if (end > start) {
            out.push_back(text.substr(start, end - start));
        }
        start = end;
    }
    return out;
}

std::wstring joined(const std::vector<std::wstring_view>& all, size_t from, size_t to) {
    std::wstring line;
    for (size_t i = from; i < to; ++i) {
        if (i > from) {
            line += L' ';
        }
        line += all[i];
    }
    return line;
}

} // namespace

std::wstring shortenInMiddle(std::wstring_view text, size_t keep) {
    if (text.size() <= keep) {
        return std::wstring(text);
    }
    size_t head = (keep + 1) / 2;
    size_t tail = keep - head;
    if (head > 0 && isHighSurrogate(text[head - 1])) {
        --head;
    }
    if (tail > 0 && isLowSurrogate(text[text.size() - tail])) {
        --tail;
    }
    std::wstring out(text.substr(0, head));
    out += kEllipsis;
    out += text.substr(text.size() - tail);
    return out;
}

std::wstring fitSubject(std::wstring_view pattern, std::wstring_view subject, int maxWidth,
                        const TextWidth& width) {
    std::wstring whole = withSubject(pattern, subject);
    if (width(whole) <= maxWidth) {
        return whole;
    }
    // The widest shortening that fits: widths grow with the units kept.
    size_t low = 0, high = subject.size();
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (width(withSubject(pattern, shortenInMiddle(subject, middle))) <= maxWidth) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return withSubject(pattern, shortenInMiddle(subject, low));
}

std::vector<std::wstring> wrapLines(std::wstring_view text, int maxWidth, const TextWidth& width) {
    const std::vector<std::wstring_view> all = words(text);
    // Each line as the index of its first word; greedy first.
    std::vector<size_t> starts;
    size_t i = 0;
    while (i < all.size()) {
        starts.push_back(i);
        size_t end = i + 1;
        while (end < all.size() && width(joined(all, i, end + 1)) <= maxWidth) {
            ++end;
        }
        i = end;
    }
    // A last word alone takes words from the line before while both still fit.
    if (starts.size() >= 2) {
        const size_t last = starts.size() - 1;
        while (all.size() - starts[last] < 2 && starts[last] - starts[last - 1] >= 2 &&
               width(joined(all, starts[last] - 1, all.size())) <= maxWidth) {
            --starts[last];
        }
    }
    std::vector<std::wstring> lines;
    for (size_t line = 0; line < starts.size(); ++line) {
        const size_t end = line + 1 < starts.size() ? starts[line + 1] : all.size();
        lines.push_back(joined(all, starts[line], end));
    }
    return lines;
}

} // namespace tovalin
