#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace tovalin {

// How config.txt's characters are stored, as editors save it.
enum class TextEncoding {
    Utf8,    // also plain ASCII
    Utf8Bom, // "UTF-8 with BOM"
    Utf16Le, // "Unicode", FF FE
    Utf16Be, // FE FF
    Ansi,    // not valid UTF-8 and no mark: the ANSI code page, as an editor opens it
};

enum class LineEnd { None, Lf, CrLf, Cr };

struct TextLayout {
    TextEncoding encoding = TextEncoding::Utf8;
    size_t markSize = 0;  // the byte-order mark's bytes at the start; UTF-16 may have none
    size_t strayTail = 0; // a last byte of UTF-16 that makes no whole unit
};

[[nodiscard]] bool isValidUtf8(std::string_view bytes);
[[nodiscard]] TextLayout detectLayout(std::string_view bytes);

// One line as stored: its content and its line end, in the file's bytes.
struct RawLine {
    std::string_view content;
    std::string_view whole; // content and line end
    LineEnd end = LineEnd::None;
};

// The lines of the bytes after the mark and before a stray tail. A line ends
// at LF, CR LF or a CR alone, as Notepad shows them.
template <typename OnLine>
void forEachLine(std::string_view bytes, const TextLayout& layout, OnLine onLine);

// Decodes one line's content; the ANSI code page is the system's, passed in.
void decodeText(std::string_view content, TextEncoding encoding, unsigned codePage,
                std::wstring& out);
// False when a unit cannot be stored in that encoding (a character the code
// page lacks, half a surrogate pair outside UTF-16); `out` is then undefined.
[[nodiscard]] bool encodeText(std::wstring_view text, TextEncoding encoding, unsigned codePage,
                              std::string& out);
[[nodiscard]] std::string_view byteOrderMark(TextEncoding encoding);

// --- inline template ---

namespace detail {
[[nodiscard]] size_t unitWidth(TextEncoding encoding);
// The unit at byte offset i: a byte, or a UTF-16 unit in the file's order.
[[nodiscard]] unsigned unitAt(std::string_view bytes, size_t i, TextEncoding encoding);
} // namespace detail

template <typename OnLine>
void forEachLine(std::string_view bytes, const TextLayout& layout, OnLine onLine) {
    bytes.remove_prefix(std::min(layout.markSize, bytes.size()));
    bytes.remove_suffix(std::min(layout.strayTail, bytes.size()));
    const size_t width = detail::unitWidth(layout.encoding);
    size_t start = 0;
    size_t i = 0;
    while (i + width <= bytes.size()) {
        const unsigned unit = detail::unitAt(bytes, i, layout.encoding);
        if (unit != 0x0A && unit != 0x0D) {
            i += width;
            continue;
        }
        const size_t contentEnd = i;
        LineEnd end = unit == 0x0A ? LineEnd::Lf : LineEnd::Cr;
        i += width;
        if (end == LineEnd::Cr && i + width <= bytes.size() &&
            detail::unitAt(bytes, i, layout.encoding) == 0x0A) {
            end = LineEnd::CrLf;
            i += width;
        }
        onLine(
            RawLine{bytes.substr(start, contentEnd - start), bytes.substr(start, i - start), end});
        start = i;
    }
    if (start < bytes.size()) {
        const std::string_view rest = bytes.substr(start);
        onLine(RawLine{rest, rest, LineEnd::None});
    }
}

} // namespace tovalin
