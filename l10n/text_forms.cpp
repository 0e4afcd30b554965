#include "l10n/text_forms.h"

namespace tovalin {

std::wstring formatSize(int width, int height) {
    return std::to_wstring(width) + L" x " + std::to_wstring(height);
}

std::wstring formatRect(const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L" \u2013 " +
           std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom);
}

// As the menu's position items show it: "300, 200".
std::wstring formatPoint(int x, int y) {
    return std::to_wstring(x) + L", " + std::to_wstring(y);
}

} // namespace tovalin
