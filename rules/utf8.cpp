/*
 * Converts between UTF-8 bytes and UTF-16 text in wide strings, putting U+FFFD in place of
 * malformed input rather than failing. Decoding takes the sequence length and the second byte's
 * range from the lead byte, then splits large code points into surrogate pairs; encoding joins
 * such pairs again before writing bytes. The surrogate tests let a caller find text that encoding
 * would alter. Nothing is kept between calls.
 */
#include "rules/utf8.h"

namespace tovalin {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Expects a code point up to U+10FFFF and does not check it. U+20AC takes the three-byte branch
// and becomes E2 82 AC.
void appendCodePoint(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::wstring decodeUtf8(std::string_view bytes) {
    std::wstring out;
    decodeUtf8Into(out, bytes);
    return out;
}

void decodeUtf8Into(std::wstring& out, std::string_view bytes) {
    out.clear();
    // Enough for any input: a byte yields at most one unit, and a four-byte sequence yields two.
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            if (lead == 0xE0) {
                low = 0xA0; // no overlong forms
            } else if (lead == 0xED) {
                high = 0x9F; // no surrogates
            }
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            if (lead == 0xF0) {
                low = 0x90;
            } else if (lead == 0xF4) {
                high = 0x8F; // nothing above U+10FFFF
            }
        } else {
            // A stray continuation byte, C0, C1, or F5 and above can start no sequence, so it is
            // replaced alone.
            out += kReplacement;
            ++i;
            continue;
        }
        size_t k = 1;
        for (; k < static_cast<size_t>(length); ++k) {
            if (i + k >= bytes.size()) {
                break;
            }
            const auto byte = static_cast<unsigned char>(bytes[i + k]);
            // The narrowed range applies to the second byte only: E0 80 stops here at k == 1
            // because 80 is below A0.
            if (k == 1 ? (byte < low || byte > high) : !isContinuation(byte)) {
                break;
            }
            cp = (cp << 6) | (byte & 0x3F);
        }
        if (k < static_cast<size_t>(length)) {
            out += kReplacement;
            // Skips the accepted bytes but not the one that broke the sequence, which is read
            // again as a lead: E2 82 41 gives U+FFFD, then "A".
            i += k;
            continue;
        }
        // U+1F600 leaves F600 after the subtraction, which splits into D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (cp >> 10));
            out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<wchar_t>(cp);
        }
        i += k;
    }
}

void appendUtf8(std::string& out, std::wstring_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            appendCodePoint(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendCodePoint(out, kReplacement);
        } else {
            appendCodePoint(out, unit);
        }
    }
}

// The index must lie inside the text. Either half of a proper pair gives false, so callers may
// test the units in any order.
bool isUnpairedSurrogateAt(std::wstring_view text, size_t i) {
    const wchar_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        return i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        return i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF;
    }
    return false;
}

bool hasUnpairedSurrogate(std::wstring_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (isUnpairedSurrogateAt(text, i)) {
            return true;
        }
    }
    return false;
}

} // namespace tovalin
