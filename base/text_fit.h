#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

// How wide a text is drawn, in pixels; the caller measures with its own font.
using TextWidth = std::function<int(std::wstring_view)>;

// The text with its middle replaced by an ellipsis so that `keep` units are
// left (the start one longer than the end); never splits a surrogate pair.
[[nodiscard]] std::wstring shortenInMiddle(std::wstring_view text, size_t keep);

// The pattern with {0} replaced by the subject, shortened in the middle only
// as far as needed to fit maxWidth. The rest of the pattern is never cut: when
// even an ellipsis alone is too wide, the subject is an ellipsis.
[[nodiscard]] std::wstring fitSubject(std::wstring_view pattern, std::wstring_view subject,
                                      int maxWidth, const TextWidth& width);

// The text broken at spaces into lines no wider than maxWidth (a word wider
// than that stands alone), with no single word left alone on the last line
// where the line before it can give one away.
[[nodiscard]] std::vector<std::wstring> wrapLines(std::wstring_view text, int maxWidth,
                                                  const TextWidth& width);

} // namespace tovalin
