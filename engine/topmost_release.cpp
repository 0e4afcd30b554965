#include "engine/topmost_release.h"

#include "engine/border_frames.h"
#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "engine/responsive.h"
#include "engine/window_marks.h"

namespace tovalin {

void rememberPinned(EngineContext& engine, HWND window, bool topmostBefore) {
    const auto [entry, added] = engine.topmostWindows.try_emplace(window);
    if (added) {
        entry->second.topmostOnItsOwn = topmostBefore;
    } else if (!topmostBefore) {
        // Its program let go of its own topmost; this program raised it since.
        entry->second.topmostOnItsOwn = false;
    }
}

bool keepsOnTop(const EngineContext& engine, HWND window) {
    const auto entry = engine.topmostWindows.find(window);
    return entry != engine.topmostWindows.end() && !entry->second.topmostOnItsOwn;
}

std::vector<HWND> windowsKeptOnTop(const EngineContext& engine) {
    std::vector<HWND> windows;
    for (const auto& [window, pinned] : engine.topmostWindows) {
        if (!pinned.topmostOnItsOwn) {
            windows.push_back(window);
        }
    }
    return windows;
}

void releaseTopmost(EngineContext& engine, HWND window, ResponsivenessCache* cache) {
    dropFrame(borderFrames(), window);
    const auto entry = engine.topmostWindows.find(window);
    if (entry == engine.topmostWindows.end() || !IsWindow(window)) {
        return; // never pinned, or gone: pruned by the next pass
    }
    if (!entry->second.topmostOnItsOwn) {
        // A frozen program gets the request queued instead of blocking us; it
        // takes effect when the program runs again.
        // Its mark stays until the release is seen done, for the next start.
        const bool answers = windowAnswers(window, cache);
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0,
                     answers ? kReleaseFlags : kReleaseFlags | SWP_ASYNCWINDOWPOS);
        if (answers) {
            clearTopmostMark(window);
        }
    }
    engine.topmostWindows.erase(window);
}

void releaseAllTopmost(EngineContext& engine) {
    for (HWND window : windowsKeptOnTop(engine)) {
        releaseTopmost(engine, window);
    }
    engine.topmostWindows.clear();
    dropAllFrames(borderFrames());
}

void releaseTopmostForRule(EngineContext& engine, int ruleIndex, const RuleSet* stillPinning) {
    if (ruleIndex < 0 || ruleIndex >= static_cast<int>(engine.ruleSet.rules.size())) {
        return;
    }
    std::vector<HWND> matching;
    for (const auto& [window, pinned] : engine.topmostWindows) {
        if (!IsWindow(window)) {
            continue;
        }
        const std::wstring title = readWindowTitle(window);
        if (title.empty()) {
            continue;
        }
        const ProgramNameReader program = windowProgram(engine, window);
        if (chooseRules(engine.ruleSet, title, program).of(Feature::AlwaysOnTop) == ruleIndex &&
            !(stillPinning && givingRule(*stillPinning, chooseRules(*stillPinning, title, program),
                                         Feature::AlwaysOnTop) >= 0)) {
            matching.push_back(window);
        }
    }
    for (HWND window : matching) {
        releaseTopmost(engine, window);
    }
}

} // namespace tovalin
