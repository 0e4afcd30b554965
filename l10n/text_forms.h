#pragma once

#include <windows.h>

#include <string>

namespace tovalin {

// How sizes, rectangles and points read wherever the program shows them:
// "1280 x 720", "10,20 – 300,400" and "-8,0".
[[nodiscard]] std::wstring formatSize(int width, int height);
[[nodiscard]] std::wstring formatRect(const RECT& rect);
[[nodiscard]] std::wstring formatPoint(int x, int y);

} // namespace tovalin
