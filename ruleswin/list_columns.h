#pragma once

#include <windows.h>

#include <vector>

namespace tovalin {

// The rules list's column widths (pixels at the DPI): each as wide as given,
// or wider where its heading (the text's width at the DPI) needs more with
// the header's margins, so that no heading is cut in any language.
[[nodiscard]] std::vector<int> fittedColumnWidths(const std::vector<int>& widths,
                                                  const std::vector<int>& headings, UINT dpi);

// The rules window's width where it has no place of its own: every column
// shown (`chrome` being all of the window that is not the list's columns),
// never narrower than `least`, and within `room`.
[[nodiscard]] int defaultWindowWidth(int least, int columns, int chrome, int room);

} // namespace tovalin
