/*
 * Works out which encoding a settings file is in and converts text between those bytes and wide
 * strings. detectLayout reads the whole file once and yields the encoding, the size of its mark
 * and any stray last byte; decodeText and encodeText then take that encoding, plus a code page
 * that counts only for Ansi. Decoding reports no failure, while encodeText returns false when the
 * text would not survive, which lets a save fall back to UTF-8. Nothing here keeps state between
 * calls.
 */
#include "rules/text_encoding.h"

#include "rules/utf8.h"

#include <windows.h>

#include <optional>

namespace tovalin {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool isUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

} // namespace

namespace detail {

size_t unitWidth(TextEncoding encoding) {
    return isUtf16(encoding) ? 2 : 1;
}

// There is no bounds check: for UTF-16 both i and i + 1 must lie inside the bytes. The bytes 41 00
// give 0x41 as Utf16Le and 0x4100 as Utf16Be. The cast to unsigned char keeps bytes from 0x80 up
// from turning negative.
unsigned unitAt(std::string_view bytes, size_t i, TextEncoding encoding) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    switch (encoding) {
    case TextEncoding::Utf16Le:
        return byte(i) | (byte(i + 1) << 8);
    case TextEncoding::Utf16Be:
        return (byte(i) << 8) | byte(i + 1);
    default:
        return byte(i);
    }
}

} // namespace detail

bool isValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
        // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII. A lead
        // that fits no branch, such as a lone continuation byte, makes the whole text invalid.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
            high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid; this has to come before the reads
        // of the following bytes.
        if (i + length > bytes.size()) {
            return false;
        }
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < low || second > high) {
            return false;
        }
        for (size_t k = 2; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

namespace {

// UTF-16 as some tools write it, without a mark: mostly ASCII, so NULs stand
// in every other byte of the first lines, and almost none in the others.
std::optional<TextEncoding> unmarkedUtf16(std::string_view bytes) {
    // At most the first 512 bytes are looked at, and an odd last byte is left out.
    const size_t pairs = std::min<size_t>(bytes.size() / 2, 256);
    size_t evenNuls = 0, oddNuls = 0;
    for (size_t k = 0; k < pairs; ++k) {
        evenNuls += bytes[2 * k] == '\0';
        oddNuls += bytes[2 * k + 1] == '\0';
    }
    // "a=1" and a line feed in little-endian is 4 pairs with 4 odd NULs and no even ones: 8 >= 4
    // and 0 <= 4, so Utf16Le. Without pairs > 0 an empty file would pass too.
    if (oddNuls * 2 >= pairs && pairs > 0 && evenNuls * 8 <= oddNuls) {
        return TextEncoding::Utf16Le;
    }
    if (evenNuls * 2 >= pairs && pairs > 0 && oddNuls * 8 <= evenNuls) {
        return TextEncoding::Utf16Be;
    }
    return std::nullopt;
}

} // namespace

// The order matters: a NUL is valid UTF-8, so unmarked UTF-16 holding plain ASCII would pass
// isValidUtf8 and must be tried before it. Ansi is what remains when the bytes cannot be UTF-8.
TextLayout detectLayout(std::string_view bytes) {
    TextLayout layout;
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        layout = TextLayout{TextEncoding::Utf8Bom, kUtf8Mark.size()};
    } else if (bytes.substr(0, kUtf16LeMark.size()) == kUtf16LeMark) {
        layout = TextLayout{TextEncoding::Utf16Le, kUtf16LeMark.size()};
    } else if (bytes.substr(0, kUtf16BeMark.size()) == kUtf16BeMark) {
        layout = TextLayout{TextEncoding::Utf16Be, kUtf16BeMark.size()};
    } else if (const std::optional<TextEncoding> utf16 = unmarkedUtf16(bytes)) {
        layout.encoding = *utf16;
    } else if (!isValidUtf8(bytes)) {
        layout.encoding = TextEncoding::Ansi;
    }
    if (isUtf16(layout.encoding)) {
        // 1 when half a unit is left at the end: 7 bytes with a 2-byte mark leave 5, so one is
        // stray. render copies it back when the encoding stays the same.
        layout.strayTail = (bytes.size() - layout.markSize) % 2;
    }
    return layout;
}

void decodeText(std::string_view content, TextEncoding encoding, unsigned codePage,
                std::wstring& out) {
    out.clear();
    if (content.empty()) {
        return;
    }
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        decodeUtf8Into(out, content);
        return;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        out.reserve(content.size() / 2);
        for (size_t i = 0; i + 2 <= content.size(); i += 2) {
            out += static_cast<wchar_t>(detail::unitAt(content, i, encoding));
        }
        return;
    case TextEncoding::Ansi: {
        const int size = static_cast<int>(content.size());
        // The first call only measures. With flags 0 bad bytes do not make it fail, and a result
        // of 0 leaves the output empty.
        const int units = MultiByteToWideChar(codePage, 0, content.data(), size, nullptr, 0);
        if (units <= 0) {
            return;
        }
        out.resize(static_cast<size_t>(units));
        MultiByteToWideChar(codePage, 0, content.data(), size, out.data(), units);
        return;
    }
    }
}

// The output counts only when this returns true; after a failed round trip it still holds the
// rejected bytes.
bool encodeText(std::wstring_view text, TextEncoding encoding, unsigned codePage,
                std::string& out) {
    out.clear();
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        if (hasUnpairedSurrogate(text)) {
            return false;
        }
        appendUtf8(out, text);
        return true;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        out.reserve(text.size() * 2);
        for (wchar_t unit : text) {
            const auto low = static_cast<char>(unit & 0xFF);
            const auto high = static_cast<char>((unit >> 8) & 0xFF);
            out += encoding == TextEncoding::Utf16Le ? low : high;
            out += encoding == TextEncoding::Utf16Le ? high : low;
        }
        return true;
    case TextEncoding::Ansi: {
        // The conversion call reports 0 for empty input, which would look like a failure below;
        // render does pass empty line ends.
        if (text.empty()) {
            return true;
        }
        const int size = static_cast<int>(text.size());
        // UTF-8 as the system's code page takes no default character.
        const bool utf8 = codePage == CP_UTF8;
        const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
        BOOL usedDefault = FALSE;
        const int bytes = WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0,
                                              nullptr, utf8 ? nullptr : &usedDefault);
        if (bytes <= 0 || usedDefault) {
            return false;
        }
        out.resize(static_cast<size_t>(bytes));
        WideCharToMultiByte(codePage, flags, text.data(), size, out.data(), bytes, nullptr,
                            nullptr);
        // Some code pages map a character they lack to a look-alike without saying so.
        std::wstring back;
        // This also catches half a surrogate pair when the code page is UTF-8: it comes back as
        // U+FFFD and compares unequal.
        decodeText(out, encoding, codePage, back);
        return back == text;
    }
    }
    return false;
}

// Empty for encodings that carry no mark; encodeText never writes one itself.
std::string_view byteOrderMark(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return kUtf8Mark;
    case TextEncoding::Utf16Le:
        return kUtf16LeMark;
    case TextEncoding::Utf16Be:
        return kUtf16BeMark;
    default:
        return {};
    }
}

} // namespace tovalin
