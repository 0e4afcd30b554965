#include "engine/topmost_release.h"

#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "engine/responsive.h"

#include <vector>

namespace tovalin {

void releaseTopmost(EngineContext& engine, HWND window, ResponsivenessCache* cache) {
    if (!IsWindow(window)) {
        return; // pruned by the next pass
    }
    // A frozen program gets the request queued instead of blocking us; it
    // takes effect when the program runs again.
    const UINT flags =
        windowAnswers(window, cache) ? kReleaseFlags : kReleaseFlags | SWP_ASYNCWINDOWPOS;
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    engine.topmostWindows.erase(window);
}

void releaseAllTopmost(EngineContext& engine) {
    const std::vector<HWND> windows(engine.topmostWindows.begin(), engine.topmostWindows.end());
    for (HWND window : windows) {
        releaseTopmost(engine, window);
    }
    engine.topmostWindows.clear();
}

void releaseTopmostForRule(EngineContext& engine, int ruleIndex) {
    if (ruleIndex < 0 || ruleIndex >= static_cast<int>(engine.ruleSet.rules.size())) {
        return;
    }
    std::vector<HWND> matching;
    for (HWND window : engine.topmostWindows) {
        if (!IsWindow(window)) {
            continue;
        }
        const std::wstring title = readWindowTitle(window);
        if (!title.empty() &&
            findBestRuleIndex(engine.ruleSet, title, windowProgram(engine, window)) == ruleIndex) {
            matching.push_back(window);
        }
    }
    for (HWND window : matching) {
        releaseTopmost(engine, window);
    }
}

} // namespace tovalin
