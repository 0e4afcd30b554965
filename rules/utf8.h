#pragma once

#include <string>
#include <string_view>

namespace tovalin {

// Invalid sequences become U+FFFD, one per maximal invalid subpart.
[[nodiscard]] std::wstring decodeUtf8(std::string_view bytes);
// The same into a buffer that keeps its capacity between calls.
void decodeUtf8Into(std::wstring& out, std::string_view bytes);
// An unpaired surrogate is written as the encoding of U+FFFD.
void appendUtf8(std::string& out, std::wstring_view text);

// Half a surrogate pair stands at text[i]: no character, and no encoding holds it.
[[nodiscard]] bool isUnpairedSurrogateAt(std::wstring_view text, size_t i);
[[nodiscard]] bool hasUnpairedSurrogate(std::wstring_view text);

} // namespace tovalin
