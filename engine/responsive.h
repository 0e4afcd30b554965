#pragma once

#include <windows.h>

#include <unordered_map>

namespace tovalin {

// What one pass learned about other programs' threads, so each is asked once.
struct ResponsivenessCache {
    std::unordered_map<DWORD, bool> answers;
};

// Whether a call that waits for the window's thread (SetWindowPos, ShowWindow)
// would come back soon. A frozen program must not freeze this one.
[[nodiscard]] bool windowAnswers(HWND window, ResponsivenessCache* cache = nullptr);

} // namespace tovalin
