#include "ruleswin/list_columns.h"

#include <algorithm>

namespace tovalin {
namespace {

// The header keeps three edges (6 pixels at 96 DPI) clear on each side of a
// heading; a little more leaves it room to breathe.
constexpr int kHeadingPadding = 16;

} // namespace

std::vector<int> fittedColumnWidths(const std::vector<int>& widths,
                                    const std::vector<int>& headings, UINT dpi) {
    const int padding = MulDiv(kHeadingPadding, static_cast<int>(dpi == 0 ? 96 : dpi), 96);
    std::vector<int> fitted = widths;
    for (size_t i = 0; i < fitted.size() && i < headings.size(); ++i) {
        fitted[i] = std::max(fitted[i], headings[i] + padding);
    }
    return fitted;
}

int defaultWindowWidth(int least, int columns, int chrome, int room) {
    return std::max(std::min(std::max(least, columns + chrome), room), 0);
}

} // namespace tovalin
