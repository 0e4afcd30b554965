#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

// Lets the user choose how opaque a window is in a small panel beside it: a
// slider from 20 to 100 percent with the value shown under the hint, `preview`
// called with every new value. The percent on Enter or Confirm; nothing on
// Esc, when the panel loses the foreground, or when another picker runs.
// {0} in the hint is the subject, the window's title.
[[nodiscard]] std::optional<int> runOpacityPicker(const RECT& beside, int initial, HWND owner,
                                                  std::wstring_view hint, std::wstring_view subject,
                                                  const std::function<void(int)>& preview);

} // namespace tovalin
